#pragma once
// A computer-driven ball. It draws its own speeds when it is created, holds back while it waits
// for the player (when it was laid ahead during a run) and steers around obstacles.
//
// It sees obstacles through its vision box: a trigger box that reaches from the bot's centre L
// units forward along the track (L up to 30) and grows with the bot's speed. When an obstacle
// shape enters the box close enough ahead, the bot probes the road sideways for free lanes, picks
// one (away from a static obstacle, or following a sliding figure's direction, preferring lanes
// it can slide to without touching another shape on the way) and slides there with a tween, so
// it arrives just before the obstacle's front face; afterwards it drifts a random distance
// sideways. Its vision comes back on a few units long after a dodge, so it sees the next block
// of a close slalom in time. Lateral movement is a tween of the position, never a force: the body
// only carries the forward speed forced by the ball model and the pushes of other balls.
//
// The vision box sits on its own child object with a kinematic body on the vision layer, which
// meets only obstacle shapes. The box is a sensor: the physics world tests it against the shapes
// after each step rather than carrying it in the simulation, where every ball's sweep would have
// to wade through the long boxes of the whole field. It keeps the world's axes, so it points down
// the track whatever the rolling ball's own rotation is; a BotVision behaviour on its object
// hands its trigger contacts back to the bot.
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "application/entities/Ball.h"

namespace Engine {
class BoxCollider;
}

namespace Corvel::Application::Entities {

class Character;

class Bot : public Ball {
 public:
  // How a bot laid ahead during a run joins the field (content/bots.json "field").
  struct Field {
    // It rolls at a speed drawn from `laidSpeedMin` to the player's speed less `laidBelowPlayer`
    // until the player comes within `wakeDistance`; when the player is faster than this bot can
    // ever be it wakes there, otherwise it waits until the player is within `catchDistance` and
    // then speeds up at `catchIncrease`.
    float laidSpeedMin = 20.0f;
    float laidBelowPlayer = 10.0f;
    // The generator lays a bot only where the road is clear of shapes from this far behind to this
    // far ahead of it (0: anywhere).
    float laidClear = 0.0f;
    float wakeDistance = 30.0f;
    float catchDistance = 10.0f;
    float catchIncrease = 5.0f;
    // Bots still waiting this close to the finish keep waiting.
    float finalStretch = 500.0f;
    // A push from a faster ball throws a bot sideways; the slide wears off at this rate (units
    // per second, per second), so a bot thrown aside keeps to the road unless thrown hard.
    float sideGrip = 0.0f;
    // A bot that crashes ahead of the player, before the player reaches the final stretch, is
    // out of the race but owed a replacement, which the generator lays further on and the race
    // takes in as one more bot (false: every crash in sight leaves the field one bot smaller).
    bool replaceCrashed = false;
    // A bot rolling faster than its speed (pushed on by a faster ball, or its speed reined in near
    // the player) slows down to it at this rate (units per second, per second; 0: it keeps the
    // faster velocity for good, as the forward velocity is only ever raised to its speed).
    float settle = 0.0f;
  };
  // How the field waits for the player through a crash and its revive (content/bots.json
  // "revive"). From the player's crash every bot brakes to a halt in `stopTime` seconds (all in
  // the same time, so the field keeps its order and most of its gaps), and it stays there through
  // the revive offer until the ball is back; without a revive it rolls on past the results. When
  // the ball is back, every bot that waited ahead of it within `reach` waits for the player as one
  // laid ahead during a run does, and slower still where needed for the player to come within
  // waking distance of it in `closeIn` seconds (0: no more than a laid bot), but never slower than
  // `slowest` (it still has to clear the ramps); the others roll on at their own speeds. A bot in
  // the air flies on and brakes once it is down. A stop time of 0 switches it off: the field rolls
  // on through the revive.
  struct Revive {
    float stopTime = 0.0f;
    float reach = 0.0f;
    float closeIn = 0.0f;
    float slowest = 0.0f;
  };
  // How a bot near the player keeps the race a contest (content/bots.json "pace"). Within
  // `reach` of the player along the track, its base speed heads (at `rate`, per second squared)
  // for the player's base speed plus its own pace, drawn from -spread to +spread when it is
  // made, plus `pull` per unit it lies behind the player (minus per unit ahead), at most
  // `pullMax` either way. Farther away it rolls on its own speeds. A reach of 0 switches it off.
  struct Pace {
    float reach = 0.0f;
    float pull = 0.0f;
    float pullMax = 0.0f;
    float spread = 0.0f;
    float rate = 0.0f;
  };

  // How a bot slides out of an obstacle's way (content/bots.json "dodge"). Of the lanes its rule
  // offers it takes one it can slide to without touching a shape on the way: the straight slide
  // from where it is to the lane, just before the obstacle, is tested every `pathStep` units
  // along the road with a box reaching `pathHalfWidth` to each side of the ball's centre. When no
  // offered lane has a clear slide, any free lane with one; when none has, the rule's lane as
  // ever; but while the obstacle is more than `decideAgainBeyond` ahead, such a bot keeps its
  // course and decides again nearer (its vision shortened as when no lane is free). A half
  // width of 0 switches the test off. The slide takes `slideShare` of the time left
  // before the obstacle (a sliding figure's, half of that), so a bot that speeds up meanwhile
  // still arrives in time.
  struct Dodge {
    float pathHalfWidth = 0.0f;
    float pathStep = 0.5f;
    float slideShare = 1.0f;
    float decideAgainBeyond = 0.0f;
    // The lane probes reach this much further than the vision, so a shape whose front has only
    // just come into sight is probed through its whole depth.
    float probeBeyond = 0.0f;
    // A bot with no clear slide that is too near to decide again keeps its course when its own
    // way is clear past the obstacle.
    bool keepClearCourse = false;
    // The drift after a dodge is shortened until its way is clear of shapes, or left out.
    bool driftLookout = false;
    // A bot keeps its speed while it slides, so it arrives across when the slide was timed for;
    // and the slide is timed by how fast it really rolls, not the speed it heads for.
    bool steadySlide = false;
  };
  // The vision never reaches further than this.
  static constexpr float kMaxVision = 30.0f;
  // The playable half width probed for lanes.
  static constexpr float kRoad = 4.5f;

  std::string ClassName() const override { return "Bot"; }

  void OnCreate() override;
  void OnDestroy() override;
  void Tick() override;
  void PhysicsTick() override;
  void OnTriggerEnterWithShape(Collider* collider, Shape* shape) override;
  // A faster bot pushes the ball it meets, as every ball does, but only in a race: after it the
  // balls coast and no speed is held, so a "faster" bot in front would fling the one behind it
  // backwards down the road.
  void OnCollisionEnterWithBall(const Collision& collision, Ball* other) override;
  void UpdateVelocity() override;
  void UpdateSpeed() override;
  void UpdateMove() override {}

  // Switches the vision on from length `visionRestart` (nothing when it is on already).
  virtual void OnVisionEnable();
  virtual void OnVisionDisable();
  // The vision length L.
  virtual float GetVisionSize();
  // L grows by `size` (an increment), clamped to 0..30; the box is recentred.
  virtual void SetVisionSize(float size);
  // The dodge decision for the obstacle shape `node` at world (x, y, z).
  virtual void UpdateLogic(float x, float y, float z, Node* node);

  Engine::BoxCollider* vision = nullptr;
  float minSpeedMin = 0.0f, minSpeedMax = 0.0f;
  float maxSpeedMin = 0.0f, maxSpeedMax = 0.0f;
  float increaseSpeedMin = 0.0f, increaseSpeedMax = 0.0f;
  Field field;
  Pace pace;
  Dodge dodge;
  Revive revive;
  float ownPace = 0.0f;  // this bot's pace against the player's, drawn at creation
  // How fast the vision grows: this many times the bot's base speed, per second.
  float visionGrowth = 0.6f;
  // The length the vision starts from whenever it comes back on.
  float visionRestart = 0.0f;
  bool wait = false;
  float X1 = 0.0f;
  float X2 = 0.0f;
  float deltaZ = 0.0f;
  float deltaX = 0.0f;
  float deltaZtime = 1.0f;
  float lastPX = 1.0f, lastPZ = 1.0f;
  std::vector<float> LE;
  glm::vec3 EYE{0.0f};

 private:
  // Near the player: the base speed heads for the player's, as `pace` says (the boost wears off
  // as in Ball::UpdateSpeed); false, and nothing changed, farther away.
  bool KeepPace(const Character* player);
  // Whether the field is waiting for the player's broken ball: from the crash, through the revive
  // offer, until the ball is back (the camera's way back).
  bool Holding() const;
  // Brakes towards a halt and stops any drift; marks the bot as having waited.
  void Hold();
  // The first step with the player's ball back after a wait: bots ahead wait for the player.
  void Release(Character* player);
  // Rolls slower than the player until the player comes near, as a bot laid ahead during a run.
  void Wait(Character* player);
  // How fast the bot rolls on for timing a slide.
  float ForwardSpeed();
  // A sideways velocity less one step's grip.
  float Gripped(float side) const;
  bool held_ = false;
  float brake_ = 0.0f;  // how fast it brakes while it waits (units per second, per second)
  // The completion of the dodge: vision back on, then a random drift sideways.
  void OnDodgeEnd();
  // Keeps the vision child at the bot's centre.
  void AlignVision();
  float WorldZ() const;
  // Finds the obstacle shapes in the slice every lane's probe box for an obstacle at `x` lies in
  // (a little wider), so that the probes test only those.
  void GatherShapes(float x);
  // Whether the probe box at lateral position `xs` (the road slice from the bot's z - 1 to its
  // z + L) is free of obstacle shapes; `nearer` tells whether a shape nearer than `obstacleZ`
  // was among what it found. Tests the shapes GatherShapes found, with the same answers as a
  // query of the whole world.
  bool Probe(float xs, float obstacleZ, bool& nearer);
  // How far ahead of the bot the lane probes reach.
  float ProbeLength();

  // Whether the straight slide from (x0, z0) to (x1, z1) touches none of the shapes GatherShapes
  // found (always true with the path test switched off).
  bool SlideClear(float x0, float z0, float x1, float z1);
  // Whether a drift by `r` from `p` at forward speed `v` (after its short delay) touches no shape.
  bool DriftClear(const glm::vec3& p, float r, float v);
  // UpdateLogic's scratch lists, kept so a decision allocates nothing once they have grown.
  std::vector<float> lanes_;
  std::vector<float> within_;
  std::vector<float> clear_;
  std::vector<Engine::Collider*> shapes_;  // GatherShapes' finds
  std::vector<Engine::Collider*> found_;   // one probe's
};

}  // namespace Corvel::Application::Entities
