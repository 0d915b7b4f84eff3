#pragma once
// A row (or column) of small controls that closes its gaps: controls left out (a link that leads
// nowhere on this platform) are switched off and the others move up into the row's places, in
// order, either centred on the row's middle or packed from its first place.
#include <glm/glm.hpp>
#include <vector>

#include "framework/Node.h"

namespace Corvel::Application::UI {

class ControlRow {
 public:
  enum class Pack { Centred, FromStart };

  explicit ControlRow(Pack pack = Pack::Centred) : pack_(pack) {}
  // Adds a control at the place it was laid out at (the places are taken in this order).
  void Add(Node* control);
  // Shows the controls for which `shown` holds (in the order added) and closes the gaps.
  void Show(const std::vector<bool>& shown);

 private:
  Pack pack_;
  std::vector<Node*> controls_;
  std::vector<glm::vec2> places_;
};

}  // namespace Corvel::Application::UI
