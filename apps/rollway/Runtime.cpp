#include "apps/rollway/Runtime.h"

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "application/Control.h"
#include "application/Controller.h"
#include "application/Counter.h"
#include "application/content/Content.h"
#include "application/content/GameContent.h"
#include "application/popups/Leaderboard.h"
#include "application/popups/Quit.h"
#include "application/scene/FigurePrefabs.h"
#include "application/scene/GameScene.h"
#include "application/screens/Back.h"
#include "application/screens/Pause.h"
#include "application/ui/Focus.h"
#include "apps/rollway/Autoplay.h"
#include "apps/rollway/GameTrace.h"
#include "apps/rollway/LanguageFiles.h"
#include "apps/rollway/OutputPaths.h"
#include "apps/rollway/QuitSignals.h"
#include "apps/rollway/Recording.h"
#include "apps/rollway/SceneDump.h"
#include "apps/rollway/Script.h"
#include "apps/rollway/ScriptPlayer.h"
#include "apps/rollway/Trace.h"
#include "engine/app/Runner.h"
#include "engine/app/ScreenFit.h"
#include "engine/audio/OpenALDevice.h"
#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/gl/Browser.h"
#include "engine/gl/FrameStats.h"
#include "engine/gl/MessageBox.h"
#include "engine/gl/WindowedDriver.h"
#ifdef __EMSCRIPTEN__
#include "engine/web/PageBridge.h"
#include "engine/web/PageDriver.h"
#include "framework/audio/Vibration.h"
#endif
#include "engine/prefs/Prefs.h"
#include "engine/resources/Resources.h"
#include "engine/scene/Scene.h"
#include "engine/ui/KeyFocus.h"
#include "platform/AdsManager.h"
#include "platform/Media.h"
#include "platform/NativeClass.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopNative.h"
#include "platform/desktop/DesktopSocial.h"

namespace Rollway {
namespace {

using Corvel::Application::Controller;
using Corvel::Platform::Desktop::DesktopNative;
using Corvel::Platform::Desktop::DesktopSocial;

constexpr int64_t kBenchmarkFrames = 1800;  // half a minute of play at 60 frames a second
constexpr uint64_t kBenchmarkSeed = 1;

int BadInput(const std::string& message) {
  std::fprintf(stderr, "rollway: error: %s\n", message.c_str());
  return 2;
}

int WriteFailed(const std::string& message) {
  std::fprintf(stderr, "rollway: error: %s\n", message.c_str());
  return 1;
}

// One run of the game: its files, its scene, the loop and what is written at its end.
class Session {
 public:
  explicit Session(Options o) : o_(std::move(o)), prefs_(Engine::Prefs::Instance()) {}
  ~Session() {
    // Nothing the run owns may be called after it.
    prefs_.SetObserver(nullptr, nullptr);
    Corvel::Platform::NativeClass::Install(nullptr);
    Corvel::Platform::Services::Install(nullptr);
  }

  int Run();

 private:
  // --replay: the recording's first line becomes the run's options; false on a bad recording.
  bool TakeRecording(std::string& error);
  bool CheckFiles(std::string& error);
  bool OpenFiles(std::string& error);
  // Remembers `path` for RemoveCreated when nothing is there yet.
  void NoteNew(const std::string& path);
  // A start that stops on bad input (broken content, a database that cannot be opened) closes its
  // files and removes those it created: no empty trace, no fresh data folder is left behind.
  int StopOnBadInput(const std::string& message);
  void StartClockAndRandom();
  void PrepareScene();
  void WireTraceAndNativeSide();
  void WireRecording();
  // The recording's first line: what the run starts from.
  void WriteRecordingHeader();
  // Units of the game's screen per canvas unit (recordings are in canvas units).
  double PixelsPerUnit() const;
  void Resize(int32_t width, int32_t height);
  // Books one input in the recording, under the frame that acts on it (the one about to run, or
  // running).
  void Record(ScriptStep step);
  int64_t FrameBudget() const;
  Engine::FrameHooks MakeHooks();
  int PlayWindowed(const Engine::FrameHooks& hooks, int64_t maxFrames);
  void PrintBenchmark(const Engine::Gl::FrameStats& stats) const;
  int End(int status);
  // Escape, a pad's B or a script's back step: recorded, then one step back in the game. While a
  // rewarded video plays it does nothing (the video takes every input).
  void Back();
  // P or a pad's Start, and the window's focus: recorded, then handed to the game's pause.
  void Pause();
  // Whether the keys move a focus between buttons now (else they steer).
  bool KeysMoveFocus() const;
  // A move of the key focus and a press of the focused button: recorded, then done. While a
  // rewarded video plays they do nothing.
  void MoveFocus(Engine::FocusMove move);
  void PressFocus();
  void Focus(bool focused);

  Options o_;
  Engine::Prefs& prefs_;
  RecordingHeader replayed_;  // --replay: what the recording says
  uint64_t seed_ = 0;
  double startClock_ = 0.0;
  std::string dataDir_;
  std::vector<std::string> created_;  // files and folders this run made, in that order
  ScriptSummary scriptSummary_;
  std::unique_ptr<ScriptReader> script_;
  Trace trace_;
  Trace record_;  // the run's inputs, in the script format
  Engine::Scene scene_;
  Controller* controller_ = nullptr;
  std::unique_ptr<GameTrace> gameTrace_;
  std::unique_ptr<DesktopNative> native_;
  std::unique_ptr<DesktopSocial> social_;
  std::unique_ptr<Autoplay> autoplay_;
  std::unique_ptr<ScriptPlayer> player_;
  int64_t lastFrame_ = 0;
  bool quitConfirmed_ = false;  // the player said yes to "quit the game?"
#ifdef __EMSCRIPTEN__
  Engine::Gl::FrameStats pageStats_;
#endif
};

bool Session::TakeRecording(std::string& error) {
  if (!o_.script.empty() || o_.autoplay || o_.benchmark || o_.seed || o_.clock) {
    error =
        "--replay takes its inputs, seed and clock from the recording: leave out --script, "
        "--autoplay, --benchmark, --seed and --clock";
    return false;
  }
  if (!CheckScript(o_.replay, scriptSummary_, error)) return false;
  if (scriptSummary_.header.empty()) {
    error = o_.replay +
            ": not a recording (its first line does not describe the run); play it with --script";
    return false;
  }
  if (!ReadRecordingHeader(nlohmann::json::parse(scriptSummary_.header), replayed_, error)) {
    error = o_.replay + ":1: " + error;
    return false;
  }
  o_.script = o_.replay;
  o_.headless = true;
  o_.seed = replayed_.seed;
  o_.clock = replayed_.clock;
  if (!o_.sizeSet) {
    o_.width = replayed_.width;
    o_.height = replayed_.height;
  }
  o_.videoResult = replayed_.videoResult;
  o_.videoSeconds = replayed_.videoSeconds;
  o_.signIn = replayed_.signIn;
  if (o_.lang.empty() && !replayed_.lang.empty()) o_.lang = replayed_.lang;
  const std::string version = ROLLWAY_VERSION;
  const std::string content = ContentHash(Engine::Resources::ContentDir());
  std::string other;
  if (replayed_.version != version)
    other = "by rollway " + replayed_.version + " (this is " + version + ")";
  if (replayed_.content != content)
    other += std::string(other.empty() ? "" : " and ") + "with other game data (content " +
             replayed_.content + ", this game's " + content + ")";
  if (!other.empty())
    std::fprintf(stderr,
                 "rollway: warning: %s was recorded %s: replaying it anyway, with this game; it "
                 "may go another way than it did when it was recorded\n",
                 o_.replay.c_str(), other.c_str());
  return true;
}

// Every input and output is checked before any file is touched.
bool Session::CheckFiles(std::string& error) {
  dataDir_ = o_.dataDir.empty() ? Engine::Prefs::DefaultDataDir() : o_.dataDir;
  if (o_.replay.empty() && !o_.script.empty() && !CheckScript(o_.script, scriptSummary_, error))
    return false;
  const std::string database =
      (std::filesystem::path(dataDir_) / Engine::Prefs::kFileName).string();
  const std::vector<NamedPath> outputs = {{"--trace", o_.trace},
                                          {"--record", o_.record},
                                          {"--dump-scene", o_.dumpScene},
                                          {"--screenshot", o_.headless ? "" : o_.screenshot}};
  std::vector<NamedPath> inputs = {{"--script", o_.script}};
  if (o_.replay.empty())
    inputs.insert(inputs.end(), {{"saved progress", database},
                                 {"saved progress", database + "-wal"},
                                 {"saved progress", database + "-shm"},
                                 {"saved progress", database + "-journal"}});
  return CheckOutputs(outputs, inputs, {{"content", Engine::Resources::ContentDir()}}, error);
}

void Session::NoteNew(const std::string& path) {
  std::error_code ec;
  if (!path.empty() && !std::filesystem::exists(std::filesystem::symlink_status(path, ec)))
    created_.push_back(path);
}

int Session::StopOnBadInput(const std::string& message) {
  trace_.Close();
  record_.Close();
  prefs_.Close();
  for (auto it = created_.rbegin(); it != created_.rend(); ++it) {
    std::error_code ec;
    std::filesystem::remove(*it, ec);  // a folder goes only when empty
  }
  created_.clear();
  return BadInput(message);
}

bool Session::OpenFiles(std::string& error) {
  if (!o_.script.empty() && !(script_ = ScriptReader::Open(o_.script, error))) return false;
  NoteNew(o_.trace);
  if (!o_.trace.empty() && !trace_.Open(o_.trace, error)) return false;
  NoteNew(o_.record);
  if (!o_.record.empty() && !record_.Open(o_.record, error)) return false;
  // Checking the content touches no saved progress: the game it builds keeps its progress in
  // memory, and the data folder is neither made nor opened.
  if (o_.checkContent) {
    prefs_.OpenInMemory();
    return true;
  }
  if (!o_.replay.empty()) {
    // A replay starts from the progress the recording started from, in memory: the player's own
    // saves are never read or touched.
    prefs_.OpenInMemory();
    for (const auto& [key, value] : replayed_.progress) prefs_.SetInt(key, value);
    prefs_.Save();
  } else {
    const std::string database =
        (std::filesystem::path(dataDir_) / Engine::Prefs::kFileName).string();
    // The data folder is made with every missing folder above it.
    std::vector<std::string> missing;
    for (std::filesystem::path dir = dataDir_; !dir.empty() && dir != dir.root_path();
         dir = dir.parent_path())
      missing.push_back(dir.string());
    for (auto it = missing.rbegin(); it != missing.rend(); ++it) NoteNew(*it);
    for (const char* suffix : {"", "-wal", "-shm"}) NoteNew(database + suffix);
    NoteNew((std::filesystem::path(dataDir_) / Engine::Prefs::kLockName).string());
    if (!prefs_.Open(dataDir_, &error)) {
      // Another copy plays on the folder, or its files take no write: a window's player sees why.
      if (!o_.headless) Engine::Gl::ShowErrorBox("Rollway", error);
      return false;
    }
  }
  // A trace books each save in the frame that made it, once it is in the file, so a traced run's
  // saves wait for their commits; without a trace no save waits on the disk.
  prefs_.SetWaitForCommits(trace_.open());
  // Without a trace nothing is built for it: the game stores values every few frames.
  prefs_.SetObserver(
      [this](const std::string& key, int32_t value) {
        if (trace_.open()) trace_.WritePref(trace_.currentFrame, key, value);
      },
      [this] {
        if (!trace_.open()) return;
        // A save reaches the trace file as it happens (a write, no sync): after a crash the trace
        // tells which progress the database must hold.
        trace_.Begin(trace_.currentFrame, "save");
        trace_.End();
        trace_.Flush();
      });
  return true;
}

void Session::StartClockAndRandom() {
  const double startClock = o_.clock ? *o_.clock : Engine::Clock::RealLocalNow();
  Engine::Clock::Fix(startClock);
  // A measured run times the same race each time unless a seed is given.
  const uint64_t clockSeed = static_cast<uint64_t>(startClock * 1000.0);
  startClock_ = startClock;
  seed_ = o_.seed ? *o_.seed : o_.benchmark ? kBenchmarkSeed : clockSeed;
  Engine::Random::Seed(seed_);
}

void Session::PrepareScene() {
  // The game's screen comes from the content (BuildGameScene); --size is only the window's.
  scene_.MakeCurrent();
}

// The phone's native side: a desktop stand-in that answers as a phone would and books every call
// in the trace.
void Session::WireTraceAndNativeSide() {
  gameTrace_ = std::make_unique<GameTrace>(trace_, *controller_);
  controller_->onStateChanged = [this](Controller::State from, Controller::State to) {
    gameTrace_->OnStateChanged(static_cast<int32_t>(from), static_cast<int32_t>(to));
  };
  controller_->onFigureLaid = [this](const std::string& figure, glm::vec3 at) {
    gameTrace_->OnFigureLaid(figure, at.x, at.z);
  };
  native_ = std::make_unique<DesktopNative>(scene_);
  native_->SetVideoResult(o_.videoResult == "fail" ? DesktopNative::VideoResult::FAIL
                                                   : DesktopNative::VideoResult::OK);
  native_->videoSeconds = static_cast<float>(o_.videoSeconds);
  native_->SetObserver([this](const std::string& method, const std::vector<std::string>& args) {
    if (!trace_.open()) return;
    // In place, the fields in the order of their names, as Write would order them.
    trace_.Begin(trace_.currentFrame, "native");
    trace_.Field("args", args);
    trace_.Field("method", method);
    trace_.End();
  });
  Corvel::Platform::NativeClass::Install(native_.get());

  // The social service: a desktop stand-in whose leaderboard screen is the game's own panel; its
  // calls are booked in the trace too.
  social_ = std::make_unique<DesktopSocial>();
  social_->signInResult = o_.signIn != "fail";
  social_->SetObserver([this](const std::string& method, const std::vector<std::string>& args) {
    if (!trace_.open()) return;
    // In place, the fields in the order of their names, as Write would order them.
    trace_.Begin(trace_.currentFrame, "social");
    trace_.Field("args", args);
    trace_.Field("method", method);
    trace_.End();
  });
  Controller* c = controller_;
  social_->showLeaderboard = [c] {
    if (c->popups.leaderboard) c->popups.leaderboard->Show();
  };
  if (c->popups.quit) c->popups.quit->onQuit = [this] { quitConfirmed_ = true; };
  Corvel::Platform::Services::Install(social_.get());

  // The social pages: booked in the trace, and opened in the system browser when a player sits
  // at the window (a headless run opens nothing).
  Corvel::Platform::Media::Install([this](const std::string& page, const std::string& address) {
    if (trace_.open())
      trace_.Write(trace_.currentFrame, "link", {{"page", page}, {"address", address}});
    if (o_.headless) return;
    std::string error;
    if (!Engine::Gl::OpenInBrowser(address, &error))
      Engine::Log::Warn("cannot open " + address + " in the browser: " + error);
  });
}

// Every input that reaches the game is recorded as a script line, so the run can be replayed.
void Session::WireRecording() {
  auto recordStep = [this](const ScriptStep& step) { Record(step); };
  // Pointer positions as the frame takes them, in canvas units (double precision, so a replay gets
  // back the very positions).
  scene_.input().onTake = [this, recordStep](const Engine::PointerEvent& e) {
    if (!record_.open()) return;
    ScriptStep step = FromPointerEvent(e);
    const double k = PixelsPerUnit();
    step.x = static_cast<double>(e.position.x) / k;
    step.y = static_cast<double>(e.position.y) / k;
    recordStep(step);
  };
  auto deliver = [this, recordStep](const std::string& message) {
    ScriptStep step;
    step.kind = ScriptStep::Kind::Native;
    step.message = message;
    recordStep(step);
    if (!native_->Deliver(message))
      player_->warnings.Warn("messages nothing takes",
                             "script: nothing in the game takes the message '" + message + "'");
  };
  ScriptPlayer::Source source;
  if (script_) {
    source = [this](ScriptStep& step) {
      std::string error;
      if (script_->Next(step, error)) return true;
      // The file was checked before the run; it changed while the game played it.
      if (!error.empty()) Engine::Log::Warn("script: " + error + "; the rest is not played");
      return false;
    };
  }
  player_ = std::make_unique<ScriptPlayer>(scene_, std::move(source), deliver);
  player_->onOpen = recordStep;
  player_->onBack = [this] { Back(); };
  player_->onPause = [this] { Pause(); };
  player_->onFocus = [this](bool focused) { Focus(focused); };
  player_->onMove = [this](Engine::FocusMove move) { MoveFocus(move); };
  player_->onEnter = [this] { PressFocus(); };
  // A recorded change of the window's size is booked and traced as it was: it changes nothing in
  // the game, whose screen stays its own.
  player_->onResize = [this](int32_t w, int32_t h) { Resize(w, h); };
  if (!scriptSummary_.header.empty()) {
    // A recording (whatever flag plays it) says where the pointer was in canvas units; in double
    // precision, so a replay gets back the very positions.
    player_->toScreen = [this](double x, double y) {
      const double k = PixelsPerUnit();
      return glm::vec2(static_cast<float>(x * k), static_cast<float>(y * k));
    };
  } else {
    // A script's positions are pixels of the window it was written for (--size), which shows
    // the game's screen as a window of that size would.
    const Engine::ScreenFit fit = Engine::ScreenFit::Of({o_.width, o_.height}, scene_);
    player_->toScreen = [fit](double x, double y) {
      return fit.ToScreen({static_cast<float>(x), static_cast<float>(y)});
    };
  }
  if (script_) player_->name = o_.script;
}

double Session::PixelsPerUnit() const {
  // The scale the game itself measures the pointer with.
  return controller_ && controller_->control ? controller_->control->CanvasScale() : 1.0;
}

void Session::WriteRecordingHeader() {
  if (!record_.open()) return;
  RecordingHeader h;
  h.version = ROLLWAY_VERSION;
  h.content = ContentHash(Engine::Resources::ContentDir());
  h.seed = seed_;
  h.clock = startClock_;
  h.frameRate = scene_.time().targetFrameRate;
  h.width = o_.width;
  h.height = o_.height;
  h.videoResult = o_.videoResult;
  h.videoSeconds = o_.videoSeconds;
  h.signIn = o_.signIn;
  h.lang = Engine::Resources::DeviceLanguage();
  for (const std::string& key : prefs_.Keys()) h.progress[key] = prefs_.GetInt(key);
  record_.WriteLine(FormatRecordingHeader(h));
}

void Session::Record(ScriptStep step) {
  // What the window hands over between two frames acts in the next: what it does is traced there
  // too, as a replay that plays it before that frame traces it.
  trace_.currentFrame = scene_.time().frameCount;
  if (!record_.open()) return;
  step.frame = scene_.time().frameCount;
  record_.WriteLine(FormatScriptStep(step));
}

void Session::Resize(int32_t width, int32_t height) {
  ScriptStep step;
  step.kind = ScriptStep::Kind::Resize;
  step.width = width;
  step.height = height;
  Record(step);
}

void Session::Pause() {
  ScriptStep step;
  step.kind = ScriptStep::Kind::Pause;
  Record(step);
  if (controller_->screens.pause) controller_->screens.pause->Toggle();
}

void Session::Focus(bool focused) {
  ScriptStep step;
  step.kind = ScriptStep::Kind::Focus;
  step.focused = focused;
  Record(step);
  // A race pauses when the window loses focus.
  if (!focused && controller_->screens.pause) controller_->screens.pause->PauseGame();
}

int64_t Session::FrameBudget() const {
  if (o_.frames) return *o_.frames;
  const int64_t rate = scene_.time().targetFrameRate;  // game frames per second
  if (o_.seconds) return std::max<int64_t>(1, std::llround(*o_.seconds * rate));
  if (o_.benchmark) return kBenchmarkFrames;
  if (o_.autoplay) return int64_t{600} * rate;           // ten minutes of play
  if (!script_) return o_.headless ? rate : -1;          // a window runs until closed
  return scriptSummary_.lastFrame + int64_t{60} * rate;  // a minute past the script's end
}

Engine::FrameHooks Session::MakeHooks() {
  Engine::FrameHooks hooks;
  hooks.quit = [this] {
    return player_->quitRequested() || quitConfirmed_ || QuitSignals::Raised() != 0;
  };
  hooks.beforeFrame = [this](int64_t frame) {
    trace_.currentFrame = frame;
    player_->Apply(frame);
    if (autoplay_) autoplay_->BeforeFrame(frame);
  };
  hooks.afterFrame = [this](int64_t frame) {
    lastFrame_ = frame;
    gameTrace_->AfterFrame(frame);
    // Once a second of game time the lines go to the system, so a killed run keeps them.
    if (frame % scene_.time().targetFrameRate == 0) {
      trace_.Flush();
      record_.Flush();
    }
  };
  return hooks;
}

void Session::Back() {
  ScriptStep step;
  step.kind = ScriptStep::Kind::Back;
  Record(step);
  if (native_->VideoShowing()) return;
  Corvel::Application::Screens::GoBack(*controller_);
}

bool Session::KeysMoveFocus() const {
  return controller_ && controller_->focus && controller_->focus->Navigating();
}

void Session::MoveFocus(Engine::FocusMove move) {
  ScriptStep step;
  step.kind = ScriptStep::Kind::Move;
  step.move = move;
  Record(step);
  if (native_->VideoShowing()) return;
  if (Engine::KeyFocus* focus = Engine::KeyFocus::Of(scene_)) focus->Move(move);
}

void Session::PressFocus() {
  ScriptStep step;
  step.kind = ScriptStep::Kind::Enter;
  Record(step);
  if (native_->VideoShowing()) return;
  if (Engine::KeyFocus* focus = Engine::KeyFocus::Of(scene_)) focus->Submit();
}

int Session::PlayWindowed(const Engine::FrameHooks& hooks, int64_t maxFrames) {
  Engine::OpenALDevice::Install(scene_);  // the speakers; silent with one log line when none open
  Engine::Gl::WindowOptions window;
  window.title = "Rollway";
  window.width = o_.width;
  window.height = o_.height;
  window.fullscreen = o_.fullscreen;
  window.screenshot = o_.screenshot;
  window.maxFrames = maxFrames;
  // Escape is "back" (Back): the game never ends from it without asking.
  window.onBack = [this] {
    Back();
    return true;
  };
  // A race pauses when the window loses focus; P and a pad's Start pause and go on. Each is
  // recorded, and so is every change of the window's size.
  window.onFocus = [this](bool focused) { Focus(focused); };
  window.onPauseKey = [this] { Pause(); };
  // Over the menus, a pause and the popups the keys and the pad move a focus between the buttons
  // and press it; in a race they steer. Each move and press is recorded.
  window.keysMoveFocus = [this] { return KeysMoveFocus(); };
  window.onFocusMove = [this](Engine::FocusMove move) { MoveFocus(move); };
  window.onFocusPress = [this] { PressFocus(); };
  window.onResize = [this](int width, int height) { Resize(width, height); };
  window.drawRate = o_.fps;
  // A screenshot of a counted run shows the same frame every time: one game frame per drawn
  // frame, so the last drawn frame is the last game frame, as in a headless trace.
  if (!o_.screenshot.empty() && (o_.frames || o_.seconds)) window.frameEveryDraw = true;
  Engine::Gl::FrameStats frameStats;
  if (o_.benchmark) {
    // Frames run back to back, one game frame each, each timed until the GPU has finished it.
    window.unthrottled = true;
    window.frameEveryDraw = true;
    window.frameStats = &frameStats;
  }
#ifdef __EMSCRIPTEN__
  // The phone's motor, where the browser has the page's vibration call.
  if (Engine::Web::CanVibrate()) {
    Corvel::Vibration::InstallMotor([](Corvel::Vibration::Style style) {
      Engine::Web::Vibrate(style == Corvel::Vibration::Style::HEAVY    ? 60
                           : style == Corvel::Vibration::Style::MEDIUM ? 30
                                                                       : 15);
    });
  }
  // A counted run in the page (a test's) plays its frames as fast as the page draws, several per
  // animation frame.
  if (o_.frames || o_.seconds) window.frameEveryDraw = window.unthrottled = true;
  // A measured one plays one game frame per animation frame (the page paces it), each timed.
  if (o_.benchmark) window.unthrottled = false;
  // The page runs the frames after this call has handed control back to the browser (it never
  // returns here), so the figures live as long as the session and the run ends in `ended`.
  window.frameStats = o_.benchmark ? &pageStats_ : nullptr;
  Engine::Web::RunPage(scene_, window, hooks, [this](int status) {
    if (o_.benchmark && status == 0) PrintBenchmark(pageStats_);
    End(status);
  });
  return 0;
#else
  const int status = Engine::Gl::RunWindowed(scene_, window, hooks);
  if (o_.benchmark && status == 0) PrintBenchmark(frameStats);
  return status;
#endif
}

void Session::PrintBenchmark(const Engine::Gl::FrameStats& stats) const {
  std::printf("%s\n", Engine::Gl::FormatSummary(stats.Summary(), o_.width, o_.height).c_str());
  std::fflush(stdout);
}

// Closes the run's files; a write that failed on the way turns a clean run into status 1.
int Session::End(int status) {
  gameTrace_->End(lastFrame_);
  scene_.input().onTake = nullptr;
  if (record_.open() && scene_.time().frameCount > 0) {
    // The recording ends where the run did: a replay runs the same frames.
    ScriptStep quit;
    quit.kind = ScriptStep::Kind::Quit;
    quit.frame = scene_.time().frameCount - 1;
    record_.WriteLine(FormatScriptStep(quit));
  }
  const bool recorded = record_.Close();
  if (!o_.replay.empty() && controller_ && controller_->counter)
    std::printf("rollway: replayed %s: %lld frames, ended in %s with %d coins at level %d\n",
                o_.replay.c_str(), static_cast<long long>(scene_.time().frameCount),
                Corvel::Application::StateName(controller_->state),
                controller_->counter->values.currency,
                controller_->counter->values.track.current + 1);
  Corvel::Platform::NativeClass::Install(nullptr);
  Corvel::Platform::Services::Install(nullptr);
  Corvel::Platform::Services::Reset();
  Corvel::Platform::Media::Install(nullptr);
  Corvel::Platform::AdsManager::Reset();
  const bool traced = trace_.Close();
  std::string error;
  const bool dumped = o_.dumpScene.empty() || WriteSceneDump(scene_, o_.dumpScene, error);
  prefs_.SetObserver(nullptr, nullptr);
  std::string unsaved;
  const bool saved = prefs_.Close(&unsaved);
  if (!saved) status = WriteFailed(unsaved);
  if (!traced) status = WriteFailed("trace " + trace_.error());
  if (!recorded) status = WriteFailed("recording " + record_.error());
  if (!dumped) status = WriteFailed(error);
  return status;
}

int Session::Run() {
  Engine::Log::SetLevel(o_.verbose ? Engine::Log::Level::Debug : Engine::Log::Level::Info);
  if (!o_.lang.empty()) Engine::Resources::OverrideLanguage(o_.lang);
  if (!o_.contentDir.empty()) Engine::Resources::SetContentDir(o_.contentDir);
  if (!o_.lang.empty()) CheckLanguageOption(o_.lang);
  std::string error;
  if (!o_.replay.empty() && !TakeRecording(error)) return BadInput(error);
  if (!CheckFiles(error)) return BadInput(error);
  if (!OpenFiles(error)) return StopOnBadInput(error);
  StartClockAndRandom();
  if (o_.headless && !o_.screenshot.empty())
    Engine::Log::Warn("--screenshot needs a window: no screenshot in a headless run");

  if (o_.checkContent) {
    // The content stage alone, and the figures' fairness proof: no scene is built.
    try {
      Corvel::Application::SceneData::LoadGameContent();
      Corvel::Application::SceneData::CheckFigures();
    } catch (const Corvel::Application::SceneData::ContentError& e) {
      return StopOnBadInput(e.what());
    }
    created_.clear();
    const int warnings = CheckLanguageFiles();
    std::printf(
        "rollway: content is valid%s\n",
        warnings ? (" (" + std::to_string(warnings) + " language file warnings)").c_str() : "");
    prefs_.Close();
    return 0;
  }
  PrepareScene();
  try {
    controller_ = Corvel::Application::SceneData::BuildGameScene(scene_);
  } catch (const Corvel::Application::SceneData::ContentError& e) {
    return StopOnBadInput(e.what());
  }
  created_.clear();  // from here on the run's files are its own
  WireTraceAndNativeSide();
  WireRecording();
  if (o_.autoplay || o_.benchmark) autoplay_ = std::make_unique<Autoplay>(scene_, *controller_);

  const Engine::FrameHooks hooks = MakeHooks();
  const int64_t maxFrames = FrameBudget();
  WriteRecordingHeader();
#ifdef __EMSCRIPTEN__
  if (!o_.headless) return PlayWindowed(hooks, maxFrames);  // the page's run ends on its own
#endif
  if (!o_.headless) return End(PlayWindowed(hooks, maxFrames));
  Engine::HeadlessDriver driver(o_.fps, maxFrames);
  {
    const QuitSignals signals;
    driver.Run(scene_, hooks);
    if (const int signal = QuitSignals::Raised())
      Engine::Log::Info("ended by signal " + std::to_string(signal) + ", as a quit");
  }
  return End(0);
}

}  // namespace

int Run(const Options& options) {
#ifdef __EMSCRIPTEN__
  // A page's session outlives this call: its frames run after main has returned to the browser.
  auto* session = new Session(*new Options(options));  // NOLINT(cppcoreguidelines-owning-memory)
  return session->Run();
#else
  Session session(options);
  return session.Run();
#endif
}

}  // namespace Rollway
