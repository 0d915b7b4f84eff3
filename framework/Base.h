#pragma once
// The root of every game object's behaviour: a cache of the object's engine components, filled
// once at wake-up so helpers never search the object again.
#include "engine/scene/Component.h"

namespace Engine {
class RectTransform;
class SpriteRenderer;
class MeshRenderer;
class Image;
class CanvasGroup;
class TrailRenderer;
class Text;
class TextMesh;
class Rigidbody;
class Rigidbody2D;
class Renderer;
class Material;
}  // namespace Engine

namespace Corvel {

class Base : public Engine::Behaviour {
 public:
  // The component references of one object; each is empty when the object has no such component.
  struct Components {
    Engine::RectTransform* rectTransform = nullptr;
    Engine::SpriteRenderer* spriteRenderer = nullptr;
    Engine::MeshRenderer* meshRenderer = nullptr;
    Engine::Image* imageRenderer = nullptr;
    Engine::CanvasGroup* canvasRenderer = nullptr;
    Engine::TrailRenderer* trailRenderer = nullptr;
    Engine::Text* text = nullptr;
    Engine::TextMesh* textMesh = nullptr;
    Engine::Rigidbody* rigidBody = nullptr;
    Engine::Rigidbody2D* rigidBody2d = nullptr;
    Engine::Renderer* renderer = nullptr;
    Engine::Material* material = nullptr;  // never filled: a material is not a component
  };

  std::string ClassName() const override { return "Corvel.Base"; }
  void Wake() override;
  virtual const Components& GetComponents() const { return components; }

  Components components;
};

}  // namespace Corvel
