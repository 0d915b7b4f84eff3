/*
 * Looks up the key once, when the component begins, and writes the result to the first kind of
 * label found on its object. Later changes to the key do not reach the label, and an object
 * without a label stays untouched.
 */
#include "platform/LocalizationText.h"

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/entities/Text.h"
#include "platform/I18NManager.h"

namespace Corvel::Platform {

void LocalizationText::Begin() {
  Engine::GameObject* object = gameObject();
  if (!object) return;
  const std::string value = I18NManager::Instance().GetValue(key);
  if (auto* label = object->GetComponent<Corvel::Entities::Text>()) {
    label->Retranslate(value);
  } else if (auto* text = object->GetComponent<Engine::Text>()) {
    text->text = value;
  } else if (auto* mesh = object->GetComponent<Engine::TextMesh>()) {
    mesh->text = value;
  }
}

}  // namespace Corvel::Platform
