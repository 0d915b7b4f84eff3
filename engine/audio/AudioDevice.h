#pragma once
// Where sound comes out. The AudioSystem tells its device what each source does; a real device
// (OpenAL) plays the clips, NullAudioDevice stays silent (headless runs, machines without sound).
// Calls for one source always come in a sensible order: Start, then any number of
// Pause / Resume / Update, then Stop (Stop may follow Start directly).
#include <glm/glm.hpp>

namespace Engine {

class AudioSource;

class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  // Begin playing the source's clip from source.time(), at its volume and pitch, looping or not.
  virtual void Start(AudioSource& source) = 0;
  virtual void Stop(AudioSource& source) = 0;
  virtual void Pause(AudioSource& source) = 0;
  virtual void Resume(AudioSource& source) = 0;
  // Once per frame for each playing source: volume, pitch or loop may have changed.
  virtual void Update(AudioSource& /*source*/) {}
  virtual void SetListener(const glm::vec3& /*position*/, const glm::vec3& /*forward*/) {}
};

class NullAudioDevice : public AudioDevice {
 public:
  void Start(AudioSource&) override {}
  void Stop(AudioSource&) override {}
  void Pause(AudioSource&) override {}
  void Resume(AudioSource&) override {}
};

}  // namespace Engine
