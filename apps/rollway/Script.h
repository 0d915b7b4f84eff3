#pragma once
// Scripted inputs: JSON Lines, one timed input per line, in frame order.
//   {"frame": 10, "do": "press", "x": 270, "y": 300}     (window pixels, origin bottom left)
//   {"frame": 12, "do": "drag", "x": 300, "y": 300}
//   {"frame": 20, "do": "release", "x": 300, "y": 300}
//   {"frame": 30, "do": "click", "target": "Canvas/Menu/Play"}
//   {"frame": 40, "do": "native", "message": "videoCallBack"}
//   {"frame": 99, "do": "quit"}
// Blank lines are allowed. Any other line is an error naming the file and line.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/Input.h"

namespace Rollway {

struct ScriptStep {
  enum class Kind { Press, Drag, Release, Click, Native, Quit };
  int64_t frame = 0;
  Kind kind = Kind::Press;
  float x = 0.0f;
  float y = 0.0f;
  std::string target;   // click: path of a button object
  std::string message;  // native: the message delivered to the game
};

// Parses a whole script text; on error returns false with "FILE:LINE: problem" in `error`.
bool ParseScript(const std::string& text, const std::string& fileName,
                 std::vector<ScriptStep>& out, std::string& error);
// Reads and parses a script file.
bool LoadScript(const std::string& path, std::vector<ScriptStep>& out, std::string& error);
// One step as a script line (the --record format).
std::string FormatScriptStep(const ScriptStep& step);

// A press, drag or release step as the pointer event it stands for, and back.
Engine::PointerEvent ToPointerEvent(const ScriptStep& step);
ScriptStep FromPointerEvent(const Engine::PointerEvent& event);

}  // namespace Rollway
