#pragma once
// The base of every game object. A node is either created (its object is active and it takes part
// in the game) or destroyed (inactive; a pooled node is then free for reuse). Create and Destroy
// are the only places where the framework switches a node's object on or off.
#include <cstdint>

#include "framework/Tweener.h"

namespace Corvel {

class Pool;

class Node : public Tweener {
 public:
  struct States {
    bool create = false;  // created by Create and not destroyed since
    bool pool = false;    // belongs to a pool, which takes it back when destroyed
  };

  std::string ClassName() const override { return "Corvel.Node"; }

  Node* Create(bool action);
  void Destroy(bool action);

  // Engine entry points.
  void Wake() override;
  void Begin() override;
  void OnDeactivated() override;

  // Hooks for game classes; overrides call the base version first.
  virtual void OnStart() {}
  virtual void OnCreate() {}
  virtual void OnDestroy() {}
  // Called once on a pool element made ahead of use, while it is still asleep: makes the storage
  // its first wake-up would otherwise allocate in the middle of a race. Changes nothing a player
  // could see; OnStart still runs when the element first wakes.
  virtual void Prepare();

  bool autocreate = false;
  int32_t poolIndex = 0;
  Pool* pool = nullptr;
  States states;
};

}  // namespace Corvel
