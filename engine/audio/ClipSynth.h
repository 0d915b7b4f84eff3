#pragma once
// Makes the game's sounds in memory at start-up, so no audio file is ever shipped. A clip is a
// mix of voices; each voice is one waveform with a pitch (optionally sweeping), a start offset,
// a length, a volume and an attack-decay-sustain-release envelope. Chords are voices that start
// together, melodies are voices one after another. Output is fully deterministic: noise comes from
// a fixed generator seeded per voice, never from the game's random stream. A mix louder than full
// scale is scaled down as a whole to peak at 1.
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

enum class SynthWave { Sine, Square, Triangle, Saw, Noise };

// Fractions are of the voice's length when attack, decay and release add up to more than it.
struct SynthEnvelope {
  float attack = 0.005f;  // seconds to full level
  float decay = 0.05f;    // seconds from full level to `sustain`
  float sustain = 0.7f;   // level held until the release (0..1)
  float release = 0.05f;  // seconds fading to silence at the end of the voice
};

struct SynthVoice {
  SynthWave wave = SynthWave::Sine;
  float startHz = 440.0f;  // for noise: how often the value changes (higher is hissier)
  float endHz = 0.0f;      // sweeps (exponentially) to this pitch; 0 keeps startHz
  float start = 0.0f;      // seconds into the clip
  float duration = 0.2f;   // seconds
  float volume = 0.5f;
  SynthEnvelope envelope;
};

// How a mix is finished.
struct SynthMix {
  // 0: the clip lasts until the last voice ends. Above 0: the clip is exactly this many seconds
  // long and whatever sounds past its end (release tails of the last notes) is folded back onto
  // its start, so a looping clip has no gap and no click at the seam.
  float length = 0.0f;
  // A gentle one-pole low-pass over the whole mix (0: none), to soften square and saw edges.
  float lowpassHz = 0.0f;
};

class ClipSynth {
 public:
  using Wave = SynthWave;
  using Envelope = SynthEnvelope;
  using Voice = SynthVoice;

  explicit ClipSynth(int sampleRate = 22050) : sampleRate_(sampleRate > 0 ? sampleRate : 22050) {}
  int sampleRate() const { return sampleRate_; }

  // Mixes the voices into a clip as long as the last voice's end. Clips are made lazily: the mix
  // runs when the samples are first read (see AudioClip), with the same result.
  std::shared_ptr<const AudioClip> Make(std::string name, std::span<const Voice> voices) const;
  // The same, finished as `mix` says.
  std::shared_ptr<const AudioClip> Make(std::string name, std::span<const Voice> voices,
                                        const SynthMix& mix) const;

  // One voice.
  std::shared_ptr<const AudioClip> Tone(std::string name, Wave wave, float hz, float duration,
                                        float volume = 0.5f, Envelope envelope = {}) const;
  // One voice gliding from `fromHz` to `toHz`.
  std::shared_ptr<const AudioClip> Sweep(std::string name, Wave wave, float fromHz, float toHz,
                                         float duration, float volume = 0.5f,
                                         Envelope envelope = {}) const;
  // Notes sounding together, sharing the volume.
  std::shared_ptr<const AudioClip> Chord(std::string name, Wave wave, std::span<const float> hz,
                                         float duration, float volume = 0.5f,
                                         Envelope envelope = {}) const;

  // "sine", "square", "triangle", "saw" or "noise"; nothing for any other name.
  static std::optional<Wave> WaveNamed(std::string_view name);

  // The frequency of a MIDI note number (69 = A4 = 440 Hz).
  static float NoteHz(float midiNote);
  // The envelope level at time t of a voice `duration` long.
  static float EnvelopeAt(const Envelope& e, float t, float duration);

 private:
  // The mix itself: `end` is the last voice's end in seconds.
  static std::vector<float> Mix(std::span<const Voice> voices, const SynthMix& mix, int sampleRate,
                                float end);

  int sampleRate_;
};

}  // namespace Engine
