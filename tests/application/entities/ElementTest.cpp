// Contact sorting by tag, removal behind the camera and the vertex repaint rule.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "EntityScene.h"
#include "application/entities/Ball.h"
#include "application/entities/Boost.h"
#include "application/entities/Coin.h"
#include "application/entities/Event.h"
#include "application/entities/Shape.h"
#include "application/entities/Trampoline.h"
#include "engine/physics/Collider.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace {

using namespace Corvel::Application::Entities;
using EntityTest::EntityScene;

// Writes down which typed handler ran and with which component.
struct Recorder : Element {
  // Names in call order, so a test can check both which handlers ran and that no others did.
  std::vector<std::string> calls;
  // Overwritten by each call, so it tells about the latest handler only. The pointer serves as an
  // identity to compare and is not dereferenced, which lets one field hold unrelated component
  // types.
  const void* component = nullptr;
  void Note(const char* name, const void* c) {
    calls.push_back(name);
    component = c;
  }
  // A plane has no typed component to hand over, so null is recorded.
  void OnCollisionEnterWithPlane(const Collision&) override { Note("EnterPlane", nullptr); }
  void OnCollisionEnterWithBall(const Collision&, Ball* b) override { Note("EnterBall", b); }
  void OnCollisionEnterWithShape(const Collision&, Shape* s) override { Note("EnterShape", s); }
  void OnCollisionEnterWithTrampoline(const Collision&, Trampoline* t) override {
    Note("EnterTrampoline", t);
  }
  void OnCollisionExitWithPlane(const Collision&) override { Note("ExitPlane", nullptr); }
  void OnCollisionExitWithBall(const Collision&, Ball* b) override { Note("ExitBall", b); }
  void OnCollisionExitWithShape(const Collision&, Shape* s) override { Note("ExitShape", s); }
  void OnCollisionExitWithTrampoline(const Collision&, Trampoline* t) override {
    Note("ExitTrampoline", t);
  }
  void OnTriggerEnterWithEvent(Collider*, Event* e) override { Note("TEnterEvent", e); }
  void OnTriggerEnterWithShape(Collider*, Shape* s) override { Note("TEnterShape", s); }
  void OnTriggerEnterWithBall(Collider*, Ball* b) override { Note("TEnterBall", b); }
  // The player's ball has its own handlers for entering and leaving a zone, but its component
  // still arrives as a Ball.
  void OnTriggerEnterWithCharacter(Collider*, Ball* b) override { Note("TEnterCharacter", b); }
  void OnTriggerEnterWithCoin(Collider*, Coin* c) override { Note("TEnterCoin", c); }
  void OnTriggerEnterWithBoost(Collider*, Boost* b) override { Note("TEnterBoost", b); }
  void OnTriggerExitWithEvent(Collider*, Event* e) override { Note("TExitEvent", e); }
  void OnTriggerExitWithShape(Collider*, Shape* s) override { Note("TExitShape", s); }
  void OnTriggerExitWithBall(Collider*, Ball* b) override { Note("TExitBall", b); }
  void OnTriggerExitWithCharacter(Collider*, Ball* b) override { Note("TExitCharacter", b); }
  void OnTriggerExitWithCoin(Collider*, Coin* c) override { Note("TExitCoin", c); }
  void OnTriggerExitWithBoost(Collider*, Boost* b) override { Note("TExitBoost", b); }
  // Staying inside a zone is recorded for shapes and balls; the player's ball is reported through
  // the ball handler.
  void OnTriggerStayWithShape(Collider*, Shape* s) override { Note("TStayShape", s); }
  void OnTriggerStayWithBall(Collider*, Ball* b) override { Note("TStayBall", b); }
};

// The other object of a contact: a tag, the component the tag promises, and a collider.
struct Other {
  Engine::GameObject* object = nullptr;
  Engine::Collider* collider = nullptr;
  // Stays null when the tag comes without a component.
  const void* component = nullptr;
};

// Passing void as T asks for an object with a tag and collider but no component.
template <typename T>
Other MakeOther(EntityScene& s, const std::string& tag) {
  Other o;
  o.object = s.scene.CreateObject(tag);
  o.object->SetTag(tag);
  o.collider = o.object->AddComponent<Engine::SphereCollider>(0.5f);
  // Has to be decided at compile time: with a plain if, AddComponent<void> would still be
  // instantiated and would not compile.
  if constexpr (!std::is_same_v<T, void>) o.component = o.object->AddComponent<T>();
  return o;
}

struct Row {
  const char* tag;
  // What OnContactBegin, OnContactEnd, OnZoneEnter, OnZoneExit, OnZoneStay call ("" nothing).
  std::array<const char*, 5> calls;
  // Whether the handler should receive the component. It has no effect in rows that expect no
  // calls, because the pointer is not compared there.
  bool passesComponent;
};

// Shapes and balls react to physical contacts and zones alike. Trampolines and planes react only
// to physical contacts, and events, coins and boosts only to zones. BALL and CHARACTER differ in
// just two cells, zone enter and zone exit.
const Row kRows[] = {
    {"BALL", {"EnterBall", "ExitBall", "TEnterBall", "TExitBall", "TStayBall"}, true},
    {"CHARACTER",
     {"EnterBall", "ExitBall", "TEnterCharacter", "TExitCharacter", "TStayBall"},
     true},
    {"SHAPE", {"EnterShape", "ExitShape", "TEnterShape", "TExitShape", "TStayShape"}, true},
    {"TRAMPOLINE", {"EnterTrampoline", "ExitTrampoline", "", "", ""}, true},
    {"PLANE", {"EnterPlane", "ExitPlane", "", "", ""}, false},
    {"EVENT", {"", "", "TEnterEvent", "TExitEvent", ""}, true},
    {"COIN", {"", "", "TEnterCoin", "TExitCoin", ""}, true},
    {"BOOST", {"", "", "TEnterBoost", "TExitBoost", ""}, true},
    {"Untagged", {"", "", "", "", ""}, false},
    {"ball", {"", "", "", "", ""}, false},  // tags are case-sensitive
};

// Gives the object the component its tag stands for, so the classifier has something to find.
// CHARACTER gets a plain Ball, which is the type its handlers take. PLANE, Untagged and the
// lower-case tag fall through to an object without a component.
Other OtherFor(EntityScene& s, const std::string& tag) {
  if (tag == "BALL" || tag == "CHARACTER") return MakeOther<Ball>(s, tag);
  if (tag == "SHAPE") return MakeOther<Shape>(s, tag);
  if (tag == "TRAMPOLINE") return MakeOther<Trampoline>(s, tag);
  if (tag == "EVENT") return MakeOther<Event>(s, tag);
  if (tag == "COIN") return MakeOther<Coin>(s, tag);
  if (tag == "BOOST") return MakeOther<Boost>(s, tag);
  return MakeOther<void>(s, tag);
}

// Calls the five classifiers directly, without starting the scene, and uses a new recorder per row
// so that no calls carry over.
TEST(ElementDispatch, EachTagAndContactKindReachesOneHandler) {
  for (const Row& row : kRows) {
    EntityScene s;
    auto* e = s.Make<Recorder>("e");
    const Other other = OtherFor(s, row.tag);
    Engine::Contact contact{other.collider, other.object, false};
    // These five calls follow the order of the columns in Row::calls. Changing one order without
    // the other would break the comparison below.
    e->OnContactBegin(contact);
    e->OnContactEnd(contact);
    e->OnZoneEnter(other.collider);
    e->OnZoneExit(other.collider);
    e->OnZoneStay(other.collider);
    std::vector<std::string> expected;
    // Empty cells are dropped, so the expected list is shorter than five when a tag ignores some
    // contact kinds. A handler that ran where the cell is empty then shows up as an extra entry.
    for (const char* c : row.calls)
      if (*c) expected.push_back(c);
    EXPECT_EQ(e->calls, expected) << row.tag;
    if (!expected.empty()) {
      // With one other object per row, the component from the last handler call is enough to show
      // that the right one was found.
      EXPECT_EQ(e->component, row.passesComponent ? other.component : nullptr) << row.tag;
    }
  }
}

// Enters through the engine's hooks on the base class, one step earlier than the classifiers in
// the test above. Six hooks are called and five names are expected.
TEST(ElementDispatch, EngineContactHooksFeedTheClassifiers) {
  EntityScene s;
  auto* e = s.Make<Recorder>("e");
  const Other ball = OtherFor(s, "CHARACTER");
  Engine::Contact c{ball.collider, ball.object, false};
  Engine::Behaviour* hooks = e;
  hooks->OnCollisionEnter(c);
  hooks->OnCollisionStay(c);  // no typed handler for a lasting physics contact
  hooks->OnCollisionExit(c);
  hooks->OnTriggerEnter(c);
  hooks->OnTriggerStay(c);
  hooks->OnTriggerExit(c);
  EXPECT_EQ(e->calls, (std::vector<std::string>{"EnterBall", "ExitBall", "TEnterCharacter",
                                                "TStayBall", "TExitCharacter"}));
}

// Runs the whole path from the physics world to the typed handlers. The zone is 2 deep around z 5,
// so it spans 4 to 6. A ball of radius 0.5 moving at 5 per second touches it at about z 3.5 and is
// clear at about 6.5, well within the two seconds.
TEST(ElementDispatch, PlayerBallCrossingATriggerVolumeInTheWorld) {
  EntityScene s(true);
  auto* zone = s.Make<Recorder>("zone");
  auto* box = zone->gameObject()->AddComponent<Engine::BoxCollider>(glm::vec3(4.0f, 4.0f, 2.0f));
  // Without this flag the box would be solid and the ball would collide with it in place of
  // passing through.
  box->isTrigger = true;
  zone->gameObject()->transform().SetLocalPosition({0.0f, 0.0f, 5.0f});
  Engine::GameObject* ball = s.scene.CreateObject("ball");
  ball->SetTag("CHARACTER");
  auto* body = ball->AddComponent<Engine::Rigidbody>();
  // Gravity is off so the ball keeps its height and crosses the zone in a straight line.
  body->SetUseGravity(false);
  ball->AddComponent<Engine::SphereCollider>(0.5f);
  ball->AddComponent<Ball>()->autocreate = true;
  s.scene.Start();
  s.Frames(1);  // the ball's creation resets its velocity
  body->SetVelocity({0.0f, 0.0f, 5.0f});
  s.Seconds(2.0);
  // At least one enter, one stay and one exit. Stopping here also protects front() and back(),
  // which must not be called on an empty list.
  ASSERT_GE(zone->calls.size(), 3u);
  EXPECT_EQ(zone->calls.front(), "TEnterCharacter");
  EXPECT_EQ(zone->calls.back(), "TExitCharacter");
  // The middle entries are checked without fixing how many there are, as that depends on the
  // number of physics steps. Writing i + 1 < size avoids subtracting from an unsigned size.
  for (size_t i = 1; i + 1 < zone->calls.size(); ++i) EXPECT_EQ(zone->calls[i], "TStayBall");
}

// The limit is strict: exactly 100 behind stays, 100.01 goes. A negative value puts the element
// ahead of the camera, where distance does not matter to this rule.
TEST(ElementRemoval, DestroyedOnlyWhenMoreThan100BehindTheCamera) {
  struct Case {
    float behind;
    bool destroyed;
  };
  for (const Case c : {Case{0.0f, false}, Case{99.99f, false}, Case{100.0f, false},
                       Case{100.01f, true}, Case{250.0f, true}, Case{-500.0f, false}}) {
    EntityScene s;
    // Moved away from the origin so that the rule has to use the distance to the camera. With 250
    // behind, the element sits at z 50 and must still go.
    s.camera->gameObject()->transform().SetLocalPosition({0.0f, 2.0f, 300.0f});
    auto* e = s.Make<Element>("e");
    e->gameObject()->transform().SetLocalPosition({0.0f, 0.0f, 300.0f - c.behind});
    s.scene.Start();
    s.Frames(1);
    EXPECT_EQ(!e->states.create, c.destroyed) << c.behind;
  }
}

// With the camera at z 0, one piece is 50 behind and stays in use, while the other is 150 behind
// and is taken back within one frame.
TEST(ElementRemoval, PooledElementGoesBackToItsPool) {
  EntityScene s;
  Corvel::Pool* pool = s.BlankPool("pieces");
  s.scene.Start();
  Corvel::Node* near = pool->Create();
  Corvel::Node* far = pool->Create();
  near->gameObject()->transform().SetLocalPosition({0.0f, 0.0f, -50.0f});
  far->gameObject()->transform().SetLocalPosition({0.0f, 0.0f, -150.0f});
  s.Frames(1);
  EXPECT_EQ(pool->Count(), 1);
  EXPECT_TRUE(near->states.create);
  // The object can still be read after removal: going back to the pool switches it off and does
  // not delete it.
  EXPECT_FALSE(far->gameObject()->activeSelf());
}

class VertexColor : public ::testing::Test {
 protected:
  // Builds a four-vertex mesh and starts the scene, after which the element holds its own copy.
  // Positions are all zero because only the number of vertices matters. An empty list stands for a
  // mesh without authored colours.
  Element* Painted(std::vector<glm::vec4> authored) {
    auto mesh = std::make_shared<Engine::Mesh>();
    mesh->positions.assign(4, glm::vec3(0.0f));
    mesh->colors = std::move(authored);
    auto* e = s.Make<Element>("e");
    e->gameObject()->AddComponent<Engine::MeshRenderer>(mesh);
    // Keeps the original mesh reachable, so a test can check that a repaint did not touch it.
    shared = mesh;
    s.scene.Start();
    return e;
  }
  EntityScene s;
  std::shared_ptr<Engine::Mesh> shared;
  const glm::vec4 red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1};
};

// With no authored colours, the element's stored list is filled with one zero colour per vertex,
// and the first repaint then covers all four.
TEST_F(VertexColor, FirstRepaintWithoutStoredColoursPaintsEveryVertex) {
  Element* e = Painted({});
  ASSERT_NE(e->mesh, nullptr);
  EXPECT_NE(e->mesh, shared.get()) << "the element works on its own copy";
  EXPECT_EQ(e->colors, std::vector<glm::vec4>(4, glm::vec4(0.0f)));
  e->SetVertexColor(red);
  EXPECT_EQ(e->mesh->colors, std::vector<glm::vec4>(4, red));
  EXPECT_TRUE(shared->colors.empty()) << "the shared mesh is never repainted";
}

// A vertex accepts new paint only while its present colour has some red. Green has none, so after
// the first call the later red and blue are both refused.
TEST_F(VertexColor, ColourWithoutRedFreezesTheMesh) {
  Element* e = Painted({});
  e->SetVertexColor(green);
  e->SetVertexColor(red);
  e->SetVertexColor(blue);
  EXPECT_EQ(e->mesh->colors, std::vector<glm::vec4>(4, green));
}

// Vertices 0 and 2 have red of 1 and 0.5 and take the paint; blue and green have none and fall
// back to the stored colour, which is zero here.
TEST_F(VertexColor, AuthoredVerticesWithoutRedTakeTheHeldColour) {
  Element* e = Painted({red, blue, glm::vec4(0.5f, 0.5f, 0.5f, 1.0f), green});
  const glm::vec4 paint{0.9f, 0.2f, 0.1f, 1.0f};
  e->SetVertexColor(paint);
  EXPECT_EQ(e->mesh->colors,
            (std::vector<glm::vec4>{paint, glm::vec4(0.0f), paint, glm::vec4(0.0f)}));
  // The second colour also contains red, and so did the first, which is why the painted vertices
  // can be painted again while the other two stay at zero.
  const glm::vec4 next{0.3f, 0.3f, 0.3f, 1.0f};
  e->SetVertexColor(next);
  EXPECT_EQ(e->mesh->colors,
            (std::vector<glm::vec4>{next, glm::vec4(0.0f), next, glm::vec4(0.0f)}));
}

// Without a renderer there is no mesh to copy, so the repaint must return without touching
// anything and leave the stored list empty.
TEST_F(VertexColor, ElementWithoutMeshIgnoresRepaints) {
  auto* e = s.Make<Element>("bare");
  s.scene.Start();
  e->SetVertexColor(red);
  EXPECT_EQ(e->mesh, nullptr);
  EXPECT_TRUE(e->colors.empty());
}

}  // namespace
