#pragma once
// One day of the promotion calendar: a button showing the day's caption and reward, in one of
// three looks. A later day is plain and does nothing when pressed; today is highlighted and
// claims its reward when pressed; a claimed or past day is dimmed and ticked. The look is decided
// when the calendar creates the day, from its number against today's.
#include <cstdint>
#include <string>

#include "framework/entities/Button.h"

namespace Corvel::Entities {
class Text;
}
namespace Corvel::Application::Screens {
class Promotion;
}

namespace Corvel::Application::Misc {

class DisplayPromotionElement : public Corvel::Entities::Button {
 public:
  enum class State : int32_t { NONE = 0, NORMAL = 1, COMPLETE = 2, CURRENT = 3 };

  // `calendar`: the calendar the day belongs to, which a claim and a claimed day report to.
  explicit DisplayPromotionElement(Screens::Promotion* calendar = nullptr) : calendar(calendar) {}

  std::string ClassName() const override {
    return "Corvel.Application.Misc.DisplayPromotionElement";
  }

  void OnCreate() override;
  void OnDestroy() override;
  // The framework's click, then the claim when this day is today.
  void OnPointerClick() override;

  virtual void OnNormal();
  virtual void OnCurrent();
  virtual void OnComplete();
  virtual void OnStateChanged();
  virtual void ChangeState(State s);
  State GetState() const { return state; }

  Screens::Promotion* calendar = nullptr;
  Corvel::Entities::Text* text1 = nullptr;  // the caption of a plain or claimed day
  Corvel::Entities::Text* text2 = nullptr;  // the caption of today
  Node* decoration1 = nullptr;              // today's highlight
  Node* decoration2 = nullptr;              // the dimming of a claimed day
  Node* complete = nullptr;                 // the tick of a claimed day
  Node* coinIcon = nullptr;
  int32_t index = 0;  // the day number, 1 to 7
  State p = State::NONE;
  State state = State::NONE;
};

}  // namespace Corvel::Application::Misc
