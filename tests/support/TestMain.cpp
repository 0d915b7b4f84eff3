#include <gtest/gtest.h>

#include "engine/core/Log.h"

#if defined(__SANITIZE_ADDRESS__)
#define ROLLWAY_CHECK_LEAKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ROLLWAY_CHECK_LEAKS 1
#endif
#endif
#ifdef ROLLWAY_CHECK_LEAKS
#include <sanitizer/lsan_interface.h>
#endif

// Tests run with a quiet log: lines still reach any sink a test installs.
int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  Engine::Log::SetQuiet(true);
  const int result = RUN_ALL_TESTS();
#ifdef ROLLWAY_CHECK_LEAKS
  // Leaks are looked for here, while the program is still whole, instead of from the exit
  // handlers: by then the GL driver's threads are being torn down, and the leak checker's own
  // walk over the threads can fault and fail a test that passed.
  __lsan_do_leak_check();
#endif
  return result;
}
