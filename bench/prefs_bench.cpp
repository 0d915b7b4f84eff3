// The preference store's hot paths: a Save after the counter's fourteen values changed, on a
// real database file, a save that meets another process' lock, and a read from memory.
#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/prefs/Prefs.h"

namespace {

class BenchDir {
 public:
  BenchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "rollway-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) path_ = pattern;
  }
  ~BenchDir() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

std::vector<std::string> CounterKeys() {
  std::vector<std::string> keys;
  for (int i = 0; i < 14; ++i) keys.push_back("counter.values." + std::to_string(i));
  return keys;
}

void BM_SaveFourteenChangedKeys(benchmark::State& state) {
  BenchDir dir;
  Engine::Prefs prefs;
  std::string error;
  if (!prefs.Open(dir.Path(), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  const std::vector<std::string> keys = CounterKeys();
  int32_t round = 0;
  for (auto _ : state) {
    ++round;
    for (const std::string& key : keys) prefs.SetInt(key, round);
    if (!prefs.Save()) {
      state.SkipWithError("save failed");
      break;
    }
  }
  prefs.Close();
}
BENCHMARK(BM_SaveFourteenChangedKeys);

// A save while another process holds the database's write lock: it must fail at once (the
// changes stay pending) instead of holding up the frame that asked for it.
void BM_SaveWhileAnotherProcessHoldsTheLock(benchmark::State& state) {
  BenchDir dir;
  Engine::Prefs prefs;
  std::string error;
  if (!prefs.Open(dir.Path(), &error)) {
    state.SkipWithError(error.c_str());
    return;
  }
  sqlite3* other = nullptr;
  sqlite3_open((dir.Path() + "/" + Engine::Prefs::kFileName).c_str(), &other);
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  const std::vector<std::string> keys = CounterKeys();
  int32_t round = 0;
  for (auto _ : state) {
    ++round;
    for (const std::string& key : keys) prefs.SetInt(key, round);
    if (prefs.Save()) {
      state.SkipWithError("the save went through a held lock");
      break;
    }
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  prefs.Close();
}
BENCHMARK(BM_SaveWhileAnotherProcessHoldsTheLock);

void BM_GetInt(benchmark::State& state) {
  Engine::Prefs prefs;
  prefs.OpenInMemory();
  const std::vector<std::string> keys = CounterKeys();
  for (size_t i = 0; i < keys.size(); ++i) prefs.SetInt(keys[i], static_cast<int32_t>(i));
  for (int i = 0; i < 40; ++i) prefs.SetInt("other.key." + std::to_string(i), i);
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(prefs.GetInt(keys[next]));
    next = next + 1 == keys.size() ? 0 : next + 1;
  }
}
BENCHMARK(BM_GetInt);

}  // namespace
