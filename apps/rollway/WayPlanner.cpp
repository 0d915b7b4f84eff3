#include "apps/rollway/WayPlanner.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Maths.h"

namespace Rollway {
namespace {

constexpr double kRow = 1e4;     // a row further on outweighs every preference below
constexpr double kMove = 0.02;   // a lane's move, dearer towards the horizon (move early)
constexpr double kBerth = 1.0;   // a row spent close to an obstacle
constexpr double kMiddle = 0.5;  // ending the way a unit off the middle of the road
constexpr int kMostRows = 2000;
constexpr float kPi = 3.14159265358979f;

size_t Cell(int row, int lanes, int lane) {
  return static_cast<size_t>(row) * static_cast<size_t>(lanes) + static_cast<size_t>(lane);
}

}  // namespace

float WayPlanner::SlideAt(float x, int direction, float t) const {
  const float edge = s_.slideEdge;
  int d = direction < 0 ? -1 : 1;
  x = std::clamp(x, -edge, edge);
  // The share of the slide done, eased in and out: p = (1 - cos(pi u)) / 2 at time share u.
  const float p = (d > 0 ? x + edge : edge - x) / (2.0f * edge);
  float u = Engine::Maths::Acos(std::clamp(1.0f - 2.0f * p, -1.0f, 1.0f)) / kPi;
  u += std::max(t, 0.0f) / s_.slideTime;
  while (u > 1.0f) u -= 1.0f, d = -d;
  const float q = (1.0f - Engine::Maths::Cos(kPi * u)) * 0.5f;
  return d > 0 ? -edge + 2.0f * edge * q : edge - 2.0f * edge * q;
}

void WayPlanner::Mark(std::vector<unsigned char>& grid, int row, float from, float to) const {
  const int lanes = static_cast<int>(std::lround(2.0f * s_.limit / s_.step)) + 1;
  const int a = std::max(0, static_cast<int>(std::ceil((from + s_.limit) / s_.step)));
  const int b = std::min(lanes - 1, static_cast<int>(std::floor((to + s_.limit) / s_.step)));
  for (int i = a; i <= b; ++i) grid[Cell(row, lanes, i)] = 1;
}

WayPlanner::Plan WayPlanner::Find(const std::vector<Box>& boxes, float ballX, float speed,
                                  float horizon, float aim) {
  const float v = std::max(speed, 1.0f);
  const float dz = s_.step * v / std::max(s_.lateral, 0.1f);
  const int lanes = static_cast<int>(std::lround(2.0f * s_.limit / s_.step)) + 1;
  const int rows = std::clamp(static_cast<int>(std::ceil(horizon / dz)), 1, kMostRows);
  const size_t cells = Cell(rows + 1, lanes, 0);
  hard_.assign(cells, 0);
  soft_.assign(cells, 0);
  choice_.assign(cells, 0);

  for (const Box& b : boxes) {
    const int r0 = std::max(1, static_cast<int>(std::floor((b.zNear - s_.depth) / dz)));
    const int r1 = std::min(rows, static_cast<int>(std::ceil((b.zFar + s_.depth) / dz)));
    for (int r = r0; r <= r1; ++r) {
      float lo = b.sliding ? 1e9f : b.x, hi = b.sliding ? -1e9f : b.x;
      if (b.sliding) {
        // Where the slide takes it by the time the ball is here, give or take a few frames.
        const float t = static_cast<float>(r) * dz / v;
        for (int d : {-1, 1}) {
          if (b.direction != 0 && d != b.direction) continue;
          for (float dt : {-0.05f, 0.0f, 0.05f}) {
            const float at = SlideAt(b.rootX, d, t + dt) + (b.x - b.rootX);
            lo = std::min(lo, at), hi = std::max(hi, at);
          }
        }
      }
      Mark(hard_, r, lo - b.halfX - s_.clearance, hi + b.halfX + s_.clearance);
      Mark(soft_, r, lo - b.halfX - s_.berth, hi + b.halfX + s_.berth);
    }
  }

  // Best score from each cell of a row to the horizon, from the horizon back to the ball.
  auto laneX = [&](int i) { return -s_.limit + static_cast<float>(i) * s_.step; };
  next_.assign(static_cast<size_t>(lanes), 0.0);
  score_.assign(static_cast<size_t>(lanes), 0.0);
  for (int i = 0; i < lanes; ++i) next_[size_t(i)] = kRow * rows - kMiddle * std::abs(laneX(i));
  for (int k = rows - 1; k >= 0; --k) {
    const double move = kMove * (1.0 + 4.0 * static_cast<double>(k) / rows);
    for (int i = 0; i < lanes; ++i) {
      const size_t cell = Cell(k, lanes, i);
      if (k > 0 && hard_[cell]) {
        score_[size_t(i)] = kRow * k;
        continue;
      }
      double best = -1e300;
      int pick = 0;
      for (int d : {0, -1, 1}) {
        const int j = i + d;
        if (j < 0 || j >= lanes) continue;
        const double s = next_[size_t(j)] - (d ? move : 0.0);
        if (s > best) best = s, pick = d;
      }
      choice_[cell] = static_cast<signed char>(pick);
      score_[size_t(i)] = best - (soft_[cell] ? kBerth : 0.0);
    }
    std::swap(score_, next_);
  }

  // Follow the best way from the ball's lane.
  int i = std::clamp(static_cast<int>(std::lround((ballX + s_.limit) / s_.step)), 0, lanes - 1);
  const int aimRow = std::clamp(static_cast<int>(std::lround(aim / dz)), 0, rows);
  Plan plan{laneX(i), horizon, 0.0f};
  const float from = laneX(i);
  for (int k = 0; k < rows; ++k) {
    if (k == aimRow) plan.target = laneX(i);
    i += choice_[Cell(k, lanes, i)];
    if (hard_[Cell(k + 1, lanes, i)]) {
      plan.reach = static_cast<float>(k + 1) * dz;
      if (aimRow > k) plan.target = laneX(i);
      break;
    }
  }
  if (aimRow >= rows && plan.reach >= horizon) plan.target = laneX(i);
  plan.pace = std::abs(plan.target - from);
  return plan;
}

}  // namespace Rollway
