/*
 * Turns pointer events into handler calls, sounds and scale tweens. Engine events arrive at the
 * overloads taking event data, which test interactable and pass on to the parameterless virtuals;
 * calling one of those directly skips that test. For down, up and click, the bound handlers run
 * first, then the audio, sprite and scale steps. The active flag links a press to PhysicsTick,
 * which repeats pointerMove until the release.
 */
#include "framework/entities/Button.h"

#include <vector>

#include "engine/render/SpriteRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/audio/Sound.h"
#include "framework/entities/ButtonSounds.h"
#include "framework/helpers/Tweeners.h"

namespace Corvel::Entities {

void Button::Begin() {
  std::vector<Node*> nodes;
  // The button is itself a Node and so is counted; a size of 1 means that no other node shares the
  // object.
  gameObject()->GetComponents(nodes);
  if (nodes.size() == 1) Node::Begin();
}

void Button::OnStart() {
  Node::OnStart();
  const Components& c = GetComponents();
  if (c.imageRenderer) sprites.onEnabled = c.imageRenderer->sprite;
  // With both renderers present, the sprite renderer's look is the one kept, because it is
  // assigned last.
  if (c.spriteRenderer) sprites.onEnabled = c.spriteRenderer->sprite;
  // A button disabled before it first woke could not show its disabled look then.
  if (!interactable) OnInteractionsDisable();
}

void Button::PhysicsTick() {
  Node::PhysicsTick();
  if (active && interactable) OnPointerMove();
}

bool Button::WantsPointerEvent(Engine::PointerEventKind kind) const {
  return kind != Engine::PointerEventKind::Drag || moveOnDrag;
}

void Button::OnPointerDown(const Engine::PointerEventData&) {
  // Set before the test, so a press on a disabled button is still tracked: if the button is
  // enabled while held, PhysicsTick starts firing pointerMove.
  active = true;
  if (interactable) OnPointerDown();
}

void Button::OnPointerUp(const Engine::PointerEventData&) {
  active = false;
  if (interactable) OnPointerUp();
}

void Button::OnPointerClick(const Engine::PointerEventData&) {
  if (interactable) OnPointerClick();
}

void Button::OnPointerEnter(const Engine::PointerEventData&) {
  if (interactable) OnPointerEnter();
}

void Button::OnPointerExit(const Engine::PointerEventData&) {
  if (interactable) OnPointerExit();
}

void Button::OnPointerDrag(const Engine::PointerEventData&) {
  // The interactable test is left to OnMove. While the button is held, a drag fires pointerMove in
  // addition to the call made each physics step.
  if (moveOnDrag) OnMove();
}

void Button::OnSelect(const Engine::PointerEventData&) {
  if (interactable) OnSelect();
}

void Button::OnPointerEnter() {
  OnPointerEnterAudio();
  OnPointerEnterSprites();
  OnPointerEnterScale();
}

void Button::OnPointerExit() {
  OnPointerExitAudio();
  OnPointerExitSprites();
  OnPointerExitScale();
}

void Button::OnPointerDown() {
  Invoke(pointerDown);
  OnPointerDownAudio();
  OnPointerDownSprites();
  OnPointerDownScale();
}

void Button::OnPointerUp() {
  Invoke(pointerUp);
  OnPointerUpAudio();
  OnPointerUpSprites();
  OnPointerUpScale();
}

void Button::OnPointerClick() {
  // Handlers run before the sound, so a click that turns the sound switch off is itself silent.
  Invoke(pointerClick);
  OnPointerClickAudio();
  OnPointerClickSprites();
  OnPointerClickScale();
}

void Button::OnPointerMove() { Invoke(pointerMove); }

void Button::OnSelect() { OnSelectAudio(); }

void Button::OnPointerEnterAudio() { PlayAudio(audio.onPointerEnter); }
void Button::OnPointerExitAudio() { PlayAudio(audio.onPointerExit); }
void Button::OnPointerDownAudio() { PlayAudio(audio.onPointerDown); }
void Button::OnPointerUpAudio() { PlayAudio(audio.onPointerUp); }

void Button::OnPointerClickAudio() {
  // A null sound with no click handlers also takes this branch and stays silent. The list is read
  // after the handlers ran, so a handler that empties pointerClick also gives up the shared click.
  if (audio.onPointerClick || pointerClick.empty()) {
    PlayAudio(audio.onPointerClick);
    return;
  }
  const Engine::Scene* scene = gameObject() ? gameObject()->scene() : nullptr;
  const ButtonSounds* shared = scene ? ButtonSounds::Of(*scene) : nullptr;
  if (shared) PlayAudio(shared->click);
}

void Button::OnSelectAudio() { PlayAudio(audio.onSelect); }

void Button::OnPointerEnterScale() { PlayScale(scale.onPointerEnter); }
void Button::OnPointerExitScale() { PlayScale(scale.onPointerExit); }
void Button::OnPointerDownScale() { PlayScale(scale.onPointerDown); }
void Button::OnPointerUpScale() { PlayScale(scale.onPointerUp); }
void Button::OnPointerClickScale() { PlayScale(scale.onPointerClick); }
void Button::OnSelectScale() { PlayScale(scale.onSelect); }

void Button::OnInteractionsEnable() { ShowSprite(sprites.onEnabled); }
void Button::OnInteractionsDisable() { ShowSprite(sprites.onDisabled); }

void Button::EnableInteractions() {
  // Flag and look change together; assigning the field alone would leave the old sprite on screen.
  interactable = true;
  OnInteractionsEnable();
}

void Button::DisableInteractions() {
  interactable = false;
  OnInteractionsDisable();
}

void Button::SetInteractions(bool state) {
  interactable = state;
  if (state) {
    OnInteractionsEnable();
  } else {
    OnInteractionsDisable();
  }
}

void Button::OnMove() {
  if (interactable) OnPointerMove();
}

void Button::Invoke(const EventList& list) {
  // A handler may rebind the list (or hide the screen holding the button); walk a copy.
  const EventList handlers = list;  // NOLINT(performance-unnecessary-copy-initialization)
  for (const auto& handler : handlers) {
    // Calling an empty std::function throws, so unset entries are skipped.
    if (handler) handler();
  }
}

void Button::PlayAudio(Engine::AudioSource* source) { Sound::Play(source); }

void Button::PlayScale(const ScaleParameter& parameter) {
  // Returning before StopTween lets a running animation finish when the new event has none of its
  // own.
  if (parameter.scale == 0.0) return;
  // At most one scale tween should run per button: if a release follows a press quickly, the press
  // animation is stopped by name first, or both would write the scale.
  StopTween(kScaleTween);
  Sequence({Tweener_Scale::Scale(this, parameter.time, parameter.scale),
            Tweener_Misc::Name(this, kScaleTween)});
}

void Button::ShowSprite(const SpritePtr& sprite) {
  // A button without a disabled sprite therefore keeps its current look when disabled.
  if (!sprite) return;
  const Components& c = GetComponents();
  if (c.spriteRenderer) c.spriteRenderer->sprite = sprite;
  if (c.imageRenderer) {
    c.imageRenderer->sprite = sprite;
    c.imageRenderer->SetNativeSize();
  }
}

}  // namespace Corvel::Entities
