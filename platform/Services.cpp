/*
 * Passes each social action through Connect and runs its real work in the completion, once the
 * sign-in answer is known. The attempt flag, the leaderboard list and the installed service are
 * static, so all callers share them.
 */
#include "platform/Services.h"

#include <utility>

#include "platform/SocialService.h"

namespace Corvel::Platform {

bool Services::connections = false;
std::vector<std::string> Services::leaderboards;

namespace {
SocialService* service = nullptr;
}

void Services::Install(SocialService* installed) { service = installed; }

// The installed service stays in place; only Install changes it.
void Services::Reset() {
  connections = false;
  leaderboards.clear();
}

bool Services::State() { return service && service->Authenticated(); }

void Services::Connect(bool automatic, Completion completion) {
  if (automatic && connections) {
    if (completion) completion(false);
    return;
  }
  // Set before the service is looked at, so an attempt counts even when no service is installed.
  connections = true;
  if (State()) {
    if (completion) completion(true);
    return;
  }
  if (!service) {
    if (completion) completion(false);
    return;
  }
  // The wrapper gives the service a callable function even when the caller's completion is empty.
  service->Authenticate([completion = std::move(completion)](bool ok) {
    if (completion) completion(ok);
  });
}

void Services::ShowLeaderboard(int) {
  Connect(false, [](bool) {});
}

void Services::ShowLeaderboards() {
  Connect(false, [](bool ok) {
    // The answer may come after the service was removed, so the pointer is tested again here.
    if (ok && service) service->ShowLeaderboardUI();
  });
}

void Services::UpdateLeaderboard(int index, int64_t value, Completion completion) {
  Connect(true, [index, value, completion = std::move(completion)](bool ok) {
    if (!ok) return;
    // Checked when the answer arrives, against the list as it is then: with three leaderboards,
    // indices 0 to 2 pass. The size is cast to int to keep the comparison signed.
    if (!service || index < 0 || index >= static_cast<int>(leaderboards.size())) {
      if (completion) completion(false);
      return;
    }
    service->ReportScore(value, leaderboards[static_cast<size_t>(index)], completion);
  });
}

void Services::ClearLeaderboards() {
  Connect(false, [](bool) {});
}

void Services::ShowAchievements() {
  Connect(false, [](bool ok) {
    if (ok && service) service->ShowAchievementsUI();
  });
}

void Services::UpdateAchievement(const std::string& id, double value, Completion completion) {
  Connect(true, [id, value, completion = std::move(completion)](bool ok) {
    if (!ok) return;
    if (!service) {
      if (completion) completion(false);
      return;
    }
    service->ReportProgress(id, value, completion);
  });
}

void Services::ClearAchievements() {
  Connect(false, [](bool) {});
}

void Services::Disconnect() {}

}  // namespace Corvel::Platform
