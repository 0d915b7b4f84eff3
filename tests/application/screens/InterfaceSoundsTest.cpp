// The game's sounds as a player hears them: every sound of content/sounds.json is on an object of
// the built game, buttons click, refusals on the banner sound, and a revive taken plays its chime.
#include <set>
#include <string>
#include <vector>

#include "application/scene/SoundPrefabs.h"
#include "application/screens/Revive.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/EventSystem.h"
#include "tests/application/screens/ScreensFixture.h"

namespace Corvel::Application::Testing {
namespace {

// Checks sound in two ways on a built game scene: the first test compares the loaded sound data
// with the clips attached to objects, the second drives messages, taps and a revive and asks which
// audio source is playing. Both depend on the scene's object paths, since sources and tap targets
// are looked up by path.
class InterfaceSoundsTest : public ScreensFixture {
 protected:
  // A missing object or source also gives false, so an expected silence proves something only if
  // the same path is expected to play elsewhere.
  bool Playing(const std::string& path) const {
    const Engine::GameObject* o = scene.Find(path);
    const auto* source = o ? o->GetComponent<Engine::AudioSource>() : nullptr;
    return source && source->isPlaying();
  }
  // Press and release are queued together, then one frame of 1/60 s runs to handle them.
  void Tap(const std::string& path) {
    const auto centre = Engine::EventSystem::ScreenCenter(scene.Find(path));
    ASSERT_TRUE(centre.has_value()) << path;
    scene.input().Push({Engine::PointerEvent::Type::Press, *centre});
    scene.input().Push({Engine::PointerEvent::Type::Release, *centre});
    Run(1.0 / 60.0);
  }
};

TEST_F(InterfaceSoundsTest, EverySoundOfTheDataIsOnAnObjectOfTheGame) {
  // Clips are matched by pointer, so an equal copy would not count.
  std::set<const Engine::AudioClip*> attached;
  scene.ForEachObject([&attached](const Engine::GameObject& o) {
    std::vector<Engine::AudioSource*> sources;
    o.GetComponents(sources);
    for (const Engine::AudioSource* s : sources) attached.insert(s->clip.get());
  });
  for (const auto& [name, entry] : SceneData::Sounds().sounds)
    EXPECT_TRUE(attached.count(entry.clip.get())) << "\"" << name << "\" is played by nothing";
}

TEST_F(InterfaceSoundsTest, ButtonsClickRefusalsSoundAndARevivePlaysTheSelection) {
  c->ShowMsg("Not enough coins");
  EXPECT_TRUE(Playing("UI Audio/error"));
  EXPECT_FALSE(Playing("UI Audio/button"));
  Run(0.5);
  Tap("Canvas/Msg/Banner");
  EXPECT_TRUE(Playing("UI Audio/button")) << "a tap on the banner clicks";

  c->counter->values.currency = 1000;
  StartRace();
  c->character->Destroy(true);
  // Waits at most 180 frames, 3 s, and stops at the first frame with the revive screen created.
  for (int frame = 0; frame < 180 && !c->screens.revive->states.create; ++frame) Run(1.0 / 60.0);
  ASSERT_EQ(c->state, Controller::State::REVIVE);
  EXPECT_FALSE(Playing("UI Audio/select"));
  c->screens.revive->OnBuy();
  EXPECT_TRUE(Playing("UI Audio/select"));
}

}  // namespace
}  // namespace Corvel::Application::Testing
