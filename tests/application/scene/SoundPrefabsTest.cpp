// The game's synthesized sounds: the shipped data makes every sound the game asks for, bounded
// and short, and a seamless race loop; bad data is refused with its path; and the sound and
// music switches pause and resume every one of them on the speakers.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "application/content/Content.h"
#include "application/scene/SoundPrefabs.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/OpenALDevice.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"
#include "framework/audio/Music.h"
#include "framework/audio/Sound.h"

namespace {

using Corvel::Application::SceneData::ContentError;
using Corvel::Application::SceneData::ContentReader;
using Corvel::Application::SceneData::SoundBank;
namespace SceneData = Corvel::Application::SceneData;

const char* const kGameSounds[] = {"collision", "boost",  "destroy", "botDestroy", "fly",   "coin",
                                   "sign",      "button", "select",  "error",      "reward"};

TEST(SoundPrefabsTest, EveryGameSoundIsShortAudibleAndWithinFullScale) {
  const SoundBank& bank = SceneData::Sounds();
  for (const char* name : kGameSounds) {
    const SoundBank::Entry& e = bank.Get(name);
    ASSERT_NE(e.clip, nullptr) << name;
    EXPECT_FALSE(e.loop) << name;
    EXPECT_GT(e.clip->length(), 0.01) << name;
    EXPECT_LT(e.clip->length(), 1.5) << name << ": effects stay short";
    float peak = 0.0f;
    for (float s : e.clip->samples()) {
      ASSERT_TRUE(std::isfinite(s)) << name;
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_LE(peak, 1.0f) << name;
    EXPECT_GT(peak, 0.1f) << name;
    // Sounds end in silence, so cutting one off never clicks.
    EXPECT_LT(std::fabs(e.clip->samples().back()), 0.02f) << name;
  }
  // The same data always makes the same sounds (the clips are shared after the first load).
  EXPECT_EQ(&SceneData::Sounds(), &bank);
  EXPECT_EQ(SceneData::LoadSounds(ContentReader::Load("sounds")).Get("coin").clip->samples(),
            bank.Get("coin").clip->samples());
  EXPECT_THROW(bank.Get("trumpet"), ContentError);
}

TEST(SoundPrefabsTest, TheRaceMusicIsAWholeNumberOfBarsAndLoopsWithoutAClick) {
  const SoundBank::Entry& music = SceneData::Sounds().Get("music");
  EXPECT_TRUE(music.loop);
  const ContentReader r = ContentReader::Load("sounds")["music"];
  const double barSeconds = 60.0 / r.Float("bpm", 1, 1000) * r.Int("beatsPerBar", 1, 64);
  EXPECT_NEAR(music.clip->length(), barSeconds * r.Int("bars", 1, 64), 1e-3);
  const std::vector<float>& s = music.clip->samples();
  float largest = 0.0f, sum = 0.0f;
  for (size_t i = 1; i < s.size(); ++i) largest = std::max(largest, std::fabs(s[i] - s[i - 1]));
  for (float v : s) sum += v * v;
  EXPECT_LE(std::fabs(s.front() - s.back()), largest) << "the seam jumps more than the music does";
  EXPECT_GT(std::sqrt(sum / static_cast<float>(s.size())), 0.05f) << "the music is audible";
}

TEST(SoundPrefabsTest, BadDataIsRefusedNamingThePathAndTheProblem) {
  using Json = nlohmann::ordered_json;
  const Json good = ContentReader::Load("sounds").json();
  // The sound each use plays in the data (a sound replaced through "uses" has another name).
  const auto played = [&good](const char* use) {
    return good.contains("uses") ? good["uses"].value(use, use) : std::string(use);
  };
  const std::string coin = played("coin"), boost = played("boost"), sign = played("sign");
  const std::string button = played("button"), reward = played("reward");
  struct Case {
    const char* what;
    std::function<void(Json&)> spoil;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"unknown wave", [&](Json& j) { j["sounds"][coin]["voices"][0]["wave"] = "pulse"; },
       "/voices/0/wave"},
      {"both pitches", [&](Json& j) { j["sounds"][coin]["voices"][0]["hz"] = 440; }, "not both"},
      {"no pitch", [&](Json& j) { j["sounds"][coin]["voices"][0].erase("note"); },
       "missing \"hz\""},
      {"loud voice", [&](Json& j) { j["sounds"][boost]["voices"][0]["volume"] = 2; },
       "/voices/0/volume"},
      {"short envelope",
       [&](Json& j) {
         j["sounds"][sign]["voices"][0]["envelope"] = {0.1, 0.1};
       },
       "[attack, decay, sustain, release]"},
      {"a sound the game needs", [&](Json& j) { j["sounds"].erase(reward); }, "\"reward\""},
      {"no voices", [&](Json& j) { j["sounds"][button]["voices"] = Json::array(); },
       "at least one voice"},
      {"music among the sounds", [&](Json& j) { j["sounds"]["music"] = j["sounds"][coin]; },
       "/music"},
      {"bad pattern step", [&](Json& j) { j["music"]["tracks"][3]["pattern"] = "0.o3"; },
       "unknown step 'o'"},
      {"hits without a pitch", [&](Json& j) { j["music"]["tracks"][0].erase("hz"); }, "'x' hits"},
      {"note after the loop", [&](Json& j) { j["music"]["tracks"][7]["notes"][0][0] = 40; },
       "after the loop ends"},
      {"empty chord", [&](Json& j) { j["music"]["chords"][1] = Json::array(); }, "/music/chords/1"},
      {"no tempo", [&](Json& j) { j["music"]["bpm"] = 0; }, "/music/bpm"},
      {"a sound nothing plays", [&](Json& j) { j["sounds"]["unheard"] = j["sounds"][coin]; },
       "/sounds/unheard: no use plays this sound: point one at it under /uses"},
      {"a use that is not one", [&](Json& j) { j["uses"]["jump"] = coin; },
       "/uses/jump: not a use of the game's sounds (uses: collision, "},
      {"a use of a missing sound", [&](Json& j) { j["uses"]["coin"] = "nosuchsound"; },
       "/uses/coin: no sound is called \"nosuchsound\""},
      {"a use of the music", [&](Json& j) { j["uses"]["button"] = "music"; },
       "/uses/button: the music is the one under /music"},
      {"a sound a use left", [&](Json& j) { j["uses"]["coin"] = sign; },
       "/sounds/" + coin + ": no use plays this sound"},
  };
  for (const Case& c : cases) {
    Json doc = good;
    c.spoil(doc);
    try {
      SceneData::LoadSounds(ContentReader::Parse(doc.dump(), "content/sounds.json"));
      ADD_FAILURE() << c.what << ": accepted";
    } catch (const ContentError& e) {
      const std::string message = e.what();
      EXPECT_EQ(message.rfind("content/sounds.json: ", 0), 0u) << c.what << ": " << message;
      EXPECT_NE(message.find(c.expected), std::string::npos) << c.what << ": " << message;
    }
  }
}

// A new sound is heard once a use points at it, in place of the sound it replaces.
TEST(SoundPrefabsTest, AUsePlaysTheSoundTheDataPointsItAt) {
  using Json = nlohmann::ordered_json;
  Json doc = ContentReader::Load("sounds").json();
  const std::string coin = doc.contains("uses") ? doc["uses"].value("coin", "coin") : "coin";
  doc["sounds"]["bell"] = doc["sounds"][coin];
  doc["sounds"]["bell"]["voices"][0]["note"] = 90;
  doc["sounds"].erase(coin);
  doc["uses"]["coin"] = "bell";
  const SceneData::SoundBank bank =
      SceneData::LoadSounds(ContentReader::Parse(doc.dump(), "content/sounds.json"));
  EXPECT_EQ(bank.SoundOf("coin"), "bell");
  EXPECT_EQ(bank.Get("coin").clip, bank.sounds.at("bell").clip);
  EXPECT_EQ(bank.Get("sign").clip, bank.sounds.at(bank.SoundOf("sign")).clip);
}

// Every sound on an object of the scene, heard through the speakers (OpenAL's null output).
class SoundSwitchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    setenv("ALSOFT_DRIVERS", "null", 1);
    setenv("ALSOFT_LOGLEVEL", "0", 1);
    Engine::Prefs::Instance().OpenInMemory();
    Corvel::Sound::Reload();
    Corvel::Music::Reload();
    Engine::Log::SetQuiet(true);
    const bool audible = Engine::OpenALDevice::Install(scene);
    Engine::Log::SetQuiet(false);
    if (!audible) GTEST_SKIP() << "OpenAL cannot open even its null output here";
    device = dynamic_cast<Engine::OpenALDevice*>(&Engine::AudioSystem::Of(scene)->device());
    Engine::GameObject* holder = scene.CreateObject("Sounds");
    for (const char* name : kGameSounds)
      sources.push_back(SceneData::AddGameSound(scene, holder, name));
    music = SceneData::AddGameSound(scene, holder, "music", "Music");
    scene.Start();
  }
  void TearDown() override {
    Engine::Prefs::Instance().Close();
    Corvel::Sound::Reload();
    Corvel::Music::Reload();
  }
  // How many of the sounds (music included) OpenAL reports in `state`.
  int Count(Engine::OpenALDevice::VoiceState state) {
    int n = device->Query(*music).state == state;
    for (auto* s : sources) n += device->Query(*s).state == state;
    return n;
  }

  Engine::Scene scene;
  Engine::OpenALDevice* device = nullptr;
  std::vector<Engine::AudioSource*> sources;
  Engine::AudioSource* music = nullptr;
};

TEST_F(SoundSwitchTest, EitherSwitchPausesEverySoundAndTheMusicAndResumesThemAll) {
  using Voice = Engine::OpenALDevice::VoiceState;
  const int all = static_cast<int>(sources.size()) + 1;
  struct Case {
    const char* name;
    std::function<void()> toggle;
  };
  const Case switches[] = {{"sound", [] { Corvel::Sound::ChangeState(); }},
                           {"music", [] { Corvel::Music::ChangeState(); }}};
  for (const Case& c : switches) {
    Corvel::Music::Play(music, 0.5, 1.0);
    for (auto* s : sources) Corvel::Sound::Play(s, 1.0, 1.0);
    // The device plays in real time: on a slow or busy machine a short sound may end on its own
    // while the test runs, so every sound must have started (playing, or played out) and the
    // switch is judged by what it leaves playing or paused.
    ASSERT_EQ(Count(Voice::Playing) + Count(Voice::Stopped), all) << c.name;
    EXPECT_EQ(device->Query(*music).state, Voice::Playing) << c.name;
    EXPECT_FLOAT_EQ(device->Query(*music).gain, 0.5f);
    EXPECT_TRUE(device->Query(*music).looping);
    c.toggle();  // off
    EXPECT_EQ(Count(Voice::Playing), 0) << c.name << " off";
    EXPECT_EQ(device->Query(*music).state, Voice::Paused) << c.name << " off";
    c.toggle();  // on
    EXPECT_EQ(Count(Voice::Paused), 0) << c.name << " on";
    EXPECT_EQ(device->Query(*music).state, Voice::Playing) << c.name << " on";
  }
  // A second of frames later the looping music still plays; the short sounds have ended.
  for (int i = 0; i < 90; ++i) scene.Frame(1.0 / 60);
  EXPECT_TRUE(music->isPlaying());
  EXPECT_EQ(Count(Voice::Playing), 1);
}

}  // namespace
