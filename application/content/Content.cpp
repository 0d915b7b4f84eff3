#include "application/content/Content.h"

#include <cmath>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>

#include "engine/resources/Resources.h"

namespace Corvel::Application::SceneData {
namespace {

// The deepest nesting of arrays and objects a data file may use; the game's own files stay far
// below it, and a deeper file is refused before anything walks it.
constexpr int kMaxDepth = 64;
constexpr size_t kShownLength = 40;

// The first n bytes of a text, backed off so no character written in several bytes is cut in two
// (a cut one would make the message invalid text, and quoting it would throw).
std::string ClipText(const std::string& s, size_t n) {
  if (s.size() <= n) return s;
  while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xC0) == 0x80) --n;
  return s.substr(0, n);
}

std::string Quoted(const std::string& s) {
  return nlohmann::ordered_json(ClipText(s, kShownLength))
      .dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

// A short picture of a value for a message, made without printing the whole value (which may be
// huge or deeply nested): scalars as written, containers by their first members.
void Sketch(const nlohmann::ordered_json& j, std::string& out, int depth) {
  if (out.size() > kShownLength) return;
  if (j.is_string()) {
    const std::string& s = j.get_ref<const std::string&>();
    out += Quoted(s);
    return;
  }
  if (!j.is_structured()) {
    out += j.dump();
    return;
  }
  const bool object = j.is_object();
  out += object ? '{' : '[';
  if (depth >= 2 && !j.empty())
    out += "...";
  else {
    bool first = true;
    for (auto it = j.begin(); it != j.end() && out.size() <= kShownLength; ++it) {
      if (!first) out += ", ";
      first = false;
      if (object) out += Quoted(it.key()) + ": ";
      Sketch(*it, out, depth + 1);
    }
  }
  out += object ? '}' : ']';
}

std::string Shown(const nlohmann::ordered_json& j) {
  std::string s;
  Sketch(j, s, 0);
  if (s.size() > kShownLength) s = ClipText(s, kShownLength - 3) + "...";
  return s;
}

}  // namespace

ContentReader ContentReader::Parse(const std::string& text, const std::string& file) {
  auto fileName = std::make_shared<const std::string>(file);
  nlohmann::ordered_json doc;
  bool tooDeep = false;
  const auto limitDepth = [&](int depth, nlohmann::ordered_json::parse_event_t event, auto&) {
    using E = nlohmann::ordered_json::parse_event_t;
    if ((event == E::object_start || event == E::array_start) && depth >= kMaxDepth) tooDeep = true;
    return !tooDeep;  // once too deep, nothing more is kept
  };
  try {
    doc = nlohmann::ordered_json::parse(text, limitDepth);
  } catch (const nlohmann::json::parse_error& e) {
    throw ContentError(file + ": not valid JSON (at byte " + std::to_string(e.byte) + ")");
  } catch (const nlohmann::json::exception&) {
    // The reader's own message quotes the whole offending number, however long.
    throw ContentError(file + ": not valid JSON (a number too large to read)");
  }
  if (tooDeep)
    throw ContentError(file + ": nested deeper than " + std::to_string(kMaxDepth) +
                       " arrays and objects");
  auto shared = std::make_shared<const nlohmann::ordered_json>(std::move(doc));
  const nlohmann::ordered_json* root = shared.get();
  return ContentReader(std::move(shared), root, std::move(fileName), "");
}

ContentReader ContentReader::Load(const std::string& name) {
  // Messages name the file as it was read, so with another content folder (--content-dir) they
  // point at that folder's file and not at the game's own.
  std::string file = Engine::Resources::PathOf(name, ".json");
  if (file.empty()) throw ContentError("\"" + name + "\": not a content file name");
  std::optional<std::string> text = Engine::Resources::LoadJson(name);
  if (!text) throw ContentError(file + ": missing or unreadable");
  // Several parts of the scene read the same file: the last document read from each file is
  // kept with its text, and the same text read again is not parsed again.
  struct Read {
    std::string text;
    ContentReader doc;
  };
  static std::mutex guard;
  static std::unordered_map<std::string, Read> read;
  const std::lock_guard<std::mutex> lock(guard);
  if (const auto it = read.find(file); it != read.end() && it->second.text == *text)
    return it->second.doc;
  ContentReader doc = Parse(*text, file);
  read.insert_or_assign(file, Read{std::move(*text), doc});
  return doc;
}

void ContentReader::Fail(const std::string& problem) const {
  throw ContentError(*file_ + ": " + (path_.empty() ? "/" : path_) + ": " + problem);
}

ContentReader ContentReader::operator[](const std::string& key) const {
  if (!node_->is_object()) Fail("expected an object with \"" + key + "\", got " + Shown(*node_));
  auto it = node_->find(key);
  if (it == node_->end()) Fail("missing \"" + key + "\"");
  return ContentReader(doc_, &*it, file_, path_ + "/" + key);
}

ContentReader ContentReader::At(size_t index) const {
  if (!node_->is_array()) Fail("expected an array, got " + Shown(*node_));
  if (index >= node_->size()) Fail("has no element " + std::to_string(index));
  return ContentReader(doc_, &(*node_)[index], file_, path_ + "/" + std::to_string(index));
}

bool ContentReader::Has(const std::string& key) const {
  return node_->is_object() && node_->contains(key);
}

size_t ContentReader::Size() const {
  if (!node_->is_array()) Fail("expected an array, got " + Shown(*node_));
  return node_->size();
}

std::vector<std::string> ContentReader::Keys() const {
  if (!node_->is_object()) Fail("expected an object, got " + Shown(*node_));
  std::vector<std::string> keys;
  for (auto it = node_->begin(); it != node_->end(); ++it) keys.push_back(it.key());
  return keys;
}

double ContentReader::Number(double min, double max) const {
  auto range = [&] {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%g to %g", min, max);
    return std::string(buf);
  };
  if (!node_->is_number()) Fail("expected a number from " + range() + ", got " + Shown(*node_));
  const double v = node_->get<double>();
  if (!std::isfinite(v) || v < min || v > max)
    Fail("expected a number from " + range() + ", got " + Shown(*node_));
  return v;
}

float ContentReader::Float(float min, float max) const {
  const auto fail = [&] {
    char buf[96];
    std::snprintf(buf, sizeof buf, "expected a number from %g to %g, got ", min, max);
    Fail(buf + Shown(*node_));
  };
  if (!node_->is_number()) fail();
  const double d = node_->get<double>();
  const float v = static_cast<float>(d);
  if (!std::isfinite(d) || !std::isfinite(v) || v < min || v > max) fail();
  return v;
}

int32_t ContentReader::Int(int32_t min, int32_t max) const {
  const std::string range = std::to_string(min) + " to " + std::to_string(max);
  if (!node_->is_number_integer())
    Fail("expected a whole number from " + range + ", got " + Shown(*node_));
  const int64_t v = node_->get<int64_t>();
  if (v < min || v > max) Fail("expected a whole number from " + range + ", got " + Shown(*node_));
  return static_cast<int32_t>(v);
}

bool ContentReader::Bool() const {
  if (!node_->is_boolean()) Fail("expected true or false, got " + Shown(*node_));
  return node_->get<bool>();
}

std::string ContentReader::String() const {
  if (!node_->is_string()) Fail("expected a string, got " + Shown(*node_));
  return node_->get<std::string>();
}

std::vector<float> ContentReader::Floats(float min, float max) const {
  std::vector<float> out;
  const size_t n = Size();
  for (size_t i = 0; i < n; ++i) out.push_back(At(i).Float(min, max));
  return out;
}

glm::vec2 ContentReader::Vec2() const {
  if (!node_->is_array() || node_->size() != 2) Fail("expected [x, y], got " + Shown(*node_));
  return {At(0).Float(-1e6f, 1e6f), At(1).Float(-1e6f, 1e6f)};
}

glm::vec3 ContentReader::Vec3() const {
  if (!node_->is_array() || node_->size() != 3) Fail("expected [x, y, z], got " + Shown(*node_));
  return {At(0).Float(-1e6f, 1e6f), At(1).Float(-1e6f, 1e6f), At(2).Float(-1e6f, 1e6f)};
}

glm::vec4 ContentReader::Color() const {
  if (!node_->is_array() || (node_->size() != 3 && node_->size() != 4))
    Fail("expected a colour [r, g, b] or [r, g, b, a], got " + Shown(*node_));
  glm::vec4 c{At(0).Float(0, 1), At(1).Float(0, 1), At(2).Float(0, 1), 1.0f};
  if (node_->size() == 4) c.a = At(3).Float(0, 1);
  return c;
}

}  // namespace Corvel::Application::SceneData
