#include "apps/rollway/Script.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Rollway {
namespace {

using Json = nlohmann::json;

bool Fail(std::string& error, const std::string& file, size_t line, const std::string& what) {
  error = file + ":" + std::to_string(line) + ": " + what;
  return false;
}

bool ReadNumber(const Json& j, const char* key, float& out) {
  auto it = j.find(key);
  if (it == j.end() || !it->is_number()) return false;
  out = it->get<float>();
  return true;
}

}  // namespace

bool ParseScript(const std::string& text, const std::string& file, std::vector<ScriptStep>& out,
                 std::string& error) {
  std::istringstream in(text);
  std::string line;
  size_t lineNo = 0;
  int64_t lastFrame = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.find_first_not_of(" \t") == std::string::npos) continue;
    Json j = Json::parse(line, nullptr, false);
    if (j.is_discarded() || !j.is_object()) return Fail(error, file, lineNo, "not a JSON object");
    auto f = j.find("frame");
    if (f == j.end() || !f->is_number_integer() || f->get<int64_t>() < 0)
      return Fail(error, file, lineNo, "\"frame\" must be a whole number >= 0");
    ScriptStep s;
    s.frame = f->get<int64_t>();
    if (s.frame < lastFrame)
      return Fail(error, file, lineNo, "frames must not go back (" + std::to_string(s.frame) +
                                           " after " + std::to_string(lastFrame) + ")");
    lastFrame = s.frame;
    auto d = j.find("do");
    if (d == j.end() || !d->is_string()) return Fail(error, file, lineNo, "\"do\" is missing");
    const std::string what = d->get<std::string>();
    if (what == "press" || what == "drag" || what == "release") {
      s.kind = what == "press" ? ScriptStep::Kind::Press
               : what == "drag" ? ScriptStep::Kind::Drag
                                : ScriptStep::Kind::Release;
      if (!ReadNumber(j, "x", s.x) || !ReadNumber(j, "y", s.y))
        return Fail(error, file, lineNo, "\"" + what + "\" needs numbers \"x\" and \"y\"");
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
    } else if (what == "quit") {
      s.kind = ScriptStep::Kind::Quit;
    } else {
      return Fail(error, file, lineNo, "unknown \"do\": \"" + what + "\"");
    }
    out.push_back(std::move(s));
  }
  return true;
}

bool LoadScript(const std::string& path, std::vector<ScriptStep>& out, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = path + ": cannot be read";
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  return ParseScript(ss.str(), path, out, error);
}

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
    case ScriptStep::Kind::Quit:
      j["do"] = "quit";
      break;
  }
  return j.dump();
}

Engine::PointerEvent ToPointerEvent(const ScriptStep& step) {
  using T = Engine::PointerEvent::Type;
  const T type = step.kind == ScriptStep::Kind::Press  ? T::Press
                 : step.kind == ScriptStep::Kind::Drag ? T::Drag
                                                       : T::Release;
  return {type, {step.x, step.y}};
}

ScriptStep FromPointerEvent(const Engine::PointerEvent& event) {
  using K = ScriptStep::Kind;
  ScriptStep step;
  step.kind = event.type == Engine::PointerEvent::Type::Press  ? K::Press
              : event.type == Engine::PointerEvent::Type::Drag ? K::Drag
                                                               : K::Release;
  step.x = event.position.x;
  step.y = event.position.y;
  return step;
}

}  // namespace Rollway
