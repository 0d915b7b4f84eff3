/*
 * Turns a song's tracks into one flat list of synth voices with times in seconds. Arrange goes
 * track by track, reading the pattern first and then the note list, and both end in Voice, which
 * converts beats to seconds and applies the track's gate. Voices are therefore grouped by track,
 * not sorted by start time.
 */
#include "engine/audio/SynthSong.h"

#include <cmath>

namespace Engine {
namespace {

// The chord tone `index` of `chord`, continuing upwards an octave at a time.
float ChordTone(const std::vector<float>& chord, int index) {
  if (chord.empty()) return 60.0f;
  const int n = static_cast<int>(chord.size());
  // With the chord 60, 64, 67, index 4 gives tone 1 one octave up: 64 + 12 = 76.
  return chord[static_cast<size_t>(index % n)] + 12.0f * static_cast<float>(index / n);
}

SynthVoice Voice(const SongTrack& track, float hz, float toHz, float startBeat, float beats,
                 float secondsPerBeat) {
  SynthVoice v;
  v.wave = track.wave;
  v.startHz = hz;
  v.endHz = toHz;
  v.start = startBeat * secondsPerBeat;
  v.duration = beats * secondsPerBeat * track.gate;
  v.volume = track.volume;
  v.envelope = track.envelope;
  return v;
}

void ArrangePattern(const Song& song, const SongTrack& track, std::vector<SynthVoice>& out) {
  // The negated comparison also turns away a NaN step.
  if (track.pattern.empty() || !(track.step > 0.0f) || song.beatsPerBar <= 0) return;
  const float spb = song.secondsPerBeat();
  const float songBeats = static_cast<float>(song.beatsPerBar * song.bars);
  // The small addition keeps a quotient such as 31.99999 from losing its last step. Four bars of 4
  // beats at step 0.5 give 32 steps.
  const auto steps = static_cast<size_t>(std::floor(songBeats / track.step + 1e-4f));
  const size_t length = track.pattern.size();
  bool holding = false;  // a '-' extends the note at lastIndex
  size_t lastIndex = 0;
  for (size_t i = 0; i < steps; ++i) {
    const char c = track.pattern[i % length];
    const float beat = static_cast<float>(i) * track.step;
    if (c == '-') {
      // Gated like the note itself: at 120 bpm, step 0.5 and gate 0.8, a note lasts 0.2 s and each
      // '-' adds 0.2 s. After a rest there is nothing to extend.
      if (holding) out[lastIndex].duration += track.step * spb * track.gate;
      continue;
    }
    holding = false;
    float hz = 0.0f, toHz = 0.0f;
    if (c >= '0' && c <= '9') {
      // Beat 9.5 in 4-beat bars is bar 2, which wraps to chord 0 when there are two chords.
      // Without chords, ChordTone falls back to note 60.
      const auto bar = static_cast<size_t>(beat / static_cast<float>(song.beatsPerBar));
      const std::vector<float> none;
      const std::vector<float>& chord =
          song.chords.empty() ? none : song.chords[bar % song.chords.size()];
      hz = ClipSynth::NoteHz(ChordTone(chord, c - '0') + track.transpose);
    } else if (c == 'x') {
      hz = track.hz;
      toHz = track.toHz;
    } else {
      continue;
    }
    out.push_back(Voice(track, hz, toHz, beat, track.step, spb));
    holding = true;
    lastIndex = out.size() - 1;
  }
}

}  // namespace

std::vector<SynthVoice> Song::Arrange() const {
  std::vector<SynthVoice> voices;
  const float spb = secondsPerBeat();
  // A tempo of zero or less gives no voices.
  if (!(spb > 0.0f)) return voices;
  for (const SongTrack& track : tracks) {
    ArrangePattern(*this, track, voices);
    for (const SongNote& n : track.notes)
      voices.push_back(
          Voice(track, ClipSynth::NoteHz(n.note + track.transpose), 0.0f, n.beat, n.beats, spb));
  }
  return voices;
}

}  // namespace Engine
