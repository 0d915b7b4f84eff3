/*
 * Builds audio clips from voice descriptions by computing their samples. Tone, Sweep and Chord
 * fill in voices and pass them to Make, which works out the sample count and stores a callback;
 * the callback runs Mix, which adds the voices together, then folds, filters and scales the sum.
 * Mix is static and works only from its arguments, so the callback does not depend on the
 * ClipSynth that made the clip.
 */
#include "engine/audio/ClipSynth.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Maths.h"

namespace Engine {
namespace {

// A fixed xorshift stream for noise voices.
struct Noise {
  // Must not be zero: the shifts and xors would then yield zero forever.
  uint32_t state;
  float Next() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return static_cast<float>(state >> 8) / 8388607.5f - 1.0f;  // [-1, 1]
  }
};

// Phase counts cycles, not radians, and only its fraction matters. The triangle runs from -1 at 0
// up to 1 at 0.5 and back. Noise yields 0 here because Mix draws it from its own stream.
float Oscillator(ClipSynth::Wave wave, double phase) {
  const double f = phase - std::floor(phase);  // [0, 1)
  switch (wave) {
    case ClipSynth::Wave::Sine:
      return static_cast<float>(Maths::Sin(f * 2.0 * glm::pi<double>()));
    case ClipSynth::Wave::Square:
      return f < 0.5 ? 1.0f : -1.0f;
    case ClipSynth::Wave::Triangle:
      return static_cast<float>(f < 0.5 ? 4.0 * f - 1.0 : 3.0 - 4.0 * f);
    case ClipSynth::Wave::Saw:
      return static_cast<float>(2.0 * f - 1.0);
    case ClipSynth::Wave::Noise:
      break;
  }
  return 0.0f;
}

}  // namespace

float ClipSynth::NoteHz(float midiNote) {
  // Twelve semitones double the pitch: note 81 gives 440 * 2^1 = 880 Hz.
  return 440.0f * Maths::Pow(2.0f, (midiNote - 69.0f) / 12.0f);
}

float ClipSynth::EnvelopeAt(const Envelope& e, float t, float duration) {
  if (t < 0.0f || t >= duration || duration <= 0.0f) return 0.0f;
  float a = std::max(e.attack, 0.0f), d = std::max(e.decay, 0.0f), r = std::max(e.release, 0.0f);
  const float total = a + d + r;
  // With attack 0.1, decay 0.1 and release 0.2 in a 0.2 s voice, k is 0.5 and the phases become
  // 0.05, 0.05 and 0.1, leaving no time for the sustain.
  if (total > duration) {  // squeeze the phases into a short voice
    const float k = duration / total;
    a *= k;
    d *= k;
    r *= k;
  }
  const float s = std::clamp(e.sustain, 0.0f, 1.0f);
  float level;
  // A zero attack or decay never reaches its division, since its branch then covers no time.
  if (t < a)
    level = t / a;
  else if (t < a + d)
    level = 1.0f - (1.0f - s) * (t - a) / d;
  else
    level = s;
  const float releaseStart = duration - r;
  if (r > 0.0f && t > releaseStart) level *= (duration - t) / r;
  return level;
}

std::optional<SynthWave> ClipSynth::WaveNamed(std::string_view name) {
  if (name == "sine") return Wave::Sine;
  if (name == "square") return Wave::Square;
  if (name == "triangle") return Wave::Triangle;
  if (name == "saw") return Wave::Saw;
  if (name == "noise") return Wave::Noise;
  return std::nullopt;
}

std::shared_ptr<const AudioClip> ClipSynth::Make(std::string name,
                                                 std::span<const Voice> voices) const {
  return Make(std::move(name), voices, SynthMix{});
}

std::shared_ptr<const AudioClip> ClipSynth::Make(std::string name, std::span<const Voice> voices,
                                                 const SynthMix& mix) const {
  float end = 0.0f;
  for (const Voice& v : voices)
    end = std::max(end, std::max(v.start, 0.0f) + std::max(v.duration, 0.0f));
  // Mix sizes its result with the same two formulas, so the count given to the clip matches the
  // samples produced; change them together.
  const size_t count =
      mix.length > 0.0f
          ? static_cast<size_t>(std::lround(mix.length * static_cast<double>(sampleRate_)))
          : static_cast<size_t>(std::ceil(end * static_cast<float>(sampleRate_)));
  // The mix runs later, when the caller's span may be gone (Tone passes a local voice), so the
  // callback owns a copy.
  std::vector<Voice> kept(voices.begin(), voices.end());
  const int rate = sampleRate_;
  return std::make_shared<AudioClip>(
      std::move(name), count, rate,
      [kept = std::move(kept), mix, rate, end] { return Mix(kept, mix, rate, end); });
}

std::vector<float> ClipSynth::Mix(std::span<const Voice> voices, const SynthMix& mix,
                                  int sampleRate, float end) {
  // Covers the full end even when mix.length is shorter, so the tails exist to be folded.
  std::vector<float> buffer(static_cast<size_t>(std::ceil(end * static_cast<float>(sampleRate))),
                            0.0f);
  const double rate = sampleRate;
  uint32_t voiceIndex = 0;
  for (const Voice& v : voices) {
    // Counted before the skip, so an empty voice still leaves later voices' noise seeds unchanged.
    ++voiceIndex;
    if (!(v.duration > 0.0f)) continue;
    const auto first = static_cast<size_t>(std::max(v.start, 0.0f) * rate);
    const auto count = static_cast<size_t>(v.duration * rate);
    // The floor keeps the ratio f1 / f0 finite.
    const double f0 = std::max(v.startHz, 1e-3f);
    const double f1 = v.endHz > 0.0f ? v.endHz : f0;
    const bool sweeps = f1 != f0;
    Noise noise{0x9E3779B9u ^ (voiceIndex * 0x85EBCA6Bu)};
    float held = noise.Next();
    double phase = 0.0;
    for (size_t i = 0; i < count && first + i < buffer.size(); ++i) {
      // Equal times give equal pitch ratios: 200 to 800 Hz passes 400 Hz halfway.
      const double hz =
          sweeps ? f0 * Maths::Pow(f1 / f0, static_cast<double>(i) / static_cast<double>(count))
                 : f0;
      float sample;
      if (v.wave == Wave::Noise) {
        // A new value is drawn when the phase passes a whole number: 5512.5 Hz at 22050 samples a
        // second changes every fourth sample.
        if (std::floor(phase + hz / rate) != std::floor(phase)) held = noise.Next();
        sample = held;
      } else {
        sample = Oscillator(v.wave, phase);
      }
      // Summing the phase step by step keeps the waveform continuous while the pitch sweeps.
      phase += hz / rate;
      const float t = static_cast<float>(static_cast<double>(i) / rate);
      buffer[first + i] += sample * v.volume * EnvelopeAt(v.envelope, t, v.duration);
    }
  }
  // A fixed length: fold everything past the end back onto the start (a loop's seam).
  if (mix.length > 0.0f) {
    const auto length = static_cast<size_t>(std::lround(mix.length * rate));
    std::vector<float> folded(length, 0.0f);
    // With length 4, samples 4 and 5 are added to 0 and 1. A tiny mix.length can round to zero
    // samples, which would make the modulo divide by zero.
    if (length > 0)
      for (size_t i = 0; i < buffer.size(); ++i) folded[i % length] += buffer[i];
    buffer = std::move(folded);
  }
  if (mix.lowpassHz > 0.0f && !buffer.empty()) {
    // A higher cutoff brings k nearer 1 and smooths less: 2205 Hz at a rate of 22050 gives about
    // 0.47.
    const float k =
        1.0f - static_cast<float>(Maths::Exp(-2.0 * glm::pi<double>() * mix.lowpassHz / rate));
    float y = 0.0f;
    // A loop starts from the filter's state at its own end, so the seam stays continuous.
    if (mix.length > 0.0f)
      for (float x : buffer) y += k * (x - y);
    for (float& x : buffer) {
      y += k * (x - y);
      x = y;
    }
  }
  // Measured last, because folding and filtering change the levels. A peak of 1.6 turns a 0.8
  // sample into 0.5; quieter mixes keep their level.
  float peak = 0.0f;
  for (float s : buffer) peak = std::max(peak, std::fabs(s));
  if (peak > 1.0f)
    for (float& s : buffer) s /= peak;
  return buffer;
}

std::shared_ptr<const AudioClip> ClipSynth::Tone(std::string name, Wave wave, float hz,
                                                 float duration, float volume,
                                                 Envelope envelope) const {
  const Voice v{wave, hz, 0.0f, 0.0f, duration, volume, envelope};
  return Make(std::move(name), std::span<const Voice>(&v, 1));
}

std::shared_ptr<const AudioClip> ClipSynth::Sweep(std::string name, Wave wave, float fromHz,
                                                  float toHz, float duration, float volume,
                                                  Envelope envelope) const {
  // A toHz of 0 or below gives a steady tone at fromHz.
  const Voice v{wave, fromHz, toHz, 0.0f, duration, volume, envelope};
  return Make(std::move(name), std::span<const Voice>(&v, 1));
}

std::shared_ptr<const AudioClip> ClipSynth::Chord(std::string name, Wave wave,
                                                  std::span<const float> hz, float duration,
                                                  float volume, Envelope envelope) const {
  std::vector<Voice> voices;
  // Three notes at volume 0.6 get 0.2 each; an empty list gives a clip with no samples.
  const float each = hz.empty() ? 0.0f : volume / static_cast<float>(hz.size());
  for (float f : hz) voices.push_back(Voice{wave, f, 0.0f, 0.0f, duration, each, envelope});
  return Make(std::move(name), voices);
}

}  // namespace Engine
