#pragma once
// A node carrying an audio source. At wake-up it leaves its parent for the scene root, keeping
// its local position, rotation and scale as world values, so that moving the sound to where it
// plays never moves (or is moved by) the object it came with.
#include <string>

#include "framework/Node.h"

namespace Corvel {

class AudioNode : public Node {
 public:
  std::string ClassName() const override { return "Corvel.AudioNode"; }

  void OnStart() override;
};

}  // namespace Corvel
