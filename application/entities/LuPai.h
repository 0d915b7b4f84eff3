#pragma once
// A roadside sign's post: part of another piece (the distance sign), never laid alone. When it
// appears it paints the material it shares with every post in the world colour of the moment;
// it has no other rule (and skips the node's own activation hook).
#include <memory>
#include <string>

#include "application/entities/Element.h"
#include "application/entities/SharedPaint.h"

namespace Corvel::Application {
class Environment;
}

namespace Corvel::Application::Entities {

class LuPai : public Element {
 public:
  // `world`: the environment whose colour it takes (none: it keeps its own).
  explicit LuPai(Environment* world = nullptr) : world_(world) {}

  std::string ClassName() const override { return "LuPai"; }

  void OnActivated() override;

  std::shared_ptr<SharedPaint> material;

 protected:
  Environment* world_;
};

}  // namespace Corvel::Application::Entities
