/*
 * Gives the 3D and the 2D rigid body of a node one common set of functions. The velocity getters
 * prefer the 3D body, then the 2D one, then answer zero, while SetVelocity writes to both kinds if
 * present. Single-axis setters read the whole vector, change one component and write it back, so
 * they depend on which body the getter chose. Forces, torque, gravity and body type address one
 * kind of body directly.
 */
#include "framework/helpers/NodePhysics.h"

#include "framework/Node.h"

namespace Corvel::Node_Physics {
namespace {
// Null when the node has no such body; whether that is allowed depends on the calling function.
Engine::Rigidbody* Body(Node* n) { return n->GetComponents().rigidBody; }
Engine::Rigidbody2D* Body2(Node* n) { return n->GetComponents().rigidBody2d; }
}  // namespace

glm::vec3 GetVelocity(Node* node) {
  if (auto* b = Body(node)) return b->velocity();
  if (auto* b = Body2(node)) return {b->velocity.x, b->velocity.y, 0.0f};
  return glm::vec3(0.0f);
}
float GetVelocityX(Node* node) { return GetVelocity(node).x; }
float GetVelocityY(Node* node) { return GetVelocity(node).y; }
float GetVelocityZ(Node* node) { return GetVelocity(node).z; }
void SetVelocity(Node* node, const glm::vec3& v) {
  if (auto* b = Body(node)) b->SetVelocity(v);
  // The z part is dropped for a 2D body: (3, 4, 5) sets it to (3, 4).
  if (auto* b = Body2(node)) b->velocity = {v.x, v.y};
}
void SetVelocity(Node* node, double x, double y, double z) {
  SetVelocity(node, glm::vec3(float(x), float(y), float(z)));
}
// The z speed is cleared, not kept: a 3D body moving at (1, 2, 3) and given 4 and 5 ends at (4, 5,
// 0).
void SetVelocity(Node* node, double x, double y) { SetVelocity(node, x, y, 0.0); }
void SetVelocityX(Node* node, double v) {
  // Reading first preserves the other axes: (1, 2, 3) with v = 9 becomes (9, 2, 3).
  glm::vec3 c = GetVelocity(node);
  c.x = float(v);
  SetVelocity(node, c);
}
void SetVelocityY(Node* node, double v) {
  glm::vec3 c = GetVelocity(node);
  c.y = float(v);
  SetVelocity(node, c);
}
void SetVelocityZ(Node* node, double v) {
  glm::vec3 c = GetVelocity(node);
  c.z = float(v);
  SetVelocity(node, c);
}

glm::vec3 GetAngularVelocity(Node* node) {
  if (auto* b = Body(node)) return b->angularVelocity();
  // A 2D body has a single turning speed, which is copied into x, y and z, so the three axis
  // getters return the same number.
  if (auto* b = Body2(node)) return glm::vec3(b->angularVelocity);
  return glm::vec3(0.0f);
}
float GetAngularVelocityX(Node* node) { return GetAngularVelocity(node).x; }
float GetAngularVelocityY(Node* node) { return GetAngularVelocity(node).y; }
float GetAngularVelocityZ(Node* node) { return GetAngularVelocity(node).z; }
// The choice of overload picks the body: a vector goes to the 3D body, a single speed to the 2D
// one.
void SetAngularVelocity(Node* node, const glm::vec3& w) {
  if (auto* b = Body(node)) b->SetAngularVelocity(w);
}
void SetAngularVelocity(Node* node, double speed) {
  if (auto* b = Body2(node)) b->angularVelocity = float(speed);
}
void SetAngularVelocity(Node* node, double x, double y, double z) {
  SetAngularVelocity(node, glm::vec3(float(x), float(y), float(z)));
}
void SetAngularVelocity(Node* node, double x, double y) { SetAngularVelocity(node, x, y, 0.0); }
void SetAngularVelocityX(Node* node, double v) {
  glm::vec3 c = GetAngularVelocity(node);
  c.x = float(v);
  SetAngularVelocity(node, c);
}
void SetAngularVelocityY(Node* node, double v) {
  glm::vec3 c = GetAngularVelocity(node);
  c.y = float(v);
  SetAngularVelocity(node, c);
}
void SetAngularVelocityZ(Node* node, double v) {
  glm::vec3 c = GetAngularVelocity(node);
  c.z = float(v);
  SetAngularVelocity(node, c);
}
void ResetVelocity(Node* node) {
  SetVelocity(node, 0.0, 0.0, 0.0);
  SetAngularVelocity(node, 0.0, 0.0, 0.0);
}

void SetForce(Node* node, double x, double y, double z) {
  // The node must have a 3D body, since the pointer is used untested; the same holds for torque
  // and the gravity flag.
  Body(node)->AddForce({float(x), float(y), float(z)});
}
void SetTorque(Node* node, double x, double y, double z) {
  Body(node)->AddTorque({float(x), float(y), float(z)});
}
// Needs a 2D body, as do SetBodyType and GetGravityScale; SetGravityScale does nothing without
// one.
BodyType GetBodyType(Node* node) { return Body2(node)->bodyType; }
void SetBodyType(Node* node, BodyType type) { Body2(node)->bodyType = type; }
bool GetGravity(Node* node) { return Body(node)->useGravity(); }
void SetGravity(Node* node, bool state) { Body(node)->SetUseGravity(state); }
float GetGravityScale(Node* node) { return Body2(node)->gravityScale; }
void SetGravityScale(Node* node, double scale) {
  if (auto* b = Body2(node)) b->gravityScale = float(scale);
}
bool GetSimulate(Node* node, bool) {
  // A kinematic body is not driven by forces, so simulating is the opposite of that flag. The
  // unnamed bool parameter has no influence on the result.
  if (auto* b = Body(node)) return !b->isKinematic();
  if (auto* b = Body2(node)) return b->simulated;
  return false;
}
void SetSimulate(Node* node, bool state) {
  // The state is inverted for the 3D body and stored as it is for the 2D one: true gives kinematic
  // off and simulated on.
  if (auto* b = Body(node)) b->SetKinematic(!state);
  if (auto* b = Body2(node)) b->simulated = state;
}
void DisableSimulations(Node* node) { SetSimulate(node, false); }
void EnableSimulations(Node* node) { SetSimulate(node, true); }

}  // namespace Corvel::Node_Physics
