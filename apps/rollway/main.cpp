// Rollway's entry point: parses the command line, opens the saved progress, builds the scene and
// runs it headless (a fixed frame time, as fast as the CPU allows).
#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

#include "apps/rollway/Options.h"
#include "apps/rollway/Runtime.h"

int main(int argc, char** argv) {
  Rollway::Options options;
  if (auto status = Rollway::ParseOptions(argc, argv, options)) return *status;
  return Rollway::Run(options);
}
