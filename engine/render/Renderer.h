#pragma once
// The base of every component that draws something in the 3D pass. It carries its own material
// and a visibility flag: the render system sets the flag each frame from the main camera's view
// and, when it changes, calls OnBecameShown / OnBecameHidden on the behaviours of the object.
// A renderer starts hidden, so the first frame it is seen fires OnBecameShown. While the object is
// inactive the flag is cleared silently (its behaviours are asleep); a disabled renderer on an
// active object is hidden with the hook.
#include <cstdint>
#include <string>

#include "engine/render/Bounds.h"
#include "engine/render/Material.h"
#include "engine/scene/Component.h"

namespace Engine {

class Renderer : public Component {
 public:
  std::string ClassName() const override { return "Renderer"; }

  Material material;

  bool isVisible() const { return visible_; }
  // Changes the flag; on a change, calls the hooks of the enabled behaviours of an awake object.
  void SetVisible(bool visible);
  // Clears the flag without calling any hook.
  void ResetVisibility() { visible_ = false; }

  // The world-space box the renderer covers; empty when it draws nothing.
  virtual Bounds bounds() const;
  // Per-frame simulation (trails, particles) with the frame's scaled time.
  virtual void Advance(float /*dt*/) {}

 private:
  bool visible_ = false;
};

}  // namespace Engine
