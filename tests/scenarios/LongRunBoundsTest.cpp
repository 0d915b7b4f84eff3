// A long session of the built-in player stays bounded: the tweens playing, the tween storage in
// use and the objects the pools have made level off instead of growing with the time played.
#include <gtest/gtest.h>

#include <algorithm>

#include "PlayedGame.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/tween/TweenStorage.h"

namespace {

size_t CountObjects(const Engine::GameObject& o) {
  size_t n = 1;
  for (const Engine::GameObject* child : o.children()) n += CountObjects(*child);
  return n;
}

size_t CountObjects(const Engine::Scene& scene) {
  size_t n = 0;
  for (const Engine::GameObject* root : scene.roots()) n += CountObjects(*root);
  return n;
}

TEST(LongRun, TweensAndPooledObjectsLevelOff) {
  Scenarios::PlayedGame game("en", 3);
  constexpr int64_t kFrames = 60 * 60 * 36;  // 36 minutes of play, race after race
  // Tweens: the most alive at once in the first third (start-up and the menu included) and
  // afterwards. Something kept alive by every dodge or every coin would climb with the time.
  size_t playingEarly = 0, playingLate = 0, blocksEarly = 0, blocksLate = 0;
  size_t objectsAtTwoThirds = 0;
  game.Play(kFrames, [&](int64_t frame) {
    const bool early = frame < kFrames / 3;
    const Engine::TweenStorage::Counts c = Engine::TweenStorage::Now();
    size_t& playing = early ? playingEarly : playingLate;
    size_t& blocks = early ? blocksEarly : blocksLate;
    playing = std::max(playing, game.scene.tweens().ActiveCount());
    blocks = std::max(blocks, c.blocks - c.spareBlocks);
    if (frame == 2 * kFrames / 3) objectsAtTwoThirds = CountObjects(game.scene);
    return true;
  });
  EXPECT_LE(playingLate, playingEarly + playingEarly / 4);
  EXPECT_LE(blocksLate, blocksEarly + blocksEarly / 4);
  // Pools grow to the most a race needs at once and keep what they made: the last twelve
  // minutes add few objects.
  ASSERT_GT(objectsAtTwoThirds, 0u);
  EXPECT_LE(CountObjects(game.scene), objectsAtTwoThirds + objectsAtTwoThirds / 20);
}

}  // namespace
