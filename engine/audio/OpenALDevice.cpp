/*
 * Plays audio sources on OpenAL voices and keeps the link between the two as an index:
 * source.deviceHandle points into voices_, and -1 means no voice. Start uploads or finds the
 * clip's buffer, takes a slot from free_ or makes a new voice, and Stop puts the slot back for the
 * next Start. The other calls act on the voice a source holds and do nothing without one. Each
 * call that touches a voice first makes this device's context current, because OpenAL works on
 * whichever context is current. Without OpenAL the same members are empty and Open returns the
 * silent device.
 */
#include "engine/audio/OpenALDevice.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

#if ROLLWAY_HAVE_OPENAL
#include <AL/al.h>
#include <AL/alc.h>
#include <fcntl.h>
#include <unistd.h>
#endif

namespace Engine {

#if ROLLWAY_HAVE_OPENAL

namespace {

// The sound library and the sound system under it print their own lines while they look for a
// device; the game reports the outcome in one line of its own. Unless debug lines are wanted,
// the standard error is held closed while the device opens.
class QuietStderr {
 public:
  // Pending text is flushed first so it still reaches the real standard error. The descriptor
  // belongs to the whole process, so other threads are muted too while this object lives.
  QuietStderr() {
    if (Log::Enabled(Log::Level::Debug)) return;
    std::fflush(stderr);
    saved_ = dup(STDERR_FILENO);
    const int null = open("/dev/null", O_WRONLY);
    // If dup fails, saved_ stays negative, nothing is redirected and Restore does nothing. If a
    // later step fails, Restore drops the saved copy again.
    if (saved_ < 0 || null < 0 || dup2(null, STDERR_FILENO) < 0) Restore();
    // dup2 gave standard error its own reference to /dev/null, so this descriptor is no longer
    // needed.
    if (null >= 0) close(null);
  }
  ~QuietStderr() { Restore(); }
  QuietStderr(const QuietStderr&) = delete;
  QuietStderr& operator=(const QuietStderr&) = delete;

 private:
  // Setting saved_ back to -1 lets this run twice, once from a failed constructor step and again
  // from the destructor, without closing a descriptor twice.
  void Restore() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    dup2(saved_, STDERR_FILENO);
    close(saved_);
    saved_ = -1;
  }
  int saved_ = -1;
};

}  // namespace

// Plain handles with no destructor of their own: the OpenALDevice destructor destroys the context
// and closes the device.
struct OpenALDevice::Handles {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  // OpenAL calls act on the current context: make this device's current (two devices may live
  // for a moment while the game swaps them).
  void MakeCurrent() const {
    if (alcGetCurrentContext() != context) alcMakeContextCurrent(context);
  }
};

// Each step runs only if the one before it worked, so `current` is true only when device, context
// and the switch to it all succeeded.
std::unique_ptr<AudioDevice> OpenALDevice::Open(const std::string& name) {
  ALCdevice* device = nullptr;
  ALCcontext* context = nullptr;
  bool current = false;
  {
    // This scope ends before the warning below is written; otherwise the warning would go to
    // /dev/null as well.
    QuietStderr quiet;
    device = alcOpenDevice(name.empty() ? nullptr : name.c_str());
    context = device ? alcCreateContext(device, nullptr) : nullptr;
    current = context && alcMakeContextCurrent(context);
  }
  if (!current) {
    // The context goes first: a device cannot be closed while it still has contexts.
    if (context) alcDestroyContext(context);
    if (device) alcCloseDevice(device);
    Log::Warn("audio: no sound device" + (name.empty() ? std::string() : " \"" + name + "\"") +
              " could be opened; the game stays silent");
    return std::make_unique<NullAudioDevice>();
  }
  auto handles = std::make_unique<Handles>();
  handles->device = device;
  handles->context = context;
  // Every voice plays relative to the listener, at its position: the listener never moves.
  alListener3f(AL_POSITION, 0.0f, 0.0f, 0.0f);
  alListenerf(AL_GAIN, 1.0f);
  // The constructor is private, so make_unique cannot reach it.
  return std::unique_ptr<AudioDevice>(new OpenALDevice(std::move(handles)));
}

OpenALDevice::OpenALDevice(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}

// Tears down in dependency order: voices, buffers, context, device. The context that was current
// before is remembered, so that destroying an old device does not take the context away from its
// replacement.
OpenALDevice::~OpenALDevice() {
  ALCcontext* previous = alcGetCurrentContext();
  handles_->MakeCurrent();
  for (unsigned v : voices_) {
    alSourceStop(v);
    // OpenAL refuses to delete a buffer that is still attached to a source.
    alSourcei(v, AL_BUFFER, 0);
  }
  if (!voices_.empty()) alDeleteSources(static_cast<ALsizei>(voices_.size()), voices_.data());
  for (auto& [clip, entry] : buffers_) alDeleteBuffers(1, &entry.second);
  // A context should not be current when it is destroyed. If ours was the current one, none is
  // current afterwards.
  alcMakeContextCurrent(previous != handles_->context ? previous : nullptr);
  alcDestroyContext(handles_->context);
  alcCloseDevice(handles_->device);
}

// Returns the cached buffer for the clip or converts and uploads it. A failed upload returns 0 and
// is not cached, so the next Start with that clip tries again.
unsigned OpenALDevice::BufferFor(const AudioClipPtr& clip) {
  auto it = buffers_.find(clip.get());
  if (it != buffers_.end()) return it->second.second;
  std::vector<int16_t> pcm(clip->samples().size());
  std::transform(clip->samples().begin(), clip->samples().end(), pcm.begin(), [](float s) {
    // Samples beyond full scale are clamped, since they would not fit in 16 bits: 1.5 becomes
    // 32767, -1.0 becomes -32767 and 0.5 becomes 16384.
    return static_cast<int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767.0f));
  });
  ALuint buffer = 0;
  // An OpenAL error stays set until it is read, so an old one is cleared here to keep it from
  // being blamed on this upload.
  alGetError();
  alGenBuffers(1, &buffer);
  alBufferData(buffer, AL_FORMAT_MONO16, pcm.data(),
               static_cast<ALsizei>(pcm.size() * sizeof(int16_t)), clip->sampleRate);
  if (alGetError() != AL_NO_ERROR) {
    alDeleteBuffers(1, &buffer);
    return 0;
  }
  buffers_.emplace(clip.get(), std::make_pair(clip, buffer));
  return buffer;
}

// The sign is tested before the cast, which would turn -1 into a huge index.
bool OpenALDevice::Valid(const AudioSource& source) const {
  return source.deviceHandle >= 0 && static_cast<size_t>(source.deviceHandle) < voices_.size();
}

// Expects the caller to have made the context current. Volume is held to 0..1 and a negative pitch
// becomes 0.
void OpenALDevice::Apply(unsigned voice, const AudioSource& source) {
  alSourcef(voice, AL_GAIN, std::clamp(source.volume, 0.0f, 1.0f));
  alSourcef(voice, AL_PITCH, std::max(source.pitch, 0.0f));
  alSourcei(voice, AL_LOOPING, source.loop ? AL_TRUE : AL_FALSE);
}

void OpenALDevice::Start(AudioSource& source) {
  handles_->MakeCurrent();
  // Frees the slot of a source that is started again. Stop pushes it onto the end of free_, so the
  // code below takes that same slot back. It also means a source whose clip turns out unusable
  // ends up with no voice.
  if (Valid(source)) Stop(source);
  if (!source.clip || source.clip->sampleCount() == 0 || source.clip->sampleRate <= 0) return;
  const unsigned buffer = BufferFor(source.clip);
  if (buffer == 0) return;
  int slot;
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
  } else {
    ALuint v = 0;
    alGetError();
    alGenSources(1, &v);
    if (alGetError() != AL_NO_ERROR) return;  // out of voices: this sound stays silent
    // Set once when the voice is made; reuse through free_ leaves these two settings alone.
    alSourcei(v, AL_SOURCE_RELATIVE, AL_TRUE);
    alSource3f(v, AL_POSITION, 0.0f, 0.0f, 0.0f);
    voices_.push_back(v);
    slot = static_cast<int>(voices_.size()) - 1;
  }
  const unsigned voice = voices_[static_cast<size_t>(slot)];
  source.deviceHandle = slot;
  alSourcei(voice, AL_BUFFER, static_cast<ALint>(buffer));
  Apply(voice, source);
  // The offset applies to the attached buffer, so it comes after AL_BUFFER. Starting from the
  // source's own time lets a sound carry on midway when the device is swapped.
  alSourcef(voice, AL_SEC_OFFSET, static_cast<float>(source.time()));
  alSourcePlay(voice);
}

// Detaches the buffer and gives up the slot, so a second Stop finds no valid handle and the slot
// cannot enter free_ twice.
void OpenALDevice::Stop(AudioSource& source) {
  if (!Valid(source)) return;
  handles_->MakeCurrent();
  const unsigned voice = voices_[static_cast<size_t>(source.deviceHandle)];
  alSourceStop(voice);
  alSourcei(voice, AL_BUFFER, 0);
  free_.push_back(source.deviceHandle);
  source.deviceHandle = -1;
}

// The source keeps its slot while paused, so no other sound can take the voice.
void OpenALDevice::Pause(AudioSource& source) {
  if (!Valid(source)) return;
  handles_->MakeCurrent();
  alSourcePause(voices_[static_cast<size_t>(source.deviceHandle)]);
}

void OpenALDevice::Resume(AudioSource& source) {
  if (!Valid(source)) return;
  handles_->MakeCurrent();
  const unsigned voice = voices_[static_cast<size_t>(source.deviceHandle)];
  Apply(voice, source);  // volume or pitch may have changed while it was paused
  ALint state = AL_STOPPED;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  // Only a paused voice is played: alSourcePlay would restart a playing voice from the beginning
  // and replay one that has finished.
  if (state == AL_PAUSED) alSourcePlay(voice);
}

void OpenALDevice::Update(AudioSource& source) {
  if (!Valid(source)) return;
  handles_->MakeCurrent();
  Apply(voices_[static_cast<size_t>(source.deviceHandle)], source);
}

// A source without a voice reports None. A clip that ran out reports Stopped while its source
// still holds the slot, which returns to free_ only through Stop.
OpenALDevice::VoiceInfo OpenALDevice::Query(const AudioSource& source) const {
  VoiceInfo info;
  if (!Valid(source)) return info;
  handles_->MakeCurrent();
  const unsigned voice = voices_[static_cast<size_t>(source.deviceHandle)];
  ALint state = AL_INITIAL, looping = AL_FALSE;
  alGetSourcei(voice, AL_SOURCE_STATE, &state);
  alGetSourcei(voice, AL_LOOPING, &looping);
  alGetSourcef(voice, AL_GAIN, &info.gain);
  alGetSourcef(voice, AL_PITCH, &info.pitch);
  info.looping = looping == AL_TRUE;
  info.state = state == AL_PLAYING  ? VoiceState::Playing
               : state == AL_PAUSED ? VoiceState::Paused
                                    : VoiceState::Stopped;
  return info;
}

#else  // built without OpenAL: the speakers are always silent

// Empty, but defined so that unique_ptr<Handles> can be destroyed.
struct OpenALDevice::Handles {};

std::unique_ptr<AudioDevice> OpenALDevice::Open(const std::string&) {
  Log::Warn("audio: built without OpenAL; the game stays silent");
  return std::make_unique<NullAudioDevice>();
}

OpenALDevice::OpenALDevice(std::unique_ptr<Handles> handles) : handles_(std::move(handles)) {}
// No object of this class is made in this build, as Open returns a NullAudioDevice; the members
// below exist to satisfy the class declaration.
OpenALDevice::~OpenALDevice() = default;
unsigned OpenALDevice::BufferFor(const AudioClipPtr&) { return 0; }
bool OpenALDevice::Valid(const AudioSource&) const { return false; }
void OpenALDevice::Apply(unsigned, const AudioSource&) {}
void OpenALDevice::Start(AudioSource&) {}
void OpenALDevice::Stop(AudioSource&) {}
void OpenALDevice::Pause(AudioSource&) {}
void OpenALDevice::Resume(AudioSource&) {}
void OpenALDevice::Update(AudioSource&) {}
OpenALDevice::VoiceInfo OpenALDevice::Query(const AudioSource&) const { return {}; }

#endif

bool OpenALDevice::Install(Scene& scene, const std::string& name) {
  std::unique_ptr<AudioDevice> device = Open(name);
  // Tells the speakers from the silent fallback by type. This has to happen before the pointer is
  // moved into the audio system.
  const bool audible = dynamic_cast<OpenALDevice*>(device.get()) != nullptr;
  if (AudioSystem* audio = AudioSystem::Of(scene))
    audio->SetDevice(std::move(device));
  else
    scene.AddSystem<AudioSystem>(std::move(device));
  return audible;
}

}  // namespace Engine
