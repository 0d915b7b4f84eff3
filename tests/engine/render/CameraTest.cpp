// Camera projection: world to screen, screen to ray, and the view-volume test.
#include <gtest/gtest.h>

#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"

namespace {

using Engine::Bounds;
using Engine::Camera;

// The camera stands at height 2.2 with no rotation and looks along +z, so the numbers in these
// tests count from that point: straight ahead is (0, 2.2, z), and anything with a negative z is
// behind it.
class CameraTest : public ::testing::Test {
 protected:
  void SetUp() override {
    object = scene.CreateObject("Camera");
    object->transform().SetLocalPosition({0, 2.2f, 0});
    camera = object->AddComponent<Camera>();
    camera->farClip = 200.0f;
  }
  Engine::Scene scene;
  Engine::GameObject* object = nullptr;
  Camera* camera = nullptr;
  // Passed explicitly so the expected pixels don't depend on the scene's own screen size; the
  // centre of this portrait screen is (270, 480).
  const glm::vec2 screen{540, 960};
};

// A screen narrower than the camera's floor aspect sees as far across as a screen of that aspect
// would: a point at the right edge of a 540 x 960 view is at the right edge of a 300 x 900 one;
// at the floor aspect and wider nothing changes.
TEST_F(CameraTest, ANarrowScreenKeepsTheViewAcross) {
  camera->minAspect = 540.0f / 960.0f;
  const glm::vec3 edge = camera->ScreenToWorldPoint({540, 480}, 10.0f, screen);
  const glm::vec3 narrow = camera->WorldToScreenPoint(edge, {300, 900});
  EXPECT_NEAR(narrow.x, 300.0f, 0.05f);
  EXPECT_GT(camera->VerticalFieldOfView(300.0f / 900.0f), 60.0f);
  struct Case {
    glm::vec2 size;
  };
  for (const Case c : {Case{{540, 960}}, Case{{960, 540}}, Case{{1000, 1000}}}) {
    EXPECT_FLOAT_EQ(camera->VerticalFieldOfView(c.size.x / c.size.y), 60.0f) << c.size.x;
  }
  camera->minAspect = 0.0f;
  EXPECT_FLOAT_EQ(camera->VerticalFieldOfView(300.0f / 900.0f), 60.0f);
}

TEST_F(CameraTest, PointsAheadLandOnTheScreenWithRightOnTheRight) {
  const glm::vec3 centre = camera->WorldToScreenPoint({0, 2.2f, 10}, screen);
  EXPECT_NEAR(centre.x, 270.0f, 1e-3);
  EXPECT_NEAR(centre.y, 480.0f, 1e-3);
  EXPECT_NEAR(centre.z, 10.0f, 1e-4);
  const glm::vec3 right = camera->WorldToScreenPoint({1, 2.2f, 10}, screen);
  const glm::vec3 up = camera->WorldToScreenPoint({0, 3.2f, 10}, screen);
  EXPECT_GT(right.x, centre.x);
  // Screen y grows upwards, so a higher world point gets a larger y.
  EXPECT_GT(up.y, centre.y);
  // The vertical field of view spans the screen height: tan(30 deg) * 10 up is the top edge.
  const glm::vec3 top =
      camera->WorldToScreenPoint({0, 2.2f + 10 * std::tan(glm::radians(30.0f)), 10}, screen);
  EXPECT_NEAR(top.y, 960.0f, 1e-2);
  // The scene's own screen size is used by the short form.
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 2.2f, 10}).x, scene.screenWidth / 2.0f, 1e-3);
}

TEST_F(CameraTest, RaysThroughPixelsProjectBackOntoTheSamePixels) {
  // Turning about all three axes at once makes a swapped axis or a wrong sign in either direction
  // of the projection show up as a pixel error.
  object->transform().SetLocalEulerAngles({-2, 15, 5});
  for (bool ortho : {false, true}) {
    camera->orthographic = ortho;
    for (glm::vec2 px :
         {glm::vec2(0, 0), glm::vec2(270, 480), glm::vec2(500, 100), glm::vec2(13, 900)}) {
      const Engine::Ray ray = camera->ScreenPointToRay(px, screen);
      EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-4);
      // Two distances on one ray: the pixel must stay the same however far along the ray the point
      // lies, in both projections.
      for (float d : {1.0f, 25.0f}) {
        const glm::vec3 back = camera->WorldToScreenPoint(ray.GetPoint(d), screen);
        EXPECT_NEAR(back.x, px.x, 0.05f) << "ortho " << ortho << " d " << d;
        EXPECT_NEAR(back.y, px.y, 0.05f) << "ortho " << ortho << " d " << d;
      }
      // The depth given here is the same quantity that WorldToScreenPoint returns in z, so 30 goes
      // in and 30 comes out.
      const glm::vec3 w = camera->ScreenToWorldPoint(px, 30.0f, screen);
      EXPECT_NEAR(camera->WorldToScreenPoint(w, screen).z, 30.0f, 1e-2);
    }
  }
}

TEST_F(CameraTest, OrthographicSizeIsHalfTheViewHeight) {
  camera->orthographic = true;
  camera->orthographicSize = 4.0f;
  // The view reaches 4 units either side of the camera's height: 2.2 + 4 = 6.2 is the top edge and
  // 2.2 - 4 = -1.8 the bottom. The depths 10 and 50 differ because distance must not matter here.
  EXPECT_NEAR(camera->WorldToScreenPoint({0, 6.2f, 10}, screen).y, 960.0f, 1e-2);
  EXPECT_NEAR(camera->WorldToScreenPoint({0, -1.8f, 50}, screen).y, 0.0f, 1e-2);
}

TEST_F(CameraTest, ViewVolumeTest) {
  struct Case {
    const char* name;
    glm::vec3 centre;
    glm::vec3 size;
    bool visible;
  };
  // A box counts as visible when any part of it may lie in the view. The one at the far clip spans
  // z 198 to 202 around 200. At z = 20 the half height is 20 * tan(30 deg) = 11.5 and the half
  // width 11.5 * 540 / 960 = 6.5, so the box from x = -12 to -6 crosses the left edge.
  const Case cases[] = {
      {"ahead", {0, 2.2f, 20}, {1, 1, 1}, true},
      {"behind", {0, 2.2f, -5}, {1, 1, 1}, false},
      {"past far clip", {0, 2.2f, 205}, {1, 1, 1}, false},
      {"straddling far clip", {0, 2.2f, 200}, {1, 1, 4}, true},
      {"far to the side", {100, 2.2f, 20}, {1, 1, 1}, false},
      {"overlapping the left edge", {-9.0f, 2.2f, 20}, {6, 1, 1}, true},
      {"before near clip", {0, 2.2f, 0.1f}, {0.1f, 0.1f, 0.1f}, false},
      {"around the camera", {0, 2.2f, 0}, {4, 4, 4}, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(camera->CanSee(Bounds::FromCenterSize(c.centre, c.size), screen), c.visible)
        << c.name;
  EXPECT_FALSE(camera->CanSee(Bounds{}, screen)) << "an empty box";
}

}  // namespace
