/*
 * Fills a lazy clip's samples on first read and keeps them for later reads.
 */
#include "engine/audio/AudioClip.h"

namespace Engine {

const std::vector<float>& AudioClip::samples() const {
  if (make_) {
    samples_ = make_();
    samples_.resize(count_, 0.0f);  // the promised length, whatever the maker returned
    // An empty maker marks the samples as made, so later reads skip this block.
    make_ = nullptr;
  }
  return samples_;
}

void AudioClip::SetSamples(std::vector<float> samples) {
  samples_ = std::move(samples);
  count_ = samples_.size();
  make_ = nullptr;
}

double AudioClip::length() const {
  return sampleRate > 0 ? static_cast<double>(count_) / sampleRate : 0.0;
}

}  // namespace Engine
