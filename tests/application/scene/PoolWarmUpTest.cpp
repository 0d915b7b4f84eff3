// The pools' warm-up counts from content/pools.json, and what a warmed element is like when a race
// first takes it.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "application/content/Content.h"
#include "application/entities/Element.h"
#include "application/scene/PoolWarmUp.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "tests/application/entities/EntityScene.h"

namespace {

using Corvel::Application::Entities::Element;
using Corvel::Application::SceneData::ContentError;
using Corvel::Application::SceneData::ContentReader;
using Corvel::Application::SceneData::ParsePoolWarmUp;
using Corvel::Application::SceneData::WarmPools;

// Parses text under the name of the shipped file, which the error messages are expected to repeat.
ContentReader Doc(const std::string& text) {
  return ContentReader::Parse(text, "content/pools.json");
}

// The message ParsePoolWarmUp fails with, or an empty string when it accepts the text. No scene is
// involved, so only faults visible in the document itself show up here.
std::string ErrorOf(const std::string& text) {
  try {
    ParsePoolWarmUp(Doc(text));
  } catch (const ContentError& e) {
    return e.what();
  }
  return "";
}

TEST(PoolWarmUp, BadFilesAreNamedWithThePlaceAndTheProblem) {
  struct Case {
    const char* text;
    const char* says;
  };
  // A pool's count may be 0 to 1024 and the sum of the named counts at most 8192. In the third
  // case the eight counts of 1024 are each allowed and make exactly 8192, so the last 1 is what
  // breaks the limit. Both keys, pools and figures, are required.
  const Case cases[] = {
      {R"({"pools": {"dust": -1}, "figures": 2})", "/pools/dust"},
      {R"({"pools": {"dust": 1025}, "figures": 2})", "/pools/dust"},
      {R"({"pools": {"a": 1024, "b": 1024, "c": 1024, "d": 1024, "e": 1024, "f": 1024, "g": 1024,
          "h": 1024, "i": 1}, "figures": 0})",
       "/pools: the counts make 8193 elements in all"},
      {R"({"pools": {"dust": 1.5}, "figures": 2})", "/pools/dust"},
      {R"({"pools": {"dust": 3}})", "figures"},
      {R"({"figures": 2})", "pools"},
  };
  for (const Case& c : cases) {
    const std::string error = ErrorOf(c.text);
    EXPECT_NE(error.find("content/pools.json"), std::string::npos) << c.text << ": " << error;
    EXPECT_NE(error.find(c.says), std::string::npos) << c.text << ": " << error;
  }
  // Nothing to warm is a valid file, as long as both keys are there.
  EXPECT_EQ(ErrorOf(R"({"pools": {}, "figures": 0})"), "");
}

// Three empty pools in a test scene. Two are also entered in the controller's figure table under
// short keys, which makes the figures count apply to them; dust is not, so it gets a count only by
// name. The file uses the pool's full name, figure.tall, not the table key tall.
class WarmingPools : public ::testing::Test {
 protected:
  WarmingPools() {
    dust = s.BlankPool("dust");
    named = s.BlankPool("figure.tall");
    other = s.BlankPool("figure.low");
    s.controller->elements.figure.Add("tall", named);
    s.controller->elements.figure.Add("low", other);
  }
  EntityTest::EntityScene s;
  Corvel::Pool* dust = nullptr;
  Corvel::Pool* named = nullptr;
  Corvel::Pool* other = nullptr;
};

TEST_F(WarmingPools, NamedPoolsTakeTheirCountAndOtherFiguresTheFigureCount) {
  WarmPools(s.scene, *s.controller,
            ParsePoolWarmUp(Doc(R"({"pools": {"dust": 5, "figure.tall": 3}, "figures": 2})")));
  EXPECT_EQ(dust->parameters.capacity, 5);
  EXPECT_EQ(named->parameters.capacity, 3) << "a figure named in the file keeps its own count";
  EXPECT_EQ(other->parameters.capacity, 2);
  // WarmPools has set the capacities, yet the pools still count no element; this test never starts
  // the scene.
  for (Corvel::Pool* pool : {dust, named, other}) EXPECT_EQ(pool->Count(), 0);
}

// The misspelled name passes ParsePoolWarmUp, which sees only the text. WarmPools finds the
// mistake, because it has the scene to look the names up in.
TEST_F(WarmingPools, APoolTheGameDoesNotHaveIsAnError) {
  try {
    WarmPools(s.scene, *s.controller,
              ParsePoolWarmUp(Doc(R"({"pools": {"dust": 1, "dusst": 4}, "figures": 0})")));
    FAIL() << "no error";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find("content/pools.json: /pools/dusst"), std::string::npos)
        << e.what();
  }
}

// The figures count is taken once for every figure pool it serves: with the named counts it must
// stay within the limit, checked before any pool is warmed.
TEST_F(WarmingPools, TheFiguresCountServingManyPoolsCountsForEach) {
  // With the two figure pools of the fixture this makes 1024 + 2 x 1024 = 3072 elements, well
  // within 8192, so the same figures count is accepted here and refused below.
  try {
    WarmPools(s.scene, *s.controller,
              ParsePoolWarmUp(Doc(R"({"pools": {"dust": 1024}, "figures": 1024})")));
  } catch (const ContentError& e) {
    FAIL() << e.what();
  }
  // Eight figure pools, none named: 1000 + 8 x 1024 elements.
  for (int extra = 0; extra < 6; ++extra) {
    const std::string name = "more" + std::to_string(extra);
    s.controller->elements.figure.Add(name, s.BlankPool("figure." + name));
  }
  // The first call left dust at 1024 and the next file asks for 1000, so warming dust before the
  // total is checked would show as a changed capacity.
  const int32_t before = dust->parameters.capacity;
  try {
    WarmPools(s.scene, *s.controller,
              ParsePoolWarmUp(Doc(R"({"pools": {"dust": 1000}, "figures": 1024})")));
    FAIL() << "no error";
  } catch (const ContentError& e) {
    // The error names /figures, since dust alone is within its range and the repeated figures
    // count is what takes the sum past the limit.
    EXPECT_NE(std::string(e.what()).find("content/pools.json: /figures: the counts make 9192"),
              std::string::npos)
        << e.what();
  }
  EXPECT_EQ(dust->parameters.capacity, before) << "nothing warmed";
}

// A warmed element takes its own mesh copy while it sleeps; its first wake-up keeps that copy and
// paints it as an element made at that moment would be painted.
TEST_F(WarmingPools, AWarmedElementPaintsItsOwnCopyFromTheFirstUse) {
  auto shared = std::make_shared<Engine::Mesh>();
  // Four vertices, so a painted copy must hold four colours.
  shared->positions.assign(4, glm::vec3(0.0f));
  Corvel::Application::Controller* c = s.controller;
  // Every element the prefab builds gets the same shared mesh, so painting without a copy of its
  // own would colour the others too. The lambda holds the shared_ptr by value and keeps the mesh
  // alive for later builds.
  auto* painted = s.scene.CreateObject("painted")->AddComponent<Corvel::Pool>(
      Engine::Prefab{"painted", [c, shared](Engine::Scene& scene) {
                       Engine::GameObject* o = scene.CreateObject("painted");
                       o->AddComponent<Element>()->controller = c;
                       o->AddComponent<Engine::MeshRenderer>(shared);
                       return o;
                     }});
  // The order matters: the pool is warmed, the scene started, and only then is the sleeping
  // element looked at, before Create wakes it.
  painted->Warm(2);
  s.scene.Start();
  auto* e = static_cast<Element*>(painted->Element(0));
  Engine::Mesh* copy = e->mesh;
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, shared.get());
  EXPECT_TRUE(copy->colors.empty()) << "only room is made: the first paint still sees it fresh";
  EXPECT_GE(copy->colors.capacity(), 4u);

  // Create hands out the warmed element itself, so the checks that follow are about the copy seen
  // above.
  ASSERT_EQ(painted->Create(), e);
  EXPECT_EQ(e->mesh, copy) << "the first wake-up keeps the copy";
  const glm::vec4 red{1, 0, 0, 1};
  e->SetVertexColor(red);
  EXPECT_EQ(e->mesh->colors, std::vector<glm::vec4>(4, red));
  // The paint went into the copy alone; the shared mesh still has no colours.
  EXPECT_TRUE(shared->colors.empty());
}

}  // namespace
