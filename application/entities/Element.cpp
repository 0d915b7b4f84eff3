/*
 * Sorts physics contacts by the other object's tag into a handler per kind, and gives subclasses
 * the mesh caching and painting they share. Collision and zone callbacks go through KindOf, then
 * Find fetches the component the handler takes. On the mesh side CacheMesh must run before Paint:
 * it fills the mesh pointer, positions and colour array that Paint then reads and writes back.
 * Tick retires an element once the camera has left it far enough behind.
 */
#include "application/entities/Element.h"

#include "application/Controller.h"
#include "application/entities/Ball.h"
#include "application/entities/Boost.h"
#include "application/entities/Coin.h"
#include "application/entities/Event.h"
#include "application/entities/Shape.h"
#include "application/entities/Trampoline.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"

namespace Corvel::Application::Entities {

namespace {

// The tags a contact is sorted by. Anything else is ignored.
enum class Kind { Other, Ball, Character, Shape, Trampoline, Plane, Event, Coin, Boost };

// Tags match exactly, case included, so "Ball" gives Other. A null object gives Other too, which
// lets the callbacks pass one on unchecked.
Kind KindOf(const Engine::GameObject* object) {
  if (!object) return Kind::Other;
  const std::string& t = object->tag();
  if (t == "BALL") return Kind::Ball;
  if (t == "CHARACTER") return Kind::Character;
  if (t == "SHAPE") return Kind::Shape;
  if (t == "TRAMPOLINE") return Kind::Trampoline;
  if (t == "PLANE") return Kind::Plane;
  if (t == "EVENT") return Kind::Event;
  if (t == "COIN") return Kind::Coin;
  if (t == "BOOST") return Kind::Boost;
  return Kind::Other;
}

// Null when the object lacks the component, even though its tag matched, so handlers must check
// the pointer they receive.
template <typename T>
T* Find(const Engine::GameObject* object) {
  return object ? object->GetComponent<T>() : nullptr;
}

Engine::GameObject* OwnerOf(Engine::Collider* c) { return c ? c->gameObject() : nullptr; }

}  // namespace

void Element::OnStart() {
  Entity::OnStart();
  CacheMesh(gameObject(), mesh, vertices, colors);
}

void Element::Prepare() {
  Entity::Prepare();
  CacheMesh(gameObject(), mesh, vertices, colors);
  ReserveColors(mesh, vertices);
}

void Element::OnCreate() { Entity::OnCreate(); }

void Element::OnDestroy() { Entity::OnDestroy(); }

// Overrides that go on after this base call must test `states.create` first, since it may just
// have destroyed the element. Without a main camera nothing is removed.
void Element::Tick() {
  Entity::Tick();
  float cameraZ = 0.0f;
  if (!CameraZ(cameraZ)) return;
  if (transform().position().z < cameraZ - kBehindCamera) Destroy(true);
}

// On false `z` is left as the caller set it, so the result must be checked before use.
bool Element::CameraZ(float& z) const {
  if (!controller || !controller->cameras.main) return false;
  z = controller->cameras.main->transform().position().z;
  return true;
}

// The player's ball and the other balls share one handler here, unlike on entering a zone. Events,
// coins and boosts are not handled as solid contacts and fall to the default.
void Element::OnContactBegin(const Collision& c) {
  Engine::GameObject* o = c.otherObject;
  switch (KindOf(o)) {
    case Kind::Ball:
    case Kind::Character:
      OnCollisionEnterWithBall(c, Find<Ball>(o));
      break;
    case Kind::Shape:
      OnCollisionEnterWithShape(c, Find<Shape>(o));
      break;
    case Kind::Trampoline:
      OnCollisionEnterWithTrampoline(c, Find<Trampoline>(o));
      break;
    case Kind::Plane:
      OnCollisionEnterWithPlane(c);
      break;
    default:
      break;
  }
}

void Element::OnContactEnd(const Collision& c) {
  Engine::GameObject* o = c.otherObject;
  switch (KindOf(o)) {
    case Kind::Ball:
    case Kind::Character:
      OnCollisionExitWithBall(c, Find<Ball>(o));
      break;
    case Kind::Shape:
      OnCollisionExitWithShape(c, Find<Shape>(o));
      break;
    case Kind::Trampoline:
      OnCollisionExitWithTrampoline(c, Find<Trampoline>(o));
      break;
    case Kind::Plane:
      OnCollisionExitWithPlane(c);
      break;
    default:
      break;
  }
}

// Ball and Character part ways here, so a coin can react to the player alone; both still arrive as
// a Ball pointer. Planes and trampolines are ignored.
void Element::OnZoneEnter(Collider* other) {
  Engine::GameObject* o = OwnerOf(other);
  switch (KindOf(o)) {
    case Kind::Ball:
      OnTriggerEnterWithBall(other, Find<Ball>(o));
      break;
    case Kind::Character:
      OnTriggerEnterWithCharacter(other, Find<Ball>(o));
      break;
    case Kind::Shape:
      OnTriggerEnterWithShape(other, Find<Shape>(o));
      break;
    case Kind::Event:
      OnTriggerEnterWithEvent(other, Find<Event>(o));
      break;
    case Kind::Coin:
      OnTriggerEnterWithCoin(other, Find<Coin>(o));
      break;
    case Kind::Boost:
      OnTriggerEnterWithBoost(other, Find<Boost>(o));
      break;
    default:
      break;
  }
}

void Element::OnZoneExit(Collider* other) {
  Engine::GameObject* o = OwnerOf(other);
  switch (KindOf(o)) {
    case Kind::Ball:
      OnTriggerExitWithBall(other, Find<Ball>(o));
      break;
    case Kind::Character:
      OnTriggerExitWithCharacter(other, Find<Ball>(o));
      break;
    case Kind::Shape:
      OnTriggerExitWithShape(other, Find<Shape>(o));
      break;
    case Kind::Event:
      OnTriggerExitWithEvent(other, Find<Event>(o));
      break;
    case Kind::Coin:
      OnTriggerExitWithCoin(other, Find<Coin>(o));
      break;
    case Kind::Boost:
      OnTriggerExitWithBoost(other, Find<Boost>(o));
      break;
    default:
      break;
  }
}

void Element::OnZoneStay(Collider* other) {
  Engine::GameObject* o = OwnerOf(other);
  switch (KindOf(o)) {
    // The player's ball staying in a trigger counts as any ball staying there.
    case Kind::Ball:
    case Kind::Character:
      OnTriggerStayWithBall(other, Find<Ball>(o));
      break;
    case Kind::Shape:
      OnTriggerStayWithShape(other, Find<Shape>(o));
      break;
    default:
      break;
  }
}

void Element::SetVertexColor(const glm::vec4& color) { Paint(mesh, vertices, colors, color); }

// Without a renderer or mesh the outputs stay untouched, and a `mesh` that is still null makes
// Paint return at once. Each successful call zeroes `colors`, dropping what earlier paints stored
// there.
void Element::CacheMesh(Engine::GameObject* object, Engine::Mesh*& mesh,
                        std::vector<glm::vec3>& vertices, std::vector<glm::vec4>& colors) {
  auto* renderer = object ? object->GetComponent<Engine::MeshRenderer>() : nullptr;
  if (!renderer || !renderer->mesh) return;
  mesh = renderer->OwnMesh();
  vertices = mesh->positions;
  colors.assign(vertices.size(), glm::vec4(0.0f));
}

// Resizing instead would leave entries with zero red, and Paint would then skip every vertex.
void Element::ReserveColors(Engine::Mesh* mesh, const std::vector<glm::vec3>& vertices) {
  // Still empty, so the first paint sees a fresh mesh; only its room is made.
  if (mesh) mesh->colors.reserve(vertices.size());
}

void Element::Paint(Engine::Mesh* mesh, const std::vector<glm::vec3>& vertices,
                    std::vector<glm::vec4>& colors, const glm::vec4& color) {
  if (!mesh) return;
  const std::vector<glm::vec4>& stored = mesh->colors;
  const bool fresh = stored.empty();
  // With stored reds {1, 0}, painting pure green changes only vertex 0. Green itself has red 0, so
  // a later paint skips both.
  for (size_t i = 0; i < vertices.size() && i < colors.size(); ++i) {
    // Vertices authored (or painted) with no red are left alone: they keep what `colors` holds.
    if (fresh || (i < stored.size() && stored[i].r > 0.0f)) colors[i] = color;
  }
  mesh->colors = colors;  // reuses the mesh's array once it has grown to size
  mesh->MarkChanged();
}

}  // namespace Corvel::Application::Entities
