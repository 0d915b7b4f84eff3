#include "engine/audio/AudioClip.h"

namespace Engine {

double AudioClip::length() const {
  return sampleRate > 0 ? static_cast<double>(samples.size()) / sampleRate : 0.0;
}

}  // namespace Engine
