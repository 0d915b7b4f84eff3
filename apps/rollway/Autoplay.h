#pragma once
// The built-in player. It plays only through the engine's input queue, as a person would: it
// presses the play area in the menu, steers with a held finger around the obstacles it sees ahead
// (reading the scene to decide), swipes up to fly when every way is blocked and a fly is in stock,
// answers the revive and finish screens by clicking their buttons (waiting for a video's answer
// and for the results' rewards as a patient player would), now and then shops in the store
// (AutoplayStore.h) and every few races plays the daily challenge. It claims today's reward in the
// daily calendar, and answers the coin-gift popups and the leaderboard panel in whatever state they
// open (AutoplayPopups.cpp).
#include <cstdint>
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "apps/rollway/AutoplayStore.h"
#include "apps/rollway/HumanTouch.h"
#include "apps/rollway/WayPlanner.h"

namespace Engine {
class Collider;
class Scene;
class GameObject;
}  // namespace Engine
namespace Corvel::Application {
class Controller;
}

namespace Rollway {

// Half the size of a collider's box (a sphere's cube) in the world, before its object's turn.
glm::vec3 UnturnedHalfSize(const Engine::Collider& c);

class Autoplay {
 public:
  // Each of a swipe's three drags rises this far, in canvas units: the same swipe in every window.
  static constexpr float kSwipeRise = 125.0f;

  Autoplay(Engine::Scene& scene, Corvel::Application::Controller& controller)
      : scene_(scene), controller_(controller), store_(scene, controller) {}

  // Every this many menus the race is the daily challenge (the menus counted from the first).
  static constexpr int32_t kDailyEvery = 5;
  static bool DailyDue(int32_t menus);

  // Decides and pushes this frame's input.
  void BeforeFrame(int64_t frame);

  // Steers like a person from now on: seeing obstacles only out of the fog and a reaction time
  // later, with a finger of limited speed (see HumanTouch). Off by default: the built-in player
  // then sees a fixed way ahead and moves the finger at once.
  void PlayLikeAPerson(HumanTouch::Settings settings, int fps = 60) {
    human_.emplace(settings, fps);
    way_.reset();
  }

  // Lateral clear distance ahead for each lane (for tests and tuning).
  struct Lane {
    float x = 0.0f;
    float clear = 0.0f;  // distance ahead before the first obstacle in this lane
  };
  // The list is kept by the player and rewritten by the next scan.
  const std::vector<Lane>& ScanLanes(const glm::vec3& ball, float lookAhead);

 private:
  void Menu(int64_t frame);
  void Race(int64_t frame);
  void Screens(int64_t frame);
  // Answers a popup over the game (a coin gift, the leaderboard panel); true while one is shown,
  // and nothing else is played meanwhile.
  bool Popups(int64_t frame);
  // Presses today's day in the calendar, or closes it when there is nothing to claim.
  bool Calendar();
  void Press(glm::vec2 at);
  void Drag(glm::vec2 to);
  void Release();
  // Clicks the first active object among `paths`; false when none is there.
  bool ClickFirst(const std::vector<std::string>& paths);
  float ChooseTarget(const std::vector<Lane>& lanes, float ballX, float speed);
  // How far ahead a lane `dx` away to the side must be clear for the ball to cross it.
  float Passing(float speed, float dx) const;
  // The human-like player's way (AutoplayWay.cpp): the obstacles made out within `look` ahead,
  // as boxes in the ball's frame, and the way a skilled person takes through them.
  std::vector<WayPlanner::Box> SeenBoxes(const glm::vec3& ball, float look);
  WayPlanner::Plan PlanLikeAPerson(const glm::vec3& ball, float speed, float look);

  Engine::Scene& scene_;
  Corvel::Application::Controller& controller_;
  int32_t lastState_ = -1;
  int64_t stateSince_ = 0;
  int64_t lastClick_ = -1000;
  int64_t videoTriedAt_ = -1;    // frame of the last video asked for at a revive offer
  int64_t popupSince_ = -1;      // frame the shown popup was first seen (-1: none shown)
  bool giftVideoTried_ = false;  // the shown gift's video was asked for
  bool held_ = false;
  bool anchored_ = false;
  glm::vec2 finger_{0.0f};
  float intent_ = 0.0f;  // where a person's finger means to be (the finger itself wobbles off it)
  float pace_ = 0.0f;    // how far sideways the person's way swerves over the next frame
  float target_ = 0.0f;
  int swipe_ = 0;  // frames into an upward swipe (0: none)
  StoreVisit store_;
  int32_t menus_ = 0;     // times the menu was entered
  int32_t finishes_ = 0;  // results seen
  bool shoppedAtFinish_ = false;
  bool choseDaily_ = false;  // the daily challenge is on because this player chose it
  std::optional<HumanTouch> human_;
  // ScanLanes' lists, kept so a scan allocates nothing once they have grown.
  std::vector<Lane> lanes_;
  std::vector<Engine::Collider*> found_;
  std::vector<float> blocked_;  // ChooseTarget's blocked lanes, kept to reuse the storage
  std::optional<WayPlanner> way_;
  // Sliding figures seen last frame: their place and the way they were sliding.
  std::map<const void*, std::pair<float, int>> slides_;
};

}  // namespace Rollway
