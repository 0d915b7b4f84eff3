/*
 * Looks up an object's engine components once and stores plain pointers to them for later use.
 */
#include "framework/Base.h"

#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Corvel {

// A subclass that overrides Wake must call this one, or its components stay null. The lookups are
// not repeated afterwards: a component added later stays unseen until Wake runs again, and a
// pointer to a removed one is not cleared.
void Base::Wake() {
  Engine::GameObject* o = gameObject();
  components.rectTransform = o->GetComponent<Engine::RectTransform>();
  components.spriteRenderer = o->GetComponent<Engine::SpriteRenderer>();
  components.meshRenderer = o->GetComponent<Engine::MeshRenderer>();
  components.imageRenderer = o->GetComponent<Engine::Image>();
  components.trailRenderer = o->GetComponent<Engine::TrailRenderer>();
  components.canvasRenderer = o->GetComponent<Engine::CanvasGroup>();
  components.text = o->GetComponent<Engine::Text>();
  components.textMesh = o->GetComponent<Engine::TextMesh>();
  components.rigidBody = o->GetComponent<Engine::Rigidbody>();
  components.rigidBody2d = o->GetComponent<Engine::Rigidbody2D>();
  components.renderer = o->GetComponent<Engine::Renderer>();
  components.material = nullptr;
}

}  // namespace Corvel
