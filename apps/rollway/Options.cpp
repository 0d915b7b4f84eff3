/*
 * Binds each command-line flag to a field of the caller's Options, or to a callback that writes
 * one, on a CLI11 app that lives only for this call. Nothing is checked or written until app.parse
 * runs at the end. An absent flag leaves its field as the caller set it, so later code can tell a
 * missing seed or frame count from a given one.
 */
#include "apps/rollway/Options.h"

#include <CLI/CLI.hpp>
#include <limits>

#include "apps/rollway/NumberArgs.h"

namespace Rollway {

std::optional<int> ParseOptions(int argc, char** argv, Options& o) {
  using namespace NumberArgs;
  CLI::App app{"Rollway: steer a rolling ball down an endless bending track.", "rollway"};
  app.set_version_flag("--version", std::string("rollway ") + ROLLWAY_VERSION);
  // CLI11's own refusals read like every other error of the program.
  app.failure_message([](const CLI::App*, const CLI::Error& e) {
    return std::string("rollway: error: ") + e.what() + "\nRun with --help for more information.\n";
  });
  auto* headless =
      app.add_flag("--headless", o.headless, "No window and no audio device; fixed frame time");
  auto* frames = app.add_option_function<int64_t>(
                        "--frames", [&o](int64_t v) { o.frames = v; }, "Stop after N frames")
                     ->type_name("INT")
                     ->transform(Whole(1, kMaxFrames));
  // Session::FrameBudget turns this into game frames: at 60 a second, 0.5 gives 30, and a tiny
  // value still gives one.
  app.add_option_function<double>(
         "--seconds", [&o](double v) { o.seconds = v; }, "Stop after S seconds of frame time")
      ->type_name("NUM")
      ->transform(Real(0.0, kMaxSeconds, true))
      ->excludes(frames);
  app.add_option("--fps", o.fps,
                 "Display frames per second: the most a window draws; the pretend display of a "
                 "headless run (default: the display's rate; headless, 60). The game always "
                 "runs 60 frames a second")
      ->type_name("INT")
      ->transform(Whole(1, 1000));
  app.add_option_function<uint64_t>(
         "--seed", [&o](uint64_t v) { o.seed = v; },
         "Seed of the random generator (default: from the clock)")
      ->type_name("INT")
      ->transform(Unsigned(std::numeric_limits<uint64_t>::max()));
  // Without --seed this also decides the seed, as the start clock times 1000: 12.5 gives 12500. A
  // benchmark keeps its fixed seed instead.
  app.add_option_function<double>(
         "--clock", [&o](double v) { o.clock = v; },
         "Local epoch seconds the headless clock starts at (default: the real clock)")
      ->type_name("NUM")
      ->transform(Real(0.0, kMaxClock));
  app.add_flag("--autoplay", o.autoplay, "Let the built-in player play");
  // A path given must name something: an empty one would quietly mean "none" or the default.
  auto path = [&app](const std::string& flag, std::string& value, const std::string& help,
                     const std::string& what) {
    return app.add_option(flag, value, help)->type_name("PATH")->check(NonEmptyPath(what));
  };
  path("--script", o.script, "JSON Lines of timed inputs to play", "a script file");
  auto* record =
      path("--record", o.record, "Write the run's inputs as a recording", "a file to write");
  // Session::TakeRecording later refuses --script, --autoplay, --benchmark, --seed and --clock
  // beside this flag; only the clash with --record is caught while parsing.
  path("--replay", o.replay,
       "Replay a recording headless, as its first line describes the run (seed, clock, size, "
       "saved progress); never touches the saved progress",
       "a recording")
      ->excludes(record);
  path("--trace", o.trace, "Write a JSON Lines trace of the run", "a file to write");
  path("--dump-scene", o.dumpScene, "Write the object tree at the end as JSON", "a file to write");
  path("--data-dir", o.dataDir, "Folder of the saved progress (default: the player's own)",
       "a folder");
  path("--content-dir", o.contentDir, "Folder of the game's data files", "a folder")
      ->check(CLI::ExistingDirectory);
  app.add_option("--lang", o.lang, "Language (a locale such as de_DE or a language file's name)")
      ->type_name("LANG");
  // sizeSet is kept apart because a replay takes the recording's size unless this flag was given,
  // even if it repeats 540x960. default_str changes only the help text; the working default sits
  // in Options.
  app.add_option_function<std::string>(
         "--size",
         [&o](const std::string& s) {
           ParseSize(s, o.width, o.height);
           o.sizeSet = true;
         },
         "Window size in pixels")
      ->type_name("WxH")
      ->check(Size())
      ->default_str("540x960");
  app.add_flag("--fullscreen", o.fullscreen, "Start in full screen");
  path("--screenshot", o.screenshot, "Write the final frame as PNG", "a file to write");
  app.add_flag(
         "--benchmark", o.benchmark,
         "Play an autoplayed race in the window (--frames, default 1800) and print frame-time "
         "percentiles and frames per second")
      ->excludes(headless);
  app.add_option("--video-result", o.videoResult, "Answer of the stand-in rewarded video")
      ->check(CLI::IsMember({"ok", "fail"}))
      ->capture_default_str();
  app.add_option("--sign-in", o.signIn, "Answer of the stand-in leaderboard sign-in")
      ->check(CLI::IsMember({"ok", "fail"}))
      ->capture_default_str();
  // ReadRecordingHeader accepts the same 0.1 to 600, so change both together: a wider range here
  // alone would let a run write recordings that --replay refuses.
  app.add_option("--video-seconds", o.videoSeconds,
                 "Length of the stand-in rewarded video in seconds of game time")
      ->type_name("NUM")
      ->transform(Real(0.1, 600.0))
      ->capture_default_str();
  app.add_flag("--check-content", o.checkContent, "Validate the content files and exit");
  app.add_flag("--verbose", o.verbose, "Log debug lines");
  // Help and version requests arrive as exceptions derived from ParseError, so their handlers must
  // stand first; otherwise --help would end with status 2.
  try {
    app.parse(argc, argv);
  } catch (const CLI::CallForHelp& e) {
    return app.exit(e);
  } catch (const CLI::CallForVersion& e) {
    return app.exit(e);
  } catch (const CLI::ParseError& e) {
    // exit prints the message; its own CLI11 code is dropped for 2, the status BadInput in
    // Runtime.cpp also returns.
    app.exit(e);
    return 2;
  }
  return std::nullopt;
}

}  // namespace Rollway
