#pragma once
// The scene's sound: its device, the global pause switch and the per-frame advance of every
// source. Add one per scene: `scene.AddSystem<AudioSystem>()` (a NullAudioDevice) or
// `scene.AddSystem<AudioSystem>(std::make_unique<MyDevice>())`.
//
// The switch (used by the game's sound and music settings):
//   PauseAll()  pauses every playing source and turns the switch on;
//   while on,   Play() starts a source paused, and UnPause() of a self-paused source leaves it
//               paused by the switch: nothing is heard;
//   ResumeAll() turns the switch off and resumes every source paused by the switch. Sources
//               paused with their own Pause() (and not UnPaused since) stay paused.
// A source joins the system the first time it is played; sources are kept in that order.
#include <memory>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Scene.h"

namespace Engine {

class AudioSystem : public SceneSystem {
 public:
  explicit AudioSystem(std::unique_ptr<AudioDevice> device = nullptr);

  static AudioSystem* Of(const Scene& scene) { return scene.GetSystem<AudioSystem>(); }

  AudioDevice& device() { return *device_; }
  // Swaps the device (null: a silent one). Sources that were playing or paused go on from where
  // they are on the new device, in the same state.
  void SetDevice(std::unique_ptr<AudioDevice> device);

  void PauseAll();
  void ResumeAll();
  bool paused() const { return paused_; }

  // The object whose position and forward axis the device hears from (usually the camera).
  void SetListener(const GameObject* listener) { listener_ = listener; }

  // Every source played so far, in the order they first played.
  const std::vector<AudioSource*>& sources() const { return sources_; }

  // Advances playing sources by the unscaled frame time, stops those that ended or whose object
  // was deactivated, updates the device.
  void OnLateFrame(Scene& scene) override;

 private:
  friend class AudioSource;
  void Register(AudioSource* source);

  std::unique_ptr<AudioDevice> device_;
  std::vector<AudioSource*> sources_;
  const GameObject* listener_ = nullptr;
  bool paused_ = false;
};

}  // namespace Engine
