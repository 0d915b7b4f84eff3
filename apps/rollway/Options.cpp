#include "apps/rollway/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>

namespace Rollway {

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  CLI::App app{"Rollway: steer a rolling ball down an endless bending track.", "rollway"};
  app.set_version_flag("--version", std::string("rollway ") + ROLLWAY_VERSION);
  auto* headless = app.add_flag("--headless", o.headless, "No window and no audio device; fixed frame time");
  auto* frames = app.add_option("--frames", o.frames, "Stop after N frames")->check(CLI::PositiveNumber);
  app.add_option("--seconds", o.seconds, "Stop after S seconds of frame time")
      ->check(CLI::PositiveNumber)
      ->excludes(frames);
  app.add_option("--fps", o.fps, "Frames per second (headless frame time is 1/fps)")
      ->check(CLI::Range(1, 1000));
  app.add_option("--seed", o.seed, "Seed of the random generator (default: from the clock)");
  app.add_option("--clock", o.clock, "Local epoch seconds the headless clock starts at");
  app.add_flag("--autoplay", o.autoplay, "Let the built-in player play");
  app.add_option("--script", o.script, "JSON Lines of timed inputs to play");
  app.add_option("--record", o.record, "Write the run's inputs as a script");
  app.add_option("--trace", o.trace, "Write a JSON Lines trace of the run");
  app.add_option("--dump-scene", o.dumpScene, "Write the object tree at the end as JSON");
  app.add_option("--data-dir", o.dataDir, "Folder of the saved progress");
  app.add_option("--lang", o.lang, "Language (a locale such as de_DE or a game language code)");
  app.add_option_function<std::string>(
         "--size",
         [&o](const std::string& s) {
           int w = 0, h = 0;
           char x = 0;
           if (std::sscanf(s.c_str(), "%d%c%d", &w, &x, &h) != 3 || (x != 'x' && x != 'X') ||
               w < 16 || h < 16 || w > 16384 || h > 16384)
             throw CLI::ValidationError("--size", "expected WIDTHxHEIGHT, e.g. 540x960");
           o.width = w;
           o.height = h;
         },
         "Window size in pixels (default 540x960)");
  app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  app.add_option("--screenshot", o.screenshot, "Write the final frame as PNG");
  app.add_flag("--benchmark", o.benchmark,
               "Play an autoplayed race in the window (--frames, default 1800) and print frame-time "
               "percentiles and frames per second")
      ->excludes(headless);
  app.add_option("--video-result", o.videoResult, "Answer of the stand-in rewarded video")
      ->check(CLI::IsMember({"ok", "fail"}));
  app.add_flag("--check-content", o.checkContent, "Validate the content files and exit");
  app.add_flag("--verbose", o.verbose, "Log debug lines");
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    app.exit(e);
    return 2;
  }
  return std::nullopt;
}

}  // namespace Rollway
