#include "application/content/SoundBank.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>
#include <vector>

#include "engine/audio/ClipSynth.h"
#include "engine/audio/SynthSong.h"
#include "engine/resources/Resources.h"

namespace Corvel::Application::SceneData {
namespace {

// content/sounds.json:
//   sampleRate          samples per second of every clip (8000 to 48000)
//   sounds.<name>       one effect:
//     volume            the source's volume (0 to 1)
//     lowpass           optional: softens the whole mix above this many Hz (0: off)
//     voices[]          the layers, mixed:
//       wave            "sine", "square", "triangle", "saw" or "noise"
//       hz | note       the pitch, in Hz or as a MIDI note (60 = middle C); for noise the rate
//                       at which the value changes
//       toHz | toNote   optional: the pitch glides there over the voice
//       start, duration seconds into the clip, seconds long
//       volume          the layer's level (0 to 1)
//       envelope        [attack s, decay s, sustain level 0..1, release s]
//   music               the race loop (played by the music gate, looping):
//     volume, lowpass   as above
//     bpm, beatsPerBar, bars
//     chords[]          one chord per bar (MIDI notes, lowest first), cycling over the bars
//     tracks[]          each: wave, volume, envelope as above; optional transpose (semitones),
//                       hz/toHz (pitch of 'x' hits), step (beats per pattern character), gate
//                       (0.05..1: how much of each step a note sounds), pattern (chord tones
//                       '0'..'9', 'x' hits, '-' hold, '.' rest) and notes [[beat, beats, note]]
//   uses                optional: which sound each use of the game plays, {"coin": "chime"};
//                       a use not named plays the sound of its own name. The uses are those of
//                       kRequired. Every sound must be played by some use.
constexpr const char* kRequired[] = {"collision", "boost", "destroy", "botDestroy",
                                     "fly",       "coin",  "sign",    "button",
                                     "select",    "error", "reward",  "music"};

Engine::SynthWave ReadWave(const ContentReader& r) {
  const std::optional<Engine::SynthWave> wave = Engine::ClipSynth::WaveNamed(r.String());
  if (!wave) r.Fail("expected \"sine\", \"square\", \"triangle\", \"saw\" or \"noise\"");
  return *wave;
}

Engine::SynthEnvelope ReadEnvelope(const ContentReader& r) {
  if (r.Size() != 4) r.Fail("expected [attack, decay, sustain, release]");
  return {r.At(0).Float(0, 10), r.At(1).Float(0, 10), r.At(2).Float(0, 1), r.At(3).Float(0, 10)};
}

// A pitch given in Hz under `hzKey` or as a MIDI note under `noteKey`; `fallback` when neither.
float ReadPitch(const ContentReader& r, const char* hzKey, const char* noteKey,
                std::optional<float> fallback) {
  const bool hz = r.Has(hzKey), note = r.Has(noteKey);
  if (hz && note) r.Fail(std::string("give \"") + hzKey + "\" or \"" + noteKey + "\", not both");
  if (hz) return r.Float(hzKey, 1, 20000);
  if (note) return Engine::ClipSynth::NoteHz(r.Float(noteKey, 0, 127));
  if (!fallback) r.Fail(std::string("missing \"") + hzKey + "\" or \"" + noteKey + "\"");
  return *fallback;
}

float ReadLowpass(const ContentReader& r) {
  return r.Has("lowpass") ? r.Float("lowpass", 0, 20000) : 0.0f;
}

Engine::SynthVoice ReadVoice(const ContentReader& r) {
  Engine::SynthVoice v;
  v.wave = ReadWave(r["wave"]);
  v.startHz = ReadPitch(r, "hz", "note", std::nullopt);
  v.endHz = ReadPitch(r, "toHz", "toNote", 0.0f);
  v.start = r.Has("start") ? r.Float("start", 0, 30) : 0.0f;
  v.duration = r.Float("duration", 0.001f, 30);
  v.volume = r.Float("volume", 0, 1);
  v.envelope = ReadEnvelope(r["envelope"]);
  return v;
}

SoundBank::Entry ReadSound(const Engine::ClipSynth& synth, const std::string& name,
                           const ContentReader& r) {
  std::vector<Engine::SynthVoice> voices;
  const ContentReader list = r["voices"];
  if (list.Size() == 0) list.Fail("needs at least one voice");
  for (size_t i = 0; i < list.Size(); ++i) voices.push_back(ReadVoice(list.At(i)));
  Engine::SynthMix mix;
  mix.lowpassHz = ReadLowpass(r);
  return {synth.Make(name, voices, mix), r.Float("volume", 0, 1), false};
}

Engine::SongTrack ReadTrack(const ContentReader& r) {
  Engine::SongTrack t;
  t.wave = ReadWave(r["wave"]);
  t.volume = r.Float("volume", 0, 1);
  t.envelope = ReadEnvelope(r["envelope"]);
  if (r.Has("transpose")) t.transpose = r.Float("transpose", -48, 48);
  t.hz = ReadPitch(r, "hz", "note", 0.0f);
  t.toHz = ReadPitch(r, "toHz", "toNote", 0.0f);
  if (r.Has("step")) t.step = r.Float("step", 0.125f, 16);
  if (r.Has("gate")) t.gate = r.Float("gate", 0.05f, 1);
  if (r.Has("pattern")) {
    t.pattern = r.String("pattern");
    for (char c : t.pattern)
      if (!(c >= '0' && c <= '9') && c != 'x' && c != '-' && c != '.' && c != ' ')
        r["pattern"].Fail(std::string("unknown step '") + c + "' (use 0-9, x, -, .)");
    if (t.pattern.find('x') != std::string::npos && t.hz <= 0.0f)
      r.Fail("a pattern with 'x' hits needs \"hz\" or \"note\"");
  }
  if (r.Has("notes")) {
    const ContentReader notes = r["notes"];
    for (size_t i = 0; i < notes.Size(); ++i) {
      const ContentReader n = notes.At(i);
      if (n.Size() != 3) n.Fail("expected [beat, beats, note]");
      t.notes.push_back({n.At(0).Float(0, 4096), n.At(1).Float(0.01f, 64), n.At(2).Float(0, 127)});
    }
  }
  if (t.pattern.empty() && t.notes.empty()) r.Fail("needs a \"pattern\" or \"notes\"");
  return t;
}

SoundBank::Entry ReadMusic(const Engine::ClipSynth& synth, const ContentReader& r) {
  Engine::Song song;
  song.bpm = r.Float("bpm", 30, 300);
  song.beatsPerBar = r.Int("beatsPerBar", 1, 16);
  song.bars = r.Int("bars", 1, 64);
  const ContentReader chords = r["chords"];
  if (chords.Size() == 0) chords.Fail("needs at least one chord");
  for (size_t i = 0; i < chords.Size(); ++i) {
    song.chords.push_back(chords.At(i).Floats(0, 127));
    if (song.chords.back().empty()) chords.At(i).Fail("a chord needs at least one note");
  }
  const ContentReader tracks = r["tracks"];
  for (size_t i = 0; i < tracks.Size(); ++i) {
    song.tracks.push_back(ReadTrack(tracks.At(i)));
    const float songBeats = static_cast<float>(song.beatsPerBar * song.bars);
    for (const Engine::SongNote& n : song.tracks.back().notes)
      if (n.beat >= songBeats) tracks.At(i)["notes"].Fail("a note starts after the loop ends");
  }
  Engine::SynthMix mix;
  mix.length = song.length();
  mix.lowpassHz = ReadLowpass(r);
  return {synth.Make("music", song.Arrange(), mix), r.Float("volume", 0, 1), true};
}

}  // namespace

const std::string& SoundBank::SoundOf(const std::string& use) const {
  const auto it = uses.find(use);
  return it == uses.end() ? use : it->second;
}

const SoundBank::Entry& SoundBank::Get(const std::string& use) const {
  const std::string& name = SoundOf(use);
  auto it = sounds.find(name);
  if (it == sounds.end()) throw ContentError(file + ": /sounds: no sound named \"" + name + "\"");
  return it->second;
}

SoundBank LoadSounds(const ContentReader& reader) {
  const Engine::ClipSynth synth(reader.Int("sampleRate", 8000, 48000));
  SoundBank bank;
  bank.file = reader.file();
  const ContentReader sounds = reader["sounds"];
  for (const std::string& name : sounds.Keys()) {
    if (name == "music") sounds[name].Fail("the music belongs under /music");
    bank.sounds[name] = ReadSound(synth, name, sounds[name]);
  }
  bank.sounds["music"] = ReadMusic(synth, reader["music"]);
  const auto isUse = [](const std::string& name) {
    return std::find(std::begin(kRequired), std::end(kRequired), name) != std::end(kRequired);
  };
  if (reader.Has("uses")) {
    const ContentReader uses = reader["uses"];
    for (const std::string& use : uses.Keys()) {
      if (!isUse(use)) {
        std::string list;
        for (const char* u : kRequired) list += (list.empty() ? "" : ", ") + std::string(u);
        uses[use].Fail("not a use of the game's sounds (uses: " + list + ")");
      }
      const std::string sound = uses[use].String();
      if (use == "music" || sound == "music")
        uses[use].Fail("the music is the one under /music and plays only as the music");
      if (!bank.sounds.count(sound)) uses[use].Fail("no sound is called \"" + sound + "\"");
      bank.uses[use] = sound;
    }
  }
  for (const char* name : kRequired)
    if (!bank.sounds.count(bank.SoundOf(name)))
      sounds.Fail(std::string("missing the \"") + name + "\" sound");
  // A sound no use plays would be synthesized for nothing.
  for (const std::string& name : sounds.Keys()) {
    const bool played = std::any_of(std::begin(kRequired), std::end(kRequired),
                                    [&](const char* use) { return bank.SoundOf(use) == name; });
    if (!played)
      sounds[name].Fail("no use plays this sound: point one at it under /uses (\"coin\": \"" +
                        name + "\")");
  }
  return bank;
}

const SoundBank& Sounds() {
  static std::unique_ptr<SoundBank> bank;
  // A run given another content folder gets that folder's sounds, not those of an earlier run.
  if (!bank || bank->file != Engine::Resources::PathOf("sounds", ".json"))
    bank = std::make_unique<SoundBank>(LoadSounds(ContentReader::Load("sounds")));
  return *bank;
}

}  // namespace Corvel::Application::SceneData
