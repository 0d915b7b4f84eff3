#pragma once
// The desktop stand-in for the social service: the player signs in at the first request (or the
// sign-in fails when signInResult is false), screens and reports are accepted and answered true.
// The leaderboard screen is the game's own panel in the window, opened through
// showLeaderboard (the game hands it over, since the panel lives above this layer); the
// achievements screen has no panel. Nothing is sent anywhere; every request is reported to the
// observer by name, with its arguments as text ("Authenticate", "ShowLeaderboardUI",
// "ShowAchievementsUI", "ReportScore" [value, leaderboard], "ReportProgress" [achievement, value]).
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/SocialService.h"

namespace Corvel::Platform::Desktop {

class DesktopSocial : public SocialService {
 public:
  using Observer =
      std::function<void(const std::string& method, const std::vector<std::string>& args)>;

  bool Authenticated() override { return signedIn_; }
  void Authenticate(Completion done) override;
  void ShowLeaderboardUI() override;
  void ShowAchievementsUI() override;
  void ReportScore(int64_t value, const std::string& leaderboard, Completion done) override;
  void ReportProgress(const std::string& achievement, double value, Completion done) override;

  void SetObserver(Observer observer) { observer_ = std::move(observer); }

  bool signInResult = true;
  std::function<void()> showLeaderboard;  // opens the leaderboard panel; may be empty

 private:
  void Record(const std::string& method, const std::vector<std::string>& args = {});

  Observer observer_;
  bool signedIn_ = false;
};

}  // namespace Corvel::Platform::Desktop
