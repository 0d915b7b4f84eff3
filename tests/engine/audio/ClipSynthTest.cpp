// The clip synthesizer: lengths, envelopes, sweeps, mixing, determinism and mixing on first use.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ClipSynth.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace {

using Engine::ClipSynth;
using Wave = ClipSynth::Wave;

// Counts sign changes between neighbouring samples in [from, to); `to` must not exceed the size,
// and a range of fewer than two samples gives 0. Zero counts as positive, so a wave that only
// touches zero from above adds nothing. A sine crosses twice per cycle.
int ZeroCrossings(const std::vector<float>& s, size_t from, size_t to) {
  int n = 0;
  for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
  return n;
}

TEST(ClipSynthTest, ToneHasItsLengthPitchAndSilentEnds) {
  const ClipSynth synth(8000);
  const auto clip = synth.Tone("beep", Wave::Sine, 440.0f, 0.5f, 0.8f);
  EXPECT_EQ(clip->name, "beep");
  EXPECT_EQ(clip->sampleRate, 8000);
  EXPECT_NEAR(clip->length(), 0.5, 1e-3);
  // 440 Hz over 0.5 s crosses zero about 440 times.
  EXPECT_NEAR(ZeroCrossings(clip->samples(), 0, clip->samples().size()), 440, 3);
  EXPECT_NEAR(clip->samples().front(), 0.0f, 1e-6);
  EXPECT_NEAR(clip->samples().back(), 0.0f, 0.01f);
  float peak = 0.0f;
  for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
  EXPECT_NEAR(peak, 0.8f, 0.01f);
}

TEST(ClipSynthTest, EnvelopeRisesDecaysHoldsAndReleases) {
  // Attack 0.1 s, decay 0.1 s, sustain level 0.5, release 0.2 s. In a voice of 1 s, 0.15 s is
  // halfway down from 1 to 0.5, giving 0.75. The release starts at 0.8 s, so 0.9 s is halfway from
  // 0.5 to 0, giving 0.25. Times before the voice are silent.
  const ClipSynth::Envelope e{0.1f, 0.1f, 0.5f, 0.2f};
  const std::pair<float, float> cases[] = {{0.0f, 0.0f},   {0.05f, 0.5f}, {0.1f, 1.0f},
                                           {0.15f, 0.75f}, {0.5f, 0.5f},  {0.9f, 0.25f},
                                           {1.0f, 0.0f},   {-1.0f, 0.0f}};
  for (auto [t, level] : cases) EXPECT_NEAR(ClipSynth::EnvelopeAt(e, t, 1.0f), level, 1e-5) << t;
  // Phases longer than the voice are squeezed to fit: still silent at both ends.
  EXPECT_NEAR(ClipSynth::EnvelopeAt(e, 0.0f, 0.1f), 0.0f, 1e-6);
  // The phases add up to 0.4 s. Squeezed evenly into 0.1 s, each is a quarter as long, so the
  // attack ends at 0.025 s, where the level is near its peak.
  EXPECT_GT(ClipSynth::EnvelopeAt(e, 0.025f, 0.1f), 0.9f);
}

TEST(ClipSynthTest, UpwardSweepOscillatesFasterAtTheEnd) {
  // The envelope is flat at full level, so only the pitch shapes the wave and the crossings can be
  // compared. With a linear glide the first quarter averages 275 Hz and the last 725 Hz, about 2.6
  // times as many.
  const auto clip = ClipSynth(8000).Sweep("whoosh", Wave::Sine, 200.0f, 800.0f, 1.0f, 0.5f,
                                          {0.0f, 0.0f, 1.0f, 0.0f});
  const size_t n = clip->samples().size();
  const int early = ZeroCrossings(clip->samples(), 0, n / 4);
  const int late = ZeroCrossings(clip->samples(), 3 * n / 4, n);
  EXPECT_GT(late, 2 * early);
}

TEST(ClipSynthTest, LoudMixesAreScaledToFullScaleAndVoicesLineUpInTime) {
  const ClipSynth synth(8000);
  // The two squares sound together at full volume and would add up to 2.0, so the mix has to be
  // scaled down to 1.0. They end at 0.25 s, sample 2000, and the triangle starts at 0.5 s, sample
  // 4000; the silence check stays 100 samples clear of both.
  const ClipSynth::Voice voices[] = {
      {Wave::Square, 220.0f, 0.0f, 0.0f, 0.25f, 1.0f, {}},
      {Wave::Square, 330.0f, 0.0f, 0.0f, 0.25f, 1.0f, {}},
      {Wave::Triangle, 440.0f, 0.0f, 0.5f, 0.25f, 0.5f, {}},  // a later note
  };
  const auto clip = synth.Make("fanfare", voices);
  EXPECT_NEAR(clip->length(), 0.75, 1e-3);
  float peak = 0.0f;
  for (float s : clip->samples()) peak = std::max(peak, std::fabs(s));
  EXPECT_FLOAT_EQ(peak, 1.0f);
  // The gap between the chord and the late note is silent.
  for (size_t i = 2100; i < 3900; ++i) ASSERT_EQ(clip->samples()[i], 0.0f) << i;
  const float chord[] = {261.6f, 329.6f, 392.0f};
  EXPECT_NEAR(synth.Chord("c", Wave::Sine, chord, 0.3f)->length(), 0.3, 1e-3);
  // Note numbers follow MIDI: 69 is the A at 440 Hz, and 12 semitones up doubles the frequency.
  EXPECT_NEAR(ClipSynth::NoteHz(69), 440.0f, 1e-3);
  EXPECT_NEAR(ClipSynth::NoteHz(81), 880.0f, 1e-2);
}

TEST(ClipSynthTest, OutputIsTheSameEveryTimeNoiseIncluded) {
  const ClipSynth synth(8000);
  const auto a = synth.Tone("crunch", Wave::Noise, 3000.0f, 0.2f);
  const auto b = synth.Tone("crunch", Wave::Noise, 3000.0f, 0.2f);
  // Compared sample by sample, so the noise must not depend on the time or on how many clips were
  // made before.
  EXPECT_EQ(a->samples(), b->samples());
  // Noise is not a constant: plenty of distinct values.
  std::vector<float> v = a->samples();
  // std::unique drops only neighbouring duplicates, so the copy is sorted first. The clip has 1600
  // samples, of which more than 500 must differ.
  std::sort(v.begin(), v.end());
  EXPECT_GT(std::unique(v.begin(), v.end()) - v.begin(), 500);
  EXPECT_TRUE(synth.Make("empty", {})->samples().empty());
}

// A clip is mixed when a device first reads it; its length is known before, and a source that
// plays it on the silent device never makes it.
TEST(ClipSynthTest, ClipsAreMixedOnlyWhenTheirSamplesAreRead) {
  const ClipSynth synth(8000);
  const std::vector<ClipSynth::Voice> voices = {{Wave::Square, 220.0f, 0.0f, 0.0f, 0.5f, 0.5f, {}},
                                                {Wave::Sine, 440.0f, 0.0f, 0.25f, 0.5f, 0.5f, {}}};
  // The second voice would sound until 0.75 s, but the mix fixes the length at 0.6 s: 4800 samples
  // at 8000 a second. Both figures are known while made() is still false.
  const auto clip = synth.Make("pad", voices, Engine::SynthMix{0.6f, 1000.0f});
  EXPECT_FALSE(clip->made());
  EXPECT_EQ(clip->sampleCount(), 4800u);
  EXPECT_NEAR(clip->length(), 0.6, 1e-9);

  Engine::Scene scene;
  scene.AddSystem<Engine::AudioSystem>();
  auto* source = scene.CreateObject("speaker")->AddComponent<Engine::AudioSource>();
  source->clip = clip;
  scene.Start();
  source->Play();
  // Thirty frames are 0.5 s, less than the clip's 0.6 s, so the source has not reached the end
  // when made() is checked.
  for (int i = 0; i < 30; ++i) scene.Frame(1.0 / 60.0);
  EXPECT_FALSE(clip->made()) << "the silent device plays without samples";

  // Reading samples() is what mixes the clip, so this has to come after the checks that it is not
  // made yet. The result must equal that of a second clip built from the same voices.
  EXPECT_EQ(clip->samples().size(), 4800u);
  EXPECT_TRUE(clip->made());
  EXPECT_EQ(clip->samples(), synth.Make("pad", voices, Engine::SynthMix{0.6f, 1000.0f})->samples());
}

}  // namespace
