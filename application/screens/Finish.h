#pragma once
// The results screen after a race. The daily challenge shows the outcome word, the place, the
// coins and the day's record (best distance, attempts, days in a row) where a normal race has its
// level-reward bar, and always offers the restart. A normal race shows the outcome word, the place,
// the coins of the run and the level-reward bar (granting the level reward when the bar fills); an
// endless run shows its distance, the best distance (a new record replaces the heading), the coins
// and the distance-reward bar. Exactly one of the next-race (after a win) and restart buttons
// appears, once the results and any reward have played; the home, video, store, sound, leaderboard
// and link buttons are always there.
//
// Every label is filled before the screen fades in, and only the results of the run's game type
// are shown. The place is the one the run was booked on (none for a crashed run). A reward that is
// due when the screen hides (the player left before its animation ended) is granted then, once.
#include <cstdint>
#include <string>

#include "application/ui/ControlRow.h"
#include "framework/app/Button.h"
#include "framework/app/Screen.h"

namespace Engine {
class Animator;
class AudioSource;
}  // namespace Engine

namespace Corvel::Entities {
class Button;
class Text;
}  // namespace Corvel::Entities

namespace Corvel::Application::Screens {

class Finish : public Screen {
 public:
  struct Buttons {
    Corvel::Entities::Button* start = nullptr;    // next race, after a win
    Corvel::Entities::Button* restart = nullptr;  // after a loss or an endless run
    UI::Button* sound = nullptr;                  // the sound switch, its icon showing the state
  };
  struct Texts {
    Corvel::Entities::Text *title = nullptr, *status = nullptr, *position = nullptr,
                           *lvGet = nullptr, *normalReward = nullptr, *maxDistance = nullptr,
                           *curDistance = nullptr, *endlessLvGet = nullptr, *disAward = nullptr;
    // The daily challenge's record of the day (its place and coins are the normal ones).
    Corvel::Entities::Text *dailyBest = nullptr, *dailyAttempts = nullptr, *dailyStreak = nullptr;
  };

  static constexpr const char* kAniPlay = "aniPlay";
  static constexpr int32_t kVideoCoins = 50;

  std::string ClassName() const override { return "Finish"; }

  bool CustomShow() override;
  bool CustomHide() override;
  // Keeps the coins of the run current: coins still picked up behind the finish line, a
  // distance sign's late gift and a watched video are counted while the screen is up.
  void Tick() override;

  virtual void OnBtnStart();
  virtual void OnRestart();
  virtual void OnHome();
  virtual void OnVideo();
  virtual void OnStore();
  virtual void OnRate();
  virtual void OnMore();
  // Switches the sound (the music follows it, as on the menu) and repaints the button.
  virtual void OnSound();
  virtual void OnFacebook();
  // Opens the leaderboard.
  virtual void OnTop();

  Buttons buttons;
  UI::Icon soundEnabled, soundDisabled;  // the sound button's two pictures
  // The row of small buttons (home, store, rate, more games, sound, social page, leaderboard); a
  // link that leads nowhere on this platform is left out.
  UI::ControlRow links;
  Texts texts;
  Engine::Animator* ani = nullptr;
  Engine::AudioSource* coinSound = nullptr;
  Node* normalReward = nullptr;
  Node* normalRewardRow = nullptr;  // the level reward's line in it
  Node *progressLv3 = nullptr, *progressLv4 = nullptr, *progressLv5 = nullptr;
  Node *imgLv3 = nullptr, *imgLv4 = nullptr, *imgLv5 = nullptr;  // filled images of the bars
  Node* norProgress = nullptr;                                   // the bar in use for this race
  Node* endlessReward = nullptr;
  Node* endlessRewadProgress = nullptr;  // filled image of the distance-reward bar
  Node* dailyReward = nullptr;           // group of the daily challenge's results

 private:
  // Fills every label and picks the groups and bar of the run, without animation.
  void LayOut();
  void ShowResults();
  void ShowEndless();
  void ShowNormal();
  void ShowDaily();
  void LevelReward();
  void DistanceReward();
  // Pays the level or distance reward when it is due (the reward animation's end).
  void PayReward();
  // Grants whatever this run still has due: the won race towards the level reward and the
  // reward itself, or the distance reward. Called when the player leaves the screen.
  void Settle();
  bool won() const;
  bool WaitingForVideo() const;

  bool levelDue_ = false;     // a won race not yet counted towards the level reward
  bool distanceDue_ = false;  // an endless run whose distance reward is not yet looked at
  bool rewardDue_ = false;    // the level or distance reward is earned and not yet paid
  int32_t coinsShown_ = -1;   // the run's coins as the label shows them
  int32_t videoWait_ = 0;     // the video request waited for; 0: none
  int32_t videoSerial_ = 0;
};

}  // namespace Corvel::Application::Screens
