// The sound, music and vibration switches: gates on play requests, pausing and resuming every
// source, and persistence of the switches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/Scene.h"
#include "framework/Node.h"
#include "framework/Storage.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"
#include "framework/audio/Vibration.h"

namespace {

using Corvel::Music;
using Corvel::Sound;
using Corvel::Storage;
using Corvel::Vibration;

// Checks three switches whose state is static and outlives any one test, so each test begins and
// ends by dropping what they have read. The fixture opens an in-memory store, counts its saves,
// and builds a scene with an audio system and two sources, one looping and one not, that share a
// silent clip. Tests flip a switch, then look at the stored key, the state of the sources, or the
// calls that reach a motor. Changing the sound or music switch acts on the whole audio system, so
// a test of one switch also sees the other's sources pause.
void ReloadSwitches() {
  Sound::Reload();
  Music::Reload();
  Vibration::Reload();
}

class SwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Engine::Prefs::Instance().OpenInMemory();
    Engine::Prefs::Instance().SetObserver(nullptr, [this] { ++saves; });
    // Must come after the store is opened: the switches read their keys on first use and then keep
    // the answer, which could otherwise come from an earlier test.
    ReloadSwitches();
    audio = scene.AddSystem<Engine::AudioSystem>();
    auto clip = std::make_shared<Engine::AudioClip>();
    clip->SetSamples(std::vector<float>(44100, 0.0f));  // one second
    // The samples are filled in through the local pointer, which hides the member of the same
    // name, hence the explicit this.
    this->clip = clip;
    music = MakeSource("music", true);
    click = MakeSource("click", false);
    scene.Start();
  }
  void TearDown() override {
    // The save callback captures this fixture while the store is a process-wide instance, so it is
    // removed before the store closes and the fixture goes away.
    Engine::Prefs::Instance().SetObserver(nullptr, nullptr);
    Engine::Prefs::Instance().Close();
    ReloadSwitches();
  }
  Engine::AudioSource* MakeSource(const std::string& name, bool loop) {
    auto* s = scene.CreateObject(name)->AddComponent<Engine::AudioSource>();
    s->clip = clip;
    s->loop = loop;
    return s;
  }

  Engine::Scene scene;
  Engine::AudioSystem* audio = nullptr;
  Engine::AudioClipPtr clip;
  Engine::AudioSource* music = nullptr;
  Engine::AudioSource* click = nullptr;
  int saves = 0;
};

TEST_F(SwitchTest, AnAbsentKeyMeansOnAndOneChangeStoresOneAndSaves) {
  struct Case {
    const char* key;
    // Plain function pointers suffice because the lambdas capture nothing. They return int since
    // each switch has its own State type, and one table has to hold all three.
    int (*state)();
    int (*change)();
  };
  const Case cases[] = {
      {"states.sound", [] { return int(Sound::GetState()); },
       [] { return int(Sound::ChangeState()); }},
      {"states.music", [] { return int(Music::GetState()); },
       [] { return int(Music::ChangeState()); }},
      {"states.vibration", [] { return int(Vibration::GetState()); },
       [] { return int(Vibration::ChangeState()); }},
  };
  for (const Case& c : cases) {
    // Zeroed for each switch, so the expected counts of 1 and 2 belong to its own two changes.
    saves = 0;
    EXPECT_EQ(c.state(), 0) << c.key;
    EXPECT_EQ(c.change(), 1) << c.key;
    EXPECT_EQ(Storage::GetInt(c.key), 1) << c.key;
    EXPECT_EQ(saves, 1) << c.key;
    EXPECT_EQ(c.change(), 0) << c.key;
    EXPECT_EQ(Storage::GetInt(c.key), 0) << c.key;
    EXPECT_EQ(saves, 2) << c.key;
  }
}

TEST_F(SwitchTest, TheStoredStateIsReadOnFirstUse) {
  struct Case {
    int stored;
    Sound::State expected;
  };
  // Only a stored 1 means off; other numbers, such as 7 or -1, read as on.
  const Case cases[] = {{0, Sound::State::ENABLE},
                        {1, Sound::State::DISABLE},
                        {7, Sound::State::ENABLE},
                        {-1, Sound::State::ENABLE}};
  for (const Case& c : cases) {
    Storage::SetInt("states.sound", c.stored);
    Sound::Reload();
    EXPECT_EQ(Sound::GetState(), c.expected) << c.stored;
    // Writes the value that would flip the answer: 0 after a stored 1, otherwise 1. A second read
    // of the key would therefore fail the next check.
    Storage::SetInt("states.sound", c.stored == 1 ? 0 : 1);
    EXPECT_EQ(Sound::GetState(), c.expected) << "read once, not at every use";
  }
}

TEST_F(SwitchTest, SoundOffIgnoresPlaysAndSoundOnResumesThePausedMusic) {
  Music::Play(music, 0.5, 1.0);
  ASSERT_TRUE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume, 0.5f);

  EXPECT_EQ(Sound::ChangeState(), Sound::State::DISABLE);
  EXPECT_TRUE(music->isPaused());
  Sound::Play(click, 1.0, 1.0);
  EXPECT_FALSE(click->isPlaying());
  EXPECT_EQ(click->state(), Engine::AudioSource::State::Stopped) << "not queued either";

  EXPECT_EQ(Sound::ChangeState(), Sound::State::ENABLE);
  EXPECT_TRUE(music->isPlaying());
  // The play refused while sound was off is not made up for later; only what was paused resumes.
  EXPECT_FALSE(click->isPlaying());
  Sound::Play(click, 0.8, 1.5);
  EXPECT_TRUE(click->isPlaying());
  EXPECT_FLOAT_EQ(click->volume, 0.8f);
  EXPECT_FLOAT_EQ(click->pitch, 1.5f);
}

TEST_F(SwitchTest, MusicOffPausesEverySourceAndBlocksOnlyMusicPlays) {
  Sound::Play(click, 1.0, 1.0);
  Music::Play(music, 0.5, 1.0);
  EXPECT_EQ(Music::ChangeState(), Music::State::DISABLE);
  EXPECT_TRUE(click->isPaused()) << "button and effect sounds are paused too";
  EXPECT_TRUE(music->isPaused());
  // Stopping first takes the source out of its paused state, so Stopped afterwards shows that the
  // blocked play changed nothing.
  Music::Stop(music);
  Music::Play(music, 0.5, 1.0);
  EXPECT_EQ(music->state(), Engine::AudioSource::State::Stopped);
  // The sound gate is still open; a sound started now waits for the audio switch.
  Sound::Play(click, 1.0, 1.0);
  EXPECT_FALSE(click->isPlaying());
  Music::ChangeState();
  EXPECT_TRUE(click->isPlaying());
}

TEST_F(SwitchTest, PlayAtANodeMovesTheSourceThereAndKeepsItsSettings) {
  Engine::GameObject* parent = scene.CreateObject("ball");
  parent->transform().SetLocalPosition({1, 2, 3});
  auto* node = scene.CreateObject("child", parent)->AddComponent<Corvel::Node>();
  node->gameObject()->transform().SetLocalPosition({0, 0, 10});
  click->volume = 0.3f;
  click->pitch = 1.2f;
  Sound::Play(node, click);
  EXPECT_TRUE(click->isPlaying());
  // World position: the parent's (1, 2, 3) plus the child's local (0, 0, 10) gives (1, 2, 13).
  EXPECT_EQ(click->gameObject()->transform().position(), glm::vec3(1, 2, 13));
  EXPECT_FLOAT_EQ(click->volume, 0.3f);
  EXPECT_FLOAT_EQ(click->pitch, 1.2f);

  Sound::Stop(click);
  Sound::ChangeState();
  // Puts the source away from the node, so that a move made despite the switch would show.
  click->gameObject()->transform().SetPosition({0, 0, 0});
  Sound::Play(node, click);
  EXPECT_FALSE(click->isPlaying());
  EXPECT_EQ(click->gameObject()->transform().position(), glm::vec3(0)) << "not moved when off";
  Sound::Play(nullptr, 1.0, 1.0);  // a missing source is not played
  Sound::Stop(nullptr);
}

TEST_F(SwitchTest, StopWorksWhateverTheSwitch) {
  Sound::Play(click, 1.0, 1.0);
  Sound::ChangeState();
  // The source is already paused by the switch here, and Stop still has to take it to Stopped.
  Sound::Stop(click);
  EXPECT_EQ(click->state(), Engine::AudioSource::State::Stopped);
}

TEST_F(SwitchTest, VibrationHasNoMotorWhateverTheSwitch) {
  using Style = Vibration::Style;
  for (Style s : {Style::NONE, Style::LIGHT, Style::MEDIUM, Style::HEAVY}) {
    Vibration::Vibrate(s);
  }
  EXPECT_FALSE(Vibration::Support());
  EXPECT_EQ(Vibration::ChangeState(), Vibration::State::DISABLE);
  EXPECT_FALSE(music->isPaused()) << "the vibration switch touches no audio";
}

TEST_F(SwitchTest, AnInstalledMotorVibratesOnlyWhileTheSwitchIsOn) {
  using Style = Vibration::Style;
  std::vector<Style> felt;
  Vibration::InstallMotor([&felt](Style s) { felt.push_back(s); });
  EXPECT_TRUE(Vibration::Support());
  for (Style s : {Style::NONE, Style::LIGHT, Style::HEAVY}) Vibration::Vibrate(s);
  EXPECT_EQ(felt, (std::vector<Style>{Style::LIGHT, Style::HEAVY})) << "NONE asks for nothing";
  ASSERT_EQ(Vibration::ChangeState(), Vibration::State::DISABLE);
  Vibration::Vibrate(Style::MEDIUM);
  EXPECT_EQ(felt.size(), 2u) << "the switch is off";
  // The motor holds a reference to the local vector and stays installed beyond this test unless
  // removed. It would also make Support true for tests that expect no motor.
  Vibration::InstallMotor(nullptr);
  EXPECT_FALSE(Vibration::Support());
}

// Runs without the fixture, so it opens, reloads and closes the store itself. The change has no
// sources to pause, yet it must still return the new state and write 1 under the key.
TEST(SwitchWithoutScene, ChangingStateWithNoAudioSystemStillPersists) {
  Engine::Prefs::Instance().OpenInMemory();
  Sound::Reload();
  {
    Engine::Scene bare;  // no audio system
    EXPECT_EQ(Sound::ChangeState(), Sound::State::DISABLE);
  }
  EXPECT_EQ(Storage::GetInt("states.sound"), 1);
  Engine::Prefs::Instance().Close();
  Sound::Reload();
}

}  // namespace
