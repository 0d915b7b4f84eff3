// How long a save holds up the frame that asks for it: saves as the game makes them (a coin
// collected, a few counters changed) on a real database file in a folder of the disk, across the
// background checkpoints that fold the log back into the file. Prints the median, the 99th
// percentile and the longest save, and the checkpoints that ran meanwhile.
//   bench_save_stats [saves] [folder]     (default 10000 saves, in the system's temporary folder)
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

int main(int argc, char** argv) {
  const int saves = argc > 1 ? std::atoi(argv[1]) : 10000;
  const std::string parent = argc > 2 ? argv[2] : std::filesystem::temp_directory_path().string();
  if (saves < 1) {
    std::fprintf(stderr, "usage: bench_save_stats [saves] [folder]\n");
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
  int64_t checkpoints = 0;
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
    }
    checkpoints = prefs.BackgroundCheckpoints();
    prefs.Close();
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
  std::vector<double> sorted = micros;
  std::sort(sorted.begin(), sorted.end());
  auto at = [&](double q) {
    return sorted[std::min(sorted.size() - 1, size_t(q * sorted.size()))];
  };
  std::printf(
      "bench_save_stats: %d saves in %s, %lld background checkpoints: p50 %.1f us, p99 %.1f us, "
      "max %.1f us\n",
      saves, parent.c_str(), static_cast<long long>(checkpoints), at(0.50), at(0.99),
      sorted.back());
  return 0;
}
