// Audio sources: playback time, clip end, looping, and the global pause switch.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/scene/Scene.h"

namespace {

using Engine::AudioSource;
using State = Engine::AudioSource::State;

// Writes "Call:object" for every device call.
struct RecordingDevice : Engine::AudioDevice {
  // Not owned: it points at the fixture's list, so a test can still read the calls after the
  // device itself has been moved into the audio system.
  std::vector<std::string>* log;
  explicit RecordingDevice(std::vector<std::string>* l) : log(l) {}
  // The source must sit on a game object, whose name tells the entries of different sources apart.
  void Note(const char* call, AudioSource& s) {
    log->push_back(std::string(call) + ":" + s.gameObject()->name());
  }
  void Start(AudioSource& s) override { Note("Start", s); }
  void Stop(AudioSource& s) override { Note("Stop", s); }
  void Pause(AudioSource& s) override { Note("Pause", s); }
  void Resume(AudioSource& s) override { Note("Resume", s); }
};

class AudioTest : public ::testing::Test {
 protected:
  // The audio system and both sources are in place before the scene starts, and the recording
  // device is there from the first call, so the log misses nothing. Both sources share one clip.
  void SetUp() override {
    audio = scene.AddSystem<Engine::AudioSystem>(std::make_unique<RecordingDevice>(&calls));
    clip = std::make_shared<Engine::AudioClip>();
    clip->sampleRate = 1000;
    clip->SetSamples(std::vector<float>(500, 0.0f));  // half a second
    music = Make("Music");
    music->loop = true;
    click = Make("Click");
    scene.Start();
  }
  AudioSource* Make(const char* name) {
    auto* s = scene.CreateObject(name)->AddComponent<AudioSource>();
    s->clip = clip;
    return s;
  }
  // The default step of 0.125 s makes the 0.5 s clip exactly four frames long. Multiples of 0.125
  // are exact in binary, which lets the tests compare playback times without a tolerance.
  void Frames(int n, double dt = 0.125) {
    for (int i = 0; i < n; ++i) scene.Frame(dt);
  }

  Engine::Scene scene;
  Engine::AudioSystem* audio = nullptr;
  std::shared_ptr<Engine::AudioClip> clip;
  AudioSource* music = nullptr;
  AudioSource* click = nullptr;
  std::vector<std::string> calls;
};

TEST_F(AudioTest, NonLoopingSourceStopsAtTheClipEndAndLoopingOneWraps) {
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  click->Play();
  music->Play();
  Frames(3);
  EXPECT_TRUE(click->isPlaying());
  EXPECT_DOUBLE_EQ(click->time(), 0.375);
  // The fourth frame brings both sources to 0.5 s, the clip's length. The click stops and its time
  // goes back to 0, while the looping music carries on.
  Frames(1);
  EXPECT_FALSE(click->isPlaying());
  EXPECT_EQ(click->time(), 0.0);
  EXPECT_TRUE(music->isPlaying());
  Frames(1);
  EXPECT_DOUBLE_EQ(music->time(), 0.125);  // 0.625 wrapped
  // Wrapping round is not reported to the device: the music has its Start and no further call,
  // while the click's end does reach the device as a Stop.
  EXPECT_EQ(calls, (std::vector<std::string>{"Start:Click", "Start:Music", "Stop:Click"}));
}

TEST_F(AudioTest, PitchSpeedsPlaybackAndTimeScaleDoesNot) {
  click->pitch = 2.0f;
  scene.time().timeScale = 0.0;  // a paused game still plays its sounds
  click->Play();
  // At pitch 2 a frame of 0.125 s moves playback by 0.25 s, so the second frame reaches the clip's
  // end at 0.5 s.
  Frames(1);
  EXPECT_DOUBLE_EQ(click->time(), 0.25);
  Frames(1);
  EXPECT_FALSE(click->isPlaying());
}

TEST_F(AudioTest, PauseAllPausesPlayingSourcesAndResumeAllBringsThemBack) {
  music->Play();
  Frames(1);
  audio->PauseAll();
  EXPECT_EQ(music->state(), State::PausedBySwitch);
  // isPaused covers a pause by the switch as well; only state() tells it from a source's own
  // pause.
  EXPECT_TRUE(music->isPaused());
  Frames(2);
  EXPECT_DOUBLE_EQ(music->time(), 0.125) << "paused sources do not advance";
  audio->ResumeAll();
  EXPECT_TRUE(music->isPlaying());
  Frames(1);
  EXPECT_DOUBLE_EQ(music->time(), 0.25);
  EXPECT_EQ(calls, (std::vector<std::string>{"Start:Music", "Pause:Music", "Resume:Music"}));
}

TEST_F(AudioTest, PlayWhileSwitchedOffStartsPausedUntilResumeAll) {
  audio->PauseAll();
  // The device is told to start and then at once to pause, so that the later Resume has a started
  // sound to continue. Time stays at 0 until then.
  click->Play();
  EXPECT_FALSE(click->isPlaying());
  EXPECT_EQ(click->state(), State::PausedBySwitch);
  Frames(1);
  EXPECT_EQ(click->time(), 0.0);
  audio->ResumeAll();
  EXPECT_TRUE(click->isPlaying());
  EXPECT_EQ(calls, (std::vector<std::string>{"Start:Click", "Pause:Click", "Resume:Click"}));
}

TEST_F(AudioTest, OwnPauseSurvivesTheSwitch) {
  music->Play();
  click->Play();
  click->Pause();
  audio->PauseAll();
  // ResumeAll wakes only sources in PausedBySwitch. The click was in Paused before the switch went
  // off, and PauseAll left that state alone.
  audio->ResumeAll();
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(click->state(), State::Paused) << "paused by itself, not by the switch";

  // UnPause while switched off hands the source to the switch: still silent.
  audio->PauseAll();
  click->UnPause();
  EXPECT_EQ(click->state(), State::PausedBySwitch);
  audio->ResumeAll();
  EXPECT_TRUE(click->isPlaying());

  // Pausing a source the switch paused keeps it paused after ResumeAll.
  audio->PauseAll();
  // This moves the source from PausedBySwitch to Paused, which takes it out of the reach of
  // ResumeAll.
  music->Pause();
  audio->ResumeAll();
  EXPECT_EQ(music->state(), State::Paused);
  music->UnPause();
  EXPECT_TRUE(music->isPlaying());
}

TEST_F(AudioTest, SourcesPlayOnlyOnActiveObjects) {
  click->gameObject()->SetActive(false);
  click->Play();
  EXPECT_FALSE(click->isPlaying());
  click->gameObject()->SetActive(true);
  click->SetEnabled(false);
  click->Play();
  EXPECT_FALSE(click->isPlaying());
  // The refused Play calls are dropped, not kept for later: the click is active and enabled again,
  // yet the log at the end holds no Start for it.
  click->SetEnabled(true);

  music->Play();
  // Switching the object off does not go through Stop here; the state is checked after a frame has
  // run, and the device must have had its Stop by then.
  music->gameObject()->SetActive(false);
  Frames(1);
  EXPECT_FALSE(music->isPlaying());
  EXPECT_EQ(calls, (std::vector<std::string>{"Start:Music", "Stop:Music"}));
}

TEST_F(AudioTest, PlayRewindsAndStopIsIdempotent) {
  music->Play();
  Frames(2);
  // Play on a playing source restarts it: the device gets a Stop before the new Start. Of the two
  // Stop calls below, only the first reaches the device.
  music->Play();
  EXPECT_EQ(music->time(), 0.0);
  music->Stop();
  music->Stop();
  click->clip = nullptr;
  click->Play();  // nothing to play
  EXPECT_FALSE(click->isPlaying());
  EXPECT_EQ(calls,
            (std::vector<std::string>{"Start:Music", "Stop:Music", "Start:Music", "Stop:Music"}));
  // The scene has two sources but the list holds one, so being created is not enough to be listed.
  EXPECT_EQ(audio->sources().size(), 1u);
}

}  // namespace
