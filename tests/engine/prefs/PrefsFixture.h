#pragma once
// A preference store's test set-up: a scratch data folder, and the error lines the store logs
// kept for the test to read.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace RollwayTest {

class PrefsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    previousSink_ = Engine::Log::SetSink([this](Engine::Log::Level level, std::string_view line) {
      if (level == Engine::Log::Level::Error) errors_.emplace_back(line);
    });
  }
  void TearDown() override { Engine::Log::SetSink(std::move(previousSink_)); }

  void OpenStore(Engine::Prefs& prefs) {
    std::string error;
    ASSERT_TRUE(prefs.Open(dir_.Path(), &error)) << error;
  }
  std::string DatabasePath() const { return dir_ / Engine::Prefs::kFileName; }

  ScratchDir dir_;
  std::vector<std::string> errors_;
  Engine::Log::Sink previousSink_;
};

}  // namespace RollwayTest
