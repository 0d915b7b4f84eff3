/*
 * Turns JSON Lines text into timed steps and writes steps back in the same form.
 * ScriptReader::Next pulls one line at a time through ReadLine and ParseLine, checks its keys and
 * fills a ScriptStep, while the reader carries the line number, the last frame and the recording
 * header from call to call. CheckScript, ParseScript and LoadScript all loop on Next until it
 * returns false, then look at the error text to tell the end of the script from a failure.
 * FormatScriptStep has to use the same keys and names that Next accepts. ScriptWarnings is
 * separate and limits repeated log messages by kind.
 */
#include "apps/rollway/Script.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <unordered_set>

#include "engine/core/Log.h"

namespace Rollway {
namespace {

using Json = nlohmann::json;

// The result is always false, so a caller can set the error and leave in one statement: return
// Fail(...).
bool Fail(std::string& error, const std::string& file, size_t line, const std::string& what) {
  error = file + ":" + std::to_string(line) + ": " + what;
  return false;
}

// Whole and fractional numbers both pass, and the limits themselves are allowed. On failure `out`
// keeps its old value.
bool ReadCoordinate(const Json& j, const char* key, double& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return false;
  const double v = it->get<double>();
  // The finite test is needed beside the range test: every comparison with NaN is false, so NaN
  // would pass the range test alone.
  if (!std::isfinite(v) || std::fabs(v) > kMaxScriptCoordinate) return false;
  out = v;
  return true;
}

// Only JSON integers pass, so 1080 is accepted and 1080.0 is refused. The range is checked in 64
// bits before the cast, so a huge number cannot wrap into a valid side.
bool ReadSide(const Json& j, const char* key, int32_t& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return false;
  const int64_t v = it->get<int64_t>();
  if (v < 1 || v > 100000) return false;
  out = static_cast<int32_t>(v);
  return true;
}

// Parses one line, refusing an object that names a key twice: the parser would silently keep the
// last value ({"frame": 1, "frame": 999999999} would run for a billion frames).
Json ParseLine(const std::string& line, std::string& repeated) {
  // One set of keys per object still open, innermost last. {"a": {"x": 1}, "x": 2} is therefore
  // fine: the two "x" keys land in different sets.
  std::vector<std::unordered_set<std::string>> keys;
  repeated.clear();
  return Json::parse(
      line,
      [&keys, &repeated](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keys.emplace_back();
        if (event == Json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
        // The insert inside the condition also records the key, so it must run before the test of
        // `repeated`, which keeps the first repeated key for the message.
        if (event == Json::parse_event_t::key && !keys.empty() &&
            !keys.back().insert(parsed.get<std::string>()).second && repeated.empty())
          repeated = parsed.get<std::string>();
        // Returning false here would drop the value from the parsed result.
        return true;
      },
      false);
}

// Both lookups below use this table, so a name that is written can also be read back.
constexpr std::pair<Engine::FocusMove, const char*> kMoves[] = {
    {Engine::FocusMove::Left, "left"}, {Engine::FocusMove::Right, "right"},
    {Engine::FocusMove::Up, "up"},     {Engine::FocusMove::Down, "down"},
    {Engine::FocusMove::Next, "next"}, {Engine::FocusMove::Previous, "previous"}};

}  // namespace

// The match is exact and case-sensitive. `out` is untouched when no name fits.
bool ReadFocusMove(const std::string& name, Engine::FocusMove& out) {
  for (const auto& [move, text] : kMoves)
    if (name == text) {
      out = move;
      return true;
    }
  return false;
}

const char* FocusMoveName(Engine::FocusMove move) {
  for (const auto& [m, text] : kMoves)
    if (m == move) return text;
  // Reached only by a value outside the table, so the result is never null.
  return "next";
}

// The count rises even when nothing is printed, because Flush works out the hidden number from it.
// The linear search keeps the kinds in the order they were first met.
void ScriptWarnings::Warn(const std::string& kind, const std::string& message) {
  auto it = std::find_if(counts_.begin(), counts_.end(),
                         [&kind](const auto& entry) { return entry.first == kind; });
  if (it == counts_.end()) it = counts_.insert(counts_.end(), {kind, 0});
  if (++it->second <= kShown) Engine::Log::Warn(message);
}

void ScriptWarnings::Flush(const std::string& name) {
  for (const auto& [kind, count] : counts_) {
    // With kShown at 5, seven warnings of a kind report "2 more", while exactly five report
    // nothing.
    if (count > kShown)
      Engine::Log::Warn(name + ": " + std::to_string(count - kShown) + " more " + kind +
                        " not shown (" + std::to_string(count) + " in all)");
  }
  counts_.clear();
}

std::unique_ptr<ScriptReader> ScriptReader::Open(const std::string& path, std::string& error) {
  std::error_code ec;
  // Checked before opening because some platforms let a folder be opened as a stream and fail only
  // on reading. The error_code form does not throw for a missing path, which then fails at the
  // open below.
  if (std::filesystem::is_directory(path, ec)) {
    error = path + ": is a folder, not a script file";
    return nullptr;
  }
  auto file = std::make_unique<std::ifstream>(path, std::ios::binary);
  if (!*file) {
    error = path + ": cannot be read";
    return nullptr;
  }
  auto reader = std::make_unique<ScriptReader>(*file, path);
  // Moving the unique_ptr does not move the stream itself, so the pointer the reader took in its
  // constructor stays valid.
  reader->owned_ = std::move(file);
  return reader;
}

// Reads byte by byte so the length limit applies while the line grows. False with an empty error
// means the end of the input; false with an error means the line is too long.
bool ScriptReader::ReadLine(std::string& line, std::string& error) {
  line.clear();
  std::streambuf* buf = in_->rdbuf();
  int c = buf->sbumpc();
  // Tested before counting, so a final newline adds no extra line: "a\nb" and "a\nb\n" both give
  // two lines.
  if (c == std::char_traits<char>::eof()) return false;
  ++line_;
  for (; c != std::char_traits<char>::eof() && c != '\n'; c = buf->sbumpc()) {
    // A line of exactly 65536 bytes passes and one more byte fails. A carriage return counts
    // towards the limit.
    if (line.size() >= kMaxScriptLine) {
      error = file_ + ":" + std::to_string(line_) + ": line longer than " +
              std::to_string(kMaxScriptLine) + " bytes";
      return false;
    }
    line.push_back(static_cast<char>(c));
  }
  // The file is opened in binary mode, so the carriage return of a CRLF ending is still there.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return true;
}

// The error is cleared first so that callers can trust an empty one after false. The step is
// meaningful only when the result is true, as a bad line may leave it partly filled.
bool ScriptReader::Next(ScriptStep& s, std::string& error) {
  error.clear();
  std::string line;
  while (ReadLine(line, error)) {
    // Blank lines are skipped but still counted, so error messages give the true line number.
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    const size_t lineNo = line_;
    const std::string& file = file_;
    std::string repeated;
    Json j = ParseLine(line, repeated);
    if (j.is_discarded() || !j.is_object()) return Fail(error, file, lineNo, "not a JSON object");
    if (!repeated.empty())
      return Fail(error, file, lineNo, "the key \"" + repeated + "\" is given twice");
    // This means the first line that is not blank. The flag drops before the test below, so a
    // description after a step, or a second description, is refused.
    const bool first = first_;
    first_ = false;
    if (auto r = j.find("recording"); r != j.end()) {
      if (!first)
        return Fail(error, file, lineNo, "a recording's description must be its first line");
      if (!r->is_object()) return Fail(error, file, lineNo, "\"recording\" must be an object");
      header_ = *r;
      // A description yields no step, so the loop goes on to the next line.
      continue;
    }
    auto f = j.find("frame");
    // Whole numbers from 0 up are read unsigned; anything else (negative, fractional) is refused.
    if (f == j.end() || !f->is_number_unsigned() || f->get<uint64_t>() > kMaxScriptFrame)
      return Fail(error, file, lineNo,
                  "\"frame\" must be a whole number from 0 to " + std::to_string(kMaxScriptFrame));
    // Callers reuse one object, so fields from the previous step must not leak into this one.
    s = ScriptStep{};
    s.frame = f->get<int64_t>();
    // Equal frames are allowed, so several inputs can share one: 50 then 50 passes, 50 then 49
    // fails.
    if (s.frame < lastFrame_)
      return Fail(error, file, lineNo,
                  "frames must not go back (" + std::to_string(s.frame) + " after " +
                      std::to_string(lastFrame_) + ")");
    lastFrame_ = s.frame;
    auto d = j.find("do");
    if (d == j.end() || !d->is_string()) return Fail(error, file, lineNo, "\"do\" is missing");
    const std::string what = d->get<std::string>();
    if (what == "press" || what == "drag" || what == "release") {
      s.kind = what == "press"  ? ScriptStep::Kind::Press
               : what == "drag" ? ScriptStep::Kind::Drag
                                : ScriptStep::Kind::Release;
      if (!ReadCoordinate(j, "x", s.x) || !ReadCoordinate(j, "y", s.y))
        return Fail(error, file, lineNo,
                    "\"" + what + "\" needs numbers \"x\" and \"y\" from -100000 to 100000");
    } else if (what == "click") {
      s.kind = ScriptStep::Kind::Click;
      auto t = j.find("target");
      if (t == j.end() || !t->is_string() || t->get<std::string>().empty())
        return Fail(error, file, lineNo, "\"click\" needs a \"target\" path");
      s.target = t->get<std::string>();
    } else if (what == "native") {
      s.kind = ScriptStep::Kind::Native;
      auto m = j.find("message");
      if (m == j.end() || !m->is_string())
        return Fail(error, file, lineNo, "\"native\" needs a \"message\"");
      s.message = m->get<std::string>();
    } else if (what == "open") {
      s.kind = ScriptStep::Kind::Open;
      auto w = j.find("popup");
      if (w == j.end() || !w->is_string())
        return Fail(error, file, lineNo, "\"open\" needs a \"popup\"");
      s.popup = w->get<std::string>();
      if (s.popup == "present") {
        auto t = j.find("type");
        // The integer test matters because the JSON library compares across number types, so 1.0
        // would equal 1.
        if (t == j.end() || !t->is_number_integer() || (*t != 1 && *t != 2))
          return Fail(error, file, lineNo, "\"open\" \"present\" needs \"type\" 1 or 2");
        s.value = t->get<int32_t>();
      } else if (s.popup == "promotion") {
        auto v = j.find("value");
        if (v == j.end() || !v->is_number_integer() || v->get<int64_t>() < 1 ||
            v->get<int64_t>() > 100000)
          return Fail(error, file, lineNo,
                      "\"open\" \"promotion\" needs a \"value\" from 1 to 100000");
        s.value = v->get<int32_t>();
      } else if (s.popup != "leaderboard") {
        return Fail(error, file, lineNo,
                    "unknown \"popup\": \"" + s.popup + "\" (present, promotion or leaderboard)");
      }
    } else if (what == "back") {
      s.kind = ScriptStep::Kind::Back;
    } else if (what == "pause") {
      s.kind = ScriptStep::Kind::Pause;
    } else if (what == "focus") {
      s.kind = ScriptStep::Kind::Focus;
      auto v = j.find("focused");
      if (v == j.end() || !v->is_boolean())
        return Fail(error, file, lineNo, "\"focus\" needs \"focused\": true or false");
      s.focused = v->get<bool>();
    } else if (what == "resize") {
      s.kind = ScriptStep::Kind::Resize;
      if (!ReadSide(j, "width", s.width) || !ReadSide(j, "height", s.height))
        return Fail(error, file, lineNo,
                    "\"resize\" needs whole numbers \"width\" and \"height\" from 1 to 100000");
    } else if (what == "quit") {
      s.kind = ScriptStep::Kind::Quit;
    } else if (what == "move") {
      s.kind = ScriptStep::Kind::Move;
      auto to = j.find("to");
      // ReadFocusMove stores the move in the step as part of this test.
      if (to == j.end() || !to->is_string() || !ReadFocusMove(to->get<std::string>(), s.move))
        return Fail(error, file, lineNo,
                    "\"move\" needs \"to\": left, right, up, down, next or previous");
    } else if (what == "enter") {
      s.kind = ScriptStep::Kind::Enter;
    } else {
      return Fail(error, file, lineNo, "unknown \"do\": \"" + what + "\"");
    }
    return true;
  }
  if (error.empty() && in_->bad()) error = file_ + ": read failed";
  return false;
}

// The summary covers the steps before the problem when the check fails. Frames never go back, so
// the last step's frame is also the highest.
bool CheckScript(const std::string& path, ScriptSummary& summary, std::string& error) {
  summary = {};
  auto reader = ScriptReader::Open(path, error);
  if (!reader) return false;
  ScriptStep step;
  while (reader->Next(step, error)) {
    ++summary.steps;
    summary.lastFrame = step.frame;
  }
  if (!reader->header().is_null()) summary.header = reader->header().dump();
  return error.empty();
}

// Steps are appended to whatever `out` holds, and those read before a bad line stay in it.
bool ParseScript(const std::string& text, const std::string& file, std::vector<ScriptStep>& out,
                 std::string& error) {
  std::istringstream in(text);
  ScriptReader reader(in, file);
  ScriptStep step;
  while (reader.Next(step, error)) out.push_back(std::move(step));
  return error.empty();
}

// As with ParseScript, `out` is not cleared, neither at the start nor on failure.
bool LoadScript(const std::string& path, std::vector<ScriptStep>& out, std::string& error) {
  auto reader = ScriptReader::Open(path, error);
  if (!reader) return false;
  ScriptStep step;
  while (reader->Next(step, error)) out.push_back(std::move(step));
  return error.empty();
}

// Writes only the fields the kind uses, without a closing newline. Keys come out in alphabetical
// order: a drag at frame 12 to 300, 300 gives {"do":"drag","frame":12,"x":300.0,"y":300.0}.
std::string FormatScriptStep(const ScriptStep& s) {
  Json j;
  j["frame"] = s.frame;
  switch (s.kind) {
    case ScriptStep::Kind::Press:
    case ScriptStep::Kind::Drag:
    case ScriptStep::Kind::Release:
      j["do"] = s.kind == ScriptStep::Kind::Press  ? "press"
                : s.kind == ScriptStep::Kind::Drag ? "drag"
                                                   : "release";
      j["x"] = s.x;
      j["y"] = s.y;
      break;
    case ScriptStep::Kind::Click:
      j["do"] = "click";
      j["target"] = s.target;
      break;
    case ScriptStep::Kind::Native:
      j["do"] = "native";
      j["message"] = s.message;
      break;
    case ScriptStep::Kind::Open:
      j["do"] = "open";
      j["popup"] = s.popup;
      // The same field goes out under "type" or "value", matching where Next reads it for each
      // popup.
      if (s.popup == "present") j["type"] = s.value;
      if (s.popup == "promotion") j["value"] = s.value;
      break;
    case ScriptStep::Kind::Back:
      j["do"] = "back";
      break;
    case ScriptStep::Kind::Pause:
      j["do"] = "pause";
      break;
    case ScriptStep::Kind::Focus:
      j["do"] = "focus";
      j["focused"] = s.focused;
      break;
    case ScriptStep::Kind::Resize:
      j["do"] = "resize";
      j["width"] = s.width;
      j["height"] = s.height;
      break;
    case ScriptStep::Kind::Quit:
      j["do"] = "quit";
      break;
    case ScriptStep::Kind::Move:
      j["do"] = "move";
      j["to"] = FocusMoveName(s.move);
      break;
    case ScriptStep::Kind::Enter:
      j["do"] = "enter";
      break;
  }
  return j.dump();
}

// Meant for press, drag and release steps; any other kind would come out as a release. Float
// precision is ample here: near the limit of 100000 neighbouring values are 1/128 apart.
Engine::PointerEvent ToPointerEvent(const ScriptStep& step) {
  using T = Engine::PointerEvent::Type;
  const T type = step.kind == ScriptStep::Kind::Press  ? T::Press
                 : step.kind == ScriptStep::Kind::Drag ? T::Drag
                                                       : T::Release;
  return {type, {static_cast<float>(step.x), static_cast<float>(step.y)}};
}

ScriptStep FromPointerEvent(const Engine::PointerEvent& event) {
  using K = ScriptStep::Kind;
  // An event carries no frame, so it stays 0 until the caller sets it.
  ScriptStep step;
  step.kind = event.type == Engine::PointerEvent::Type::Press  ? K::Press
              : event.type == Engine::PointerEvent::Type::Drag ? K::Drag
                                                               : K::Release;
  step.x = event.position.x;
  step.y = event.position.y;
  return step;
}

}  // namespace Rollway
