// The computer ball: its speeds at creation, waiting for the player, counting in and out of the
// race, the forward velocity, the vision box and the dodge decision.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "BotScene.h"
#include "framework/Helpers.h"
#include "framework/Math.h"

namespace {

using namespace BotTest;
using namespace Corvel::Helpers;

// Reads the physics body's velocity, which can differ from bot->speed: speed is the target that
// UpdateVelocity works towards.
glm::vec3 Velocity(Bot* b) {
  return b->gameObject()->GetComponent<Engine::Rigidbody>()->velocity();
}

// ---- creation ----

TEST(BotCreation, GridBotsAccelerateAndTrackBotsWaitBelowThePlayer) {
  struct Case {
    const char* name;
    State state;
    double playerSpeed;
    bool wait;
    float speedMin, speedMax;  // 0, 0: the bot's own minSpeed
  };
  const Case cases[] = {
      {"starting grid", State::MENU, 40.0, false, 0, 0},
      {"laid during a run", State::GAME, 40.0, true, 20.0f, 30.0f},
      {"laid behind a fast player", State::GAME, 60.0, true, 20.0f, 50.0f},
  };
  for (const Case& c : cases) {
    // Speeds are drawn at random, so the ranges are checked over twenty draws. The scene
    // constructor seeds Engine::Random, which makes a failing seed repeatable.
    for (uint64_t seed = 1; seed <= 20; ++seed) {
      BotScene s(seed);
      // The player and the state must be in place before TakeBot, because creation reads both to
      // choose the bot's wait flag and starting speed.
      s.PlacePlayer(10.0f, c.playerSpeed);
      s.controller->state = c.state;
      Bot* bot = s.TakeBot(0.0f, 50.0f);
      ASSERT_NE(bot, nullptr);
      EXPECT_GE(bot->minSpeed, bot->minSpeedMin) << c.name;
      EXPECT_LE(bot->minSpeed, bot->minSpeedMax) << c.name;
      EXPECT_GE(bot->maxSpeed, bot->maxSpeedMin) << c.name;
      EXPECT_LE(bot->maxSpeed, bot->maxSpeedMax) << c.name;
      EXPECT_GE(bot->increaseSpeed, bot->increaseSpeedMin) << c.name;
      EXPECT_LE(bot->increaseSpeed, bot->increaseSpeedMax) << c.name;
      EXPECT_EQ(bot->wait, c.wait) << c.name;
      // A zero speedMax marks the grid case, where the start speed must equal the bot's own drawn
      // minSpeed, a value no fixed range in the table could state.
      if (c.speedMax == 0) {
        EXPECT_FLOAT_EQ(float(bot->speed), bot->minSpeed) << c.name;
      } else {
        EXPECT_GE(bot->speed, c.speedMin) << c.name;
        EXPECT_LE(bot->speed, c.speedMax) << c.name;
      }
      // A waiting bot counts towards the race from its creation, just like one on the grid.
      EXPECT_EQ(s.race.GetCreate(), 1) << c.name;
    }
  }
}

TEST(BotCreation, EachBotIsPaintedItsOwnColour) {
  BotScene s;
  s.controller->state = State::MENU;
  Bot* a = s.TakeBot(-1.5f, 20.0f);
  Bot* b = s.TakeBot(1.5f, 24.0f);
  ASSERT_FALSE(a->colors.empty());
  ASSERT_FALSE(b->colors.empty());
  EXPECT_FLOAT_EQ(a->colors[0].a, 1.0f);
  EXPECT_NE(a->colors[0], b->colors[0]);
}

TEST(BotRace, RemovedNearTheCameraIsOutAndFarAheadIsHandedBack) {
  struct Case {
    float ahead;  // bot z - camera z when it is removed
    int32_t create, destroy;
  };
  // The limit is 90 ahead of the camera. At 89.9 the bot stays counted as created and is also
  // counted as destroyed; at exactly 90 its creation is undone and no loss is booked.
  const Case cases[] = {
      {-20.0f, 1, 1}, {50.0f, 1, 1}, {89.9f, 1, 1}, {90.0f, 0, 0}, {140.0f, 0, 0}};
  for (const Case& c : cases) {
    BotScene s;
    // With the camera at z 100, a case of 50 ahead puts the bot at z 150.
    s.camera->gameObject()->transform().SetLocalPosition({0.0f, 0.0f, 100.0f});
    s.controller->state = State::MENU;
    Bot* bot = s.TakeBot(0.0f, 100.0f + c.ahead);
    bot->Destroy(true);
    EXPECT_EQ(s.race.GetCreate(), c.create) << c.ahead;
    EXPECT_EQ(s.race.GetDestroy(), c.destroy) << c.ahead;
    // The pool gets the bot back on either side of the limit; only the race's counts differ.
    EXPECT_EQ(s.pool->Count(), 0);
  }
}

// ---- speed ----

TEST(BotSpeed, AWaitingBotWakesWhenThePlayerComesNear) {
  struct Case {
    const char* name;
    float behind;        // bot z - player z
    double playerSpeed;  // the bot's maxSpeed is 40
    float botZ;
    bool wait;
    float increase;  // expected increaseSpeed afterwards (drawn value 1.0 if untouched)
  };
  // Two ways to wake: a player faster than the bot's cap is enough at 25 behind but not at 31,
  // while a slower or equally fast one must be much closer, as at 9, and then raises increaseSpeed
  // to 5.
  const Case cases[] = {
      {"player faster than the bot can be, 25 behind", 25.0f, 45.0, 1000.0f, false, 1.0f},
      {"player slower, 25 behind: keeps waiting", 25.0f, 35.0, 1000.0f, true, 1.0f},
      {"player slower, 9 behind: catches up at 5", 9.0f, 35.0, 1000.0f, false, 5.0f},
      {"player as fast as the bot's cap, 9 behind", 9.0f, 40.0, 1000.0f, false, 5.0f},
      {"player far behind", 31.0f, 45.0, 1000.0f, true, 1.0f},
      {"in the last 500 before the end", 5.0f, 45.0, 9600.0f, true, 1.0f},
  };
  for (const Case& c : cases) {
    BotScene s;
    // The closing 500 begin at 9500, so a bot at 9600 sleeps on even with a fast player 5 behind,
    // while one at 1000 is unaffected.
    s.race.length = 10000;
    s.controller->state = State::GAME;
    s.PlacePlayer(c.botZ - c.behind, c.playerSpeed);
    Bot* bot = s.TakeBot(0.0f, c.botZ);
    // Bots made during a run start out waiting; without this the cases that expect a wake-up would
    // pass without testing anything.
    ASSERT_TRUE(bot->wait);
    // The random draws are replaced by known numbers so that the cap can be compared with
    // playerSpeed and an untouched increaseSpeed shows up as 1.
    bot->maxSpeed = 40.0f;
    bot->increaseSpeed = 1.0f;
    bot->speed = 25.0;
    bot->boost = 3.0;
    bot->UpdateSpeed();
    EXPECT_EQ(bot->wait, c.wait) << c.name;
    EXPECT_FLOAT_EQ(bot->increaseSpeed, c.increase) << c.name;
    // Waiting or waking, this step leaves speed and boost alone.
    EXPECT_DOUBLE_EQ(bot->speed, 25.0) << c.name;
    EXPECT_DOUBLE_EQ(bot->boost, 3.0) << c.name;
  }
}

// Near the player a racing bot's base speed heads for the player's, plus its own pace, plus a
// pull towards the player; a boost still wears off; farther away it rises to its own cap.
TEST(BotSpeed, NearThePlayerABotKeepsItsPace) {
  struct Case {
    const char* name;
    float behind;  // player z - bot z
    float ownPace;
    double settles;  // the base speed after a while
  };
  // The player's base speed is 40; the bot's own cap 30; pull 0.25 a unit, at most 5.
  const Case cases[] = {
      {"level with the player, its own pace +1", 0.0f, 1.0f, 41.0},
      {"8 behind: pulled up by 2", 8.0f, 0.0f, 42.0},
      {"40 behind: the pull tops out at 5", 40.0f, -1.0f, 44.0},
      {"12 ahead: held back by 3", -12.0f, 0.0f, 37.0},
      {"beyond reach: its own cap", 70.0f, 0.0f, 30.0},
  };
  for (const Case& c : cases) {
    BotScene s;
    s.race.length = 10000;
    s.controller->state = State::GAME;
    s.PlacePlayer(500.0f + c.behind, 40.0);
    Bot* bot = s.TakeBot(0.0f, 500.0f);
    bot->wait = false;
    bot->pace = {60.0f, 0.25f, 5.0f, 0.0f, 6.0f};
    bot->ownPace = c.ownPace;
    bot->maxSpeed = 30.0f;
    bot->increaseSpeed = 2.0f;
    bot->speed = 30.0;
    bot->boost = 4.0;
    bot->UpdateSpeed();
    EXPECT_LT(bot->boost, 4.0) << c.name << ": the boost wears off";
    EXPECT_LE(std::fabs(bot->speed - 30.0), 6.0 * 0.1) << c.name << ": no jump in one step";
    for (int i = 0; i < 600; ++i) bot->UpdateSpeed();
    EXPECT_NEAR(bot->speed, c.settles, 1e-3) << c.name;
  }
}

TEST(BotSpeed, ForwardVelocityIsForcedUpToTheTargetAndPushesAreKept) {
  struct Case {
    const char* name;
    glm::vec3 velocity;
    float z;
    glm::vec3 expected;
  };
  const Case cases[] = {
      {"slow: forced to the target, sideways push kept",
       {5.0f, 0.0f, 10.0f},
       100.0f,
       {5.0f, 0.0f, 30.0f}},
      {"pushed forward faster: kept", {-3.0f, 0.0f, 55.0f}, 100.0f, {-3.0f, 0.0f, 55.0f}},
      {"beyond the track length: coasts", {0.0f, 0.0f, 10.0f}, 2300.0f, {0.0f, 0.0f, 10.0f}},
  };
  for (const Case& c : cases) {
    BotScene s;
    s.race.length = 2280;
    s.controller->state = State::MENU;
    Bot* bot = s.TakeBot(0.0f, c.z);
    bot->speed = 30.0;
    bot->boost = 0.0;
    bot->field.sideGrip = 0.0f;
    bot->field.settle = 0.0f;
    auto* body = bot->gameObject()->GetComponent<Engine::Rigidbody>();
    body->SetVelocity(c.velocity);
    bot->UpdateVelocity();
    EXPECT_EQ(Velocity(bot), c.expected) << c.name;
  }
}

// Rolling faster than its speed (pushed on, or its speed reined in near the player), a bot slows
// to its speed at the settling rate, never below it; and its slides are timed by how fast it
// really rolls.
TEST(BotSpeed, AFasterRollSettlesToTheSpeedAndTimesTheSlide) {
  struct Case {
    float velocity, settle, expected;
  };
  BotScene probe;
  const float dt = float(probe.scene.time().fixedDeltaTime);
  const Case cases[] = {
      {55.0f, 20.0f, 55.0f - 20.0f * dt}, {30.0f + 10.0f * dt, 20.0f, 30.0f}, {55.0f, 0.0f, 55.0f}};
  for (const Case& c : cases) {
    BotScene s;
    s.controller->state = State::GAME;
    s.PlacePlayer(0.0f, 30.0);
    Bot* bot = s.TakeBot(0.0f, 100.0f);
    bot->wait = false;
    bot->speed = 30.0;
    bot->boost = 0.0;
    bot->field.settle = c.settle;
    bot->gameObject()->GetComponent<Engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, c.velocity});
    bot->UpdateVelocity();
    EXPECT_FLOAT_EQ(Velocity(bot).z, c.expected) << c.velocity << " settling at " << c.settle;
  }
  // A decision 20.5 before the obstacle's front, rolling at 40 while heading for 20.
  BotScene s;
  s.controller->state = State::GAME;
  s.PlacePlayer(0.0f, 30.0);
  Bot* bot = s.TakeBot(0.0f, 10.0f);
  bot->wait = false;
  bot->speed = 20.0;
  bot->boost = 0.0;
  bot->gameObject()->GetComponent<Engine::Rigidbody>()->SetVelocity({0.0f, 0.0f, 40.0f});
  bot->OnVisionEnable();
  bot->SetVisionSize(30.0f);
  Shape* shape = s.Obstacle(0.0f, 32.5f, 1.0f);
  s.Sync();
  bot->UpdateLogic(0.0f, 0.5f, 32.5f, shape);
  EXPECT_FLOAT_EQ(bot->deltaZtime, 20.5f / 40.0f);
  bot->dodge.steadySlide = false;
  bot->UpdateLogic(0.0f, 0.5f, 32.5f, shape);
  EXPECT_FLOAT_EQ(bot->deltaZtime, 20.5f / 20.0f) << "timed by the speed it heads for";
}

// With grip, a sideways push wears off step by step, on either side, and never turns round.
TEST(BotSpeed, ASidewaysPushWearsOffWithTheGrip) {
  for (const float push : {6.0f, -6.0f}) {
    BotScene s;
    s.race.length = 2280;
    s.controller->state = State::MENU;
    Bot* bot = s.TakeBot(0.0f, 100.0f);
    bot->speed = 30.0;
    bot->field.sideGrip = 40.0f;
    auto* body = bot->gameObject()->GetComponent<Engine::Rigidbody>();
    body->SetVelocity({push, 0.0f, 30.0f});
    float last = std::fabs(push);
    int steps = 0;
    while (Velocity(bot).x != 0.0f && steps < 1000) {
      bot->UpdateVelocity();
      const float now = std::fabs(Velocity(bot).x);
      EXPECT_LT(now, last) << push;
      EXPECT_GE(Velocity(bot).x * push, 0.0f) << "the slide never turns round";
      last = now;
      ++steps;
    }
    EXPECT_EQ(Velocity(bot).x, 0.0f) << push;
    EXPECT_GT(steps, 1) << "it wears off over several steps, not at once";
    EXPECT_EQ(Velocity(bot).z, 30.0f);
  }
}

// ---- vision ----

TEST(BotVision, GrowsWithSpeedUpToThirtyAndRestartsShort) {
  BotScene s;
  s.Floor(1000.0f);
  s.controller->state = State::GAME;
  s.PlacePlayer(0.0f, 30.0);
  Bot* bot = s.TakeBot(0.0f, 20.0f);
  bot->wait = false;
  bot->speed = 30.0;
  bot->increaseSpeed = 0.0f;
  bot->pace.reach = 0.0f;  // a steady speed
  s.Frames(1);             // the first frame in the race switches the vision on
  ASSERT_TRUE(bot->vision->enabled());
  const float before = bot->GetVisionSize();
  s.Frames(1);
  EXPECT_NEAR(bot->GetVisionSize() - before, 0.3f, 1e-4f);
  EXPECT_NEAR(bot->vision->center.z, bot->GetVisionSize() * 0.5f, 1e-5f);
  s.Frames(200);
  EXPECT_FLOAT_EQ(bot->GetVisionSize(), Bot::kMaxVision);

  // Increments are clamped to 0..30; a restart begins at 0.
  bot->SetVisionSize(-100.0f);
  EXPECT_FLOAT_EQ(bot->GetVisionSize(), 0.0f);
  bot->SetVisionSize(12.0f);
  bot->OnVisionEnable();  // already on: nothing changes
  EXPECT_FLOAT_EQ(bot->GetVisionSize(), 12.0f);
  bot->OnVisionDisable();
  EXPECT_FALSE(bot->vision->enabled());
  bot->OnVisionEnable();
  EXPECT_TRUE(bot->vision->enabled());
  EXPECT_FLOAT_EQ(bot->GetVisionSize(), bot->visionRestart);
  EXPECT_EQ(bot->vision->center, glm::vec3(0.0f, 0.0f, bot->visionRestart * 0.5f));
  bot->visionRestart = 0.0f;
  bot->OnVisionDisable();
  bot->OnVisionEnable();
  EXPECT_FLOAT_EQ(bot->GetVisionSize(), 0.0f);
  EXPECT_EQ(bot->vision->center, glm::vec3(0.0f));
}

TEST(BotVision, OffWhileTouchingATrampolineAndOutsideARace) {
  BotScene s;
  s.controller->state = State::MENU;
  Bot* bot = s.TakeBot(0.0f, 20.0f);
  s.Frames(3);
  EXPECT_FALSE(bot->vision->enabled()) << "the grid waits with its eyes shut";
  s.controller->state = State::GAME;
  s.PlacePlayer(0.0f, 30.0);
  s.Frames(1);
  EXPECT_TRUE(bot->vision->enabled());
  // The flag is set by hand in place of a real contact; the next frame must react to it although
  // the race is still on.
  bot->collisionWithTrampoline = true;
  s.Frames(1);
  EXPECT_FALSE(bot->vision->enabled());
}

TEST(BotVision, TheBoxLooksDownTheTrackWhateverTheBallsSpin) {
  // A fast bot spins and leans (it rolls off-centre); the box still reaches straight ahead: a
  // shape beside its lane is not seen, one in its lane is.
  struct Case {
    const char* name;
    float shapeX;
    bool seen;
  };
  const Case cases[] = {{"in its lane", 2.0f, true}, {"beside its lane", -2.0f, false}};
  for (const Case& c : cases) {
    BotScene s;
    s.Floor(400.0f);
    s.controller->state = State::GAME;
    s.PlacePlayer(0.0f, 30.0);
    Bot* bot = s.TakeBot(2.0f, 20.0f);
    bot->wait = false;
    bot->speed = 33.3;
    bot->maxSpeed = 33.3f;
    // One second of rolling both turns the ball and lets the vision grow past 15, which the
    // obstacle placed 12 ahead needs in order to lie inside the box.
    s.Frames(60);
    ASSERT_GT(bot->GetVisionSize(), 15.0f);
    ASSERT_GT(std::fabs(bot->transform().rotation().x) + std::fabs(bot->transform().rotation().z),
              0.01f)
        << "the ball is turned";
    const Engine::Transform& eye = bot->vision->gameObject()->transform();
    // The vision box sits on an object of its own, which must follow the ball's position without
    // taking over its rotation.
    EXPECT_NEAR(glm::length(eye.position() - bot->transform().position()), 0.0f, 1e-4f);
    s.Obstacle(c.shapeX, bot->transform().position().z + 12.0f, 1.0f);
    bool dodged = false;
    for (int i = 0; i < 6; ++i) {
      s.Frames(1);
      // Results are gathered over several frames because the trigger contact and the decision need
      // not fall in the first one.
      dodged |= bool(bot->GetTween("move"));
    }
    EXPECT_EQ(dodged, c.seen) << c.name;
  }
}

// ---- dodge decision ----

class BotDodge : public ::testing::Test {
 protected:
  // A bot at x 0 looking 30 ahead, in a race.
  Bot* Ready(BotScene& s, float vision = 30.0f) {
    s.controller->state = State::GAME;
    s.PlacePlayer(0.0f, 30.0);
    Bot* bot = s.TakeBot(0.0f, 10.0f);
    bot->wait = false;
    bot->speed = 25.0;
    bot->boost = 0.0;
    bot->OnVisionEnable();
    bot->SetVisionSize(vision - bot->GetVisionSize());
    return bot;
  }
  static std::vector<float> Expected(float from, float step, int n) {
    std::vector<float> v;
    for (float x = from; int(v.size()) < n; x += step) v.push_back(x);
    return v;
  }
};

TEST_F(BotDodge, StaticObstacleOnTheLeftSendsTheBotToTheNearRightLanes) {
  for (uint64_t seed = 1; seed <= 30; ++seed) {
    BotScene s(seed);
    Bot* bot = Ready(s);
    Shape* shape = s.Obstacle(-1.0f, 30.0f, 1.0f);
    s.Sync();
    bot->UpdateLogic(-1.0f, 0.5f, 30.0f, shape);

    ASSERT_EQ(bot->LE.size(), 60u);
    std::vector<float> left(bot->LE.begin(), bot->LE.begin() + 20);
    std::vector<float> right(bot->LE.begin() + 20, bot->LE.end());
    const std::vector<float> wantLeft = Expected(-2.55f, -0.1f, 20);
    const std::vector<float> wantRight = Expected(0.55f, 0.1f, 40);
    for (size_t i = 0; i < 20; ++i) EXPECT_NEAR(left[i], wantLeft[i], 1e-4f) << i;
    for (size_t i = 0; i < 40; ++i) EXPECT_NEAR(right[i], wantRight[i], 1e-4f) << i;
    EXPECT_NEAR(bot->LE.back(), 4.45f, 1e-4f);

    EXPECT_FLOAT_EQ(bot->deltaX, -1.0f);
    // To 1.5 before the block's front face (its depth is 1).
    EXPECT_FLOAT_EQ(bot->deltaZ, 18.0f);
    EXPECT_FLOAT_EQ(bot->deltaZtime, 18.0f * (1.0f / 25.0f));
    EXPECT_GE(bot->X2, 0.55f - 1e-4f);
    EXPECT_LE(bot->X2, 2.55f + 1e-4f);
    EXPECT_NE(std::find(right.begin(), right.end(), bot->X2), right.end());
    EXPECT_TRUE(bot->GetTween("move"));
    EXPECT_FALSE(bot->vision->enabled());
  }
}

TEST_F(BotDodge, TheSideFollowsTheObstacleOrTheSlidingFiguresDirection) {
  struct Case {
    const char* name;
    float obstacleX;
    bool sliding, direction;
    float lo, hi;  // where X2 must land
  };
  // Static bounds follow from the 1.55 offset: for an obstacle at 1 the first left lane is -0.55
  // and 2 further is -2.55. A sliding figure opens the whole chosen side, from 1.55 to 4.45.
  const Case cases[] = {
      {"static, on the right: left within 2", 1.0f, false, false, -2.55f, -0.55f},
      {"static, dead ahead: either side", 0.0f, false, false, -4.45f, 4.45f},
      {"sliding towards the left", 0.0f, true, true, -4.45f, -1.55f},
      {"sliding towards the right", 0.0f, true, false, 1.55f, 4.45f},
  };
  for (const Case& c : cases) {
    bool sawLeft = false, sawRight = false;
    for (uint64_t seed = 1; seed <= 40; ++seed) {
      BotScene s(seed);
      Bot* bot = Ready(s);
      Figure* figure = s.MakeFigure(0.0f, 30.0f);
      Shape* shape = s.Obstacle(c.obstacleX, 30.0f, 1.0f, figure);
      // A figure counts as sliding while it has a running tween named "animation"; the long delay
      // keeps that tween alive during the decision.
      if (c.sliding) figure->Sequence({Delay(figure, 100.0), Name(figure, "animation")});
      figure->animationDirection = c.direction;
      s.Sync();
      bot->UpdateLogic(c.obstacleX, 0.5f, 30.0f, shape);
      EXPECT_GE(bot->X2, c.lo - 1e-4f) << c.name;
      EXPECT_LE(bot->X2, c.hi + 1e-4f) << c.name;
      sawLeft |= bot->X2 < 0.0f;
      sawRight |= bot->X2 > 0.0f;
    }
    // Only the dead-ahead case spans zero. The bounds alone would accept a bot that favours one
    // side, so over the 40 seeds both must turn up.
    if (c.lo < 0.0f && c.hi > 0.0f) {
      EXPECT_TRUE(sawLeft && sawRight) << c.name;
    }
  }
}

TEST_F(BotDodge, ASlidingFigureIsDodgedTwiceAsFast) {
  struct Case {
    bool sliding;
    double seconds;  // the move is over by then
    double notYet;   // and still running then
  };
  // deltaZtime = (30 - 10 - 1.5) / 25 = 0.74 s.
  const Case cases[] = {{false, 0.80, 0.65}, {true, 0.43, 0.30}};
  for (const Case& c : cases) {
    BotScene s;
    Bot* bot = Ready(s);
    Figure* figure = s.MakeFigure(0.0f, 30.0f);
    Shape* shape = s.Obstacle(-1.0f, 30.0f, 1.0f, figure);
    if (c.sliding) figure->Sequence({Delay(figure, 100.0), Name(figure, "animation")});
    s.Sync();
    s.controller->state = State::MENU;  // keep the physics and the vision still
    bot->UpdateLogic(-1.0f, 0.5f, 30.0f, shape);
    const float target = bot->X2;
    // The two times bracket the expected end: 0.74 s for a static figure lies between 0.65 and
    // 0.80, and half of it, 0.37 s, between 0.30 and 0.43.
    s.Seconds(c.notYet);
    EXPECT_TRUE(bot->GetTween("move")) << c.sliding;
    s.Seconds(c.seconds - c.notYet);
    EXPECT_FALSE(bot->GetTween("move")) << c.sliding;
    // The tolerance is wide because the drift has already begun by this time and may have moved
    // the ball slightly off its lane.
    EXPECT_NEAR(bot->transform().position().x, target, 0.05f) << c.sliding;
    // Then the drift: vision back on, a random slide that stays on the road.
    EXPECT_TRUE(bot->vision->enabled());
    EXPECT_TRUE(bot->GetTween("move.custom"));
    s.Seconds(5.0);
    EXPECT_LE(std::fabs(bot->transform().position().x), 4.5f + 1e-3f);
  }
}

TEST_F(BotDodge, ANearerShapeEndsThatSidesScan) {
  BotScene s;
  Bot* bot = Ready(s);
  Shape* obstacle = s.Obstacle(0.0f, 30.0f, 1.0f);
  s.Obstacle(-1.55f, 20.0f, 0.4f);  // nearer than the obstacle, right where the left scan starts
  s.Sync();
  bot->UpdateLogic(0.0f, 0.5f, 30.0f, obstacle);
  // An empty list would let the loop below pass without checking a single lane.
  ASSERT_FALSE(bot->LE.empty());
  for (float lane : bot->LE) EXPECT_GT(lane, 0.0f);
  EXPECT_GT(bot->X2, 0.0f);
}

TEST_F(BotDodge, ShapesAtOrBeyondTheObstacleDoNotEndTheScan) {
  BotScene s;
  Bot* bot = Ready(s);
  Shape* obstacle = s.Obstacle(0.0f, 30.0f, 1.0f);
  s.Obstacle(-2.0f, 35.0f, 0.2f);  // beyond the obstacle, inside the probes' reach
  s.Sync();
  bot->UpdateLogic(0.0f, 0.5f, 30.0f, obstacle);
  // The small shape stands at x -2, so lanes beyond -3 can exist only if the left scan went on
  // past it.
  const bool farLeft =
      std::any_of(bot->LE.begin(), bot->LE.end(), [](float v) { return v < -3.0f; });
  EXPECT_TRUE(farLeft);
}

// A wall across most of the road whose way out lies behind a small block nearer the bot: both
// scans end at that block, and the bot takes a lane that is clear all along its vision instead.
TEST_F(BotDodge, AWayOutBehindANearerBlockIsFound) {
  BotScene s;
  Bot* bot = Ready(s);
  Shape* wall = s.Obstacle(-1.25f, 30.0f, 7.5f);  // from -5 to 2.5: the way out is 2.5 to 4.5
  s.Obstacle(2.25f, 25.0f, 0.5f);                 // nearer, in front of the way out
  s.Sync();
  bot->UpdateLogic(-1.25f, 0.5f, 30.0f, wall);
  ASSERT_FALSE(bot->LE.empty());
  for (float lane : bot->LE) EXPECT_GT(lane, 2.9f) << "only lanes clear past both blocks";
  EXPECT_GT(bot->X2, 2.9f);
  EXPECT_TRUE(bot->GetTween("move"));
}

TEST_F(BotDodge, NoFreeLaneShortensTheVisionAndKeepsTheCourse) {
  BotScene s;
  Bot* bot = Ready(s, 20.0f);
  // The wall covers x -4.5 to 4.5, wider than the outermost lanes at 4.45 either side, so neither
  // scan finds a lane.
  Shape* wall = s.Obstacle(0.0f, 25.0f, 9.0f);
  s.Sync();
  bot->UpdateLogic(0.0f, 0.5f, 25.0f, wall);
  // The vision is cut back to the wall's distance, 25 - 10 = 15, and the centre follows at half of
  // that.
  EXPECT_FLOAT_EQ(bot->GetVisionSize(), 15.0f);
  EXPECT_FLOAT_EQ(bot->vision->center.z, 7.5f);
  EXPECT_FALSE(bot->GetTween("move"));
  EXPECT_TRUE(bot->vision->enabled());
}

TEST_F(BotDodge, ADecisionDuringADodgeChangesTheLaneButStartsNoMove) {
  BotScene s;
  Bot* bot = Ready(s);
  Shape* first = s.Obstacle(-1.0f, 30.0f, 1.0f);
  s.Sync();
  bot->UpdateLogic(-1.0f, 0.5f, 30.0f, first);
  // The handle is kept so that the later comparison can tell the same move from a new one under
  // the same name.
  const Corvel::Tween move = bot->GetTween("move");
  ASSERT_TRUE(move);
  Shape* second = s.Obstacle(3.0f, 32.0f, 1.0f);
  s.Sync();
  bot->UpdateLogic(3.0f, 0.5f, 32.0f, second);
  EXPECT_LT(bot->X2, 3.0f);                // the new decision is kept ...
  EXPECT_EQ(bot->GetTween("move"), move);  // ... and the first dodge goes on alone
  EXPECT_EQ(bot->sequences.size(), 1u);
}

TEST_F(BotDodge, AnotherBotsDecisionCutsEveryDriftShort) {
  BotScene s;
  Bot* drifting = Ready(s);
  s.controller->state = State::MENU;
  // Stands in for the drift that follows a dodge: a long tween under the name that UpdateLogic
  // looks for on other bots.
  drifting->Sequence({Delay(drifting, 5.0), Name(drifting, "move.custom")});
  Bot* other = s.TakeBot(0.0f, 12.0f);
  other->OnVisionEnable();
  other->SetVisionSize(30.0f);
  Shape* shape = s.Obstacle(-1.0f, 35.0f, 1.0f);
  s.Sync();
  other->UpdateLogic(-1.0f, 0.5f, 35.0f, shape);
  EXPECT_FALSE(drifting->GetTween("move.custom"));
  EXPECT_TRUE(other->GetTween("move"));
}

TEST_F(BotDodge, SightingNeedsATriggerFarEnoughAheadWithinTheVision) {
  struct Case {
    const char* name;
    bool trigger;
    float shapeZ, vision;
    bool decides;
  };
  // The bot is at z 10; the block's front face lies 0.5 before its centre.
  const Case cases[] = {
      {"trigger ahead within the vision", true, 30.0f, 30.0f, true},
      {"solid collider only", false, 30.0f, 30.0f, false},
      {"front not more than 1.5 ahead", true, 12.0f, 30.0f, false},
      {"front just more than 1.5 ahead", true, 12.1f, 30.0f, true},
      {"front beyond the vision plus 1", true, 30.0f, 18.4f, false},
      {"front at the vision plus 1", true, 30.0f, 18.5f, true},
  };
  for (const Case& c : cases) {
    BotScene s;
    Bot* bot = Ready(s, c.vision);
    Shape* shape = s.Obstacle(-1.0f, c.shapeZ, 1.0f);
    s.Sync();
    Engine::Collider* collider = nullptr;
    std::vector<Engine::BoxCollider*> boxes;
    shape->gameObject()->GetComponents(boxes);
    for (Engine::BoxCollider* box : boxes)
      if (box->isTrigger == c.trigger) collider = box;
    ASSERT_NE(collider, nullptr);
    bot->OnTriggerEnterWithShape(collider, shape);
    EXPECT_EQ(bool(bot->GetTween("move")), c.decides) << c.name;
  }
}

// ---- through the physics world ----

// A bot at x 0, z 10 rolling down a long floor in a race at a steady speed.
Bot* RollingBot(BotScene& s, double speed) {
  s.Floor(400.0f);
  s.controller->state = State::GAME;
  s.PlacePlayer(0.0f, 0.0);
  Bot* bot = s.TakeBot(0.0f, 10.0f);
  bot->wait = false;
  bot->speed = speed;
  bot->maxSpeed = float(speed);
  return bot;
}

TEST(BotRun, ABotRollingAtAnObstacleSeesItAndGoesAround) {
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    BotScene s(seed);
    Bot* bot = RollingBot(s, 25.0);
    s.Obstacle(0.0f, 60.0f, 1.0f);
    bool dodged = false;
    for (int i = 0; i < 240 && bot->states.create; ++i) {
      s.scene.Frame(1.0 / 60.0);
      dodged |= bool(bot->GetTween("move"));
    }
    EXPECT_TRUE(dodged) << seed;
    ASSERT_TRUE(bot->states.create) << "seed " << seed << ": crashed into the obstacle";
    EXPECT_GT(bot->transform().position().z, 70.0f) << seed;
  }
}

// A slalom: blocks close behind one another on alternate sides. A bot that looks again from
// nothing after each dodge sees the next block too late, and one that slides across the road to
// a far lane meets a nearer block on the way; with its vision back on a few units long and its
// slides kept clear of the blocks it weaves through.
TEST(BotRun, ABotWeavesThroughASlalomItUsedToCrashInto) {
  struct Block {
    float x, z, width;
  };
  const std::vector<Block> slalom = {{-1.0f, 60.0f, 1.5f},
                                     {1.2f, 64.0f, 1.5f},
                                     {-1.0f, 68.0f, 1.5f},
                                     {1.2f, 72.0f, 1.5f},
                                     {-1.0f, 76.0f, 1.5f}};
  auto run = [&slalom](uint64_t seed, bool asBefore) {
    BotScene s(seed);
    Bot* bot = RollingBot(s, 30.0);
    if (asBefore) {
      bot->visionRestart = 0.0f;
      bot->dodge.pathHalfWidth = 0.0f;
    }
    for (const Block& b : slalom) s.Obstacle(b.x, b.z, b.width);
    for (int i = 0; i < 240 && bot->states.create; ++i) s.scene.Frame(1.0 / 60.0);
    return bot->states.create && bot->transform().position().z > 90.0f;
  };
  int passedBefore = 0;
  for (uint64_t seed = 1; seed <= 10; ++seed) {
    EXPECT_TRUE(run(seed, false)) << "seed " << seed << ": crashed in the slalom";
    passedBefore += int(run(seed, true));
  }
  EXPECT_LT(passedBefore, 10) << "the slalom no longer tells the old dodge from the new";
}

// ---- through a crash and its revive ----

// While the revive is offered the field brakes to a halt in the stop time, keeping its order; a
// bot in the air flies on. Back in the race the field holds until the ball is there again; then
// the bots ahead wait for the player, slow enough to be reached soon, and those behind roll on.
TEST(BotRevive, TheFieldWaitsThroughTheOfferForTheRevivedBall) {
  BotScene s;
  s.Floor(400.0f);
  s.controller->state = State::GAME;
  s.PlacePlayer(40.0f, 40.0);
  const float zs[] = {20.0f, 100.0f, 110.0f};
  std::vector<Bot*> bots;
  for (float z : zs) {
    Bot* bot = s.TakeBot(0.0f, z);
    bot->wait = false;
    bot->speed = 40.0;
    bot->maxSpeed = 40.0f;
    bot->pace.reach = 0.0f;
    bots.push_back(bot);
  }
  s.camera->gameObject()->transform().SetLocalPosition({0.0f, 0.0f, 40.0f});
  s.Frames(30);
  s.player->Destroy(true);
  s.controller->state = State::REVIVE;
  s.Frames(70);  // more than the stop time of 1 s
  std::vector<float> held;
  for (Bot* bot : bots) {
    EXPECT_NEAR(Velocity(bot).z, 0.0f, 0.05f);
    held.push_back(bot->transform().position().z);
  }
  EXPECT_TRUE(std::is_sorted(held.begin(), held.end())) << "the field keeps its order";
  EXPECT_GT(held[2] - held[1], 5.0f) << "and most of its gaps";

  // The camera's way back: in the race again, the ball not yet there.
  s.controller->state = State::GAME;
  s.Frames(30);
  for (size_t i = 0; i < bots.size(); ++i)
    EXPECT_NEAR(bots[i]->transform().position().z, held[i], 0.1f) << i;

  s.PlacePlayer(held[1] - 60.0f, 24.0);
  s.camera->gameObject()->transform().SetLocalPosition({0.0f, 0.0f, held[1] - 70.0f});
  s.Frames(1);
  EXPECT_FALSE(bots[0]->wait) << "behind the player it races on";
  EXPECT_GT(Velocity(bots[0]).z, 39.0f);
  for (Bot* bot : {bots[1], bots[2]}) {
    EXPECT_TRUE(bot->wait);
    // 60 and more ahead, the player at 24 would come within waking distance (30) in 2 s at 9 or
    // less; a bot rolls no slower than the slowest speed.
    EXPECT_DOUBLE_EQ(bot->speed, double(bot->revive.slowest));
    EXPECT_LT(Velocity(bot).z, 13.0f);
  }
}

TEST(BotRevive, ABotInTheAirFliesOnAndATurnedDownOfferLetsTheFieldRollOn) {
  BotScene s;
  s.Floor(400.0f);
  s.controller->state = State::REVIVE;
  s.PlacePlayer(0.0f, 40.0);
  s.player->Destroy(true);
  Bot* flying = s.TakeBot(0.0f, 50.0f);
  flying->speed = 40.0;
  flying->gameObject()->transform().SetLocalPosition({0.0f, 3.0f, 50.0f});
  auto* body = flying->gameObject()->GetComponent<Engine::Rigidbody>();
  body->SetVelocity({0.0f, 0.0f, 40.0f});
  s.Frames(1);
  EXPECT_NEAR(Velocity(flying).z, 40.0f, 0.5f) << "no brake in the air";

  s.Frames(120);
  EXPECT_NEAR(Velocity(flying).z, 0.0f, 0.05f) << "down on the road it stops";
  s.controller->state = State::FINISH;
  s.Frames(1);
  EXPECT_GT(Velocity(flying).z, 39.0f) << "no revive: it rolls on past the results";
}

// A bot that crashes ahead of the player is out of the race all the same but owed a replacement,
// while there is race enough left; one behind the player, or with the rule off, is not.
TEST(BotRace, ACrashAheadOfThePlayerIsOwedAReplacement) {
  struct Case {
    const char* name;
    float botZ, playerZ;
    bool replaceCrashed;
    int32_t owed;
  };
  const Case cases[] = {
      {"ahead of the player", 150.0f, 120.0f, true, 1},
      {"behind the player", 110.0f, 120.0f, true, 0},
      {"the player in the final stretch", 9650.0f, 9600.0f, true, 0},
      {"rule off", 150.0f, 120.0f, false, 0},
  };
  for (const Case& c : cases) {
    BotScene s;
    s.race.length = 10000;
    s.camera->gameObject()->transform().SetLocalPosition({0.0f, 0.0f, c.playerZ - 10.0f});
    s.controller->state = State::GAME;
    s.PlacePlayer(c.playerZ, 40.0);
    Bot* bot = s.TakeBot(0.0f, c.botZ);
    bot->field.replaceCrashed = c.replaceCrashed;
    bot->Destroy(true);
    EXPECT_EQ(s.race.GetDestroy(), 1) << c.name;
    EXPECT_EQ(s.race.replacements, c.owed) << c.name;
  }
}

// After the finish the field coasts on: a push's slide still wears off, and a bot beyond the
// road laid ahead of the camera is taken off rather than fall off its end.
TEST(BotRace, PastTheFinishNoBotRollsOffTheRoad) {
  BotScene s;
  s.Floor(400.0f);
  s.race.length = 100;
  s.camera->gameObject()->transform().SetLocalPosition({0.0f, 0.0f, 100.0f});
  s.controller->state = State::FINISH;
  Bot* pushed = s.TakeBot(0.0f, 110.0f);
  Bot* far = s.TakeBot(0.0f, 230.0f);
  pushed->gameObject()->GetComponent<Engine::Rigidbody>()->SetVelocity({8.0f, 0.0f, 30.0f});
  s.Frames(30);
  EXPECT_NEAR(Velocity(pushed).x, 0.0f, 0.01f) << "8 sideways wears off at 40 a second";
  EXPECT_TRUE(pushed->states.create);
  EXPECT_FALSE(far->states.create) << "130 ahead of the camera, beyond the laid road";
}

}  // namespace
