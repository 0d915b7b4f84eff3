/*
 * Plays the social service in memory: each request is recorded first and then answered within the
 * same call, so completions run before the request returns.
 */
#include "platform/desktop/DesktopSocial.h"

#include <sstream>

#include "engine/core/Log.h"

namespace Corvel::Platform::Desktop {

void DesktopSocial::Record(const std::string& method, const std::vector<std::string>& args) {
  Engine::Log::Debug("social: " + method);
  if (observer_) observer_(method, args);
}

// signedIn_ is updated before the completion runs, so Authenticated already agrees with the answer
// there. A later failing attempt also clears an earlier sign-in.
void DesktopSocial::Authenticate(Completion done) {
  Record("Authenticate");
  signedIn_ = signInResult;
  if (done) done(signedIn_);
}

void DesktopSocial::ShowLeaderboardUI() {
  Record("ShowLeaderboardUI");
  if (showLeaderboard) showLeaderboard();
}

void DesktopSocial::ShowAchievementsUI() { Record("ShowAchievementsUI"); }

void DesktopSocial::ReportScore(int64_t value, const std::string& leaderboard, Completion done) {
  Record("ReportScore", {std::to_string(value), leaderboard});
  if (done) done(true);
}

void DesktopSocial::ReportProgress(const std::string& achievement, double value, Completion done) {
  std::ostringstream text;
  // Default stream formatting keeps six significant digits: 33.3333333 is recorded as 33.3333.
  text << value;
  Record("ReportProgress", {achievement, text.str()});
  if (done) done(true);
}

}  // namespace Corvel::Platform::Desktop
