#pragma once
// Plays a clip. Playback position `time()` advances in the late stage by the unscaled frame time
// times the pitch (sound ignores the game's time scale); a non-looping source stops at the clip's
// end and a looping one wraps around. A source plays only while it is enabled and its object is
// active: Play() does nothing otherwise, and a playing source whose object is deactivated stops.
//
// Pausing: Pause() / UnPause() are the source's own pause. The scene's AudioSystem also has a
// global switch (PauseAll / ResumeAll, see AudioSystem): a source it paused resumes with
// ResumeAll, while one paused with Pause() stays paused until UnPause(). While the switch is
// paused, Play() starts the source paused (it rewinds and waits for ResumeAll) and UnPause()
// hands the source over to the switch.
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/scene/Component.h"

namespace Engine {

class AudioSystem;

class AudioSource : public Component {
 public:
  enum class State { Stopped, Playing, Paused, PausedBySwitch };

  std::string ClassName() const override { return "AudioSource"; }

  AudioClipPtr clip;
  float volume = 1.0f;  // 0..1
  float pitch = 1.0f;   // playback speed; values below 0 count as 0
  bool loop = false;

  // Plays the clip from the start (rewinds when already playing).
  void Play();
  void Stop();
  void Pause();
  void UnPause();

  bool isPlaying() const { return state_ == State::Playing; }
  bool isPaused() const { return state_ == State::Paused || state_ == State::PausedBySwitch; }
  State state() const { return state_; }
  double time() const { return time_; }
  // Moves the playback position (clamped into the clip).
  void SetTime(double seconds);

  // Free for the device's own bookkeeping (for example its voice id); -1 when unused.
  int deviceHandle = -1;

 private:
  friend class AudioSystem;
  AudioSystem* System();
  // The late-stage step: true when the source stopped at the clip's end.
  bool Advance(double dt);

  State state_ = State::Stopped;
  double time_ = 0.0;
  AudioSystem* system_ = nullptr;
};

}  // namespace Engine
