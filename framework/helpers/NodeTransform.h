#pragma once
// Immediate placement of a node: position, rotation, scale and size, always the node's local
// values. A node with a rectangle transform (a UI element) is placed by its anchored position.
#include <glm/glm.hpp>

namespace Corvel {
class Node;

namespace Node_Position {
glm::vec3 GetPosition(Node* node);
float GetPositionX(Node* node);
float GetPositionY(Node* node);
float GetPositionZ(Node* node);  // always the transform's local z
void SetPosition(Node* node, const glm::vec3& p);
void SetPosition(Node* node, double x, double y, double z);
void SetPosition(Node* node, double x, double y);  // z is kept
void SetPosition(Node* node, const glm::vec2& p);  // z is kept
void SetPositionX(Node* node, double x);
void SetPositionY(Node* node, double y);
void SetPositionZ(Node* node, double z);
}  // namespace Node_Position

namespace Node_Rotation {
glm::vec3 GetRotation(Node* node);
float GetRotationX(Node* node);
float GetRotationY(Node* node);
float GetRotationZ(Node* node);
void SetRotation(Node* node, const glm::vec3& r);
void SetRotation(Node* node, double x, double y, double z);
void SetRotation(Node* node, double rotation);  // (0, 0, rotation): x and y are reset
void SetRotationX(Node* node, double r);
void SetRotationY(Node* node, double r);
void SetRotationZ(Node* node, double r);
}  // namespace Node_Rotation

namespace Node_Scale {
float GetScale(Node* node);  // the x scale
float GetScaleX(Node* node);
float GetScaleY(Node* node);
float GetScaleZ(Node* node);
void SetScale(Node* node, double scale);
void SetScale(Node* node, double x, double y, double z);
void SetScale(Node* node, const glm::vec3& s);
void SetScaleX(Node* node, double s);
void SetScaleY(Node* node, double s);
void SetScaleZ(Node* node, double s);
bool GetFlipX(Node* node);  // requires a sprite renderer
bool GetFlipY(Node* node);
void SetFlipX(Node* node, bool state);
void SetFlipY(Node* node, bool state);
}  // namespace Node_Scale

namespace Node_Size {
glm::vec3 GetSize(Node* node);  // world bounds of the mesh renderer; requires one
float GetWidth(Node* node);     // sprite bounds, else rectangle width, else 0
float GetHeight(Node* node);
float GetWidthScaled(Node* node);
float GetHeightScaled(Node* node);
}  // namespace Node_Size

}  // namespace Corvel
