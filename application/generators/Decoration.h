#pragma once
// Lays the tall columns beside the road from the run's decoration pool: one on the right, one on
// the left, 12 to 17 from the centre line, 4 below the road, each stretched to a random height,
// then 20 to 40 further on.
#include <string>

#include "application/generators/Components.h"

namespace Corvel {
class Pool;
}

namespace Corvel::Application::Generators {

class Decoration : public Components {
 public:
  std::string ClassName() const override { return "Generators.Decoration"; }

  void Create() override;

  // The run's current decoration theme: the registry entry, as the theme changes between runs.
  Pool* const* pool = nullptr;
};

}  // namespace Corvel::Application::Generators
