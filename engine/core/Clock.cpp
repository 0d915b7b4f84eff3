/*
 * Gives the time either from the system clock shifted to local time or from a stored value that
 * only Fix and Advance change; g_fixed picks which.
 */
#include "engine/core/Clock.h"

#include <chrono>
#include <ctime>

namespace Engine {
namespace {
bool g_fixed = false;
double g_fixedNow = 0.0;
}  // namespace

double Clock::RealLocalNow() {
  using namespace std::chrono;
  auto now = system_clock::now();
  double utc = duration<double>(now.time_since_epoch()).count();
  std::time_t t = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&t, &local);
  // At UTC+2 tm_gmtoff is 7200, so the result runs two hours ahead of UTC.
  return utc + static_cast<double>(local.tm_gmtoff);
}

double Clock::Now() { return g_fixed ? g_fixedNow : RealLocalNow(); }
void Clock::Fix(double epoch) {
  g_fixed = true;
  g_fixedNow = epoch;
}
void Clock::Release() { g_fixed = false; }
bool Clock::IsFixed() { return g_fixed; }
void Clock::Advance(double seconds) {
  if (g_fixed) g_fixedNow += seconds;
}

}  // namespace Engine
