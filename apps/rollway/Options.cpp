#include "apps/rollway/Options.h"

#include <CLI/CLI.hpp>
#include <cstdio>
#include <limits>

#include "apps/rollway/NumberArgs.h"

namespace Rollway {
namespace {

// Stops the parse: status 2 with the flag, what it takes and what it was given.
[[noreturn]] void Refuse(const std::string& flag, const std::string& expected,
                         const std::string& got) {
  throw CLI::ValidationError(flag, "expected " + expected + ", got '" + got + "'");
}

std::string Shown(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.0f", v);
  return buf;
}

}  // namespace

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  CLI::App app{"Rollway: steer a rolling ball down an endless bending track.", "rollway"};
  app.set_version_flag("--version", std::string("rollway ") + ROLLWAY_VERSION);
  auto* headless =
      app.add_flag("--headless", o.headless, "No window and no audio device; fixed frame time");
  using namespace NumberArgs;
  auto* frames = app.add_option_function<std::string>(
      "--frames",
      [&o](const std::string& s) {
        o.frames = Whole(s, 1, kMaxFrames);
        if (!o.frames) Refuse("--frames", "a whole number from 1 to " + Shown(kMaxFrames), s);
      },
      "Stop after N frames");
  app.add_option_function<std::string>(
         "--seconds",
         [&o](const std::string& s) {
           o.seconds = Real(s, 0.0, kMaxSeconds, true);
           if (!o.seconds)
             Refuse("--seconds", "a number above 0 and up to " + Shown(kMaxSeconds), s);
         },
         "Stop after S seconds of frame time")
      ->excludes(frames);
  app.add_option_function<std::string>(
      "--fps",
      [&o](const std::string& s) {
        const auto fps = Whole(s, 1, 1000);
        if (!fps) Refuse("--fps", "a whole number from 1 to 1000", s);
        o.fps = static_cast<int>(*fps);
      },
      "Display frames per second: the most a window draws; the pretend display of a headless run "
      "(the game always runs 60 frames a second)");
  app.add_option_function<std::string>(
      "--seed",
      [&o](const std::string& s) {
        o.seed = Unsigned(s, std::numeric_limits<uint64_t>::max());
        if (!o.seed) Refuse("--seed", "a whole number from 0 to 18446744073709551615", s);
      },
      "Seed of the random generator (default: from the clock)");
  app.add_option_function<std::string>(
      "--clock",
      [&o](const std::string& s) {
        o.clock = Real(s, 0.0, kMaxClock);
        if (!o.clock) Refuse("--clock", "local epoch seconds from 0 to " + Shown(kMaxClock), s);
      },
      "Local epoch seconds the headless clock starts at");
  app.add_flag("--autoplay", o.autoplay, "Let the built-in player play");
  app.add_option("--script", o.script, "JSON Lines of timed inputs to play");
  app.add_option("--record", o.record, "Write the run's inputs as a script");
  app.add_option("--trace", o.trace, "Write a JSON Lines trace of the run");
  app.add_option("--dump-scene", o.dumpScene, "Write the object tree at the end as JSON");
  app.add_option("--data-dir", o.dataDir, "Folder of the saved progress");
  app.add_option("--content-dir", o.contentDir, "Folder of the game's data files")
      ->check(CLI::ExistingDirectory);
  app.add_option("--lang", o.lang, "Language (a locale such as de_DE or a game language code)");
  app.add_option_function<std::string>(
      "--size",
      [&o](const std::string& s) {
        if (!NumberArgs::Size(s, o.width, o.height))
          Refuse("--size", "WIDTHxHEIGHT with each side from 16 to 16384, e.g. 540x960", s);
      },
      "Window size in pixels (default 540x960)");
  app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  app.add_option("--screenshot", o.screenshot, "Write the final frame as PNG");
  app.add_flag(
         "--benchmark", o.benchmark,
         "Play an autoplayed race in the window (--frames, default 1800) and print frame-time "
         "percentiles and frames per second")
      ->excludes(headless);
  app.add_option("--video-result", o.videoResult, "Answer of the stand-in rewarded video")
      ->check(CLI::IsMember({"ok", "fail"}));
  app.add_option("--sign-in", o.signIn, "Answer of the stand-in leaderboard sign-in")
      ->check(CLI::IsMember({"ok", "fail"}));
  app.add_option("--video-seconds", o.videoSeconds,
                 "Length of the stand-in rewarded video in seconds of game time (default 5)")
      ->check(CLI::Range(0.1, 600.0));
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
