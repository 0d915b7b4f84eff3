// Meshes: the built-in shapes, bounds that follow edits, and per-renderer copies.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Scene.h"

namespace {

using Engine::Mesh;

// The triangle order has to agree with the stored normals, whichever way each shape was built.
TEST(MeshTest, BuiltInShapesAreUnitSizedWithOutwardTriangles) {
  struct Case {
    const char* name;
    std::function<Engine::MeshPtr()> make;
    glm::vec3 size;
  };
  const Case cases[] = {
      {"box", [] { return Mesh::Box(); }, {1, 1, 1}},
      {"sphere", [] { return Mesh::Sphere(16); }, {1, 1, 1}},
      {"quad", [] { return Mesh::Quad(); }, {1, 1, 0}},
  };
  for (const Case& c : cases) {
    const Engine::MeshPtr m = c.make();
    // These sizes are asserted, not just expected, because the triangle loop below reads normals
    // with the same indices it uses for positions.
    ASSERT_EQ(m->normals.size(), m->positions.size()) << c.name;
    ASSERT_EQ(m->uvs.size(), m->positions.size()) << c.name;
    ASSERT_EQ(m->indices.size() % 3, 0u) << c.name;
    const glm::vec3 size = m->bounds().size();
    for (int a = 0; a < 3; ++a) EXPECT_NEAR(size[a], c.size[a], 1e-5) << c.name;
    for (size_t t = 0; t < m->indices.size(); t += 3) {
      const uint32_t i0 = m->indices[t], i1 = m->indices[t + 1], i2 = m->indices[t + 2];
      ASSERT_LT(std::max({i0, i1, i2}), m->positions.size()) << c.name;
      // The cross product of two edges points to the side given by the vertex order. Only its sign
      // against the summed normals matters, so neither is normalised. A triangle with no area
      // gives 0 and fails too.
      const glm::vec3 n =
          glm::cross(m->positions[i1] - m->positions[i0], m->positions[i2] - m->positions[i0]);
      const glm::vec3 avgNormal = m->normals[i0] + m->normals[i1] + m->normals[i2];
      EXPECT_GT(glm::dot(n, avgNormal), 0.0f) << c.name << " triangle " << t / 3;
    }
  }
  // The quad faces -z, towards a camera that looks along +z.
  EXPECT_EQ(Mesh::Quad()->normals[0], glm::vec3(0, 0, -1));
}

// Two boxes side by side in one mesh, with a gap between them.
Engine::MeshPtr TwoBoxes() {
  Engine::MeshPtr m = Mesh::Box();
  const Engine::MeshPtr other = Mesh::Box();
  // Taken before any vertex is appended: the second box's indices must be shifted past the first
  // box's vertices. Only positions and indices are joined, which is enough for the convexity test;
  // normals and uvs still cover the first box alone.
  const auto base = static_cast<uint32_t>(m->positions.size());
  for (glm::vec3 p : other->positions) m->positions.push_back(p + glm::vec3(3, 0, 0));
  for (uint32_t i : other->indices) m->indices.push_back(base + i);
  m->MarkChanged();
  return m;
}

TEST(MeshTest, ConvexShapesAreToldFromHollowOnes) {
  struct Case {
    const char* name;
    std::function<Engine::MeshPtr()> make;
    bool convex;
  };
  // A flat quad counts as convex, while a mesh with no vertices does not.
  const Case cases[] = {
      {"box", [] { return Mesh::Box(); }, true},
      {"sphere", [] { return Mesh::Sphere(20); }, true},
      {"quad", [] { return Mesh::Quad(); }, true},
      {"stretched box narrower at the top",
       [] {
         Engine::MeshPtr m = Mesh::Box();
         // The top corners move to x = +-0.25 and the bottom ones to +-3.5, which leaves sloping
         // sides but no dent. This keeps the test from passing only for boxes with right angles.
         for (glm::vec3& p : m->positions) p = {p.x * (p.y > 0 ? 0.5f : 7.0f), p.y * 3.5f, p.z};
         m->MarkChanged();
         return m;
       },
       true},
      {"two boxes apart", TwoBoxes, false},
      {"box with a corner pulled in",
       [] {
         Engine::MeshPtr m = Mesh::Box();
         // The loop moves each vertex at exactly this position, so copies of the corner kept for
         // different faces stay together. The exact comparison works because 0.5 has an exact
         // float value.
         for (glm::vec3& p : m->positions)
           if (p == glm::vec3(0.5f)) p = glm::vec3(0.2f);
         m->MarkChanged();
         return m;
       },
       false},
      {"empty", [] { return std::make_shared<Mesh>(); }, false},
  };
  for (const Case& c : cases) EXPECT_EQ(c.make()->convex(), c.convex) << c.name;
  // The answer follows edits.
  Engine::MeshPtr m = Mesh::Box();
  // Reading the answer before the edit matters: if the mesh keeps it, the second read shows that
  // MarkChanged drops the kept one.
  ASSERT_TRUE(m->convex());
  m->positions[0] *= 0.2f;
  m->MarkChanged();
  EXPECT_FALSE(m->convex());
}

TEST(MeshTest, BoundsFollowEditsAfterMarkChanged) {
  Engine::MeshPtr m = Mesh::Box();
  // Code that keeps data made from a mesh can compare versions, so the number has to grow with a
  // change.
  const uint64_t v = m->version();
  m->positions[0] = {5, 0, 0};
  m->MarkChanged();
  EXPECT_GT(m->version(), v);
  EXPECT_FLOAT_EQ(m->bounds().max.x, 5.0f);
}

TEST(MeshTest, RendererWorldBoundsAndOwnCopy) {
  Engine::Scene scene;
  Engine::GameObject* o = scene.CreateObject("Block");
  o->transform().SetLocalPosition({1, 2, 3});
  o->transform().SetLocalScale({2, 1, 1});
  // The scaled box is 2 long in x and 1 in z; a quarter turn about y swaps the two, hence 1 and 2
  // in the world bounds below.
  o->transform().SetLocalEulerAngles({0, 90, 0});
  Engine::MeshPtr shared = Mesh::Box();
  auto* r = o->AddComponent<Engine::MeshRenderer>(shared);
  const Engine::Bounds b = r->bounds();
  EXPECT_NEAR(b.size().x, 1.0f, 1e-5);
  EXPECT_NEAR(b.size().z, 2.0f, 1e-5);
  EXPECT_NEAR(b.center().y, 2.0f, 1e-5);

  auto* other = scene.CreateObject("Other")->AddComponent<Engine::MeshRenderer>(shared);
  // The first call gives this renderer a private copy, and later calls return that same copy.
  // Colours written to it must reach neither the shared mesh nor the other renderer.
  Mesh* own = r->OwnMesh();
  EXPECT_NE(own, shared.get());
  EXPECT_EQ(r->OwnMesh(), own);  // made once
  own->colors.assign(own->positions.size(), glm::vec4(1, 0, 0, 1));
  EXPECT_TRUE(other->mesh->colors.empty());
  EXPECT_TRUE(shared->colors.empty());
  // With no mesh there is nothing to copy, so callers have to expect null.
  EXPECT_EQ(Engine::MeshRenderer().OwnMesh(), nullptr);
}

TEST(MaterialTest, FloatsAreSetOnceAndReadWithAFallback) {
  Engine::Material m("Track");
  EXPECT_FALSE(m.HasFloat("_Curvature_x"));
  EXPECT_EQ(m.GetFloat("_Curvature_x", -1.0f), -1.0f);
  m.SetFloat("_Curvature_x", 0.5f);
  // A second write under the same name replaces the value and adds no entry, so the list still
  // holds one float afterwards.
  m.SetFloat("_Curvature_x", 0.25f);
  EXPECT_TRUE(m.HasFloat("_Curvature_x"));
  EXPECT_EQ(m.GetFloat("_Curvature_x"), 0.25f);
  EXPECT_EQ(m.floats().size(), 1u);
  Engine::Material copy = m;  // renderers own their instance
  copy.SetFloat("_Curvature_x", 1.0f);
  EXPECT_EQ(m.GetFloat("_Curvature_x"), 0.25f);
}

}  // namespace
