#pragma once
// Immediate colour and alpha changes. The setters apply to every coloured component the node has,
// in a fixed order; the getters read the first one present.
#include <glm/glm.hpp>

namespace Engine {
class SpriteRenderer;
class Image;
class MeshRenderer;
class Text;
class TextMesh;
class CanvasGroup;
}  // namespace Engine

namespace Corvel {
class Node;
using Color = glm::vec4;

namespace Node_Color {
// Sprite renderer, else mesh renderer material, else opaque black.
Color GetColor(Node* node);
// Sprite renderer, UI image, mesh renderer material, UI text, text mesh: all present.
void SetColor(Node* node, const Color& color);
void SetColor(Node* node, double r, double g, double b, double a);
void SetColor(Node* node, Engine::SpriteRenderer* c, const Color& color);
void SetColor(Node* node, Engine::Image* c, const Color& color);
void SetColor(Node* node, Engine::MeshRenderer* c, const Color& color);
void SetColor(Node* node, Engine::Text* c, const Color& color);
void SetColor(Node* node, Engine::TextMesh* c, const Color& color);
// Sprite, image, mesh material, canvas group, UI text, text mesh: the first present; 0 if none.
float GetFade(Node* node);
// The same order, all present; colour channels are kept.
void SetFade(Node* node, double fade);
float GetFade(Node* node, Engine::SpriteRenderer* c);
float GetFade(Node* node, Engine::Image* c);
float GetFade(Node* node, Engine::MeshRenderer* c);
float GetFade(Node* node, Engine::CanvasGroup* c);
float GetFade(Node* node, Engine::Text* c);
float GetFade(Node* node, Engine::TextMesh* c);
void SetFade(Node* node, Engine::SpriteRenderer* c, double fade);
void SetFade(Node* node, Engine::Image* c, double fade);
void SetFade(Node* node, Engine::MeshRenderer* c, double fade);
void SetFade(Node* node, Engine::CanvasGroup* c, double fade);
void SetFade(Node* node, Engine::Text* c, double fade);
void SetFade(Node* node, Engine::TextMesh* c, double fade);
}  // namespace Node_Color
}  // namespace Corvel
