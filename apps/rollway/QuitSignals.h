#pragma once
// A headless run ends on SIGTERM, SIGINT and SIGHUP as it does on a quit: the frame under way
// finishes, the trace gets its end and the saves are folded into the database. While a
// QuitSignals lives the three signals only raise a flag the frame loop reads; its destruction
// puts the earlier handlers back.
#include <csignal>

namespace Rollway {

class QuitSignals {
 public:
  QuitSignals();
  ~QuitSignals();
  QuitSignals(const QuitSignals&) = delete;
  QuitSignals& operator=(const QuitSignals&) = delete;

  // The signal that asked the run to end, 0 while none has.
  static int Raised();

 private:
  struct sigaction previous_[3] = {};
};

}  // namespace Rollway
