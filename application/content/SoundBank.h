#pragma once
// The game's sounds and its race music, synthesized from content/sounds.json (no audio file is
// shipped): every effect, the music, and which sound each use of the game plays.
#include <map>
#include <string>

#include "application/content/Content.h"
#include "engine/audio/AudioClip.h"

namespace Corvel::Application::SceneData {

struct SoundBank {
  struct Entry {
    Engine::AudioClipPtr clip;
    float volume = 1.0f;  // the source's volume
    bool loop = false;
  };
  std::map<std::string, Entry> sounds;
  std::map<std::string, std::string> uses;  // a use to the sound it plays, where not its own
  std::string file;                         // the sounds document read, named by errors

  // The name of the sound a use plays.
  const std::string& SoundOf(const std::string& use) const;
  // The sound a use plays; an unknown sound throws ContentError naming the sounds document.
  const Entry& Get(const std::string& use) const;
};

// Reads and synthesizes a sounds document (checked: bad data throws ContentError).
SoundBank LoadSounds(const ContentReader& reader);

// The run's sounds from sounds.json of the content folder, made on first use and shared
// afterwards (the clips are immutable); made again when the content folder changed. A load that
// throws is retried on the next call.
const SoundBank& Sounds();

}  // namespace Corvel::Application::SceneData
