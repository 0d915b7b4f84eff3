#pragma once
// A text label. `parameter` is the label's template: "^" followed by a number (from 1) marks the
// place of that value. SetData fills a copy of the template and shows it, so it can be called
// again with new values; SetText replaces the template; SetValue shows a text as it is.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "framework/Node.h"

namespace Corvel::Entities {

class Text : public Node {
 public:
  std::string ClassName() const override { return "Corvel.Entities.Text"; }

  // Shows `value` on the UI text and on the 3D text mesh, whichever the object has.
  void SetValue(const std::string& value);
  // Stores `parameter` as the template and shows it unchanged.
  void SetText(const std::string& parameter);
  // Fills the template's placeholders ^1, ^2, ... with the values, then shows the result.
  void SetData(const std::vector<int32_t>& parameters);
  void SetData(const std::vector<std::string>& parameters);
  // The same with a single value (^1). The value's list is kept, so refreshing a counter or a
  // rank every frame builds no list.
  void SetOne(int32_t value);
  void SetOne(std::string_view value);
  // Replaces the template (a translation arriving); a label already filled with values shows the
  // new template filled with them, so a translation never wipes out a number shown before it.
  void Retranslate(const std::string& parameter);

  // The template with every "^i" replaced by the i-th value, for i = 1 to the number of values,
  // one value after the other.
  static std::string Fill(std::string text, const std::vector<std::string>& values);

  std::string parameter;

 private:
  std::vector<std::string> filled_;  // the values of the last SetData
  bool isFilled_ = false;
};

}  // namespace Corvel::Entities
