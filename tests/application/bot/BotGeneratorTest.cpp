// The bot generator: the starting grid while the menu is shown, bots laid along the track during
// a run, and the race's bot count that bounds both.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "BotScene.h"

namespace {

using namespace BotTest;

// Collects the pool's elements that are marked as created and sorts them by z, so a test can index
// bots by distance along the track. The sort works on a copy and leaves the pool's order alone.
std::vector<Bot*> Laid(BotScene& s) {
  std::vector<Bot*> bots;
  for (Corvel::Node* n : s.pool->GetElements())
    if (n->states.create) bots.push_back(dynamic_cast<Bot*>(n));
  std::sort(bots.begin(), bots.end(), [](Bot* a, Bot* b) {
    return a->transform().position().z < b->transform().position().z;
  });
  return bots;
}

// Either limit can end the grid. With room for 100 bots the horizon at 120 does: (120 - 20) / 4 +
// 1 = 26 bots, the last at exactly 120. With a count of 5 the grid stops at z 36, and with 0
// nothing is laid.
TEST(BotGrid, LaysTheGridOnAlternatingSidesUpToTheHorizonOrTheCount) {
  struct Case {
    int32_t count;
    size_t bots;
  };
  // Content: the first bot at 20, then every 4, 1.5 to either side; the camera is at z 0.
  const Case cases[] = {{100, 26}, {5, 5}, {0, 0}};
  for (const Case& c : cases) {
    BotScene s;
    ASSERT_NE(s.botGenerator, nullptr);
    EXPECT_FLOAT_EQ(s.botGenerator->startPositionPadding, 20.0f);
    EXPECT_FLOAT_EQ(s.botGenerator->startBallsPadding, 4.0f);
    EXPECT_FLOAT_EQ(s.botGenerator->startBallsPosition, 1.5f);
    s.race.count = c.count;
    s.controller->state = State::MENU;
    s.generatorNode->Reset();
    s.generatorNode->UpdateComponents();

    const std::vector<Bot*> bots = Laid(s);
    ASSERT_EQ(bots.size(), c.bots) << c.count;
    EXPECT_EQ(s.race.GetCreate(), int32_t(c.bots));
    for (size_t i = 0; i < bots.size(); ++i) {
      const glm::vec3 p = bots[i]->transform().position();
      EXPECT_FLOAT_EQ(p.z, 20.0f + 4.0f * float(i)) << i;
      EXPECT_FLOAT_EQ(p.y, 0.5f);
      // Even indices stand on the left: bot 0 at -1.5, bot 1 at 1.5, and so on.
      EXPECT_FLOAT_EQ(p.x, i % 2 == 0 ? -1.5f : 1.5f) << i;
      EXPECT_FALSE(bots[i]->wait);
      EXPECT_NE(bots[i]->info, nullptr) << "activated: it has its rank label";
    }
    if (!bots.empty()) {
      EXPECT_LE(bots.back()->transform().position().z, 120.0f);
    }
    // Nothing more can be laid now, because the count is used up or the next place, 124, is past
    // the horizon.
    EXPECT_FALSE(s.botGenerator->State());
  }
}

// Three bots stand at -1.5, 1.5 and -1.5, so the next run begins at 1.5. The count has to be odd:
// an even one would end on the starting side and hide whether the side was carried over.
TEST(BotGrid, TheFirstSideIsNotResetBetweenRuns) {
  BotScene s;
  s.race.count = 3;
  s.controller->state = State::MENU;
  s.generatorNode->Reset();
  s.generatorNode->UpdateComponents();
  ASSERT_EQ(Laid(s).size(), 3u);
  EXPECT_FLOAT_EQ(Laid(s)[0]->transform().position().x, -1.5f);

  // The next run: pools emptied, counts afresh; three bots flipped the side once more.
  s.race.create = 0;
  // Takes the position back to 20 but leaves the side as it was.
  s.generatorNode->Reset();
  EXPECT_DOUBLE_EQ(s.botGenerator->position, 20.0);
  s.generatorNode->UpdateComponents();
  ASSERT_EQ(Laid(s).size(), 3u);
  EXPECT_FLOAT_EQ(Laid(s)[0]->transform().position().x, 1.5f);
}

// Goes through 20 seeds in three states, 60 scenes in all, because the batch size is random. From
// 200, two bots move the position to 240 and three move it to 260.
TEST(BotTrack, LaysTwoOrThreeBotsTwentyApartDuringARun) {
  bool sawTwo = false, sawThree = false;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    for (State state : {State::GAME, State::FINISH, State::REVIVE}) {
      BotScene s(seed);
      s.PlacePlayer(100.0f, 40.0);
      // Puts the start position of 200 only 100 ahead of the camera, within the distance the grid
      // test shows to be reachable.
      s.camera->gameObject()->transform().SetLocalPosition({0.0f, 0.0f, 100.0f});
      s.controller->state = state;
      s.botGenerator->position = 200.0;
      s.botGenerator->Create();
      const std::vector<Bot*> bots = Laid(s);
      ASSERT_TRUE(bots.size() == 2 || bots.size() == 3) << bots.size();
      sawTwo |= bots.size() == 2;
      sawThree |= bots.size() == 3;
      EXPECT_DOUBLE_EQ(s.botGenerator->position, 200.0 + 20.0 * double(bots.size()));
      for (size_t i = 0; i < bots.size(); ++i) {
        const glm::vec3 p = bots[i]->transform().position();
        EXPECT_FLOAT_EQ(p.z, 200.0f + 20.0f * float(i));
        EXPECT_GE(p.x, -4.5f);
        EXPECT_LE(p.x, 4.5f);
        // Bots laid in GAME start out waiting; those laid in FINISH or REVIVE do not.
        EXPECT_EQ(bots[i]->wait, state == State::GAME);
      }
    }
  }
  // Guards against a generator that always picks the same batch size, which the checks inside the
  // loop would accept.
  EXPECT_TRUE(sawTwo && sawThree);
}

// With 10 of 11 places taken, a batch of two or three lays one bot but still advances by its full
// length, from 100 to 140 or 160. In the other cases neither the position nor the pool may change;
// 121 is just past the horizon at 120.
TEST(BotTrack, AFullFieldStillMovesOnAndOtherStatesLayNothing) {
  struct Case {
    const char* name;
    State state;
    int32_t count, create;
    double position;
    bool moves;
  };
  const Case cases[] = {
      {"one place left of three", State::GAME, 11, 10, 100.0, true},
      {"store: nothing", State::STORE, 100, 0, 100.0, false},
      {"none: nothing", State::NONE, 100, 0, 100.0, false},
      {"beyond the horizon", State::GAME, 100, 0, 121.0, false},
  };
  for (const Case& c : cases) {
    BotScene s;
    s.PlacePlayer(10.0f, 40.0);
    s.controller->state = c.state;
    s.race.count = c.count;
    // Only the counter is set and no bots exist for it, which is why one bot is found in the pool
    // while GetCreate answers 11.
    s.race.create = c.create;
    s.botGenerator->position = c.position;
    s.botGenerator->Create();
    if (c.moves) {
      EXPECT_GE(s.botGenerator->position, c.position + 40.0) << c.name;
      EXPECT_EQ(Laid(s).size(), 1u) << c.name;
      EXPECT_EQ(s.race.GetCreate(), c.count) << c.name;
    } else {
      EXPECT_DOUBLE_EQ(s.botGenerator->position, c.position) << c.name;
      EXPECT_TRUE(Laid(s).empty()) << c.name;
    }
  }
}

// Follows the count as a place is freed and filled again: 2 of 2 stops the generator, handing one
// bot back leaves 1 and restarts it, and the next update brings it to 2.
TEST(BotTrack, BotsHandedBackFarAheadAreReplacedFurtherOn) {
  BotScene s;
  s.race.count = 2;
  s.controller->state = State::MENU;
  s.generatorNode->Reset();
  s.generatorNode->UpdateComponents();
  ASSERT_EQ(Laid(s).size(), 2u);
  EXPECT_FALSE(s.botGenerator->State());

  Bot* runaway = Laid(s).back();
  runaway->gameObject()->transform().SetLocalPosition({0.0f, 0.5f, 95.0f});
  runaway->Destroy(true);  // 95 ahead of the camera: handed back
  EXPECT_EQ(s.race.GetCreate(), 1);
  EXPECT_TRUE(s.botGenerator->State());

  s.controller->state = State::GAME;
  s.PlacePlayer(10.0f, 40.0);
  s.generatorNode->UpdateComponents();
  // Only one place was free, so the batch adds a single bot, whatever size was drawn.
  EXPECT_EQ(Laid(s).size(), 2u);
  EXPECT_EQ(s.race.GetCreate(), 2);
}

// A replacement owed for a crashed bot is laid at the front of the field however far the camera
// has come since the field was full, and the race counts it in only then.
TEST(BotTrack, AReplacementIsLaidAtTheFrontOfTheFieldAndCountedInThere) {
  BotScene s;
  s.PlacePlayer(1010.0f, 40.0);
  s.camera->gameObject()->transform().SetLocalPosition({0.0f, 0.0f, 1000.0f});
  s.controller->state = State::GAME;
  s.race.count = 5;
  s.race.create = 5;
  s.race.replacements = 1;
  s.botGenerator->position = 300.0;  // where the field was full
  s.generatorNode->UpdateComponents();
  const std::vector<Bot*> bots = Laid(s);
  ASSERT_EQ(bots.size(), 1u);
  EXPECT_GE(bots[0]->transform().position().z, 1100.0f);
  EXPECT_LE(bots[0]->transform().position().z, 1120.0f);
  EXPECT_TRUE(bots[0]->wait);
  EXPECT_EQ(s.race.GetCount(), 6);
  EXPECT_EQ(s.race.GetCreate(), 6);
  EXPECT_EQ(s.race.replacements, 0);
  EXPECT_FALSE(s.botGenerator->State());
}

// Along the track no bot is laid into an obstacle: that slot stays empty and the next z moves on.
TEST(BotTrack, NoBotIsLaidIntoAnObstacle) {
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    BotScene s(seed);
    s.PlacePlayer(10.0f, 40.0);
    s.controller->state = State::GAME;
    s.Obstacle(0.0f, 102.0f, 12.0f);  // across the whole road, 2 after the first slot
    s.Sync();
    s.botGenerator->position = 100.0;
    s.botGenerator->Create();
    for (Bot* bot : Laid(s)) EXPECT_GE(bot->transform().position().z, 119.0f) << seed;
    EXPECT_GE(s.botGenerator->position, 140.0) << seed;
  }
}

}  // namespace
