#pragma once
// Runs the whole game headless in this process, as the command line would, and reads its trace.
// Every scenario test runs in its own process (one test per process under ctest), so the engine's
// singletons start fresh each time.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/rollway/Options.h"
#include "apps/rollway/Runtime.h"

namespace Scenarios {

struct RunResult {
  int status = -1;
  std::vector<nlohmann::json> trace;

  // Events of one kind, in order.
  std::vector<nlohmann::json> Events(const std::string& ev) const {
    std::vector<nlohmann::json> out;
    for (const auto& e : trace)
      if (e["ev"] == ev) out.push_back(e);
    return out;
  }
  // The state changes as "FROM>TO".
  std::vector<std::string> States() const {
    std::vector<std::string> out;
    for (const auto& e : Events("state"))
      out.push_back(e["from"].get<std::string>() + ">" + e["to"].get<std::string>());
    return out;
  }
};

class ScenarioRun {
 public:
  ScenarioRun() {
    static int runs = 0;
    dir_ = std::filesystem::temp_directory_path() /
           ("rollway-scenario-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name() + "-" +
            std::to_string(++runs));
    std::filesystem::remove_all(dir_);
    std::filesystem::create_directories(dir_);
    options.headless = true;
    options.seed = 7;
    options.clock = 1.8e9;  // a fixed local time
    options.dataDir = (dir_ / "data").string();
    options.trace = (dir_ / "trace.jsonl").string();
  }
  ~ScenarioRun() { std::filesystem::remove_all(dir_); }

  // Writes the script lines (JSON objects) and points the run at them.
  void Script(const std::vector<nlohmann::json>& steps) {
    const auto path = dir_ / "script.jsonl";
    std::ofstream out(path);
    for (const auto& s : steps) out << s.dump() << "\n";
    options.script = path.string();
  }

  RunResult Run() {
    RunResult r;
    r.status = Rollway::Run(options);
    std::ifstream in(options.trace);
    std::string line;
    while (std::getline(in, line))
      if (!line.empty()) r.trace.push_back(nlohmann::json::parse(line));
    return r;
  }

  std::filesystem::path dir() const { return dir_; }
  Rollway::Options options;

 private:
  std::filesystem::path dir_;
};

}  // namespace Scenarios
