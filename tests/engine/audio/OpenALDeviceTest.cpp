// The speakers: falling back to silence when no device opens, and what OpenAL's voices do when
// sources play, change, pause and resume (one by one and all at once through the global switch),
// stop, and move to a new device. OpenAL is told to use its "null" output, which plays in time
// without sound hardware; where even that cannot open, the voice checks are skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALDevice.h"
#include "engine/core/Log.h"
#include "engine/scene/Scene.h"

namespace {

using Engine::AudioSource;
using Engine::OpenALDevice;
using Voice = Engine::OpenALDevice::VoiceState;

// Must run before OpenAL's first call in the process: it reads its settings once.
void UseSilentOutput() {
  setenv("ALSOFT_DRIVERS", "null", 1);
  setenv("ALSOFT_LOGLEVEL", "0", 1);
}

// Collects the log lines written while it lives.
struct LogCapture {
  std::vector<std::string> lines;
  LogCapture() {
    Engine::Log::SetQuiet(true);
    previous = Engine::Log::SetSink(
        [this](Engine::Log::Level, std::string_view m) { lines.emplace_back(m); });
  }
  ~LogCapture() {
    Engine::Log::SetSink(previous);
    Engine::Log::SetQuiet(false);
  }
  Engine::Log::Sink previous;
};

TEST(OpenALFallbackTest, ADeviceThatCannotOpenGivesSilenceAndOneLogLine) {
  UseSilentOutput();
  LogCapture log;
  std::unique_ptr<Engine::AudioDevice> device = OpenALDevice::Open("no such sound card");
  ASSERT_NE(device, nullptr);
  EXPECT_NE(dynamic_cast<Engine::NullAudioDevice*>(device.get()), nullptr);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("silent"), std::string::npos) << log.lines[0];

  // Installing it on a scene without audio still leaves the scene a working (silent) system.
  Engine::Scene scene;
  EXPECT_FALSE(OpenALDevice::Install(scene, "no such sound card"));
  Engine::AudioSystem* audio = Engine::AudioSystem::Of(scene);
  ASSERT_NE(audio, nullptr);
  EXPECT_NE(dynamic_cast<Engine::NullAudioDevice*>(&audio->device()), nullptr);
  auto clip = std::make_shared<Engine::AudioClip>();
  clip->SetSamples(std::vector<float>(100, 0.0f));
  auto* s = scene.CreateObject("click")->AddComponent<AudioSource>();
  s->clip = clip;
  scene.Start();
  s->Play();
  EXPECT_TRUE(s->isPlaying());
}

class OpenALDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    UseSilentOutput();
    LogCapture quiet;
    if (!OpenALDevice::Install(scene))
      GTEST_SKIP() << "OpenAL cannot open even its null output here";
    audio = Engine::AudioSystem::Of(scene);
    device = dynamic_cast<OpenALDevice*>(&audio->device());
    auto c = std::make_shared<Engine::AudioClip>();
    c->sampleRate = 22050;
    c->SetSamples(std::vector<float>(22050 * 2, 0.25f));  // two seconds
    clip = c;
    music = Make("music");
    music->loop = true;
    click = Make("click");
    coin = Make("coin");
    scene.Start();
  }
  AudioSource* Make(const char* name) {
    auto* s = scene.CreateObject(name)->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }
  Voice StateOf(const AudioSource* s) { return device->Query(*s).state; }

  Engine::Scene scene;
  Engine::AudioSystem* audio = nullptr;
  OpenALDevice* device = nullptr;
  Engine::AudioClipPtr clip;
  AudioSource *music = nullptr, *click = nullptr, *coin = nullptr;
};

TEST_F(OpenALDeviceTest, VoicesFollowTheirSourcesVolumePitchAndLoop) {
  music->volume = 0.5f;
  music->Play();
  click->pitch = 1.3f;
  click->Play();
  OpenALDevice::VoiceInfo m = device->Query(*music), c = device->Query(*click);
  EXPECT_EQ(m.state, Voice::Playing);
  EXPECT_FLOAT_EQ(m.gain, 0.5f);
  EXPECT_TRUE(m.looping);
  EXPECT_FLOAT_EQ(c.pitch, 1.3f);
  EXPECT_FALSE(c.looping);
  // The finish fades the music through its volume; the voice follows frame by frame.
  music->volume = 0.2f;
  scene.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(device->Query(*music).gain, 0.2f);
  // Out-of-range values reach OpenAL clamped rather than as errors.
  music->volume = 3.0f;
  music->pitch = -1.0f;
  scene.Frame(1.0 / 60);
  EXPECT_FLOAT_EQ(device->Query(*music).gain, 1.0f);
  EXPECT_FLOAT_EQ(device->Query(*music).pitch, 0.0f);
}

TEST_F(OpenALDeviceTest, TheSwitchPausesEverySourceAndResumesOnlyThoseItPaused) {
  music->Play();
  click->Play();
  coin->Play();
  coin->Pause();  // paused by the game itself
  ASSERT_EQ(StateOf(coin), Voice::Paused);

  audio->PauseAll();
  for (AudioSource* s : {music, click, coin})
    EXPECT_EQ(StateOf(s), Voice::Paused) << s->gameObject()->name();
  // A sound started while switched off waits, paused, and is heard once switched on.
  click->Play();
  EXPECT_EQ(StateOf(click), Voice::Paused);

  // The finish's fade keeps changing the volume while nothing is heard; resuming picks it up.
  music->volume = 0.3f;
  scene.Frame(1.0 / 60);

  audio->ResumeAll();
  EXPECT_EQ(StateOf(music), Voice::Playing);
  EXPECT_FLOAT_EQ(device->Query(*music).gain, 0.3f);
  EXPECT_EQ(StateOf(click), Voice::Playing);
  EXPECT_EQ(StateOf(coin), Voice::Paused);
  coin->UnPause();
  EXPECT_EQ(StateOf(coin), Voice::Playing);
}

TEST_F(OpenALDeviceTest, StoppedVoicesAreReusedAndReplayRestarts) {
  click->Play();
  coin->Play();
  ASSERT_EQ(device->voiceCount(), 2u);
  click->Stop();
  EXPECT_EQ(click->deviceHandle, -1);
  EXPECT_EQ(StateOf(click), Voice::None);
  music->Play();  // takes the click's voice
  EXPECT_EQ(device->voiceCount(), 2u);
  EXPECT_EQ(StateOf(music), Voice::Playing);
  // Playing again while playing keeps one voice per source.
  for (int i = 0; i < 5; ++i) coin->Play();
  EXPECT_EQ(device->voiceCount(), 2u);
  // A source whose object is switched off stops and gives its voice back.
  coin->gameObject()->SetActive(false);
  scene.Frame(1.0 / 60);
  EXPECT_FALSE(coin->isPlaying());
  EXPECT_EQ(coin->deviceHandle, -1);
}

TEST_F(OpenALDeviceTest, SwappingDevicesCarriesPlayingAndPausedSourcesOver) {
  music->Play();
  click->Play();
  click->Pause();
  coin->Play();
  coin->Stop();
  // Installing again (a new window, say) moves everything to the new device.
  ASSERT_TRUE(OpenALDevice::Install(scene));
  device = dynamic_cast<OpenALDevice*>(&audio->device());
  ASSERT_NE(device, nullptr);
  EXPECT_EQ(StateOf(music), Voice::Playing);
  EXPECT_EQ(StateOf(click), Voice::Paused);
  EXPECT_EQ(StateOf(coin), Voice::None);
  // And back to silence: nothing is left pointing at the old voices.
  audio->SetDevice(nullptr);
  for (AudioSource* s : {music, click}) EXPECT_EQ(s->deviceHandle, -1);
  EXPECT_TRUE(music->isPlaying());
}

}  // namespace
