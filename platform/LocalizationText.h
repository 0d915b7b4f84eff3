#pragma once
// Translates a static label: when the label starts, its text becomes the translation of `key`.
// On an object with a framework text label the translation becomes the label's template (so
// placeholders in it can still be filled, and values filled in before the label started stay
// shown); otherwise it is written to the UI text, or else to
// the 3D text mesh.
#include <string>

#include "engine/scene/Component.h"

namespace Corvel::Platform {

class LocalizationText : public Engine::Behaviour {
 public:
  std::string ClassName() const override { return "Corvel.Platform.LocalizationText"; }

  void Begin() override;

  std::string key = " ";  // set when the scene is built
};

}  // namespace Corvel::Platform
