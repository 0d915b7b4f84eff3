// The kept list of a scene's components of one type: creation order of the objects, then the
// order on each object, however late a component is added.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/ComponentList.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

namespace {

using Engine::ComponentList;
using Engine::GameObject;
using Engine::MeshRenderer;
using Engine::Renderer;
using Engine::TrailRenderer;

TEST(ComponentListTest, LateComponentsTakeTheirPlaceInObjectOrder) {
  Engine::Scene scene;
  GameObject* a = scene.CreateObject("A");
  GameObject* b = scene.CreateObject("B", a);
  GameObject* c = scene.CreateObject("C");
  Renderer* a1 = a->AddComponent<MeshRenderer>();
  Renderer* c1 = c->AddComponent<TrailRenderer>();
  ComponentList<Renderer> list;
  EXPECT_EQ(list.Get(scene), (std::vector<Renderer*>{a1, c1}));

  // Added after the first read, to an older object, a newer one and a new one; plus a component
  // of another type, which the list ignores.
  Renderer* b1 = b->AddComponent<TrailRenderer>();
  c->AddComponent<Engine::Behaviour>();
  Renderer* a2 = a->AddComponent<MeshRenderer>();
  Renderer* d1 = scene.CreateObject("D")->AddComponent<MeshRenderer>();
  Renderer* c2 = c->AddComponent<MeshRenderer>();
  EXPECT_EQ(list.Get(scene), (std::vector<Renderer*>{a1, a2, b1, c1, c2, d1}));
  EXPECT_EQ(list.Get(scene).size(), 6u);  // nothing new: the same list

  ComponentList<Renderer> trails(
      [](const Renderer& r) { return dynamic_cast<const TrailRenderer*>(&r) != nullptr; });
  EXPECT_EQ(trails.Get(scene), (std::vector<Renderer*>{b1, c1}));
}

TEST(ComponentListTest, AnotherSceneStartsAfresh) {
  ComponentList<Renderer> list;
  Renderer* first = nullptr;
  {
    Engine::Scene scene;
    first = scene.CreateObject("A")->AddComponent<MeshRenderer>();
    EXPECT_EQ(list.Get(scene), (std::vector<Renderer*>{first}));
  }
  Engine::Scene other;
  other.CreateObject("Empty");
  EXPECT_TRUE(list.Get(other).empty());
  Renderer* second = other.CreateObject("B")->AddComponent<MeshRenderer>();
  EXPECT_EQ(list.Get(other), (std::vector<Renderer*>{second}));
}

}  // namespace
