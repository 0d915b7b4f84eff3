#pragma once
// One persistent on/off switch under a storage key (the sound, music and vibration switches).
// The value is read from storage on first use and written back and saved on every change.
// Stored 1 means off; an absent key, 0 or any other value means on.
#include <cstdint>
#include <string_view>

namespace Engine {
class AudioSource;
}

namespace Corvel {

class Node;

class AudioSwitch {
 public:
  explicit constexpr AudioSwitch(std::string_view key) : key_(key) {}

  // 0 on, 1 off.
  int32_t Get();
  // Flips the switch, stores and saves it; returns the new value.
  int32_t Toggle();
  // Forgets the value read, so the next use reads storage again.
  void Reload() { loaded_ = false; }
  std::string_view key() const { return key_; }

  // When on: sets the source's volume and pitch, then plays it from the start.
  void Play(Engine::AudioSource* source, double volume, double pitch);
  // When on: moves the source's object to the world position of `parent`, then plays it.
  void Play(Node* parent, Engine::AudioSource* source);
  // Toggle, then pauses every source when the switch went off and resumes them when it went on.
  int32_t ToggleAndPauseAll();

  // Pauses (or resumes) every audio source of the current scene through its audio system; does
  // nothing without a scene or an audio system.
  static void PauseAllSources(bool pause);

 private:
  void Load();

  std::string_view key_;
  int32_t value_ = 0;
  bool loaded_ = false;
};

}  // namespace Corvel
