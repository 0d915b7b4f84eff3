/*
 * Builds the string a label shows from a template and a list of values. The latest values stay in
 * filled_, with isFilled_ telling whether they count, so Retranslate can put them into a new
 * template; SetText clears that flag. Everything shown passes through SetValue, which changes
 * neither the template nor the values.
 */
#include "framework/entities/Text.h"

#include <cstdio>

#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace Corvel::Entities {

void Text::SetValue(const std::string& value) {
  const Components& c = GetComponents();
  Engine::Text* text = c.text;
  Engine::TextMesh* mesh = c.textMesh;
  // A label on an object that has never been active has no cache yet; code commonly fills a
  // label before showing its screen for the first time, so look the components up directly.
  if (!woke() && gameObject()) {
    text = gameObject()->GetComponent<Engine::Text>();
    mesh = gameObject()->GetComponent<Engine::TextMesh>();
  }
  if (text) text->text = value;
  if (mesh) mesh->text = value;
}

void Text::SetText(const std::string& text) {
  isFilled_ = false;
  parameter = text;
  SetValue(parameter);
}

void Text::SetData(const std::vector<int32_t>& parameters) {
  std::vector<std::string> values;
  values.reserve(parameters.size());
  for (int32_t v : parameters) values.push_back(std::to_string(v));
  SetData(values);
}

void Text::SetData(const std::vector<std::string>& parameters) {
  filled_ = parameters;
  isFilled_ = true;
  SetValue(Fill(parameter, parameters));
}

void Text::SetOne(int32_t value) {
  // The longest int32_t, -2147483648, takes 11 characters plus the terminator, so 16 bytes hold
  // any value and n is the full length.
  char digits[16];
  const int n = std::snprintf(digits, sizeof digits, "%d", value);
  SetOne(std::string_view(digits, static_cast<size_t>(n)));
}

void Text::SetOne(std::string_view value) {
  // Drops any further values from an earlier SetData, so a ^2 in the template stays visible as
  // written.
  filled_.resize(1);
  filled_[0].assign(value);
  isFilled_ = true;
  SetValue(Fill(parameter, filled_));
}

void Text::Retranslate(const std::string& text) {
  parameter = text;
  SetValue(isFilled_ ? Fill(parameter, filled_) : parameter);
}

std::string Text::Fill(std::string text, const std::vector<std::string>& values) {
  // With the values 5 and 7, "^1/^2" becomes "5/^2" and then "5/7".
  for (size_t i = 0; i < values.size(); ++i) {
    std::string mark = std::to_string(i + 1);
    mark.insert(mark.begin(), '^');
    const std::string& value = values[i];
    size_t at = text.find(mark);
    while (at != std::string::npos) {
      text.replace(at, mark.size(), value);
      // Searching on from behind the inserted value keeps a value that contains its own mark from
      // being replaced forever.
      at = text.find(mark, at + value.size());
    }
  }
  return text;
}

}  // namespace Corvel::Entities
