#pragma once
// Small steps the screens share: switching an optional part on or off, and looking up a word in
// the player's language.
#include <string>

#include "engine/scene/GameObject.h"
#include "framework/Node.h"
#include "platform/I18NManager.h"

namespace Corvel::Application::Screens {

inline void SetActive(Node* node, bool active) {
  if (node) node->gameObject()->SetActive(active);
}

inline std::string Word(const std::string& key) {
  return Platform::I18NManager::Instance().GetValue(key);
}

}  // namespace Corvel::Application::Screens
