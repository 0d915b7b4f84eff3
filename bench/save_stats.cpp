// How long a save holds up the frame that asks for it: saves as the game makes them (a coin
// collected, a few counters changed) on a real database file in a folder of the disk, across the
// checkpoints that fold the log back into the file. Prints the median, the 99th percentile and
// the longest save, the commits and checkpoints the writer made meanwhile, and how long the
// writer took after the last save to have everything in the file.
//   bench_save_stats [saves] [folder] [pause]
// Default 10000 saves, in the system's temporary folder, back to back; with `pause` (in
// microseconds) the saves come that far apart, as a game's frames space them.
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

int main(int argc, char** argv) {
  const int saves = argc > 1 ? std::atoi(argv[1]) : 10000;
  const std::string parent = argc > 2 ? argv[2] : std::filesystem::temp_directory_path().string();
  const int pauseMicros = argc > 3 ? std::atoi(argv[3]) : 0;
  if (saves < 1 || pauseMicros < 0) {
    std::fprintf(stderr, "usage: bench_save_stats [saves] [folder] [pause]\n");
    return 2;
  }
  std::string pattern = parent + "/rollway-save-stats-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr) {
    std::perror("bench_save_stats: cannot make a scratch folder");
    return 1;
  }
  const std::string dir = pattern;
  std::vector<double> micros;
  micros.reserve(static_cast<size_t>(saves));
  // The same clock reads around nothing, between the saves: what the machine alone adds (a
  // thread put aside by the scheduler on a busy machine shows here as in a save).
  std::vector<double> idle;
  idle.reserve(static_cast<size_t>(saves));
  int64_t checkpoints = 0;
  int64_t commits = 0;
  double drainMicros = 0;
  {
    Engine::Prefs prefs;
    std::string error;
    if (!prefs.Open(dir, &error)) {
      std::fprintf(stderr, "bench_save_stats: %s\n", error.c_str());
      return 1;
    }
    for (int i = 0; i < saves; ++i) {
      prefs.SetInt("counter.values.currency", i);
      prefs.SetInt("counter.values.games", i / 40);
      prefs.SetInt("key." + std::to_string(i % 50), i);
      const auto start = std::chrono::steady_clock::now();
      if (!prefs.Save()) {
        std::fprintf(stderr, "bench_save_stats: save %d failed\n", i);
        return 1;
      }
      micros.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start)
              .count());
      const auto before = std::chrono::steady_clock::now();
      idle.push_back(
          std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - before)
              .count());
      if (pauseMicros > 0) std::this_thread::sleep_for(std::chrono::microseconds(pauseMicros));
    }
    const auto drain = std::chrono::steady_clock::now();
    if (!prefs.WaitForCommits()) {
      std::fprintf(stderr, "bench_save_stats: the last saves were not written\n");
      return 1;
    }
    drainMicros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - drain).count();
    checkpoints = prefs.BackgroundCheckpoints();
    commits = prefs.Commits();
    prefs.Close();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::vector<double> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  auto at = [&](double q) {
    return sorted[std::min(sorted.size() - 1, size_t(q * sorted.size()))];
  };
  const double idleMax = *std::max_element(idle.begin(), idle.end());
  const auto slowIdle = std::count_if(idle.begin(), idle.end(), [](double u) { return u > 1000; });
  const auto slowSaves =
      std::count_if(micros.begin(), micros.end(), [](double u) { return u > 1000; });
  std::printf(
      "bench_save_stats: %d saves %d us apart in %s: p50 %.1f us, p99 %.1f us, max %.1f us; "
      "%lld commits, %lld checkpoints, all written %.0f us after the last save; saves over 1 ms "
      "%lld; the same timing around nothing: max %.1f us, %lld over 1 ms\n",
      saves, pauseMicros, parent.c_str(), at(0.50), at(0.99), sorted.back(),
      static_cast<long long>(commits), static_cast<long long>(checkpoints), drainMicros,
      static_cast<long long>(slowSaves), idleMax, static_cast<long long>(slowIdle));
  return 0;
}
