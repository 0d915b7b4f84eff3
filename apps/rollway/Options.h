#pragma once
// The command line of the game.
#include <cstdint>
#include <optional>
#include <string>

namespace Rollway {

struct Options {
  bool headless = false;
  std::optional<int64_t> frames;
  std::optional<double> seconds;
  // Display frames per second: a window draws at most this many, a headless run pretends to be a
  // display at this rate (0: the display's own rate; headless, the game's). The game always runs
  // its own fixed frames (content/game.json), so this changes nothing of the game.
  int fps = 0;
  std::optional<uint64_t> seed;
  std::optional<double> clock;  // local epoch seconds the headless clock starts at
  bool autoplay = false;
  std::string script;
  std::string record;
  std::string trace;
  std::string dumpScene;
  std::string dataDir;
  std::string contentDir;  // the game's data files (default: installed beside the executable)
  std::string lang;
  int width = 540;
  int height = 960;
  bool sizeSet = false;  // --size was given
  // A recording to replay headless with what its first line says (seed, clock, size, progress).
  std::string replay;
  bool fullscreen = false;
  std::string screenshot;
  bool benchmark = false;  // an autoplayed, unthrottled windowed run that prints its frame times
  std::string videoResult = "ok";
  std::string signIn = "ok";  // answer of the stand-in social service's sign-in
  double videoSeconds = 5.0;  // length of the stand-in rewarded video, in game time
  bool checkContent = false;
  bool verbose = false;
};

// Parses argv. Returns the process status to exit with when the run must stop here (help,
// version, or a usage error already reported on stderr), or nullopt to go on.
std::optional<int> ParseOptions(int argc, char** argv, Options& out);

}  // namespace Rollway
