#pragma once
// The path of a ball through a race, as a ghost replays it: one pose every few physics steps,
// each packed into one 32-bit word, and the poses between them interpolated.
//
// A word holds, from the low bits: x in 1/64 units (10 bits, two's complement: -8 to 7.98), y + 4
// in 1/32 units (9 bits: -4 to 11.97, the lowest value kept for a sample with the ball off the
// road) and the step along z since the last pose in 1/64 units (13
// bits, two's complement: a step back of up to 64 after a revive fits). Along z the packer keeps
// the sum of the steps it wrote, so the error never grows along the race: every pose lies within
// 1/128 of the ball's x and z and 1/64 of its y, inside those ranges.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

namespace Corvel::Application::Ghosts {

class GhostPath {
 public:
  // Physics steps from one kept pose to the next (0.1 s at 0.02 s a step).
  static constexpr int32_t kStepsPerSample = 5;

  // Keeps the pose at the next sample.
  void Add(glm::vec3 position);
  // Keeps a sample at which the ball is off the road (crashed, waiting for the revive): the
  // ghost is not drawn there. Its place is the last pose's.
  void AddHidden();
  // Whether the ghost is off the road `step` physics steps after the start: at a hidden sample,
  // or between one and its neighbour.
  bool Hidden(double step) const;
  // The pose `step` physics steps after the start: between two kept poses the straight line
  // between them; before the first, the first; after the last, the last. The origin when empty.
  glm::vec3 At(double step) const;
  // The physics step of the last kept pose (0 when empty).
  double LastStep() const;
  bool empty() const { return poses_.empty(); }
  size_t size() const { return poses_.size(); }
  void clear();
  // The packed words, in order.
  const std::vector<int32_t>& words() const { return words_; }
  // Rebuilds a path from its packed words.
  static GhostPath FromWords(const std::vector<int32_t>& words);
  // Makes room for `samples` poses, so that keeping them allocates nothing more.
  void Reserve(size_t samples);

 private:
  void Pack(glm::vec3 position, bool hidden);
  void Push(int32_t word);
  static bool IsHidden(int32_t word);

  std::vector<int32_t> words_;
  std::vector<glm::vec3> poses_;  // as unpacked, so the replay shows what was kept
  int64_t z_ = 0;                 // the sum of the z steps written, in 1/64 units
};

}  // namespace Corvel::Application::Ghosts
