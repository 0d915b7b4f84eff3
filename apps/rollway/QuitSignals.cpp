/*
 * Installs one handler for three signals and later restores the earlier ones; the file-wide flag
 * is cleared on construction and outlives the object.
 */
#include "apps/rollway/QuitSignals.h"

#include <array>

namespace Rollway {
namespace {

constexpr std::array<int, 3> kSignals = {SIGTERM, SIGINT, SIGHUP};
volatile std::sig_atomic_t gRaised = 0;

// Only stores a number, as little else is allowed inside a handler; a later signal replaces an
// earlier one.
extern "C" void OnQuitSignal(int signal) { gRaised = signal; }

}  // namespace

QuitSignals::QuitSignals() {
  gRaised = 0;
  struct sigaction quit = {};
  quit.sa_handler = &OnQuitSignal;
  sigemptyset(&quit.sa_mask);
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &quit, &previous_[i]);
}

QuitSignals::~QuitSignals() {
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &previous_[i], nullptr);
}

int QuitSignals::Raised() { return gRaised; }

}  // namespace Rollway
