#pragma once
// A looping tune written as data and turned into synth voices: a tempo, a chord progression (one
// chord per bar, repeated as often as the song has bars) and tracks. A track plays one waveform
// with one envelope and writes its notes either as a pattern or as a list of notes.
//
// A pattern is a string with one character per step (`step` beats each), repeated from its
// start when it runs out (a bar's worth repeats every bar, four bars' worth every four):
//   '0'..'9'  a tone of the bar's chord: 0 the lowest, counting upwards, past the chord's last
//             tone on into the next octave (a three-tone chord: 3 is the root an octave up);
//   'x'       a hit at the track's own pitch (drums);
//   '-'       holds the previous note one more step;
//   '.' or ' ' rest; any other character counts as a rest too (loaders check their patterns).
// Notes are written in MIDI numbers (60 = middle C) and moved by the track's `transpose`.
#include <string>
#include <vector>

#include "engine/audio/ClipSynth.h"

namespace Engine {

struct SongNote {
  float beat = 0.0f;   // from the start of the song
  float beats = 1.0f;  // how long
  float note = 60.0f;  // MIDI number
};

struct SongTrack {
  SynthWave wave = SynthWave::Triangle;
  float volume = 0.3f;
  SynthEnvelope envelope;
  float transpose = 0.0f;  // semitones added to every note
  float hz = 0.0f;         // the pitch of 'x' hits
  float toHz = 0.0f;       // 'x' hits sweep to this pitch (0: no sweep)
  float step = 0.5f;       // beats per pattern character
  float gate = 1.0f;       // fraction of its length a note sounds (below 1 detaches notes)
  std::string pattern;
  std::vector<SongNote> notes;
};

struct Song {
  float bpm = 120.0f;
  int beatsPerBar = 4;
  int bars = 4;
  std::vector<std::vector<float>> chords;  // MIDI numbers, one chord per bar, cycling
  std::vector<SongTrack> tracks;

  float secondsPerBeat() const { return bpm > 0.0f ? 60.0f / bpm : 0.0f; }
  // The loop's length in seconds.
  float length() const { return secondsPerBeat() * static_cast<float>(beatsPerBar * bars); }
  // Every voice of every track, in track order.
  std::vector<SynthVoice> Arrange() const;
};

}  // namespace Engine
