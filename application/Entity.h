#pragma once
// A game node that knows the controller, through which it reaches the rest of the game.
#include "framework/Node.h"

namespace Corvel::Application {

class Controller;

class Entity : public Corvel::Node {
 public:
  std::string ClassName() const override { return "Entity"; }
  Controller* controller = nullptr;
};

}  // namespace Corvel::Application
