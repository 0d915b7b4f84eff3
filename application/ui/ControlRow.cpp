#include "application/ui/ControlRow.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"

namespace Corvel::Application::UI {

namespace {
Engine::RectTransform* RectOf(Node* control) {
  return control->gameObject()->GetComponent<Engine::RectTransform>();
}
}  // namespace

// The place is read from the rectangle itself: the control has not woken up yet.
void ControlRow::Add(Node* control) {
  if (!control || !RectOf(control)) return;
  controls_.push_back(control);
  places_.push_back(RectOf(control)->anchoredPosition());
}

void ControlRow::Show(const std::vector<bool>& shown) {
  std::vector<Node*> visible;
  for (size_t i = 0; i < controls_.size(); ++i) {
    const bool on = i < shown.size() ? shown[i] : true;
    controls_[i]->gameObject()->SetActive(on);
    if (on) visible.push_back(controls_[i]);
  }
  if (visible.empty()) return;
  // Centred: the shown controls keep the row's spacing around the middle of all its places.
  const size_t n = visible.size(), all = places_.size();
  const glm::vec2 step = all > 1 ? (places_[all - 1] - places_[0]) / float(all - 1) : glm::vec2(0);
  const glm::vec2 first = pack_ == Pack::FromStart
                              ? places_[0]
                              : (places_[0] + places_[all - 1]) * 0.5f - step * (float(n - 1) / 2);
  for (size_t i = 0; i < n; ++i) RectOf(visible[i])->SetAnchoredPosition(first + step * float(i));
}

}  // namespace Corvel::Application::UI
