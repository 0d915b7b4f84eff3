#pragma once
// Values that tests animate, with the getter and setter a tween needs, and counters for reads.
#include <functional>
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace TweenTest {

struct FloatValue {
  float value = 0.0f;
  int reads = 0;
  std::function<float()> Get() {
    return [this] {
      ++reads;
      return value;
    };
  }
  std::function<void(float)> Set() {
    return [this](float v) { value = v; };
  }
};

struct Vec3Value {
  glm::vec3 value{0.0f};
  std::function<glm::vec3()> Get() {
    return [this] { return value; };
  }
  std::function<void(glm::vec3)> Set() {
    return [this](glm::vec3 v) { value = v; };
  }
};

// Records named events in the order they happen.
struct EventLog {
  std::vector<std::string> events;
  std::function<void()> Mark(std::string name) {
    return [this, name] { events.push_back(name); };
  }
};

}  // namespace TweenTest
