#pragma once
// The ghosts kept in the saved progress: one per slot (the normal level being raced, the endless
// run, the day's challenge), each the best run of what the slot is for. A ghost is stored as
// integers like the rest of the progress, under "ghost.<slot>.":
//   id        what it is the ghost of: the level index, 0 for the endless run, the day number
//   place     the place it finished on (0: it did not finish)
//   distance  how far it came, in whole units along the track
//   count     its number of kept poses
//   check     a checksum over all of the above and the poses
//   0, 1, ... the packed poses (GhostPath)
// A ghost whose numbers do not add up (a checksum that does not match, a count out of range, a
// pose missing) is damaged: it is dropped, and nothing else of the progress is touched.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "application/ghost/GhostPath.h"

namespace Corvel::Application::Ghosts {

struct KeptGhost {
  int32_t id = 0;
  int32_t place = 0;     // 1 and up: finished on that place; 0: did not finish
  int32_t distance = 0;  // units along the track
  GhostPath path;
};

class GhostStore {
 public:
  // The most poses one ghost keeps (30 minutes of race).
  static constexpr int32_t kMostSamples = 30 * 60 * 50 / GhostPath::kStepsPerSample;

  enum class Found { NONE, KEPT, DAMAGED };
  // The ghost kept in `slot` when it is the ghost of `id`. A damaged one is dropped from the
  // store (its count set to 0; made durable by the next save) and reported as DAMAGED.
  static std::optional<KeptGhost> Load(std::string_view slot, int32_t id, Found* found = nullptr);
  // Stores `ghost` in `slot`; the caller saves. Poses past kMostSamples are left out.
  static void Keep(std::string_view slot, const KeptGhost& ghost);
  // Whether `run` is better than `kept`: a finished run beats one that did not finish, a better
  // place beats a worse one, and otherwise the one that came further wins (a tie keeps the
  // kept one).
  static bool Better(const KeptGhost& run, const KeptGhost& kept);
  // The key of one field of a slot ("ghost.normal.count").
  static std::string Key(std::string_view slot, std::string_view field);
};

}  // namespace Corvel::Application::Ghosts
