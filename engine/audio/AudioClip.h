#pragma once
// A sound in memory: mono float samples in [-1, 1] at a sample rate. Clips are immutable once
// made and shared between sources through std::shared_ptr<const AudioClip>.
//
// A clip may be made lazily: its length is known at once, its samples are made the first time
// someone reads them (a device that plays it). A run that never plays a sound (headless, or a
// silent device) never pays for making it.
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class AudioClip {
 public:
  using Maker = std::function<std::vector<float>()>;

  AudioClip() = default;
  AudioClip(std::string clipName, std::vector<float> clipSamples, int rate)
      : name(std::move(clipName)),
        sampleRate(rate),
        samples_(std::move(clipSamples)),
        count_(samples_.size()) {}
  // A clip of `count` samples made by `make` on first read (it must return exactly that many).
  AudioClip(std::string clipName, size_t count, int rate, Maker make)
      : name(std::move(clipName)), sampleRate(rate), count_(count), make_(std::move(make)) {}

  std::string name;
  int sampleRate = 44100;

  // The samples, made now if the clip is lazy and nobody read them yet.
  const std::vector<float>& samples() const;
  void SetSamples(std::vector<float> samples);
  size_t sampleCount() const { return count_; }
  // Whether the samples exist yet.
  bool made() const { return !make_; }

  // Seconds (0 for an empty clip or a non-positive rate).
  double length() const;

 private:
  mutable std::vector<float> samples_;
  size_t count_ = 0;
  mutable Maker make_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

}  // namespace Engine
