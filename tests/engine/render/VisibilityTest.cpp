// Renderer visibility from the main camera, and the hooks it fires on the object's behaviours.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TrailRenderer.h"
#include "engine/scene/Scene.h"

namespace {

using Engine::Camera;
using Engine::GameObject;
using Engine::Mesh;
using Engine::MeshRenderer;
using Engine::RenderSystem;

// Appends every hook call to a list the test owns, so a test can check the order and the number of
// calls. `log` has to be set before the first frame that can fire a hook, because both hooks
// dereference it unchecked.
struct Probe : Engine::Behaviour {
  std::vector<std::string>* log = nullptr;
  void OnBecameShown() override { log->push_back("shown"); }
  void OnBecameHidden() override { log->push_back("hidden"); }
};

// The camera stays at the origin facing +z, so moving the box along z alone takes it in and out of
// view.
class VisibilityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    render = scene.AddSystem<RenderSystem>(scene);
    camObject = scene.CreateObject("Camera");
    camObject->SetTag("MainCamera");
    camera = camObject->AddComponent<Camera>();
    camera->farClip = 100.0f;
    box = scene.CreateObject("Box");
    box->transform().SetLocalPosition({0, 0, 10});
    renderer = box->AddComponent<MeshRenderer>(Mesh::Box());
    // Points the probe at the fixture's list before any frame runs, so the first "shown" is
    // caught.
    box->AddComponent<Probe>()->log = &log;
    scene.Start();
  }
  // Visibility is brought up to date by a frame, so a test changes something, calls this, and only
  // then reads `isVisible()` or the log.
  void Frame() { scene.Frame(1.0 / 60.0); }

  Engine::Scene scene;
  RenderSystem* render = nullptr;
  GameObject* camObject = nullptr;
  Camera* camera = nullptr;
  GameObject* box = nullptr;
  MeshRenderer* renderer = nullptr;
  std::vector<std::string> log;
};

// Two frames in view log a single "shown": the hooks fire on a change of visibility, not once per
// frame.
TEST_F(VisibilityTest, ShownOnceWhileInViewThenHiddenWhenItLeaves) {
  Frame();
  Frame();
  EXPECT_TRUE(renderer->isVisible());
  EXPECT_EQ(log, (std::vector<std::string>{"shown"}));

  box->transform().SetLocalPosition({0, 0, -10});  // behind the camera
  Frame();
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_EQ(log, (std::vector<std::string>{"shown", "hidden"}));

  // With `farClip` at 100, z = 50 is inside the view and z = 150 is beyond it, which adds a second
  // shown/hidden pair.
  box->transform().SetLocalPosition({0, 0, 50});
  Frame();
  box->transform().SetLocalPosition({0, 0, 150});  // past farClip
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"shown", "hidden", "shown", "hidden"}));
}

// The box never moves here. Half a turn about y puts +z behind the camera, so the change has to
// come from the camera's own transform.
TEST_F(VisibilityTest, FollowsTheCameraWhenItTurnsAway) {
  Frame();
  camObject->transform().SetLocalEulerAngles({0, 180, 0});
  Frame();
  EXPECT_FALSE(renderer->isVisible());
  camObject->transform().SetLocalEulerAngles({0, 0, 0});
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"shown", "hidden", "shown"}));
}

// The object itself stays active, so its behaviours still get the hidden hook, unlike when the
// whole object is deactivated.
TEST_F(VisibilityTest, DisabledRendererIsHiddenWithTheHook) {
  Frame();
  renderer->SetEnabled(false);
  Frame();
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_EQ(log, (std::vector<std::string>{"shown", "hidden"}));
}

// Deactivating the object clears the flag without calling the hidden hook. A behaviour therefore
// can't count on shown and hidden calls coming in pairs: the log ends with two "shown" in a row.
TEST_F(VisibilityTest, InactiveObjectLosesVisibilitySilentlyAndIsShownAgainOnReturn) {
  Frame();
  box->SetActive(false);
  Frame();
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_EQ(log, (std::vector<std::string>{"shown"}));
  box->SetActive(true);
  Frame();
  EXPECT_EQ(log, (std::vector<std::string>{"shown", "shown"}));
}

// The camera is off before the first frame, so the box was never shown and there is no hidden call
// to make. `MainCamera()` returns null in this state, which callers have to allow for.
TEST_F(VisibilityTest, NoCameraMeansNothingIsVisible) {
  camObject->SetActive(false);
  Frame();
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(render->MainCamera(), nullptr);
}

TEST_F(VisibilityTest, RenderersMadeAfterStartAreSeenToo) {
  Frame();
  GameObject* late = scene.CreateObject("Late");
  late->transform().SetLocalPosition({0, 0, 5});
  auto* r = late->AddComponent<MeshRenderer>(Mesh::Sphere(8));
  // A separate list, since the fixture's box also logs a "shown" in the first frame.
  std::vector<std::string> lateLog;
  late->AddComponent<Probe>()->log = &lateLog;
  // `scene.Start()` ran in `SetUp`, before this object existed, so the test wakes it by hand.
  late->Awaken();
  Frame();
  EXPECT_TRUE(r->isVisible());
  EXPECT_EQ(lateLog, (std::vector<std::string>{"shown"}));
}

// Bounds are kept between frames; a move of a parent or an edit of the mesh must still count.
TEST_F(VisibilityTest, KeptBoundsFollowParentsAndMeshEdits) {
  GameObject* holder = scene.CreateObject("Holder");
  box->SetParent(holder);
  holder->Awaken();
  Frame();
  ASSERT_TRUE(renderer->isVisible());
  // The box keeps its own offset of 10, so its world z becomes 10 - 30 = -20.
  holder->transform().SetLocalPosition({0, 0, -30});  // the box is now behind the camera
  Frame();
  EXPECT_FALSE(renderer->isVisible()) << "the parent moved";
  holder->transform().SetLocalPosition({0, 0, 0});
  Frame();
  ASSERT_TRUE(renderer->isVisible());
  Mesh* own = renderer->OwnMesh();
  for (glm::vec3& p : own->positions) p.z -= 40.0f;  // the vertices now lie behind the camera
  // The vertices are written straight into the mesh's array, so this call has to follow the edit
  // for the kept bounds to be worked out again.
  own->MarkChanged();
  Frame();
  EXPECT_FALSE(renderer->isVisible()) << "the mesh was edited";
  EXPECT_EQ(log, (std::vector<std::string>{"shown", "hidden", "shown", "hidden"}));
}

TEST_F(VisibilityTest, RunsThatDrawNothingSkipVisibilityItsHooksAndTheDrawnEffects) {
  GameObject* effects = scene.CreateObject("Effects");
  auto* trail = effects->AddComponent<Engine::TrailRenderer>(8);
  auto* sparks = effects->AddComponent<Engine::ParticleSystem>(8);
  sparks->Play();
  // Set before the first frame, so neither the box nor the effects have any earlier state that
  // could hide a failure.
  render->SetVisibilityWanted(false);
  Frame();
  Frame();
  EXPECT_FALSE(renderer->isVisible());
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(trail->pointCount(), 0u) << "a trail nobody sees records nothing";
  EXPECT_EQ(sparks->particleCount(), 0u) << "nor do sparks fly";
  render->SetVisibilityWanted(true);
  Frame();
  EXPECT_TRUE(renderer->isVisible());
  EXPECT_EQ(log, (std::vector<std::string>{"shown"}));
  // Exactly one point, from the single frame since visibility was switched on: the two earlier
  // frames were not recorded late.
  EXPECT_EQ(trail->pointCount(), 1u);
  EXPECT_GT(sparks->particleCount(), 0u);
}

TEST_F(VisibilityTest, MainCameraPrefersTheExplicitOneThenTheTagged) {
  GameObject* other = scene.CreateObject("Other");
  auto* second = other->AddComponent<Camera>();
  EXPECT_EQ(render->MainCamera(), camera);  // tagged beats creation order
  render->SetMainCamera(second);
  EXPECT_EQ(render->MainCamera(), second);
  // An explicit camera on an inactive object is passed over, and the choice falls back to the
  // tagged one.
  other->SetActive(false);
  EXPECT_EQ(render->MainCamera(), camera);
}

}  // namespace
