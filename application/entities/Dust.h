#pragma once
// A mote of dust that drifts towards the camera by `speed` units every frame (not scaled by the
// frame's length), drawn from speedMin..speedMax when it is created.
#include <string>

#include "application/entities/Element.h"

namespace Corvel::Application::Entities {

class Dust : public Element {
 public:
  std::string ClassName() const override { return "Dust"; }

  void OnCreate() override;
  void Tick() override;

  float speedMin = 0.0f;
  float speedMax = 0.0f;
  double speed = 0.0;  // units per frame
};

}  // namespace Corvel::Application::Entities
