#include "application/generators/scenarios/ScenarioRule.h"

#include <algorithm>

#include "framework/Math.h"

namespace Corvel::Application::Generators {

double LateralDraw::Draw(double outer) const {
  switch (kind) {
    case Kind::AT:
      return at;
    case Kind::BETWEEN:
      return Math::Random(low, high);
    case Kind::BASE:
      return outer;
    case Kind::MINUS_BASE:
      return -outer;
    case Kind::CHANCE:
    case Kind::PICK:
      break;
  }
  const double drawn = base.empty() ? outer : base.front().Draw(outer);
  if (kind == Kind::CHANCE)
    return Math::Probably(chance) ? parts[0].Draw(drawn) : parts[1].Draw(drawn);
  const int32_t a = Math::Random(0, 100);
  for (size_t i = 0; i < parts.size(); ++i)
    if (a <= upTo[i]) return parts[i].Draw(drawn);
  return drawn;  // the table's reader makes the last upTo 100, so this is not reached
}

void LateralDraw::CollectLanes(const std::vector<Lane>& outer, std::vector<Lane>& out) const {
  switch (kind) {
    case Kind::AT:
      out.push_back({static_cast<float>(at), static_cast<float>(at)});
      return;
    case Kind::BETWEEN:
      out.push_back({low, high});
      return;
    case Kind::BASE:
      out.insert(out.end(), outer.begin(), outer.end());
      return;
    case Kind::MINUS_BASE:
      for (const Lane& lane : outer) out.push_back({-lane.max, -lane.min});
      return;
    case Kind::CHANCE:
    case Kind::PICK:
      break;
  }
  std::vector<Lane> drawn = outer;
  if (!base.empty()) {
    drawn.clear();
    base.front().CollectLanes(outer, drawn);
  }
  if (kind == Kind::CHANCE) {
    // Probably(p) compares a draw of 0..100 with p: p > 0 can be true, p <= 100 can be false.
    if (chance > 0.0) parts[0].CollectLanes(drawn, out);
    if (chance <= 100.0) parts[1].CollectLanes(drawn, out);
    return;
  }
  int32_t below = -1;  // the highest draw an earlier branch takes
  for (size_t i = 0; i < parts.size(); ++i) {
    if (upTo[i] > below && upTo[i] >= 0) parts[i].CollectLanes(drawn, out);
    below = std::max(below, upTo[i]);
  }
}

std::vector<LateralDraw::Lane> LateralDraw::Lanes() const {
  std::vector<Lane> all;
  CollectLanes({}, all);
  // Left to right; a lane inside another (a point in a band, a repeated point) says nothing more.
  std::sort(all.begin(), all.end(), [](const Lane& a, const Lane& b) {
    return a.min < b.min || (a.min == b.min && a.max > b.max);
  });
  std::vector<Lane> out;
  for (const Lane& lane : all) {
    const bool inside = std::any_of(out.begin(), out.end(), [&](const Lane& o) {
      return o.min <= lane.min && lane.max <= o.max;
    });
    if (!inside) out.push_back(lane);
  }
  return out;
}

const ScenarioRule* FindRule(const ScenarioRules& rules, const std::string& className) {
  for (const ScenarioRule& rule : rules)
    if (rule.className == className) return &rule;
  return nullptr;
}

}  // namespace Corvel::Application::Generators
