#include "application/entities/Figure.h"

#include "application/entities/Shape.h"
#include "engine/scene/GameObject.h"

namespace Corvel::Application::Entities {

namespace {

// Every shape in the subtree of `object`, the object itself included.
void EnableShapes(Engine::GameObject* object) {
  // Reused: figures are laid all race long. The list is done with before the children are
  // looked at, so their calls may refill it.
  static std::vector<Shape*> shapes;
  shapes.clear();
  object->GetComponents(shapes);
  for (Shape* shape : shapes) shape->EnableColliders();
  for (Engine::GameObject* child : object->children()) EnableShapes(child);
}

}  // namespace

void Figure::OnCreate() {
  Element::OnCreate();
  const std::vector<Engine::GameObject*>& children = gameObject()->children();
  for (size_t i = 0; i < children.size(); ++i) {
    Node* node = children[i]->GetComponent<Node>();
    if (!node) break;  // every piece of a figure carries a node; stop at the first that does not
    node->Create(true);
  }
  // A shape a protected ball was passing through when it died may still have its solid box off.
  EnableShapes(gameObject());
}

void Figure::Tick() {
  Element::Tick();
  if (!states.create) return;
  float cameraZ = 0.0f;
  if (!CameraZ(cameraZ)) return;
  if (transform().position().z < cameraZ - kBehindCamera) Destroy(true);
}

bool Figure::Accepts(float x) const {
  if (positions.empty()) return true;
  for (const Position& p : positions)
    if (p.Contains(x)) return true;
  return false;
}

}  // namespace Corvel::Application::Entities
