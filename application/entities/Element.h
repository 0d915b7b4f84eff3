#pragma once
// The base of everything that takes part in a race on the track: balls, track planes, obstacle
// shapes, pick-ups, markers and the little effects that follow a ball. It adds to the game node:
//  - contact classification: each physics or trigger contact the engine reports is sorted by the
//    other object's tag and handed to exactly one typed handler (all empty here; subclasses
//    override the few they react to);
//  - vertex colouring: an element with a mesh keeps its own copy of it and can repaint it;
//  - removal behind the camera: an element more than 100 units behind the main camera destroys
//    itself (a pooled one goes back to its pool).
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "application/Entity.h"
#include "engine/scene/Component.h"

namespace Engine {
class Collider;
class Mesh;
}  // namespace Engine

namespace Corvel::Application::Entities {

class Ball;
class Shape;
class Trampoline;
class Event;
class Coin;
class Boost;

class Element : public Entity {
 public:
  // The engine's record of a physics contact; handlers pass it on unread.
  using Collision = Engine::Contact;
  // The other side's collider in a trigger contact (it tells whether that side is a trigger).
  using Collider = Engine::Collider;

  // How far behind the main camera an element may fall before it removes itself.
  static constexpr float kBehindCamera = 100.0f;

  std::string ClassName() const override { return "Element"; }

  // Node hooks.
  void OnStart() override;
  void OnCreate() override;
  void OnDestroy() override;
  // Takes the mesh copy OnStart would take, and room for its colours.
  void Prepare() override;
  void OnBecameHidden() override {}
  void OnBecameShown() override {}
  void Tick() override;

  // Called by whoever laid the element, after placing it.
  virtual void OnActive() {}

  // Classifiers, fed by the engine's contact hooks below.
  virtual void OnContactBegin(const Collision& collision);
  virtual void OnContactEnd(const Collision& collision);
  virtual void OnZoneEnter(Collider* other);
  virtual void OnZoneExit(Collider* other);
  virtual void OnZoneStay(Collider* other);

  // Typed handlers: the collision record (or the other collider) first, then the component of
  // the other object that its tag promises (empty if the object lacks it).
  virtual void OnCollisionEnterWithPlane(const Collision&) {}
  virtual void OnCollisionEnterWithBall(const Collision&, Ball*) {}
  virtual void OnCollisionEnterWithShape(const Collision&, Shape*) {}
  virtual void OnCollisionEnterWithTrampoline(const Collision&, Trampoline*) {}
  virtual void OnCollisionExitWithPlane(const Collision&) {}
  virtual void OnCollisionExitWithBall(const Collision&, Ball*) {}
  virtual void OnCollisionExitWithShape(const Collision&, Shape*) {}
  virtual void OnCollisionExitWithTrampoline(const Collision&, Trampoline*) {}
  virtual void OnTriggerEnterWithEvent(Collider*, Event*) {}
  virtual void OnTriggerEnterWithShape(Collider*, Shape*) {}
  virtual void OnTriggerEnterWithBall(Collider*, Ball*) {}
  virtual void OnTriggerEnterWithCharacter(Collider*, Ball*) {}
  virtual void OnTriggerEnterWithCoin(Collider*, Coin*) {}
  virtual void OnTriggerEnterWithBoost(Collider*, Boost*) {}
  virtual void OnTriggerExitWithEvent(Collider*, Event*) {}
  virtual void OnTriggerExitWithShape(Collider*, Shape*) {}
  virtual void OnTriggerExitWithBall(Collider*, Ball*) {}
  virtual void OnTriggerExitWithCharacter(Collider*, Ball*) {}
  virtual void OnTriggerExitWithCoin(Collider*, Coin*) {}
  virtual void OnTriggerExitWithBoost(Collider*, Boost*) {}
  virtual void OnTriggerStayWithShape(Collider*, Shape*) {}
  virtual void OnTriggerStayWithBall(Collider*, Ball*) {}

  // Repaints the mesh: the first repaint of a mesh without stored colours paints every vertex;
  // later ones only the vertices whose stored colour has a positive red part.
  virtual void SetVertexColor(const glm::vec4& color);

  // Engine contact hooks, routed to the classifiers.
  void OnCollisionEnter(const Engine::Contact& c) override { OnContactBegin(c); }
  void OnCollisionExit(const Engine::Contact& c) override { OnContactEnd(c); }
  void OnTriggerEnter(const Engine::Contact& c) override { OnZoneEnter(c.other); }
  void OnTriggerExit(const Engine::Contact& c) override { OnZoneExit(c.other); }
  void OnTriggerStay(const Engine::Contact& c) override { OnZoneStay(c.other); }

  Engine::Mesh* mesh = nullptr;     // this element's own mesh instance, or empty
  std::vector<glm::vec4> colors;    // one per vertex, the colours last written
  std::vector<glm::vec3> vertices;  // the mesh's vertex positions, read at wake-up

 protected:
  // The main camera's world z, or false when there is no camera to measure against.
  bool CameraZ(float& z) const;
  // Takes mesh, vertices and colours from the mesh renderer of `object` (nothing without one).
  static void CacheMesh(Engine::GameObject* object, Engine::Mesh*& mesh,
                        std::vector<glm::vec3>& vertices, std::vector<glm::vec4>& colors);
  // Room in the mesh's colour array for one colour per vertex, so the first paint does not grow it.
  static void ReserveColors(Engine::Mesh* mesh, const std::vector<glm::vec3>& vertices);
  // The repaint rule on one mesh and its arrays.
  static void Paint(Engine::Mesh* mesh, const std::vector<glm::vec3>& vertices,
                    std::vector<glm::vec4>& colors, const glm::vec4& color);
};

}  // namespace Corvel::Application::Entities
