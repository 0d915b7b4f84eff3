/*
 * Packs ball positions into 32-bit words and keeps the poses those words decode to. Add and
 * AddHidden go through Pack, which builds a word and hands it to Push; FromWords feeds stored
 * words to the same Push, so a rebuilt path has the same poses as the recorded one. Push appends
 * to words_ and poses_ together, so one index serves both. Each z step counts from the z_ left by
 * the word before, so words must be pushed in their original order.
 */
#include "application/ghost/GhostPath.h"

#include <algorithm>
#include <cmath>

namespace Corvel::Application::Ghosts {

namespace {

constexpr float kXUnit = 64.0f, kYUnit = 32.0f, kZUnit = 64.0f;
constexpr float kYOffset = 4.0f;
constexpr int32_t kXBits = 10, kYBits = 9, kZBits = 13;

int32_t Quantize(float value, float unit, int32_t low, int32_t high) {
  // NaN would pass through the clamp, and casting it to an integer is undefined.
  if (!std::isfinite(value)) return 0;
  const double q = std::nearbyint(static_cast<double>(value) * unit);
  return static_cast<int32_t>(std::clamp(q, static_cast<double>(low), static_cast<double>(high)));
}

// The signed value of the low `bits` bits.
int32_t Signed(uint32_t field, int32_t bits) {
  const uint32_t sign = 1u << (bits - 1);
  // Flipping the sign bit and subtracting its weight extends the sign: with 10 bits, 0x3FF becomes
  // 511 - 512 = -1.
  return static_cast<int32_t>(field ^ sign) - static_cast<int32_t>(sign);
}

uint32_t Mask(int32_t bits) { return (1u << bits) - 1u; }

}  // namespace

void GhostPath::Add(glm::vec3 position) { Pack(position, false); }

void GhostPath::AddHidden() { Pack(poses_.empty() ? glm::vec3(0.0f) : poses_.back(), true); }

bool GhostPath::Hidden(double step) const {
  if (poses_.empty()) return true;
  const double s = std::max(step, 0.0) / kStepsPerSample;
  const auto i = std::min(static_cast<size_t>(s), poses_.size() - 1);
  // Step 7 gives s = 1.4, so samples 1 and 2 both count; step 5 falls exactly on sample 1, which
  // alone decides.
  const bool between = static_cast<double>(i) < s && i + 1 < poses_.size();
  return IsHidden(words_[i]) || (between && IsHidden(words_[i + 1]));
}

bool GhostPath::IsHidden(int32_t word) {
  return ((static_cast<uint32_t>(word) >> kXBits) & Mask(kYBits)) == 0;
}

void GhostPath::Pack(glm::vec3 position, bool hidden) {
  const int32_t x = Quantize(position.x, kXUnit, -(1 << (kXBits - 1)), (1 << (kXBits - 1)) - 1);
  // The lowest y is the mark of a hidden sample; a ball that low is off the road anyway.
  const int32_t y = hidden ? 0 : Quantize(position.y + kYOffset, kYUnit, 1, (1 << kYBits) - 1);
  double target = std::nearbyint(static_cast<double>(position.z) * kZUnit);
  if (!std::isfinite(target)) target = static_cast<double>(z_);
  // A jump too long for the field is cut, and later samples catch up because z_ grows only by what
  // was written: 100 units are 6400, written as 4095, and a next sample at the same z adds the
  // other 2305.
  const double step = std::clamp(target - static_cast<double>(z_), -double(1 << (kZBits - 1)),
                                 double((1 << (kZBits - 1)) - 1));
  const auto dz = static_cast<int32_t>(step);
  const uint32_t word = (static_cast<uint32_t>(x) & Mask(kXBits)) |
                        ((static_cast<uint32_t>(y) & Mask(kYBits)) << kXBits) |
                        ((static_cast<uint32_t>(dz) & Mask(kZBits)) << (kXBits + kYBits));
  Push(static_cast<int32_t>(word));
}

void GhostPath::Push(int32_t packed) {
  const auto word = static_cast<uint32_t>(packed);
  const int32_t x = Signed(word & Mask(kXBits), kXBits);
  // 0 marks a hidden sample; a path that begins with one has no earlier height to hold and stands
  // at y = -4.
  const auto y = static_cast<int32_t>((word >> kXBits) & Mask(kYBits));
  const int32_t dz = Signed((word >> (kXBits + kYBits)) & Mask(kZBits), kZBits);
  z_ += dz;
  words_.push_back(packed);
  // A hidden sample stands where the ball was last seen, at its height.
  const float height =
      y == 0 && !poses_.empty() ? poses_.back().y : static_cast<float>(y) / kYUnit - kYOffset;
  poses_.emplace_back(static_cast<float>(x) / kXUnit, height,
                      static_cast<float>(static_cast<double>(z_) / kZUnit));
}

glm::vec3 GhostPath::At(double step) const {
  if (poses_.empty()) return glm::vec3(0.0f);
  const double s = std::max(step, 0.0) / kStepsPerSample;
  const auto i = static_cast<size_t>(s);
  if (i + 1 >= poses_.size()) return poses_.back();
  const auto t = static_cast<float>(s - static_cast<double>(i));
  return poses_[i] + (poses_[i + 1] - poses_[i]) * t;
}

double GhostPath::LastStep() const {
  return poses_.empty() ? 0.0 : static_cast<double>((poses_.size() - 1) * kStepsPerSample);
}

void GhostPath::clear() {
  words_.clear();
  poses_.clear();
  z_ = 0;
}

void GhostPath::Reserve(size_t samples) {
  words_.reserve(samples);
  poses_.reserve(samples);
}

GhostPath GhostPath::FromWords(const std::vector<int32_t>& words) {
  GhostPath path;
  path.Reserve(words.size());
  for (int32_t w : words) path.Push(w);
  return path;
}

}  // namespace Corvel::Application::Ghosts
