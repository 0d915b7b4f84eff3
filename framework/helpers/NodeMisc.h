#pragma once
// Hierarchy, layer and sprite changes, pool indices, progress bars and trails.
#include <cstdint>
#include <memory>

namespace Engine {
struct Sprite;
}

namespace Corvel {
class Node;
using SpritePtr = std::shared_ptr<const Engine::Sprite>;

namespace Node_Misc {
Node* GetParent(Node* node);  // the parent object's node, or empty; the node must have a parent
void SetParent(Node* node, Node* parent);  // keeps local values; empty parent: the scene root
void SetLayer(Node* node, int layer);      // the node's object only, not its children
void ChangeSprite(Node* node, const SpritePtr& sprite);
}  // namespace Node_Misc

namespace Node_Pool {
int32_t SetPoolIndex(Node* node, int32_t index);
int32_t GetPoolIndex(Node* node);
}  // namespace Node_Pool

namespace Node_Progress {
float GetProgress(Node* node);  // the UI image's fill amount; 0 without an image
void SetProgress(Node* node, double value);
}  // namespace Node_Progress

namespace Node_Trail {
void EnableTrail(Node* node, bool clear);
void DisableTrail(Node* node);
void ClearTrail(Node* node);
}  // namespace Node_Trail

}  // namespace Corvel
