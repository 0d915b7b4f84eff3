/*
 * Reads and changes the colour and alpha of a node's visible components. The node-level functions
 * take the components from GetComponents and hand them to the overload for their type, which knows
 * where that type keeps its colour or opacity. Setters test the components independently and reach
 * all those present, while getters stop at the first hit, so a value read back describes one
 * component only.
 */
#include "framework/helpers/NodeColor.h"

#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "framework/Node.h"

namespace Corvel::Node_Color {

Color GetColor(Node* node) {
  const auto& c = node->GetComponents();
  if (c.spriteRenderer) return c.spriteRenderer->color;
  if (c.meshRenderer) return c.meshRenderer->material.color;
  // A node whose only coloured component is a UI image or a text gets this fallback, although
  // GetFade does read the alpha of those.
  return {0, 0, 0, 1};
}

void SetColor(Node* node, const Color& color) {
  // Alpha is overwritten along with the colour: setting (1, 0, 0, 1) on an image faded to 0.5
  // makes its alpha 1 again. A canvas group has no colour and keeps its alpha.
  const auto& c = node->GetComponents();
  if (c.spriteRenderer) SetColor(node, c.spriteRenderer, color);
  if (c.imageRenderer) SetColor(node, c.imageRenderer, color);
  if (c.meshRenderer) SetColor(node, c.meshRenderer, color);
  if (c.text) SetColor(node, c.text, color);
  if (c.textMesh) SetColor(node, c.textMesh, color);
}

void SetColor(Node* node, double r, double g, double b, double a) {
  // The values are narrowed to float without clamping, so 1.5 is passed on as 1.5.
  SetColor(node, Color(float(r), float(g), float(b), float(a)));
}

// These overloads need a non-null component; the node argument is not used.
void SetColor(Node*, Engine::SpriteRenderer* c, const Color& color) { c->color = color; }
void SetColor(Node*, Engine::Image* c, const Color& color) { c->color = color; }
void SetColor(Node*, Engine::MeshRenderer* c, const Color& color) { c->material.color = color; }
void SetColor(Node*, Engine::Text* c, const Color& color) { c->color = color; }
void SetColor(Node*, Engine::TextMesh* c, const Color& color) { c->color = color; }

float GetFade(Node* node) {
  const auto& c = node->GetComponents();
  if (c.spriteRenderer) return GetFade(node, c.spriteRenderer);
  if (c.imageRenderer) return GetFade(node, c.imageRenderer);
  if (c.meshRenderer) return GetFade(node, c.meshRenderer);
  if (c.canvasRenderer) return GetFade(node, c.canvasRenderer);
  if (c.text) return GetFade(node, c.text);
  if (c.textMesh) return GetFade(node, c.textMesh);
  // With nothing to read, a node counts as fully transparent here, whereas GetColor answers with
  // alpha 1.
  return 0.0f;
}

void SetFade(Node* node, double fade) {
  const auto& c = node->GetComponents();
  // The fade is absolute, not a factor: 0.5 replaces an alpha of 0.8 rather than giving 0.4.
  if (c.spriteRenderer) SetFade(node, c.spriteRenderer, fade);
  if (c.imageRenderer) SetFade(node, c.imageRenderer, fade);
  if (c.meshRenderer) SetFade(node, c.meshRenderer, fade);
  if (c.canvasRenderer) SetFade(node, c.canvasRenderer, fade);
  if (c.text) SetFade(node, c.text, fade);
  if (c.textMesh) SetFade(node, c.textMesh, fade);
}

float GetFade(Node*, Engine::SpriteRenderer* c) { return c->color.a; }
float GetFade(Node*, Engine::Image* c) { return c->color.a; }
float GetFade(Node*, Engine::MeshRenderer* c) { return c->material.color.a; }
// The opacity of a canvas group is a field of its own, not the fourth channel of a colour.
float GetFade(Node*, Engine::CanvasGroup* c) { return c->alpha; }
float GetFade(Node*, Engine::Text* c) { return c->color.a; }
float GetFade(Node*, Engine::TextMesh* c) { return c->color.a; }
void SetFade(Node*, Engine::SpriteRenderer* c, double f) { c->color.a = float(f); }
void SetFade(Node*, Engine::Image* c, double f) { c->color.a = float(f); }
void SetFade(Node*, Engine::MeshRenderer* c, double f) { c->material.color.a = float(f); }
void SetFade(Node*, Engine::CanvasGroup* c, double f) { c->alpha = float(f); }
void SetFade(Node*, Engine::Text* c, double f) { c->color.a = float(f); }
void SetFade(Node*, Engine::TextMesh* c, double f) { c->color.a = float(f); }

}  // namespace Corvel::Node_Color
