#pragma once
// The speakers: an AudioDevice that plays clips through OpenAL Soft. Each playing source gets
// an OpenAL voice (reused once it stops) with the source's volume, pitch and loop; clips are
// uploaded once as 16-bit buffers and kept while the device lives. The game's sounds are not
// placed in space: every voice plays at the listener, so a sound is as loud wherever its object
// stands (the camera runs ahead of what it hears anyway).
//
// Opening never fails the game: without a sound device (or when OpenAL was not built in) Open
// writes one log line and hands back a silent NullAudioDevice instead.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"

namespace Engine {

class Scene;

class OpenALDevice : public AudioDevice {
 public:
  // The device named `name` (empty: the system's default output), or a silent device.
  static std::unique_ptr<AudioDevice> Open(const std::string& name = "");
  // The one call for a windowed run: gives the scene's audio system (made when missing) the
  // speakers. Sources already playing carry on on the new device. True when sound is audible.
  static bool Install(Scene& scene, const std::string& name = "");

  ~OpenALDevice() override;
  OpenALDevice(const OpenALDevice&) = delete;
  OpenALDevice& operator=(const OpenALDevice&) = delete;

  void Start(AudioSource& source) override;
  void Stop(AudioSource& source) override;
  void Pause(AudioSource& source) override;
  void Resume(AudioSource& source) override;
  void Update(AudioSource& source) override;

  // What the voice of a source is doing, for checks: OpenAL's own view of it.
  enum class VoiceState { None, Playing, Paused, Stopped };
  struct VoiceInfo {
    VoiceState state = VoiceState::None;
    float gain = 0.0f;
    float pitch = 0.0f;
    bool looping = false;
  };
  VoiceInfo Query(const AudioSource& source) const;
  // Voices made so far (playing or free for reuse).
  size_t voiceCount() const { return voices_.size(); }

 private:
  struct Handles;  // the OpenAL device and context
  explicit OpenALDevice(std::unique_ptr<Handles> handles);
  unsigned BufferFor(const AudioClipPtr& clip);
  void Apply(unsigned voice, const AudioSource& source);
  bool Valid(const AudioSource& source) const;

  std::unique_ptr<Handles> handles_;
  std::vector<unsigned> voices_;  // OpenAL source names; AudioSource::deviceHandle indexes them
  std::vector<int> free_;         // voices not in use
  // One buffer per clip; the clip is kept alive with it, so its address is never reused.
  std::unordered_map<const AudioClip*, std::pair<AudioClipPtr, unsigned>> buffers_;
};

}  // namespace Engine
