/*
 * Swaps a button's picture by rewriting its icon node's text component; a node without one is left
 * as it is.
 */
#include "framework/app/Button.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Corvel::Application::UI {

void Button::ShowIcon(const Icon& picture) {
  if (!icon || picture.glyph.empty()) return;
  if (auto* text = icon->gameObject()->GetComponent<Engine::Text>()) {
    text->text = picture.glyph;
    text->color = picture.color;
  }
}

}  // namespace Corvel::Application::UI
