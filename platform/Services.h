#pragma once
// Leaderboards and achievements through the platform's social service. Every action first passes
// the sign-in gate Connect: an automatic action (a score or progress report) starts a sign-in only
// if none was tried in this process yet, otherwise it is refused at once; an action the player
// asked for always gets through, signing in first when needed.
//
// With no social service installed the player is never signed in and every sign-in fails.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace Corvel::Platform {

class SocialService;

class Services {
 public:
  using Completion = std::function<void(bool)>;

  static bool State();
  static void Connect(bool automatic, Completion completion);
  static void ShowLeaderboard(int index);
  static void ShowLeaderboards();
  // An index outside `leaderboards` reports nothing and answers false.
  static void UpdateLeaderboard(int index, int64_t value, Completion completion);
  static void ClearLeaderboards();
  static void ShowAchievements();
  static void UpdateAchievement(const std::string& id, double value, Completion completion);
  static void ClearAchievements();
  static void Disconnect();

  // The social service used; null removes it. Not owned.
  static void Install(SocialService* service);
  // Forgets the sign-in attempt and the configured leaderboards (a new process, for tests).
  static void Reset();

  static bool connections;                       // a sign-in was attempted in this process
  static std::vector<std::string> leaderboards;  // leaderboard identifiers by index
};

}  // namespace Corvel::Platform
