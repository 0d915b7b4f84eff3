#pragma once
// A growing list of reusable nodes made from one prefab. Elements in use sit at the front of the
// list (positions 0 to index), free ones after them; releasing swaps the released node to the end
// of the in-use block, so Create and Destroy are constant time and allocate nothing once the pool
// has grown to its largest size. Pools never shrink and never delete. Warm makes elements ahead
// of use, so a race does not make them mid-frame; those stay asleep until first handed out.
#include <cstdint>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Prefab.h"

namespace Corvel {

class Node;

class Pool : public Engine::Behaviour {
 public:
  struct Parameters {
    int32_t count = 0;     // elements in use
    int32_t index = -1;    // list position of the last element in use
    int32_t capacity = 0;  // elements made so far
  };

  Pool() = default;
  explicit Pool(Engine::Prefab reference) : reference(std::move(reference)) {}
  std::string ClassName() const override { return "Corvel.Pool"; }

  Node* Create();
  void Destroy(int32_t index);
  void CreateElement();
  // Makes idle elements until the pool holds `count`. Each stays inactive (out of every tick and
  // of the physics world) until Create first hands it out; the pool still grows past `count`
  // when a race needs more at once.
  void Warm(int32_t count);
  // The count the pool was last warmed to.
  int32_t Warmed() const { return warmed; }
  void DestroyElement() {}
  Node* Element() const { return Element(parameters.index); }
  Node* Element(int32_t index) const;
  int32_t Count() const { return parameters.count; }
  std::vector<Node*>& GetElements() { return elements; }
  const Engine::Prefab& GetReference() const { return reference; }
  void Clear();
  void Swap(int32_t index1, int32_t index2);

  Engine::Prefab reference;
  Parameters parameters;
  std::vector<Node*> elements;

 private:
  // Makes one element from the prefab; an idle one is built inactive instead of woken.
  bool MakeElement(bool idle);

  int32_t warmed = 0;
};

}  // namespace Corvel
