// The scene's settings object: with storage switched off every stored key is gone when it wakes,
// for good, so each launch starts empty; with it on nothing is touched. The multi-touch switch
// reaches the engine's input.
#include <gtest/gtest.h>

#include "../engine/prefs/ScratchDir.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "framework/Settings.h"
#include "framework/Storage.h"

namespace {

using Corvel::Storage;

// One launch on `dir`: the settings object wakes, then `keys` says how many keys the store holds.
size_t Launch(const std::string& dir, bool disableStorage, bool disableMultitouch,
              bool* multiTouch = nullptr) {
  Engine::Prefs& prefs = Engine::Prefs::Instance();
  EXPECT_TRUE(prefs.Open(dir, nullptr));
  Engine::Scene scene;
  scene.MakeCurrent();
  auto* settings = scene.CreateObject("Settings")->AddComponent<Corvel::Settings>();
  settings->disableStorage = disableStorage;
  settings->disableMultitouch = disableMultitouch;
  scene.Start();
  if (multiTouch) *multiTouch = scene.input().multiTouch;
  const size_t keys = Storage::Keys().size();
  Storage::SetInt("counter.values.currency", 77);
  Storage::Save();
  prefs.Close();
  return keys;
}

TEST(Settings, WithStorageOffEveryLaunchStartsEmpty) {
  RollwayTest::ScratchDir dir;
  EXPECT_EQ(Launch(dir.Path(), false, true), 0u) << "a fresh folder";
  EXPECT_EQ(Launch(dir.Path(), false, true), 1u) << "storage on: the coins of the last launch";
  EXPECT_EQ(Launch(dir.Path(), true, true), 0u) << "storage off: gone when it wakes";
  EXPECT_EQ(Launch(dir.Path(), true, true), 0u) << "and again at the next launch";
  EXPECT_EQ(Launch(dir.Path(), false, true), 1u);
}

TEST(Settings, TheMultiTouchSwitchReachesTheInput) {
  RollwayTest::ScratchDir dir;
  bool multiTouch = true;
  Launch(dir.Path(), false, true, &multiTouch);
  EXPECT_FALSE(multiTouch);
  Launch(dir.Path(), false, false, &multiTouch);
  EXPECT_TRUE(multiTouch);
}

}  // namespace
