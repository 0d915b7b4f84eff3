// The road layer: segments every 5 from z 0 up to 120 ahead of the camera, one finish segment at
// the first multiple of 5 not below the track length, striped shades, and the fog and sky taking
// a lighter version of the world colour from each ordinary segment.
#include <algorithm>
#include <string>
#include <vector>

#include "application/generators/Generator.h"
#include "application/generators/Plane.h"
#include "application/track/TrackFixture.h"
#include "framework/Pool.h"

namespace Corvel::Application::Testing {
namespace {

// A segment that remembers the colours it was painted with.
class PaintedSegment : public Entities::Element {
 public:
  void SetVertexColor(const glm::vec4& color) override { paints.push_back(color); }
  std::vector<glm::vec4> paints;
};

class PlaneTest : public TrackFixture {
 protected:
  void SetUp() override {
    TrackFixture::SetUp();
    generator = Add<Generators::Generator>("Generator");
    controller->generator = generator;
    generator->distance = 500.0f;  // the road layer keeps its own look-ahead of 120
    controller->elements.plane.current = MakePool("plane.current");
    controller->elements.plane.finish = MakePool("plane.finish");
    plane = scene.CreateObject("Plane", generator->gameObject())->AddComponent<Generators::Plane>();
    plane->controller = controller;
    environment->saturation = 0.5f;
    environment->value = 0.8f;
    Corvel::Node_Position::SetPosition(environment, 0.0, 0.0, 0.3);  // hue 0.3
    controller->race->distance = 2280;
  }
  Pool* MakePool(const std::string& name) {
    Controller* c = controller;
    Engine::Prefab prefab{name, [name, c](Engine::Scene& s) {
                            Engine::GameObject* o = s.CreateObject(name);
                            o->AddComponent<PaintedSegment>()->controller = c;
                            return o;
                          }};
    return scene.CreateObject(name + ".pool")->AddComponent<Pool>(std::move(prefab));
  }
  // z of every segment in use in the pool, ascending.
  static std::vector<int> Zs(Pool* pool) {
    std::vector<int> zs;
    for (int i = 0; i < pool->Count(); ++i)
      zs.push_back(static_cast<int>(pool->Element(i)->transform().position().z));
    std::sort(zs.begin(), zs.end());
    return zs;
  }
  // Moves the camera forward in steps of `step` up to `to`, one generator frame each.
  void Drive(float to, float step = 37.0f) {
    for (float z = 0.0f; z <= to; z += step) {
      SetCameraZ(z);
      generator->UpdateGame();
    }
    SetCameraZ(to);
    generator->UpdateGame();
  }
  glm::vec4 Fog() const { return render->settings().fogColor; }
  glm::vec4 Sky() const {
    return camera->gameObject()->GetComponent<Engine::Camera>()->backgroundColor;
  }

  Generators::Generator* generator = nullptr;
  Generators::Plane* plane = nullptr;
};

TEST_F(PlaneTest, FirstFrameOfARunLaysTwentyFiveSegments) {
  generator->OnMenu();
  generator->UpdateMenu();
  std::vector<int> expected;
  for (int z = 0; z <= 120; z += 5) expected.push_back(z);
  EXPECT_EQ(Zs(controller->elements.plane.current), expected);
  EXPECT_EQ(controller->elements.plane.finish->Count(), 0);
  EXPECT_DOUBLE_EQ(plane->position, 125.0);
}

struct FinishCase {
  const char* name;
  int32_t trackLength;
  int finishZ;
};

class PlaneFinishTest : public PlaneTest, public ::testing::WithParamInterface<FinishCase> {};

TEST_P(PlaneFinishTest, OneFinishSegmentReplacesTheOrdinaryOneThere) {
  const FinishCase& c = GetParam();
  controller->race->distance = c.trackLength;
  generator->OnMenu();
  Drive(static_cast<float>(c.finishZ) + 200.0f);
  EXPECT_EQ(Zs(controller->elements.plane.finish), std::vector<int>{c.finishZ});
  const std::vector<int> zs = Zs(controller->elements.plane.current);
  // Every multiple of 5 from 0 to 120 past the camera, except the finish, exactly once.
  std::vector<int> expected;
  for (int z = 0; z <= c.finishZ + 320; z += 5)
    if (z != c.finishZ) expected.push_back(z);
  EXPECT_EQ(zs, expected);
}

INSTANTIATE_TEST_SUITE_P(Lengths, PlaneFinishTest,
                         ::testing::Values(FinishCase{"FirstLevel", 2280, 2280},
                                           FinishCase{"NotAMultipleOfFive", 2282, 2285},
                                           FinishCase{"Short", 40, 40},
                                           FinishCase{"ZeroFinishesAtTheStart", 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PlaneTest, RaisingTheLengthAfterTheFinishLaysNoSecondOne) {
  controller->race->distance = 100;
  generator->OnMenu();
  generator->UpdateMenu();
  ASSERT_EQ(Zs(controller->elements.plane.finish), std::vector<int>{100});
  controller->race->distance = 140;  // the fly lesson lengthens the race
  Drive(300.0f);
  EXPECT_EQ(controller->elements.plane.finish->Count(), 1);
  EXPECT_EQ(Zs(controller->elements.plane.current).size(), 84u);  // 0..420 but 100
}

TEST_F(PlaneTest, ANewRunLaysItsOwnFinishAgain) {
  controller->race->distance = 50;
  generator->OnMenu();
  generator->UpdateMenu();
  generator->OnMenu();
  generator->UpdateMenu();
  EXPECT_EQ(Zs(controller->elements.plane.finish), std::vector<int>{50});
  EXPECT_EQ(controller->elements.plane.current->Count(), 24);
}

TEST_F(PlaneTest, InactiveLaysNothingAndLeavesFogAndSky) {
  plane->active = false;
  render->settings().fogColor = {0.1f, 0.2f, 0.3f, 1.0f};
  camera->gameObject()->GetComponent<Engine::Camera>()->backgroundColor = {0.4f, 0.5f, 0.6f, 1.0f};
  generator->OnMenu();
  Drive(300.0f);
  EXPECT_EQ(controller->elements.plane.current->Count(), 0);
  EXPECT_EQ(controller->elements.plane.finish->Count(), 0);
  EXPECT_EQ(Fog(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
  EXPECT_EQ(Sky(), glm::vec4(0.4f, 0.5f, 0.6f, 1.0f));
}

void ExpectColor(const glm::vec4& actual, const glm::vec4& expected, const std::string& what) {
  for (int i = 0; i < 4; ++i)
    EXPECT_NEAR(actual[i], expected[i], 1e-5f) << what << " [" << i << "]";
}

TEST_F(PlaneTest, SegmentsAlternateShadesAndTheSkyFollowsTheLastOrdinaryOne) {
  controller->race->distance = 10;
  plane->direction = false;
  generator->OnMenu();
  // Frame by frame: segments 0, 5, the finish at 10, then 15 and 20.
  for (float z : {-115.0f, -110.0f, -105.0f, -100.0f}) {
    SetCameraZ(z);
    generator->UpdateMenu();
  }
  const glm::vec4 light = Environment::HsvToRgb(0.3f, 0.5f, 0.8f);
  const glm::vec4 dark = Environment::HsvToRgb(0.3f, 0.5f, 0.75f);
  std::vector<PaintedSegment*> road;
  for (int i = 0; i < controller->elements.plane.current->Count(); ++i)
    road.push_back(dynamic_cast<PaintedSegment*>(controller->elements.plane.current->Element(i)));
  std::sort(road.begin(), road.end(), [](auto* a, auto* b) {
    return a->transform().position().z < b->transform().position().z;
  });
  ASSERT_EQ(road.size(), 4u);
  // The finish segment takes a turn of the shade too, so 15 is dark like 5.
  const std::vector<glm::vec4> shades = {light, dark, dark, light};
  for (size_t i = 0; i < road.size(); ++i) {
    ASSERT_EQ(road[i]->paints.size(), 1u);
    ExpectColor(road[i]->paints[0], shades[i], "segment " + std::to_string(i));
  }
  auto* finish = dynamic_cast<PaintedSegment*>(controller->elements.plane.finish->Element(0));
  EXPECT_TRUE(finish->paints.empty());
  const glm::vec4 sky = Environment::HsvToRgb(0.3f, 0.5f, 1.3f);
  ExpectColor(Fog(), sky, "fog");
  ExpectColor(Sky(), sky, "sky");
  EXPECT_GT(sky.g, 1.0f);  // a value above 1 is not clamped

  // The shade is not reset by a new run: it carries on from where the last run left it.
  generator->OnMenu();
  SetCameraZ(-120.0f);
  generator->UpdateMenu();
  ASSERT_EQ(controller->elements.plane.current->Count(), 1);
  auto* first = dynamic_cast<PaintedSegment*>(controller->elements.plane.current->Element(0));
  ExpectColor(first->paints.back(), dark, "first segment of the next run");
}

TEST_F(PlaneTest, TheFinishSegmentLeavesFogAndSkyAlone) {
  controller->race->distance = 0;
  generator->OnMenu();
  render->settings().fogColor = {0.1f, 0.2f, 0.3f, 1.0f};
  SetCameraZ(-120.0f);  // only the finish at 0
  generator->UpdateMenu();
  ASSERT_EQ(controller->elements.plane.finish->Count(), 1);
  EXPECT_EQ(Fog(), glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
}

}  // namespace
}  // namespace Corvel::Application::Testing
