#pragma once
// A node's ownership of tween sequences: the list of sequences it opened, the open sequence that
// the next helper call appends to, and the last single tween a helper made.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "framework/Base.h"

namespace Engine {
class TweenManager;
}

namespace Corvel {

using Tween = Engine::TweenPtr;

class Tweener : public Base {
 public:
  std::string ClassName() const override { return "Corvel.Tweener"; }

  virtual Tween SetTween(Tween t);
  virtual Tween GetTween() const { return tween; }
  virtual void CreateSequence();
  // Kills `s` without completing it and forgets it; true when it was in the list.
  virtual bool DestroySequence(const Tween& s);
  // Gathers helper calls in one expression; does nothing.
  virtual Tween Spawn(std::initializer_list<Tween> tweens);
  // Closes the open sequence (which keeps playing); the array only gathers the helper calls.
  virtual Tween Sequence(std::initializer_list<Tween> tweens);
  virtual Tween GetSequence();
  virtual void StopTweens();
  virtual void StopTween(const std::string& name);
  virtual std::vector<Tween>& GetTweens() { return sequences; }
  // The newest playing sequence of this node named `name`, or empty.
  virtual Tween GetTween(const std::string& name) const;

  Engine::TweenManager& Tweens() const;

  // Sequences a node usually has open at once (a crash's effects open two); `sequences` gets this
  // much room with its first.
  static constexpr size_t kSequenceRoom = 4;

  std::vector<Tween> sequences;
  Tween tween;
  Tween sequence;
};

}  // namespace Corvel
