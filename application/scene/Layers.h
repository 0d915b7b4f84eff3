#pragma once
// The scene's layers. Balls roll on planes; obstacle figures sit on SHAPE (a bot's vision box meets
// only SHAPE); pick-ups and markers on EVENT.
namespace Corvel::Application::Layers {

inline constexpr int kDefault = 0;
inline constexpr int kBall = 8;
inline constexpr int kShape = 9;
inline constexpr int kPlane = 10;
inline constexpr int kEvent = 11;
inline constexpr int kVision = 12;

constexpr unsigned Mask(int layer) { return 1u << layer; }

}  // namespace Corvel::Application::Layers
