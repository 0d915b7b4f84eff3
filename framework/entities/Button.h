#pragma once
// A button: takes the engine's pointer events, plays a sound and a scale animation per event
// (a click without a sound of its own plays the scene's shared click, see ButtonSounds),
// shows an enabled or a disabled look, and invokes the handler lists bound to it when the scene is
// built (pointerDown, pointerUp, pointerClick; pointerMove every physics step while held).
//
// A button that is not interactable ignores every event, except that `active` still follows the
// pointer (pressed or not). The parameterless handlers may be called by code to simulate an event.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/IPointerHandler.h"
#include "framework/Node.h"

namespace Engine {
class AudioSource;
struct Sprite;
}  // namespace Engine

namespace Corvel::Entities {

class Button : public Node, public Engine::IPointerHandler {
 public:
  using SpritePtr = std::shared_ptr<const Engine::Sprite>;
  using EventList = std::vector<std::function<void()>>;

  struct Sprites {
    SpritePtr onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick, onSelect;
    SpritePtr onDisabled, onEnabled;
  };
  // A scale animation: to (scale, scale, scale) over `time` seconds; scale 0 means none.
  struct ScaleParameter {
    double scale = 0.0;
    double time = 0.0;
  };
  struct Scale {
    ScaleParameter onPointerEnter, onPointerExit, onPointerDown, onPointerUp, onPointerClick,
        onSelect;
  };
  // The sound per event; empty means silent.
  struct Audio {
    Engine::AudioSource* onPointerEnter = nullptr;
    Engine::AudioSource* onPointerExit = nullptr;
    Engine::AudioSource* onPointerDown = nullptr;
    Engine::AudioSource* onPointerUp = nullptr;
    Engine::AudioSource* onPointerClick = nullptr;
    Engine::AudioSource* onSelect = nullptr;
  };

  static constexpr const char* kScaleTween = "tween.button.scale";

  std::string ClassName() const override { return "Corvel.Entities.Button"; }

  // Runs the node's start step only when the button is the only node on its object; otherwise
  // the other node (a screen, for example) decides the object's state.
  void Begin() override;
  // Remembers the look the button has at wake-up as its enabled look.
  void OnStart() override;
  // While held and interactable, fires pointerMove once per physics step.
  void PhysicsTick() override;

  // Engine pointer events.
  bool WantsPointerEvent(Engine::PointerEventKind kind) const override;
  // The keys reach a button that reacts (see Engine::KeyFocus).
  bool TakesKeyFocus() const override { return interactable; }
  void OnPointerDown(const Engine::PointerEventData& data) override;
  void OnPointerUp(const Engine::PointerEventData& data) override;
  void OnPointerClick(const Engine::PointerEventData& data) override;
  void OnPointerEnter(const Engine::PointerEventData& data) override;
  void OnPointerExit(const Engine::PointerEventData& data) override;
  void OnPointerDrag(const Engine::PointerEventData& data) override;
  void OnSelect(const Engine::PointerEventData& data) override;

  // The parameterless handlers: audio, sprites and scale of each event, after its handler list.
  virtual void OnPointerEnter();
  virtual void OnPointerExit();
  virtual void OnPointerDown();
  virtual void OnPointerUp();
  virtual void OnPointerClick();
  virtual void OnPointerMove();
  virtual void OnSelect();

  virtual void OnPointerEnterAudio();
  virtual void OnPointerExitAudio();
  virtual void OnPointerDownAudio();
  virtual void OnPointerUpAudio();
  virtual void OnPointerClickAudio();
  virtual void OnSelectAudio();

  // Hooks for subclasses; they do nothing here.
  virtual void OnPointerEnterSprites() {}
  virtual void OnPointerExitSprites() {}
  virtual void OnPointerDownSprites() {}
  virtual void OnPointerUpSprites() {}
  virtual void OnPointerClickSprites() {}
  virtual void OnSelectSprites() {}

  virtual void OnPointerEnterScale();
  virtual void OnPointerExitScale();
  virtual void OnPointerDownScale();
  virtual void OnPointerUpScale();
  virtual void OnPointerClickScale();
  virtual void OnSelectScale();

  // Show sprites.onEnabled / sprites.onDisabled (when set) on the sprite renderer and the image.
  virtual void OnInteractionsEnable();
  virtual void OnInteractionsDisable();
  virtual void EnableInteractions();
  virtual void DisableInteractions();
  virtual void SetInteractions(bool state);
  virtual bool IsInteractable() const { return interactable; }

  // The entry for drag events: OnPointerMove when interactable.
  void OnMove();

  bool interactable = true;
  bool active = false;  // the pointer is held down on the button
  // Engine drags call OnMove; otherwise drags pass on to the handlers above (a scroll view).
  bool moveOnDrag = false;
  Sprites sprites;
  Scale scale;
  Audio audio;
  EventList pointerClick, pointerUp, pointerDown, pointerMove;

 protected:
  static void Invoke(const EventList& list);
  void PlayAudio(Engine::AudioSource* source);
  void PlayScale(const ScaleParameter& parameter);
  void ShowSprite(const SpritePtr& sprite);
};

}  // namespace Corvel::Entities
