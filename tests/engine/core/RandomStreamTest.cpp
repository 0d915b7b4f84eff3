// A second stream of draws: what it gives depends only on its seed and its own draws, and the
// game's generator goes on as if the stream had never been used.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Random.h"

namespace {

using Engine::Random;

std::vector<uint32_t> Draw(int n) {
  std::vector<uint32_t> out;
  for (int i = 0; i < n; ++i) out.push_back(Random::Next());
  return out;
}

TEST(RandomStream, DrawsOfAStreamDependOnItsSeedAloneAndLeaveTheGameGeneratorBe) {
  Random::Seed(99);
  const std::vector<uint32_t> game = Draw(6);
  Random::Seed(5);
  const std::vector<uint32_t> seeded = Draw(4);

  Random::Seed(99);
  Random::Stream stream = Random::StreamOf(5);
  std::vector<uint32_t> fromGame = Draw(2), fromStream;
  {
    Random::Redirect use(&stream);
    fromStream = Draw(2);
    {
      Random::Redirect again(&stream);  // nested: still the stream
      const std::vector<uint32_t> more = Draw(1);
      fromStream.insert(fromStream.end(), more.begin(), more.end());
    }
    const std::vector<uint32_t> last = Draw(1);
    fromStream.insert(fromStream.end(), last.begin(), last.end());
  }
  const std::vector<uint32_t> rest = Draw(4);
  fromGame.insert(fromGame.end(), rest.begin(), rest.end());
  EXPECT_EQ(fromStream, seeded) << "the stream draws as a generator seeded with its seed";
  EXPECT_EQ(fromGame, game) << "the game's draws are the same as without the stream";
  EXPECT_EQ(Random::GetSeed(), 99u);

  Random::Redirect none(nullptr);  // no stream: the game's generator
  Random::Seed(99);
  EXPECT_EQ(Draw(6), game);
}

}  // namespace
