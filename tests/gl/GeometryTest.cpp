// The CPU-built geometry: image fills, trails and particles, also drawn between two game frames.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/app/FrameBlend.h"
#include "engine/app/Runner.h"
#include "engine/app/StepClock.h"
#include "engine/gl/Geometry.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace Engine::Gl {
namespace {

// Adds up the areas of a triangle list, seen along z. The absolute value makes the winding
// irrelevant, and overlapping triangles count twice, so an exact total also speaks against
// overlap. For (0,0), (4,0), (4,2) it is |4*2 - 4*0| / 2 = 4.
float Area(const std::vector<Vertex>& v) {
  float area = 0.0f;
  // Testing i + 2 against the size, rather than subtracting from it, keeps an empty list from
  // wrapping round.
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec2 a(v[i].position), b(v[i + 1].position), c(v[i + 2].position);
    area += std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
  }
  return area;
}

// Weights each triangle's middle by its area, so the result does not depend on how the shape was
// cut into triangles. With no area it returns the origin instead of dividing by zero.
glm::vec2 Centroid(const std::vector<Vertex>& v) {
  glm::vec2 sum{0.0f};
  float total = 0.0f;
  for (size_t i = 0; i + 2 < v.size(); i += 3) {
    const glm::vec2 a(v[i].position), b(v[i + 1].position), c(v[i + 2].position);
    const float area = std::abs((b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y)) * 0.5f;
    sum += (a + b + c) / 3.0f * area;
    total += area;
  }
  return total > 0.0f ? sum / total : glm::vec2(0.0f);
}

// A square of side 2 around the origin: sweeps that start at an edge's middle and end at an
// edge's middle or a corner cover exactly their share of the area.
TEST(ImageFillTest, RadialFillCoversItsShareOnTheRightSide) {
  const Rect square{{-1.0f, -1.0f}, {2.0f, 2.0f}};
  struct Case {
    int origin;
    bool clockwise;
    float amount;
    glm::vec2 side;  // signs of the covered part's centroid (0: on the axis)
  };
  // Origins 0 to 3 start at the middle of the bottom, right, top and left edge. An eighth from the
  // bottom, clockwise, ends at the lower left corner: a triangle of area 0.5, which is 4 * 0.125.
  const Case cases[] = {
      {0, true, 0.125f, {-1, -1}}, {0, true, 0.25f, {-1, -1}}, {0, false, 0.25f, {1, -1}},
      {0, true, 0.5f, {-1, 0}},    {1, true, 0.25f, {1, -1}},  {2, true, 0.25f, {1, 1}},
      {3, false, 0.25f, {-1, -1}}, {2, true, 0.75f, {1, -1}},
  };
  for (const Case& c : cases) {
    std::vector<Vertex> v;
    AppendImage(v, square, glm::vec4(1.0f), Image::Type::Filled, Image::FillMethod::Radial360,
                c.origin, c.clockwise, c.amount);
    EXPECT_NEAR(Area(v), 4.0f * c.amount, 1e-4f) << c.origin << " " << c.amount;
    const glm::vec2 centre = Centroid(v);
    for (int k = 0; k < 2; ++k) {
      // The margin of 0.05 leaves room for the smallest offset here: three quarters of the square
      // leave the centroid 0.5 / 3, about 0.17, from each axis.
      if (c.side[k] == 0.0f)
        EXPECT_NEAR(centre[k], 0.0f, 1e-4f);
      else
        EXPECT_GT(centre[k] * c.side[k], 0.05f) << c.origin << " " << c.amount << " axis " << k;
    }
  }
}

TEST(ImageFillTest, LinearFillsCutTheRectangleAndItsTexture) {
  const Rect r{{10.0f, 20.0f}, {100.0f, 50.0f}};
  struct Case {
    Image::FillMethod method;
    int origin;
    float amount;
    Rect expected;
    glm::vec2 uvMin, uvMax;
  };
  // The texture is cut along with the rectangle, not squeezed into it. Filling 0.3 from the right
  // of a width of 100 starts at x = 10 + 70 = 80, and u runs from 0.7 to 1.
  const Case cases[] = {
      {Image::FillMethod::Horizontal, 0, 0.3f, {{10, 20}, {30, 50}}, {0, 0}, {0.3f, 1}},
      {Image::FillMethod::Horizontal, 1, 0.3f, {{80, 20}, {30, 50}}, {0.7f, 0}, {1, 1}},
      {Image::FillMethod::Vertical, 0, 0.5f, {{10, 20}, {100, 25}}, {0, 0}, {1, 0.5f}},
      {Image::FillMethod::Vertical, 1, 0.5f, {{10, 45}, {100, 25}}, {0, 0.5f}, {1, 1}},
  };
  for (const Case& c : cases) {
    std::vector<Vertex> v;
    AppendImage(v, r, glm::vec4(1.0f), Image::Type::Filled, c.method, c.origin, true, c.amount);
    ASSERT_EQ(v.size(), 6u);
    // Start the bounds inside out, so that the first vertex replaces both ends.
    glm::vec2 lo(1e9f), hi(-1e9f), uvLo(1e9f), uvHi(-1e9f);
    for (const Vertex& x : v) {
      lo = glm::min(lo, glm::vec2(x.position));
      hi = glm::max(hi, glm::vec2(x.position));
      uvLo = glm::min(uvLo, x.uv);
      uvHi = glm::max(uvHi, x.uv);
    }
    EXPECT_NEAR(lo.x, c.expected.min.x, 1e-4f);
    EXPECT_NEAR(lo.y, c.expected.min.y, 1e-4f);
    EXPECT_NEAR(hi.x, c.expected.max().x, 1e-4f);
    EXPECT_NEAR(hi.y, c.expected.max().y, 1e-4f);
    EXPECT_NEAR(uvLo.x, c.uvMin.x, 1e-4f);
    EXPECT_NEAR(uvLo.y, c.uvMin.y, 1e-4f);
    EXPECT_NEAR(uvHi.x, c.uvMax.x, 1e-4f);
    EXPECT_NEAR(uvHi.y, c.uvMax.y, 1e-4f);
  }
}

TEST(ImageFillTest, EmptyAndFullAmountsAndSimpleImages) {
  const Rect r{{0, 0}, {4, 2}};
  struct Case {
    Image::Type type;
    float amount;
    float area;
  };
  // A simple image ignores the amount: at 0.2 it still covers the full 4 * 2 = 8.
  for (const Case& c :
       {Case{Image::Type::Filled, 0.0f, 0.0f}, Case{Image::Type::Filled, 1.0f, 8.0f},
        Case{Image::Type::Simple, 0.2f, 8.0f}}) {
    std::vector<Vertex> v;
    AppendImage(v, r, glm::vec4(1.0f), c.type, Image::FillMethod::Radial360, 0, true, c.amount);
    EXPECT_NEAR(Area(v), c.area, 1e-4f);
  }
}

TEST(TrailGeometryTest, RibbonNarrowsAndFadesTowardTheOldestPoint) {
  Scene scene;
  GameObject* ball = scene.CreateObject("Ball");
  auto* trail = ball->AddComponent<TrailRenderer>(16);
  // Far longer than the half second advanced below, so no point expires and all five remain.
  trail->time = 10.0f;
  trail->startWidth = 1.0f;
  trail->endWidth = 0.2f;
  trail->color = {1.0f, 0.5f, 0.0f, 0.8f};
  std::vector<Vertex> v;
  AppendTrail(v, *trail, {0, 5, -10});
  EXPECT_TRUE(v.empty()) << "no points, no ribbon";
  for (int i = 0; i < 5; ++i) {
    ball->transform().SetLocalPosition({0.0f, 0.0f, static_cast<float>(i)});
    trail->Advance(0.1f);
  }
  ASSERT_EQ(trail->pointCount(), 5u);
  AppendTrail(v, *trail, {0, 5, -10});
  // Five points give four stretches of ribbon, each made of two triangles.
  ASSERT_EQ(v.size(), 6u * 4u);
  // The ribbon lies across the motion (along x here), centred on the points.
  const Vertex& oldestLeft = v[0];
  const Vertex& oldestRight = v[1];
  EXPECT_NEAR(glm::distance(oldestLeft.position, oldestRight.position), 0.2f, 1e-4f);
  EXPECT_NEAR(oldestLeft.position.z, 0.0f, 1e-4f);
  EXPECT_NEAR(oldestLeft.color.a, 0.0f, 1e-6f);
  // The list runs from oldest to newest, so its first two vertices are the tail's edges and its
  // last two the head's.
  const Vertex& newestLeft = v[v.size() - 1];
  const Vertex& newestRight = v[v.size() - 2];
  EXPECT_NEAR(glm::distance(newestLeft.position, newestRight.position), 1.0f, 1e-4f);
  EXPECT_NEAR(newestLeft.position.z, 4.0f, 1e-4f);
  EXPECT_NEAR(std::abs(newestLeft.position.x), 0.5f, 1e-4f);
  EXPECT_NEAR(newestLeft.color.a, 0.8f, 1e-6f);
}

// Rolls forward one unit every game frame.
class Forward : public Behaviour {
 public:
  void Tick() override {
    Transform& t = gameObject()->transform();
    t.SetLocalPosition(t.localPosition() + glm::vec3(0.0f, 0.0f, 1.0f));
  }
};

// Gives the ribbon's centre line from its two edges, and a particle's centre from opposite corners
// of its square.
glm::vec3 Middle(const Vertex& a, const Vertex& b) { return (a.position + b.position) * 0.5f; }

// Whether `p` lies on the segment from `a` to `b` (within rounding).
bool OnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
  const glm::vec3 ab = b - a;
  // The floor on the divisor covers a and b being the same point: t is then 0, and only the
  // distance from p to a decides.
  const float t = glm::dot(p - a, ab) / std::max(glm::dot(ab, ab), 1e-12f);
  return t >= -1e-4f && t <= 1.0f + 1e-4f && glm::distance(a + ab * t, p) < 1e-4f;
}

// Runs the game's steps and the display's frames on separate clocks, as a real window would. Every
// drawn position must lie between the last two game frames and differ from the one drawn before,
// so motion neither overshoots nor stalls.
TEST(BlendedGeometryTest, AFasterDisplayDrawsTrailsAndParticlesBetweenTheirLastTwoFrames) {
  Scene scene;
  scene.AddSystem<RenderSystem>(scene);
  scene.CreateObject("Camera")->AddComponent<Camera>();
  GameObject* ball = scene.CreateObject("Ball");
  ball->AddComponent<Forward>();
  auto* trail = ball->AddComponent<TrailRenderer>(64);
  trail->time = 10.0f;
  // Sparks flying up and out, falling back: one burst, alive for the whole second.
  GameObject* sparks = scene.CreateObject("Sparks");
  sparks->transform().SetLocalPosition({2.0f, 0.0f, 5.0f});
  auto* system = sparks->AddComponent<ParticleSystem>(8);
  system->burstCount = 4;
  system->lifetime = 5.0f;
  system->gravity = 1.0f;
  scene.Start();
  system->Play();

  FrameHooks hooks;
  FrameLoop loop(scene, hooks, -1);
  StepClock clock(scene.time().frameStep(), scene.time().mostFramesPerDraw);
  FrameBlend blend;
  glm::vec3 ballBefore{0.0f}, sparkBefore{0.0f};
  float lastHead = -1.0f;
  // Far from any spark, so the first drawn frame passes the check for a repeat.
  glm::vec3 lastSpark{-1e9f};
  int draws = 0, between = 0;
  for (int display = 0; display < 120; ++display) {  // a second at 120 Hz
    // The number of game frames due at this display frame; it can be zero, and then only the blend
    // moves on.
    const int owed = clock.Advance(1.0 / 120.0);
    for (int i = 0; i < owed; ++i) {
      // Remember just before the last step owed, so the kept state is exactly one game frame old.
      // With two owed, that is after the first has run.
      if (i == owed - 1) {
        blend.Remember(scene);
        ballBefore = ball->transform().position();
        sparkBefore =
            system->particles().empty() ? glm::vec3(0.0f) : system->particles()[0].position;
      }
      ASSERT_TRUE(loop.Step());
    }
    // The first game frames are passed over, since a ribbon needs two points and the sparks must
    // be out before the checks below can hold.
    if (loop.frames() < 3) continue;
    blend.Show(scene, clock.alpha());
    ++draws;
    const glm::vec3 ballNow = ball->transform().position();
    const glm::vec3 head = blend.Of(ball->transform()).position;
    std::vector<Vertex> ribbon;
    // The blended head is passed only when it differs from the ball's place; without it the ribbon
    // ends at the newest recorded point.
    AppendTrail(ribbon, *trail, {0, 5, -10}, head != ballNow ? &head : nullptr);
    ASSERT_GE(ribbon.size(), 6u);
    const glm::vec3 newest = Middle(ribbon[ribbon.size() - 1], ribbon[ribbon.size() - 2]);
    EXPECT_TRUE(OnSegment(newest, ballBefore, ballNow)) << "display frame " << display;
    EXPECT_GT(newest.z, lastHead) << "display frame " << display << " repeats the last";
    // Strict on both sides, so a drawing that falls on a game frame is not counted.
    if (newest.z > ballBefore.z && newest.z < ballNow.z) ++between;
    lastHead = newest.z;

    const glm::vec3 right{1, 0, 0}, up{0, 1, 0};
    std::vector<Vertex> quads;
    // The last argument is how many seconds to take the particles back from their present state.
    // At alpha 1 it is 0; at alpha 0.5 it is half the last step.
    AppendParticles(quads, *system, right, up, (1.0f - blend.alpha()) * system->lastStep());
    // One square of six vertices for each of the four sparks in the burst.
    ASSERT_EQ(quads.size(), 6u * 4u);
    const glm::vec3 spark = Middle(quads[0], quads[2]);  // the first particle's square
    EXPECT_TRUE(OnSegment(spark, sparkBefore, system->particles()[0].position))
        << "display frame " << display;
    EXPECT_GT(glm::distance(spark, lastSpark), 1e-4f)
        << "display frame " << display << " repeats the last";
    lastSpark = spark;
  }
  // Guards against the loop passing without checking much: of 120 display frames, only the few
  // before the third game frame may be skipped.
  EXPECT_GT(draws, 100);
  EXPECT_GT(between, draws / 3) << "half the drawn frames lie strictly between two game frames";

  // Drawn at a game frame itself, both are where the game left them.
  std::vector<Vertex> ribbon, quads;
  AppendTrail(ribbon, *trail, {0, 5, -10});
  EXPECT_EQ(Middle(ribbon[ribbon.size() - 1], ribbon[ribbon.size() - 2]),
            trail->point(trail->pointCount() - 1).position);
  AppendParticles(quads, *system, {1, 0, 0}, {0, 1, 0});
  EXPECT_EQ(Middle(quads[0], quads[2]), system->particles()[0].position);
}

}  // namespace
}  // namespace Engine::Gl
