#pragma once
// Velocities, forces and simulation switches of a node's rigid bodies (3D and, in the framework's
// helpers only, 2D). Setters skip bodies the node lacks.
#include <glm/glm.hpp>

#include "engine/physics/Rigidbody.h"

namespace Corvel {
class Node;

namespace Node_Physics {
using BodyType = Engine::Rigidbody2D::BodyType;

glm::vec3 GetVelocity(Node* node);
float GetVelocityX(Node* node);
float GetVelocityY(Node* node);
float GetVelocityZ(Node* node);
void SetVelocity(Node* node, const glm::vec3& v);
void SetVelocity(Node* node, double x, double y, double z);
void SetVelocity(Node* node, double x, double y);
void SetVelocityX(Node* node, double v);
void SetVelocityY(Node* node, double v);
void SetVelocityZ(Node* node, double v);

glm::vec3 GetAngularVelocity(Node* node);
float GetAngularVelocityX(Node* node);
float GetAngularVelocityY(Node* node);
float GetAngularVelocityZ(Node* node);
void SetAngularVelocity(Node* node, const glm::vec3& w);
void SetAngularVelocity(Node* node, double speed);  // the 2D body's angular speed
void SetAngularVelocity(Node* node, double x, double y, double z);
void SetAngularVelocity(Node* node, double x, double y);
void SetAngularVelocityX(Node* node, double v);
void SetAngularVelocityY(Node* node, double v);
void SetAngularVelocityZ(Node* node, double v);
void ResetVelocity(Node* node);

void SetForce(Node* node, double x, double y, double z);   // requires a 3D body
void SetTorque(Node* node, double x, double y, double z);  // requires a 3D body
BodyType GetBodyType(Node* node);                          // requires a 2D body
void SetBodyType(Node* node, BodyType type);
bool GetGravity(Node* node);  // requires a 3D body
void SetGravity(Node* node, bool state);
float GetGravityScale(Node* node);  // requires a 2D body
void SetGravityScale(Node* node, double scale);
bool GetSimulate(Node* node, bool state);  // `state` is not used
void SetSimulate(Node* node, bool state);
void DisableSimulations(Node* node);
void EnableSimulations(Node* node);
}  // namespace Node_Physics
}  // namespace Corvel
