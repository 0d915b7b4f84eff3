#include <gtest/gtest.h>

#include "engine/core/Log.h"

// Tests run with a quiet log: lines still reach any sink a test installs.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Engine::Log::SetQuiet(true);
  return RUN_ALL_TESTS();
}
