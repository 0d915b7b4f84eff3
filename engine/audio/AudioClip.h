#pragma once
// A sound in memory: mono float samples in [-1, 1] at a sample rate. Clips are immutable once
// made and shared between sources through std::shared_ptr<const AudioClip>.
#include <memory>
#include <string>
#include <vector>

namespace Engine {

struct AudioClip {
  std::string name;
  std::vector<float> samples;
  int sampleRate = 44100;

  // Seconds (0 for an empty clip or a non-positive rate).
  double length() const;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Engine
