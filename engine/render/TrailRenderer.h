#pragma once
// A streak behind a moving object. Each frame while `emitting` it records the object's world
// position as a new point once the object has moved `minVertexDistance` from the last point;
// points older than `time` seconds are dropped. Points live in a ring of fixed capacity made once,
// so a long-lived trail never grows: when full, the oldest point gives way. The width runs from
// `startWidth` at the newest point to `endWidth` at the oldest.
#include <cstddef>
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/render/Renderer.h"

namespace Engine {

class TrailRenderer : public Renderer {
 public:
  struct Point {
    glm::vec3 position{0.0f};
    float born = 0.0f;  // the trail's clock when the point was recorded
  };

  explicit TrailRenderer(size_t capacity = 256);
  std::string ClassName() const override { return "TrailRenderer"; }

  float time = 0.5f;  // seconds a point stays
  float startWidth = 0.2f;
  float endWidth = 0.0f;
  glm::vec4 color{1.0f};
  bool emitting = true;
  float minVertexDistance = 0.1f;

  // Removes every point drawn so far (the next frame starts a fresh streak).
  void Clear();

  size_t pointCount() const { return count_; }
  size_t capacity() const { return ring_.size(); }
  // Point i, 0 being the oldest.
  const Point& point(size_t i) const { return ring_[Wrap(head_ + i)]; }
  // Seconds since point i was recorded.
  float age(size_t i) const { return clock_ - point(i).born; }

  // Ages the points by dt, drops the expired ones and records the current position.
  void Advance(float dt) override;
  // The box around the points, grown by half the widest width; empty without points.
  Bounds bounds() const override;

 private:
  void Push(const glm::vec3& p);

  // An index below twice the capacity brought back into the ring, without a division (this runs
  // for every trail every frame).
  size_t Wrap(size_t i) const { return i >= ring_.size() ? i - ring_.size() : i; }
  std::vector<Point> ring_;
  size_t head_ = 0;  // index of the oldest point
  size_t count_ = 0;
  float clock_ = 0.0f;
};

}  // namespace Engine
