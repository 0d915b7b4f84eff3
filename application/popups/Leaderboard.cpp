/*
 * Shows the counter's records in two texts, each skipped when unset.
 */
#include "application/popups/Leaderboard.h"

#include <vector>

#include "application/Counter.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::Popups {

void Leaderboard::Refresh() {
  const int32_t best = counter_ ? counter_->values.maxDistance : 0;
  // The track index counts from 0: current 4 shows as 5, no counter as 1.
  const int32_t reached = counter_ ? counter_->values.track.current + 1 : 1;
  if (distance) distance->SetData(std::vector<int32_t>{best});
  if (level) level->SetData(std::vector<int32_t>{reached});
}

void Leaderboard::OnClose() { Hide(); }

}  // namespace Corvel::Application::Popups
