#include "apps/rollway/Runtime.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "apps/rollway/SceneDump.h"
#include "apps/rollway/Script.h"
#include "apps/rollway/Trace.h"
#include "engine/app/Runner.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"

namespace Rollway {
namespace {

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
  Engine::Random::Seed(o.seed ? *o.seed : static_cast<uint64_t>(startClock * 1000.0));

  if (!o.headless)
    Engine::Log::Info("no window backend in this build yet: running headless");

  Engine::Scene scene;
  scene.screenWidth = o.width;
  scene.screenHeight = o.height;
  scene.time().targetFrameRate = 60;

  int64_t maxFrames = -1;
  if (o.frames) maxFrames = *o.frames;
  else if (o.seconds) maxFrames = static_cast<int64_t>(std::llround(*o.seconds * o.fps));
  else if (script.empty()) maxFrames = o.fps;  // a plain run: one second, then a clean exit

  bool quit = false;
  size_t next = 0;
  Engine::FrameHooks hooks;
  hooks.quit = [&] { return quit; };
  hooks.beforeFrame = [&](int64_t frame) {
    trace.currentFrame = frame;
    for (; next < script.size() && script[next].frame <= frame; ++next) {
      const ScriptStep& s = script[next];
      using K = ScriptStep::Kind;
      switch (s.kind) {
        case K::Press:
        case K::Drag:
        case K::Release: {
          Engine::PointerEvent e;
          e.type = s.kind == K::Press  ? Engine::PointerEvent::Type::Press
                   : s.kind == K::Drag ? Engine::PointerEvent::Type::Drag
                                       : Engine::PointerEvent::Type::Release;
          e.position = {s.x, s.y};
          scene.input().Push(e);
          break;
        }
        case K::Click:
        case K::Native:
          Engine::Log::Warn("script: '" + FormatScriptStep(s) + "' has nothing to reach yet");
          break;
        case K::Quit:
          quit = true;
          break;
      }
    }
  };
  int64_t last = 0;
  hooks.afterFrame = [&](int64_t frame) { last = frame; };

  Engine::HeadlessDriver driver(o.fps, maxFrames);
  driver.Run(scene, hooks);

  trace.Write(last, "end", {{"state", "NONE"}, {"coins", 0}, {"level", 0}});
  trace.Close();
  if (!o.dumpScene.empty() && !WriteSceneDump(scene, o.dumpScene, error)) return BadInput(error);
  prefs.Close();
  return 0;
}

}  // namespace Rollway
