#pragma once
// An obstacle figure: a group whose direct children are its pieces (shapes, spikes, trampolines,
// any other element), each carrying a node. The scenarios lay figures from their pools at a
// lateral place that one of `positions` accepts. A figure leaves the track 5 units behind the
// camera, taking its pieces with it.
#include <cstdint>
#include <string>
#include <vector>

#include "application/entities/Element.h"

namespace Corvel::Application::Entities {

class Figure : public Element {
 public:
  // A lateral range in which the figure may be laid, both ends included.
  struct Position {
    float min = 0.0f;
    float max = 0.0f;
    bool Contains(float x) const { return x >= min && x <= max; }
  };

  // How far behind the main camera a figure may fall before it leaves.
  static constexpr float kBehindCamera = 5.0f;
  // `index` of a figure that slides from side to side.
  static constexpr int32_t kSliding = 1;

  std::string ClassName() const override { return "Figure"; }

  // Re-creates the pieces destroyed during the figure's last use (those still created are left
  // as they are) and switches their shapes' colliders on again.
  void OnCreate() override;
  void OnActive() override {}
  void Tick() override;

  // True when the figure may be laid with its centre at lateral x: no ranges means anywhere.
  bool Accepts(float x) const;

  std::vector<Position> positions;  // empty: anywhere
  bool trampoline = false;          // the figure holds a trampoline (informative only)
  int32_t index = 0;                // kSliding: slides from side to side
  int32_t space = 0;                // half the figure's length along z
  bool animationDirection = false;  // flipped by the sliding sequence; read by the bots
};

}  // namespace Corvel::Application::Entities
