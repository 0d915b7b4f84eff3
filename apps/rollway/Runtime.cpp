#include "apps/rollway/Runtime.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "application/Controller.h"
#include "application/scene/Content.h"
#include "application/scene/GameScene.h"
#include "apps/rollway/Autoplay.h"
#include "apps/rollway/GameTrace.h"
#include "apps/rollway/SceneDump.h"
#include "apps/rollway/Script.h"
#include "apps/rollway/ScriptPlayer.h"
#include "apps/rollway/Trace.h"
#include "engine/app/Runner.h"
#include "engine/audio/OpenALDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gl/FrameStats.h"
#include "engine/gl/WindowedDriver.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "platform/AdsManager.h"
#include "platform/NativeClass.h"
#include "platform/desktop/DesktopNative.h"

namespace Rollway {
namespace {

constexpr int64_t kBenchmarkFrames = 1800;  // half a minute of play at 60 frames a second
constexpr uint64_t kBenchmarkSeed = 1;

int BadInput(const std::string& message) {
  std::fprintf(stderr, "rollway: error: %s\n", message.c_str());
  return 2;
}

}  // namespace

int Run(const Options& o) {
  Engine::Log::SetLevel(o.verbose ? Engine::Log::Level::Debug : Engine::Log::Level::Info);
  if (!o.lang.empty()) Engine::Resources::OverrideLanguage(o.lang);

  // Every input file is checked before anything runs.
  std::vector<ScriptStep> script;
  std::string error;
  if (!o.script.empty() && !LoadScript(o.script, script, error)) return BadInput(error);
  Trace trace;
  if (!o.trace.empty() && !trace.Open(o.trace, error)) return BadInput(error);
  Trace record;  // the run's inputs, in the script format
  if (!o.record.empty() && !record.Open(o.record, error)) return BadInput(error);

  const std::string dataDir = o.dataDir.empty() ? Engine::Prefs::DefaultDataDir() : o.dataDir;
  Engine::Prefs& prefs = Engine::Prefs::Instance();
  if (!prefs.Open(dataDir, &error)) return BadInput(error);
  prefs.SetObserver(
      [&trace](const std::string& key, int32_t value) {
        trace.Write(trace.currentFrame, "pref", {{"key", key}, {"value", value}});
      },
      [&trace] { trace.Write(trace.currentFrame, "save"); });

  const double startClock = o.clock ? *o.clock : Engine::Clock::RealLocalNow();
  Engine::Clock::Fix(startClock);
  // A measured run times the same race each time unless a seed is given.
  const uint64_t clockSeed = static_cast<uint64_t>(startClock * 1000.0);
  Engine::Random::Seed(o.seed ? *o.seed : o.benchmark ? kBenchmarkSeed : clockSeed);

  if (o.headless && !o.screenshot.empty())
    Engine::Log::Warn("--screenshot needs a window: no screenshot in a headless run");

  Engine::Scene scene;
  scene.MakeCurrent();
  scene.screenWidth = o.width;
  scene.screenHeight = o.height;
  scene.time().targetFrameRate = 60;

  Corvel::Application::Controller* controller = nullptr;
  try {
    controller = Corvel::Application::SceneData::BuildGameScene(scene);
  } catch (const Corvel::Application::SceneData::ContentError& e) {
    prefs.Close();
    return BadInput(e.what());
  }
  if (o.checkContent) {
    std::printf("rollway: content is valid\n");
    prefs.Close();
    return 0;
  }
  GameTrace gameTrace(trace, *controller);
  controller->onStateChanged = [&gameTrace](Corvel::Application::Controller::State from,
                                            Corvel::Application::Controller::State to) {
    gameTrace.OnStateChanged(static_cast<int32_t>(from), static_cast<int32_t>(to));
  };

  // The phone's native side: a desktop stand-in that answers as a phone would and books every
  // call in the trace.
  Corvel::Platform::Desktop::DesktopNative native(scene);
  native.SetVideoResult(o.videoResult == "fail" ? Corvel::Platform::Desktop::DesktopNative::VideoResult::FAIL
                                               : Corvel::Platform::Desktop::DesktopNative::VideoResult::OK);
  native.SetObserver([&trace](const std::string& method, const std::vector<std::string>& args) {
    trace.Write(trace.currentFrame, "native", {{"method", method}, {"args", args}});
  });
  Corvel::Platform::NativeClass::Install(&native);
  // Every input that reaches the game is recorded as a script line, so the run can be replayed.
  auto recordStep = [&](ScriptStep step) {
    if (!record.open()) return;
    step.frame = trace.currentFrame;
    record.WriteLine(FormatScriptStep(step));
  };
  scene.input().onPush = [&](const Engine::PointerEvent& e) { recordStep(FromPointerEvent(e)); };
  auto deliver = [&native, &recordStep](const std::string& message) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::Native;
    step.message = message;
    recordStep(step);
    if (!native.Deliver(message)) Engine::Log::Warn("script: nothing in the game takes the message '" + message + "'");
  };

  int64_t maxFrames = -1;
  if (o.frames) maxFrames = *o.frames;
  else if (o.seconds) maxFrames = static_cast<int64_t>(std::llround(*o.seconds * o.fps));
  else if (o.benchmark) maxFrames = kBenchmarkFrames;
  else if (o.autoplay) maxFrames = int64_t{600} * o.fps;  // ten minutes of play
  else if (script.empty()) maxFrames = o.headless ? o.fps : -1;  // a window runs until closed
  else maxFrames = script.back().frame + int64_t{60} * o.fps;  // a script runs a minute past its end

  std::unique_ptr<Autoplay> autoplay;
  if (o.autoplay || o.benchmark) autoplay = std::make_unique<Autoplay>(scene, *controller);
  ScriptPlayer player(scene, std::move(script), deliver);
  Engine::FrameHooks hooks;
  hooks.quit = [&] { return player.quitRequested(); };
  hooks.beforeFrame = [&](int64_t frame) {
    trace.currentFrame = frame;
    player.Apply(frame);
    if (autoplay) autoplay->BeforeFrame(frame);
  };
  int64_t last = 0;
  hooks.afterFrame = [&](int64_t frame) {
    last = frame;
    gameTrace.AfterFrame(frame);
  };

  int status = 0;
  if (o.headless) {
    Engine::HeadlessDriver driver(o.fps, maxFrames);
    driver.Run(scene, hooks);
  } else {
    Engine::OpenALDevice::Install(scene);  // the speakers; silent with one log line when none open
    Engine::Gl::WindowOptions window;
    window.width = o.width;
    window.height = o.height;
    window.fullscreen = o.fullscreen;
    window.screenshot = o.screenshot;
    window.maxFrames = maxFrames;
    // Escape is "back": the store returns to where it was opened from; elsewhere the run ends.
    window.onBack = [controller] {
      if (controller->state != Corvel::Application::Controller::State::STORE) return false;
      controller->ChangeState(Corvel::Application::Controller::State::NONE, 0);
      return true;
    };
    // A screenshot of a counted run shows the same frame every time: the game steps by the
    // headless frame time, so the shot matches a headless trace of the same seed and inputs.
    if (!o.screenshot.empty() && (o.frames || o.seconds)) window.fixedStep = 1.0 / o.fps;
    Engine::Gl::FrameStats frameStats;
    if (o.benchmark) {
      // Frames run back to back with a fixed game step, each timed until the GPU has finished it.
      window.unthrottled = true;
      window.fixedStep = 1.0 / o.fps;
      window.frameStats = &frameStats;
    }
    status = Engine::Gl::RunWindowed(scene, window, hooks);
    if (o.benchmark && status == 0) {
      std::printf("%s\n", Engine::Gl::FormatSummary(frameStats.Summary(), o.width, o.height).c_str());
      std::fflush(stdout);
    }
  }

  gameTrace.End(last);
  scene.input().onPush = nullptr;
  record.Close();
  Corvel::Platform::NativeClass::Install(nullptr);
  Corvel::Platform::AdsManager::Reset();
  trace.Close();
  if (!o.dumpScene.empty() && !WriteSceneDump(scene, o.dumpScene, error)) return BadInput(error);
  prefs.Close();
  return status;
}

}  // namespace Rollway
