#pragma once
// The values of content/challenge.json (the daily challenge and the ghost), read and checked
// before anything is made:
//   daily.level        the level whose race size and obstacle mix the day's track has (0 to 240)
//   daily.leaderboard  the leaderboard the day's best distance goes to ("" for none)
//   ghost.alpha        how opaque the ghost is (0.05 to 0.95)
#include <cstdint>
#include <string>

namespace Corvel::Application::SceneData {

struct ChallengeTuning {
  int32_t level = 0;
  std::string leaderboard;
  float alpha = 0.4f;
};

// Reads and checks the file; a bad value throws ContentError naming the file, path and problem.
ChallengeTuning LoadChallengeTuning();

}  // namespace Corvel::Application::SceneData
