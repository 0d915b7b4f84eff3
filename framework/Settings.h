#pragma once
// The scene's settings object, woken before anything else; two switches (content/game.json →
// settings):
//   disableStorage     every stored key is deleted when it wakes, so each launch starts with an
//                      empty store (for demonstrations and tests; progress then never survives a
//                      launch);
//   disableMultitouch  only the first finger on the screen counts; the others are ignored until
//                      it lifts. With it off, the newest finger leads the pointer.
#include <string>

#include "engine/scene/Component.h"

namespace Corvel {

class Settings : public Engine::Behaviour {
 public:
  std::string ClassName() const override { return "Corvel.Settings"; }
  void Wake() override;

  bool disableStorage = false;
  bool disableMultitouch = false;
};

}  // namespace Corvel
