#pragma once
// The gate through which every game sound (buttons, balls, coins, boosts, signs, screens) is
// started: nothing plays while the sound switch is off. The switch persists under "states.sound"
// (absent: on). Switching it either way pauses or resumes every audio source of the scene, sounds
// and music alike.
#include <cstdint>

namespace Engine {
class AudioSource;
}

namespace Corvel {

class Node;

class Sound {
 public:
  enum class State : int32_t { ENABLE = 0, DISABLE = 1 };

  // When on: sets the source's volume and pitch, then plays it from the start.
  static void Play(Engine::AudioSource* source, double volume, double pitch);
  // When on: plays the source from the start with its own volume and pitch; null does nothing.
  static void Play(Engine::AudioSource* source);
  // When on: moves the source's object to the world position of `parent`, then plays it from the
  // start with its own volume and pitch.
  static void Play(Node* parent, Engine::AudioSource* source);
  // Stops the source, whatever the switch.
  static void Stop(Engine::AudioSource* source);

  static State GetState();
  // Toggles the switch, pauses or resumes every source, stores and saves; returns the new state.
  static State ChangeState();

  // Forgets the state read, so the next use reads storage again (after the store was changed
  // behind the switch's back, as tests do).
  static void Reload();
};

}  // namespace Corvel
