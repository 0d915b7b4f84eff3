#pragma once
// The platform's social service as Services uses it: the local player's sign-in, the
// leaderboard and achievement screens, and score and progress reports. Answers come through the
// completions, possibly later.
#include <cstdint>
#include <functional>
#include <string>

namespace Corvel::Platform {

class SocialService {
 public:
  using Completion = std::function<void(bool)>;
  virtual ~SocialService() = default;

  virtual bool Authenticated() = 0;
  virtual void Authenticate(Completion done) = 0;
  virtual void ShowLeaderboardUI() = 0;
  virtual void ShowAchievementsUI() = 0;
  virtual void ReportScore(int64_t value, const std::string& leaderboard, Completion done) = 0;
  virtual void ReportProgress(const std::string& achievement, double value, Completion done) = 0;
};

}  // namespace Corvel::Platform
