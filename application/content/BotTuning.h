#pragma once
// The values of content/bots.json: the computer balls, read and checked before anything is made.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "application/content/BodyTuning.h"
#include "application/entities/Bot.h"

namespace Corvel::Application::SceneData {

// content/bots.json, read and checked before anything is made.
//   speed: ranges each bot draws its own speeds from when it is created (units per second)
//     minSpeedMin..minSpeedMax               its starting speed on the grid
//     maxSpeedMin..maxSpeedMax               the cap its speed rises to
//     increaseSpeedMin..increaseSpeedMax     how fast it rises (per second squared)
//   boost: what a boost pad gives a bot (range) and how fast that wears off
//   vision: width (x) and height (y) of the vision box; its length grows by growth x the bot's
//     speed per second (up to 30), from restart again whenever it comes back on (after every dodge)
//   grid: the starting grid laid while the menu is shown
//     startPositionPadding   z of the first grid bot
//     startBallsPadding      z spacing of the grid (positive, or the grid would never end)
//     startBallsPosition     lateral offset of grid bots, alternating sides
//   field: how a bot laid ahead during a run joins the race
//     laidSpeedMin, laidBelowPlayer   it rolls at a speed drawn from laidSpeedMin to the player's
//                                     speed less laidBelowPlayer while it waits for the player
//     laidClear                       a bot is laid only where no shape lies within this
//                                     distance along the road (0: anywhere)
//     wakeDistance                    it wakes when the player is this close behind and faster
//                                     than the bot can ever be ...
//     catchDistance, catchIncrease    ... otherwise when the player is this close, and then
//                                     speeds up at catchIncrease (per second squared)
//     finalStretch                    bots still waiting this close to the finish keep waiting
//     sideGrip                        how fast the sideways slide of a pushed bot wears off (per
//                                     second squared)
//     replaceCrashed                  a bot crashing ahead of the player is replaced further on
//     settle                          a bot rolling faster than its speed slows to it at this
//                                     rate (per second squared; 0: never)
//   revive: how the field waits through the player's crash and revive: the bots brake to a halt
//     in stopTime seconds (0 switches it off); back in the race, those within reach ahead of the
//     player wait for it as bots laid ahead do, slow enough for the player to come within
//     wakeDistance in closeIn seconds (0: as slow as a laid bot only) but no slower than slowest
//   pace: how a bot near the player keeps the race a contest: within reach (units along the
//     track) its base speed heads, at rate (per second squared), for the player's base speed plus
//     its own pace (drawn from -spread to +spread) plus pull per unit it lies behind the player
//     (minus per unit ahead), at most pullMax either way; reach 0 switches it off
//   dodge: how a bot slides out of an obstacle's way: pathHalfWidth (how far to each side of the
//     ball's centre its slide to a lane must be free of shapes; 0 switches the test off), pathStep
//     (how often along the road the slide is tested), decideAgainBeyond (while the obstacle is
//     further than this and every slide is hindered, the bot keeps its course and decides again
//     nearer), slideShare (the share of the time left before the obstacle the slide takes),
//     probeBeyond (how much further than the vision the lane probes reach), keepClearCourse (a
//     bot too near to decide again with no clear slide keeps its course when that is clear),
//     driftLookout (the drift after a dodge is shortened until its way is clear, or left out),
//     steadySlide (a bot keeps its speed while it slides)
//   push: what a bot does to a slower ball it runs into: sideways and along (units per second)
//   body: the rolling body: mass, friction, rollingFriction, angularDrag, restitution
//   look: the ball's base colour (each bot repaints itself with a random colour)
struct BotTuning {
  float minSpeedMin, minSpeedMax, maxSpeedMin, maxSpeedMax, increaseSpeedMin, increaseSpeedMax;
  float minBoost, maxBoost, decreaseBoost, pushSideways, pushAlong;
  float visionWidth, visionHeight, visionGrowth, visionRestart;
  float startPositionPadding, startBallsPadding, startBallsPosition;
  Entities::Bot::Field field;
  Entities::Bot::Pace pace;
  Entities::Bot::Dodge dodge;
  Entities::Bot::Revive revive;
  BodyTuning body;
  glm::vec4 color;
};

// Reads and checks the file; a bad value throws ContentError naming the file, path and problem.
BotTuning LoadBotTuning();

}  // namespace Corvel::Application::SceneData
