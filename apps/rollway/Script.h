#pragma once
// Scripted inputs: JSON Lines, one timed input per line, in frame order.
//   {"frame": 10, "do": "press", "x": 270, "y": 300}     (window pixels, origin bottom left)
//   {"frame": 12, "do": "drag", "x": 300, "y": 300}
//   {"frame": 20, "do": "release", "x": 300, "y": 300}
//   {"frame": 30, "do": "click", "target": "Canvas/Revive/Buttons/Close"}
//   {"frame": 40, "do": "native", "message": "videoCallBack"}
//   {"frame": 50, "do": "open", "popup": "present", "type": 2}    (the coin gift, form 1 or 2)
//   {"frame": 50, "do": "open", "popup": "promotion", "value": 300}  (the coin popup, an amount)
//   {"frame": 50, "do": "open", "popup": "leaderboard"}  (as the leaderboard buttons do)
//   {"frame": 60, "do": "back"}                          (Escape, a gamepad's B)
//   {"frame": 61, "do": "pause"}                         (P, a gamepad's Start)
//   {"frame": 62, "do": "move", "to": "down"}    (the key focus: left, right, up, down, next or
//                                                 previous; the arrows, Tab, the d-pad, the stick)
//   {"frame": 62, "do": "enter"}                         (Enter, a gamepad's A: press the focus)
//   {"frame": 62, "do": "focus", "focused": false}       (the window lost or regained the focus)
//   {"frame": 63, "do": "resize", "width": 1080, "height": 1920}   (the game's screen, pixels)
//   {"frame": 99, "do": "quit"}
// A recording (--record) starts with a line describing the run ({"recording": {...}}, see
// Recording.h); its pointer positions are in canvas units instead of window pixels. Blank lines
// are allowed. Any other line is an error naming the file and line. Frames run from 0 to
// kMaxScriptFrame; x and y lie within kMaxScriptCoordinate of the origin.
#include <cstdint>
#include <fstream>
#include <istream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/Input.h"
#include "engine/ui/FocusMove.h"

namespace Rollway {

struct ScriptStep {
  enum class Kind {
    Press,
    Drag,
    Release,
    Click,
    Native,
    Open,
    Back,
    Pause,
    Focus,
    Resize,
    Quit,
    Move,
    Enter
  };
  int64_t frame = 0;
  Kind kind = Kind::Press;
  double x = 0.0;  // window pixels, or canvas units in a recording
  double y = 0.0;
  bool focused = true;            // focus
  int32_t width = 0, height = 0;  // resize
  std::string target;             // click: path of a button object
  std::string message;            // native: the message delivered to the game
  std::string popup;              // open: "present", "promotion" or "leaderboard"
  int32_t value = 0;              // open: the gift's form (present) or the coin amount (promotion)
  Engine::FocusMove move = Engine::FocusMove::Next;  // move
};

// The names of the focus moves in scripts ("left", ... "previous"); false for another name.
bool ReadFocusMove(const std::string& name, Engine::FocusMove& out);
const char* FocusMoveName(Engine::FocusMove move);

constexpr int64_t kMaxScriptFrame = 1'000'000'000;
constexpr double kMaxScriptCoordinate = 100'000.0;
// A longer line is refused: no input needs it, and it keeps a broken file from filling memory.
constexpr size_t kMaxScriptLine = 64 * 1024;

// Reads a script one line at a time, so a script of any length needs little memory.
class ScriptReader {
 public:
  // Reads `in` (kept by reference), reporting problems under `fileName`.
  ScriptReader(std::istream& in, std::string fileName) : in_(&in), file_(std::move(fileName)) {}
  // Opens a file; false with "PATH: problem" in `error` when it is no readable file.
  static std::unique_ptr<ScriptReader> Open(const std::string& path, std::string& error);

  // The next step. False at the end of the script (error left empty) or at a bad line ("FILE:LINE:
  // problem" in `error`).
  bool Next(ScriptStep& step, std::string& error);
  size_t line() const { return line_; }
  // The recording's description ({"recording": ...} on the first line), null when there is none.
  const nlohmann::json& header() const { return header_; }

 private:
  bool ReadLine(std::string& line, std::string& error);

  std::unique_ptr<std::ifstream> owned_;
  std::istream* in_;
  std::string file_;
  size_t line_ = 0;
  int64_t lastFrame_ = 0;
  bool first_ = true;
  nlohmann::json header_;
};

// What a check of a whole script found: its steps and the frame of the last one.
struct ScriptSummary {
  size_t steps = 0;
  int64_t lastFrame = 0;
  std::string header;  // a recording's description as JSON text, "" for a script without one
};
// Reads the whole file once, keeping nothing but the summary; false with the first problem.
bool CheckScript(const std::string& path, ScriptSummary& summary, std::string& error);

// Parses a whole script text; on error returns false with "FILE:LINE: problem" in `error`.
bool ParseScript(const std::string& text, const std::string& fileName, std::vector<ScriptStep>& out,
                 std::string& error);
// Reads and parses a script file.
bool LoadScript(const std::string& path, std::vector<ScriptStep>& out, std::string& error);
// One step as a script line (the --record format).
std::string FormatScriptStep(const ScriptStep& step);

// Warnings about steps that cannot be played (a click on a missing button, a message nothing
// takes), counted by kind: the first kShown of each kind are printed, the rest only counted, and
// one line per kind says how many more there were when the warnings are flushed. A script of a
// million clicks on a missing button prints six lines, not a million.
class ScriptWarnings {
 public:
  static constexpr int64_t kShown = 5;

  // `kind` groups the warnings counted together ("clicks on missing objects").
  void Warn(const std::string& kind, const std::string& message);
  // Prints the counts of the warnings not shown, under the script's `name`, and starts afresh.
  void Flush(const std::string& name);

 private:
  std::vector<std::pair<std::string, int64_t>> counts_;  // by kind, in the order first met
};

// A press, drag or release step as the pointer event it stands for, and back.
Engine::PointerEvent ToPointerEvent(const ScriptStep& step);
ScriptStep FromPointerEvent(const Engine::PointerEvent& event);

}  // namespace Rollway
