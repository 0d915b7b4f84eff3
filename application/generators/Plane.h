#pragma once
// Lays the road: flat 5-long segments end to end along z from 0, each tinted with the world colour
// of the moment it is laid, alternating two shades for a striped road. The segment that first
// reaches the track length is the finish segment (once per run); laying goes on beyond it. Every
// ordinary segment also sets the fog and the sky to a lighter version of the world colour.
#include <string>

#include "application/generators/Components.h"

namespace Corvel::Application::Generators {

class Plane : public Components {
 public:
  static constexpr double kLookAhead = 120.0;  // segments are laid this far ahead of the camera
  static constexpr double kSpacing = 5.0;      // and this far apart
  static constexpr float kStripe = 0.05f;      // value difference of neighbouring segments
  static constexpr float kSky = 0.5f;          // value added for the fog and the sky

  std::string ClassName() const override { return "Generators.Plane"; }

  void Reset() override;
  bool State() override;
  void Create() override;

  bool finish = false;     // this run's finish segment is laid
  bool direction = false;  // shade of the next segment; never reset, so it alternates across runs
};

}  // namespace Corvel::Application::Generators
