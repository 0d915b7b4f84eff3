#pragma once
// Reading the game's data files in the content folder. A ContentReader walks one JSON document and
// knows where it is in it, so every problem names the file read, the JSON path and what is wrong:
//   "content/ball.json: /player/speed: expected a number from 0 to 200, got "fast""
// Loading throws ContentError; the command line catches it, prints it and exits with status 2.
// Only scene composition reads content; game code gets plain values.
#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvel::Application::SceneData {

class ContentError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class ContentReader {
 public:
  // Reads <content folder>/<name>.json ("ball" reads ball.json) and reports problems under that
  // path; a missing file or broken JSON throws.
  static ContentReader Load(const std::string& name);
  // For tests: a document given as text, reported under `file`.
  static ContentReader Parse(const std::string& text, const std::string& file);

  // A member that must be there (an object), or an element of an array.
  ContentReader operator[](const std::string& key) const;
  ContentReader At(size_t index) const;
  bool Has(const std::string& key) const;
  size_t Size() const;                    // elements of an array (throws when this is not an array)
  std::vector<std::string> Keys() const;  // members of an object, in file order

  // Values of this node, checked; the ranges include both ends.
  double Number(double min, double max) const;
  // Compared as a float, so a bound written in the file exactly ("0.1") is accepted.
  float Float(float min, float max) const;
  int32_t Int(int32_t min, int32_t max) const;
  bool Bool() const;
  std::string String() const;
  glm::vec2 Vec2() const;   // [x, y]
  glm::vec3 Vec3() const;   // [x, y, z]
  glm::vec4 Color() const;  // [r, g, b] or [r, g, b, a], each 0 to 1
  std::vector<float> Floats(float min, float max) const;

  // Shorthands for a member: reader.Float("speed", 0, 100) == reader["speed"].Float(0, 100).
  float Float(const std::string& key, float min, float max) const {
    return (*this)[key].Float(min, max);
  }
  int32_t Int(const std::string& key, int32_t min, int32_t max) const {
    return (*this)[key].Int(min, max);
  }
  bool Bool(const std::string& key) const { return (*this)[key].Bool(); }
  std::string String(const std::string& key) const { return (*this)[key].String(); }
  glm::vec3 Vec3(const std::string& key) const { return (*this)[key].Vec3(); }
  glm::vec4 Color(const std::string& key) const { return (*this)[key].Color(); }

  // Throws a ContentError about this node.
  [[noreturn]] void Fail(const std::string& problem) const;

  const std::string& file() const { return *file_; }
  const std::string& path() const { return path_; }
  const nlohmann::ordered_json& json() const { return *node_; }

 private:
  ContentReader(std::shared_ptr<const nlohmann::ordered_json> doc,
                const nlohmann::ordered_json* node, std::shared_ptr<const std::string> file,
                std::string path)
      : doc_(std::move(doc)), node_(node), file_(std::move(file)), path_(std::move(path)) {}
  std::shared_ptr<const nlohmann::ordered_json> doc_;
  const nlohmann::ordered_json* node_;
  std::shared_ptr<const std::string> file_;
  std::string path_;
};

}  // namespace Corvel::Application::SceneData
