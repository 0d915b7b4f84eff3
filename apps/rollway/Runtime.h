#pragma once
// One run of the game from parsed options: set-up, the frame loop, the trace and the scene dump.
#include "apps/rollway/Options.h"

namespace Rollway {

// Returns the process status: 0 after a clean run, 1 when an output could not be written (or the
// window failed), 2 for bad input (files, paths, numbers, data).
int Run(const Options& options);

}  // namespace Rollway
