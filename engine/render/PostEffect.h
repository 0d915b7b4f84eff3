#pragma once
// A full-screen effect on a camera's object. After the camera's 3D pass the backend draws the
// frame through `material` for every enabled effect on an active camera object whose Active()
// is true, in component order; the frame is copied unchanged when none is.
#include <string>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Engine {

class GameObject;

class PostEffect : public Behaviour {
 public:
  // The shader the backend has built in: the frame faded to grey by the float parameter
  // "intensity" (0 full colour, 1 fully grey). An effect with any other shader passes the frame
  // through unchanged.
  static constexpr const char* kGrayscaleShader = "Engine/Grayscale";

  std::string ClassName() const override { return "PostEffect"; }

  Material material;

  // Whether the effect changes the picture this frame (an effect at zero strength says false).
  virtual bool Active() const { return true; }

  // The effects the backend applies for the camera on `cameraObject`, in order.
  static void CollectActive(const GameObject& cameraObject, std::vector<PostEffect*>& out);
};

}  // namespace Engine
