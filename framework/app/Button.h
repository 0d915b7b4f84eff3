#pragma once
// The game's button: a framework button with an icon node, whose picture the menu and the
// settings popup swap to show the state of a switch. Icons are glyphs of the icon font, so a
// picture is a glyph and its colour.
#include <glm/glm.hpp>
#include <string>

#include "framework/entities/Button.h"

namespace Corvel::Application::UI {

// One picture of an icon: a glyph of the icon font and its colour.
struct Icon {
  std::string glyph;
  glm::vec4 color{1.0f};
};

class Button : public Corvel::Entities::Button {
 public:
  std::string ClassName() const override { return "Corvel.Application.UI.Button"; }

  // Activation changes only run the node's own steps.
  void OnActivated() override { Node::OnActivated(); }
  void OnDeactivated() override { Node::OnDeactivated(); }

  // Shows `picture` on the icon node's text; no icon node or an empty glyph, nothing changes.
  void ShowIcon(const Icon& picture);

  Node* icon = nullptr;  // set when the scene is built
};

}  // namespace Corvel::Application::UI
