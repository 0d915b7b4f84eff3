// Rollway's entry point: parses the command line and hands the run to Rollway::Run, which opens
// the saved progress, builds the scene and plays it in a window, or headless with --headless (a
// fixed frame time, as fast as the CPU allows).
#include "apps/rollway/Options.h"
#include "apps/rollway/Runtime.h"

int main(int argc, char** argv) {
  Rollway::Options options;
  if (auto status = Rollway::ParseOptions(argc, argv, options)) return *status;
  return Rollway::Run(options);
}
