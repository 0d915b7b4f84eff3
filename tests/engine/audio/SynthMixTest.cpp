// Finishing a mix: bounded output, fixed-length loops that fold their tails, the low-pass, wave
// names, and arranging a tune written as chords and patterns.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/SynthSong.h"

namespace {

using Engine::ClipSynth;
using Engine::SynthMix;
using Engine::SynthVoice;
using Wave = Engine::SynthWave;

TEST(SynthMixTest, EveryMixIsFiniteWithinFullScaleAndTheSameEveryTime) {
  struct Case {
    const char* name;
    std::vector<SynthVoice> voices;
    SynthMix mix;
  };
  // Each case strains a different part. The three full-volume squares would add up to 3.0 if left
  // unscaled. In the loop, the triangle runs from 0.8 s to 1.4 s and has to fold into a length of
  // 1.0 s. The quiet sine, at volume 0.1, has to stay above the audible limit of 0.05.
  const std::vector<Case> cases = {
      {"loud square chord",
       {{Wave::Square, 220, 0, 0, 0.5f, 1, {}},
        {Wave::Square, 277, 0, 0, 0.5f, 1, {}},
        {Wave::Square, 330, 0, 0, 0.5f, 1, {}}},
       {}},
      {"noise sweep", {{Wave::Noise, 8000, 200, 0, 0.4f, 1, {0.001f, 0.1f, 0.5f, 0.1f}}}, {}},
      {"saw sweep filtered", {{Wave::Saw, 100, 3000, 0, 0.3f, 0.9f, {}}}, {0.0f, 2000.0f}},
      {"loop with tails",
       {{Wave::Triangle, 440, 0, 0.8f, 0.6f, 1, {}}, {Wave::Sine, 110, 0, 0, 1.0f, 1, {}}},
       {1.0f, 3000.0f}},
      {"quiet", {{Wave::Sine, 440, 0, 0, 0.2f, 0.1f, {}}}, {}},
  };
  const ClipSynth synth(8000);
  for (const Case& c : cases) {
    const auto a = synth.Make(c.name, c.voices, c.mix);
    const auto b = synth.Make(c.name, c.voices, c.mix);
    ASSERT_FALSE(a->samples().empty()) << c.name;
    EXPECT_EQ(a->samples(), b->samples()) << c.name;
    float peak = 0.0f;
    for (float s : a->samples()) {
      // Checked before the peak is updated, because std::max(peak, x) returns peak when x is NaN:
      // a broken sample would otherwise slip past both peak checks.
      ASSERT_TRUE(std::isfinite(s)) << c.name;
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f) << c.name;
    EXPECT_GT(peak, 0.05f) << c.name << ": the mix is audible";
  }
}

TEST(SynthMixTest, AFixedLengthFoldsWhatSoundsPastTheEndOntoTheStart) {
  const ClipSynth synth(8000);
  // One note from 0.9 s to 1.3 s in a 1 s loop: its last 0.3 s belongs at the loop's start.
  const SynthVoice late[] = {{Wave::Sine, 200, 0, 0.9f, 0.4f, 0.5f, {0, 0, 1, 0}}};
  const auto open = synth.Make("open", late);
  const auto loop = synth.Make("loop", late, SynthMix{1.0f, 0.0f});
  // Without a fixed length the clip runs to the end of its last voice: 1.3 s at 8000 a second is
  // 10400 samples, against 8000 for the 1 s loop.
  ASSERT_EQ(open->samples().size(), 10400u);
  ASSERT_EQ(loop->samples().size(), 8000u);
  // The 2400 samples past the loop's end land on its start, so loop sample 0 equals open sample
  // 8000. Then comes silence up to sample 7200, where the note starts at 0.9 s, and from there
  // both clips run alike.
  for (size_t i = 0; i < 2400; ++i)
    ASSERT_FLOAT_EQ(loop->samples()[i], open->samples()[8000 + i]) << i;
  for (size_t i = 2400; i < 7200; ++i) ASSERT_EQ(loop->samples()[i], 0.0f) << i;
  for (size_t i = 7200; i < 8000; ++i) ASSERT_FLOAT_EQ(loop->samples()[i], open->samples()[i]) << i;
  // A loop longer than its voices is padded with silence.
  EXPECT_EQ(synth.Make("pad", late, SynthMix{2.0f, 0.0f})->samples().size(), 16000u);
}

TEST(SynthMixTest, LowPassSoftensEdgesAndKeepsALoopSeamless) {
  const ClipSynth synth(8000);
  // A cycle of 100 Hz takes 80 samples, so the 1 s loop holds exactly 100 cycles and the
  // unfiltered wave already joins end to start. A bump at the join after filtering could then come
  // only from the filter.
  const SynthVoice square[] = {{Wave::Square, 100, 0, 0, 1.0f, 0.8f, {0, 0, 1, 0}}};
  // Looks at neighbours inside the clip only; the step from the last sample back to the first is
  // compared separately below. Fewer than two samples give 0.
  auto largestStep = [](const std::vector<float>& s) {
    float step = 0.0f;
    for (size_t i = 1; i < s.size(); ++i) step = std::max(step, std::fabs(s[i] - s[i - 1]));
    return step;
  };
  const auto raw = synth.Make("raw", square, SynthMix{1.0f, 0.0f});
  // A low-pass that started from rest would open near 0 while the end of the loop had settled at
  // the wave's level, and that would be heard as a click on every pass.
  const auto soft = synth.Make("soft", square, SynthMix{1.0f, 200.0f});
  EXPECT_GT(largestStep(raw->samples()), 1.5f);  // the square's jump from +0.8 to -0.8
  EXPECT_LT(largestStep(soft->samples()), 0.3f);
  // Wrapping from the last sample to the first is no bigger a step than any inside the clip.
  EXPECT_LE(std::fabs(soft->samples().front() - soft->samples().back()),
            largestStep(soft->samples()) + 1e-6f);
}

TEST(SynthMixTest, WavesAreKnownByTheirNames) {
  const std::pair<const char*, Wave> known[] = {{"sine", Wave::Sine},
                                                {"square", Wave::Square},
                                                {"triangle", Wave::Triangle},
                                                {"saw", Wave::Saw},
                                                {"noise", Wave::Noise}};
  for (auto [name, wave] : known) EXPECT_EQ(ClipSynth::WaveNamed(name), wave) << name;
  // Names must match exactly: a capital letter or a trailing space is enough for an empty result.
  for (const char* bad : {"", "Sine", "pulse", "sine "})
    EXPECT_FALSE(ClipSynth::WaveNamed(bad)) << bad;
}

// A two-bar song at 120 bpm (half a second a beat) with C major then G major.
Engine::Song TwoBars(Engine::SongTrack track) {
  // Two bars of four beats at half a second each make a song of 8 beats, or 4 s, which is the span
  // the patterns below have to fill.
  Engine::Song song;
  song.bpm = 120;
  song.beatsPerBar = 4;
  song.bars = 2;
  // One chord per bar, given as MIDI notes with the root first, so the same pattern digit sounds a
  // different note in the second bar.
  song.chords = {{60, 64, 67}, {55, 59, 62}};
  song.tracks = {std::move(track)};
  return song;
}

TEST(SynthSongTest, PatternsPlayChordTonesHitsAndHoldsAlongTheBars) {
  struct Note {
    float start, duration, hz;
  };
  struct Case {
    const char* what;
    std::string pattern;
    float step;
    std::vector<Note> expected;
  };
  const float C4 = ClipSynth::NoteHz(60), E4 = ClipSynth::NoteHz(64), G4 = ClipSynth::NoteHz(67);
  const float C5 = ClipSynth::NoteHz(72), G3 = ClipSynth::NoteHz(55);
  // A digit picks a chord tone, and 3 is the root an octave up (60 + 12 = 72). A dash lengthens
  // the note before it and a dot rests. A step is counted in beats, and the pattern repeats until
  // the song ends. In "0-.2" with steps of 2 beats, the last step falls on beat 6, in the second
  // bar, so it sounds 62 at 3 s. In "0-0" with steps of 3, the third step would run from beat 6 to
  // 9, past the 8 there are, and is dropped.
  const std::vector<Case> cases = {
      {"roots each bar", "0", 4, {{0, 2, C4}, {2, 2, G3}}},
      {"tones and the octave above",
       "0123",
       1,
       {{0, 0.5f, C4},
        {0.5f, 0.5f, E4},
        {1, 0.5f, G4},
        {1.5f, 0.5f, C5},
        {2, 0.5f, G3},
        {2.5f, 0.5f, ClipSynth::NoteHz(59)},
        {3, 0.5f, ClipSynth::NoteHz(62)},
        {3.5f, 0.5f, G4}}},
      {"holds and rests", "0-.2", 2, {{0, 2, C4}, {3, 1, ClipSynth::NoteHz(62)}}},
      {"a hold to the loop's end", "...0----", 1, {{1.5f, 2.5f, C4}}},
      {"a step the loop does not fill is left out", "0-0", 3, {{0, 3, C4}}},
      {"rests only", "..", 2, {}},
  };
  for (const Case& c : cases) {
    Engine::SongTrack t;
    t.pattern = c.pattern;
    t.step = c.step;
    const auto voices = TwoBars(t).Arrange();
    // The sizes must agree before the loop indexes both lists. The voices are expected in the
    // order in which they sound.
    ASSERT_EQ(voices.size(), c.expected.size()) << c.what;
    for (size_t i = 0; i < voices.size(); ++i) {
      EXPECT_NEAR(voices[i].start, c.expected[i].start, 1e-4) << c.what << " #" << i;
      EXPECT_NEAR(voices[i].duration, c.expected[i].duration, 1e-4) << c.what << " #" << i;
      EXPECT_NEAR(voices[i].startHz, c.expected[i].hz, 0.01) << c.what << " #" << i;
    }
  }
}

TEST(SynthSongTest, HitsNotesTransposeAndGateShapeTheVoices) {
  Engine::SongTrack drum;
  // An x plays the track's own sweep from hz to toHz, whatever the chord. The two steps repeat
  // four times over 8 beats, so hits fall on beats 0, 2, 4 and 6, at 0, 1, 2 and 3 s. The gate
  // keeps a quarter of the 0.5 s step, giving 0.125 s.
  drum.pattern = "x.";
  drum.step = 1;
  drum.hz = 150;
  drum.toHz = 40;
  drum.gate = 0.25f;
  const auto hits = TwoBars(drum).Arrange();
  ASSERT_EQ(hits.size(), 4u);
  for (size_t i = 0; i < hits.size(); ++i) {
    EXPECT_NEAR(hits[i].start, 1.0f * static_cast<float>(i), 1e-4);
    EXPECT_NEAR(hits[i].duration, 0.125f, 1e-4);
    EXPECT_EQ(hits[i].startHz, 150.0f);
    EXPECT_EQ(hits[i].endHz, 40.0f);
  }
  Engine::SongTrack lead;
  lead.transpose = -12;
  // Each note is its start beat, its length in beats and its MIDI number. Transposed by -12, note
  // 69 becomes 57, which is 220 Hz. The second starts on beat 6, at 3 s, and its 2 beats last 1 s.
  lead.notes = {{0, 1, 69}, {6, 2, 72}};
  const auto notes = TwoBars(lead).Arrange();
  ASSERT_EQ(notes.size(), 2u);
  EXPECT_NEAR(notes[0].startHz, 220.0f, 0.01);
  EXPECT_NEAR(notes[1].start, 3.0f, 1e-4);
  EXPECT_NEAR(notes[1].duration, 1.0f, 1e-4);
  EXPECT_NEAR(TwoBars(lead).length(), 4.0f, 1e-5);
  // A song without a tempo makes nothing rather than dividing by zero.
  Engine::Song still = TwoBars(drum);
  still.bpm = 0;
  EXPECT_TRUE(still.Arrange().empty());
}

}  // namespace
