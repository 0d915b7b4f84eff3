#include "framework/Node.h"

#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "framework/Pool.h"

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

Node* Node::Create(bool action) {
  if (states.create) return this;
  states.create = true;
  gameObject()->SetActive(true);
  if (action) {
    if (components.rigidBody) {
      components.rigidBody->SetVelocity(glm::vec3(0.0f));
      components.rigidBody->SetAngularVelocity(glm::vec3(0.0f));
    }
    if (components.rigidBody2d) components.rigidBody2d->velocity = glm::vec2(0.0f);
    OnCreate();
  }
  return this;
}

void Node::Destroy(bool action) {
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
