/*
 * Offers small free functions over a node's object and its components. Those for sprites, progress
 * and trails look up the component and leave the node alone when it is absent. The hierarchy and
 * layer functions use gameObject() untested, so the node must belong to an object.
 */
#include "framework/helpers/NodeMisc.h"

#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "framework/Node.h"

namespace Corvel {

namespace Node_Misc {
Node* GetParent(Node* node) {
  Engine::GameObject* p = node->gameObject()->parent();
  // Only the direct parent is asked, so a parent object that carries no node gives null.
  return p ? p->GetComponent<Node>() : nullptr;
}
void SetParent(Node* node, Node* parent) {
  node->gameObject()->SetParent(parent ? parent->gameObject() : nullptr);
}
void SetLayer(Node* node, int layer) { node->gameObject()->SetLayer(layer); }
void ChangeSprite(Node* node, const SpritePtr& sprite) {
  const auto& c = node->GetComponents();
  // A null sprite is assigned too, which clears the picture.
  if (c.spriteRenderer) c.spriteRenderer->sprite = sprite;
  if (c.imageRenderer) {
    c.imageRenderer->sprite = sprite;
    // Must follow the assignment, so that the size comes from the new sprite.
    c.imageRenderer->SetNativeSize();
  }
}
}  // namespace Node_Misc

namespace Node_Pool {
int32_t SetPoolIndex(Node* node, int32_t index) { return node->poolIndex = index; }
int32_t GetPoolIndex(Node* node) { return node->poolIndex; }
}  // namespace Node_Pool

namespace Node_Progress {
float GetProgress(Node* node) {
  auto* img = node->GetComponents().imageRenderer;
  return img ? img->fillAmount() : 0.0f;
}
void SetProgress(Node* node, double value) {
  if (auto* img = node->GetComponents().imageRenderer) img->SetFillAmount(float(value));
}
}  // namespace Node_Progress

namespace Node_Trail {
void EnableTrail(Node* node, bool clear) {
  auto* t = node->GetComponents().trailRenderer;
  if (!t) return;
  t->SetEnabled(true);
  // Dropping the old points keeps the trail from joining the node's earlier position to its new
  // one.
  if (clear) t->Clear();
}
void DisableTrail(Node* node) {
  if (auto* t = node->GetComponents().trailRenderer) t->SetEnabled(false);
}
void ClearTrail(Node* node) {
  if (auto* t = node->GetComponents().trailRenderer) t->Clear();
}
}  // namespace Node_Trail

}  // namespace Corvel
