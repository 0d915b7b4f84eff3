#include "application/generators/Generator.h"

#include "application/Controller.h"
#include "application/entities/Character.h"
#include "application/generators/Components.h"
#include "engine/scene/GameObject.h"
#include "framework/Helpers.h"

namespace Corvel::Application::Generators {

using namespace Corvel::Helpers;

void Generator::OnMenu() {
  Reset();
  if (!controller || !controller->character) return;
  controller->character->Create(true);
  controller->character->ToStartLine();  // every race starts at the starting speed
  SetPosition(controller->character, 0.0, 0.5, 10.0);
}

void Generator::Reset() {
  if (controller) controller->Reset();
  for (size_t i = 0; gameObject() && i < gameObject()->children().size(); ++i) {
    if (Generators::Components* c = ComponentAt(i)) c->Reset();
  }
}

void Generator::UpdateMenu() { UpdateComponents(); }
void Generator::UpdateFinish() { UpdateComponents(); }
void Generator::UpdateGame() { UpdateComponents(); }
void Generator::UpdateRevive() { UpdateComponents(); }

Generators::Components* Generator::ComponentAt(size_t index) const {
  if (!gameObject()) return nullptr;
  const auto& children = gameObject()->children();
  if (index >= children.size()) return nullptr;
  return children[index]->GetComponent<Generators::Components>();
}

void Generator::UpdateComponents() {
  if (!gameObject()) return;
  // Pass after pass, one batch per component each, until no component wants more. The child
  // count is read at every step: a component may add or remove children while it lays.
  bool again = true;
  while (again) {
    again = false;
    for (size_t i = 0; i < gameObject()->children().size(); ++i) {
      Generators::Components* c = ComponentAt(i);
      if (!c) continue;
      c->Create();
      if (c->State()) again = true;
    }
  }
}

}  // namespace Corvel::Application::Generators
