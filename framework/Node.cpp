/*
 * Switches a node between created and destroyed, keeping its flag, its object's active state and
 * its pool position in step. Begin settles the starting state, and the hooks run only when
 * `action` is true.
 */
#include "framework/Node.h"

#include "engine/scene/GameObject.h"
#include "framework/Pool.h"
#include "framework/helpers/NodePhysics.h"

namespace Corvel {

void Node::Wake() {
  Tweener::Wake();
  OnStart();
}

void Node::Begin() {
  if (states.create || autocreate) {
    Create(true);
  } else {
    Destroy(false);
  }
}

void Node::OnDeactivated() { StopTweens(); }

void Node::Prepare() {
  // Room for the few sequences a pooled element opens at once.
  sequences.reserve(kSequenceRoom);
}

Node* Node::Create(bool action) {
  if (states.create) return this;
  states.create = true;
  gameObject()->SetActive(true);
  if (action) {
    Node_Physics::ResetVelocity(this);
    OnCreate();
  }
  return this;
}

void Node::Destroy(bool action) {
  // Begin passes false to get past this guard and switch off a node that was never created.
  if (!states.create && action) return;
  states.create = false;
  gameObject()->SetActive(false);
  if (states.pool && pool) pool->Destroy(poolIndex);
  if (action) {
    StopTweens();
    OnDestroy();
  }
}

}  // namespace Corvel
