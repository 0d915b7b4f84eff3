// The figure templates: their data, their pools and what one laid figure is made of.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "application/content/Content.h"
#include "application/entities/Chi.h"
#include "application/entities/Figure.h"
#include "application/entities/Shape.h"
#include "application/entities/ShapeChi.h"
#include "application/entities/Trampoline.h"
#include "application/scene/FigurePrefabs.h"
#include "application/scene/Layers.h"
#include "engine/physics/Collider.h"
#include "framework/Pool.h"
#include "tests/application/entities/EntityScene.h"

namespace {

using Corvel::Application::Controller;
using Corvel::Application::SceneData::BuildFigures;
using Corvel::Application::SceneData::ContentError;
using Corvel::Application::SceneData::ContentReader;
using Corvel::Application::SceneData::FigureLayout;
using Corvel::Application::SceneData::LoadFigureLayouts;
using Corvel::Application::SceneData::TemplateFigure;
namespace E = Corvel::Application::Entities;

// The expected order comes from the keys of the same document, read apart from the loader, so a
// loader that sorted or dropped figures would fail here.
TEST(FigureData, ShippedFiguresLoadInFileOrderAndSlideByFamily) {
  const std::vector<FigureLayout> layouts = LoadFigureLayouts();
  const std::vector<std::string> names = ContentReader::Load("figures")["figures"].Keys();
  // This must be the fatal form: the loop indexes layouts by positions counted in names, so a
  // shorter list would be read past its end.
  ASSERT_EQ(layouts.size(), names.size());
  for (size_t i = 0; i < names.size(); ++i) {
    SCOPED_TRACE(names[i]);
    EXPECT_EQ(layouts[i].name, names[i]);
    // Sliding figures are exactly the two moving families.
    const bool moving = layouts[i].name.rfind("m1", 0) == 0 || layouts[i].name.rfind("m2", 0) == 0;
    // rfind with position 0 can only match at the very start, so it works as a "begins with" test;
    // a name that holds "m1" further in still expects index 0.
    EXPECT_EQ(layouts[i].index, moving ? 1 : 0);
  }
}

// The same small document with one thing broken each time.
std::string Document(const std::string& figure10) {
  // The body given for firegure10 is pasted in as raw text after its key, without being parsed or
  // closed. It may therefore end its own object and go on with further members, which is how a
  // case adds a whole extra figure. The other two figures get a sound block of 1 by 1 by 1.
  std::string figures;
  for (const char* name : {"firegure10", "firegure20", "m1Firegure10"}) {
    const std::string body = std::string(name) == "firegure10"
                                 ? figure10
                                 : R"({"space": 1, "index": 0, "positions": [], "parts": [
                                       {"kind": "block", "at": [0, 0], "size": [1, 1, 1]}]})";
    // The comma goes before each member but the first, so the list never ends in one, which JSON
    // would not accept.
    figures += (figures.empty() ? "" : ",") + std::string("\"") + name + "\": " + body;
  }
  // The settings are fixed here instead of taken from the shipped file, so numbers quoted in
  // expected messages, such as the gap of 1.5, don't move when the content is tuned. The text must
  // keep ending in "}}", the first brace closing the figures and the second the document:
  // FirstFaultTest looks for that pair to add more figures.
  return R"({"check": {"gap": 1.5, "halfWidth": 4.5, "reach": 4, "radius": 0.5, "gravity": 9.81,
             "pull": 10, "step": 0.1, "pairStep": 1, "speedStep": 2, "margin": 0.1, "slideStep": 0.01, "reaction": 0.25, "fingerSpeed": 600, "sight": 100},
             "look": {"shape": [1, 1, 1], "chi": [1, 1, 1], "plate": [1, 1, 1], "ramp": [1, 1, 1],
                      "trigger": 0.1, "rampThickness": 0.3},
             "figures": {)" +
         figures + "}}";
}

// Reads and proves a figures document laid by no slot: every figure at every place, both turns.
void Check(const std::string& figures) {
  // The second argument of Parse is the file name that errors start with; the text itself comes
  // from memory. A fault leaves this function as a ContentError, and a plain return means that the
  // figures were accepted.
  Corvel::Application::SceneData::CheckFigures(
      ContentReader::Parse(figures, "content/figures.json"),
      ContentReader::Parse(R"({"rules": {}, "slots": []})", "content/scenarios.json"));
}

// One fault and the error it must raise. The name becomes part of the test's name, so it has to be
// unique and made of letters, digits or underscores.
struct BrokenCase {
  std::string name;
  std::string figure10;
  std::string message;  // what the error must say
};

class BrokenFigureTest : public ::testing::TestWithParam<BrokenCase> {};

// Passes only if a ContentError is thrown and its text contains the expected part. An exception of
// another type is not caught here and fails the test through the framework.
TEST_P(BrokenFigureTest, NamesTheFigureAndTheProblem) {
  const BrokenCase& c = GetParam();
  try {
    Check(Document(c.figure10));
    // FAIL records the failure and returns from the test without throwing, so the handler below
    // does not see it.
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    // Only a part of the text is looked for, so the file name in front and any detail behind may
    // vary.
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// EmptyNewFigure leaves firegure10 sound and adds an empty figure after it; the other cases break
// firegure10 itself. In Unfair, the block laid at x = -0.4 spans -4.4 to 3.6 on a road reaching
// 4.5 to each side, which leaves 0.1 and 0.9, both under the gap of 1.5. In BeyondSpace, a block 1
// deep centred at z = 1 ends at 1.5, past the space of 1.
INSTANTIATE_TEST_SUITE_P(
    Figures, BrokenFigureTest,
    ::testing::Values(
        BrokenCase{"EmptyNewFigure", R"({"space": 1, "index": 0, "positions": [], "parts": [
                     {"kind": "block", "at": [0, 0], "size": [1, 1, 1]}]}, "bogus": {})",
                   "/figures/bogus: missing \"space\""},
        BrokenCase{"Unfair", R"({"space": 1, "index": 0, "positions": [], "parts": [
                     {"kind": "block", "at": [0, 0], "size": [8, 1, 1]}]})",
                   "/figures/firegure10: unfair figure: no gap of 1.5 nor a way over at x = -0.4"},
        BrokenCase{"BeyondSpace", R"({"space": 1, "index": 0, "positions": [], "parts": [
                     {"kind": "block", "at": [0, 1], "size": [1, 1, 1]}]})",
                   "/figures/firegure10/parts/0: reaches beyond the figure's space of 1"},
        BrokenCase{"UnknownKind", R"({"space": 1, "index": 0, "positions": [], "parts": [
                     {"kind": "cone", "at": [0, 0], "size": [1, 1, 1]}]})",
                   "/figures/firegure10/parts/0/kind: expected \"block\", \"chi\" or \"ramp\""},
        BrokenCase{"SpikeTooTall", R"({"space": 1, "index": 0, "positions": [], "parts": [
                     {"kind": "chi", "at": [0, 0], "size": [1, 3, 1]}]})",
                   "/figures/firegure10/parts/0/size: a spike higher than 2.4"},
        BrokenCase{"NoParts", R"({"space": 1, "index": 0, "positions": [], "parts": []})",
                   "/figures/firegure10/parts: a figure needs at least one part"},
        BrokenCase{"ReversedRange", R"({"space": 1, "index": 0, "positions": [[2, -2]], "parts": [
                     {"kind": "block", "at": [0, 0], "size": [1, 1, 1]}]})",
                   "/figures/firegure10/positions/0: expected [min, max]"}),
    [](const auto& info) { return info.param.name; });

// Figures are checked side by side, yet the fault reported is the first in the file's order; every
// figure is read before any is proved, so one that cannot be read is reported first.
struct FirstFaultCase {
  std::string name;
  std::vector<std::string> figures;  // bodies of firegure10, firegure20, firegure30 in order
  std::string message;
};

class FirstFaultTest : public ::testing::TestWithParam<FirstFaultCase> {};

TEST_P(FirstFaultTest, IsTheOneReported) {
  // The first body takes the place of firegure10, so the list must hold at least one; the others
  // are appended behind the three figures that Document writes, keeping their order.
  const FirstFaultCase& c = GetParam();
  std::string doc = Document(c.figures[0]);
  std::string rest;
  // The second body (i = 1) becomes firegure20x, the third firegure30x. The "x" keeps the key from
  // clashing with the firegure20 that Document already holds.
  for (size_t i = 1; i < c.figures.size(); ++i)
    rest += ",\"firegure" + std::to_string(10 * (i + 1)) + "x\": " + c.figures[i];
  // The last "}}" closes the figures and the document. Inserting right before it puts the new
  // members after the last figure but still inside the figures object; the leading comma in rest
  // joins them on.
  doc.insert(doc.rfind("}}"), rest);
  try {
    Check(doc);
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
  }
}

// Centred, this block covers -0.5 to 0.5 and leaves 4 of road on each side, well over the gap of
// 1.5.
const char* kFair = R"({"space": 1, "index": 0, "positions": [], "parts": [
                       {"kind": "block", "at": [0, 0], "size": [1, 1, 1]}]})";
// Reads without a fault and fails only when it is proved, because a block 8 wide near the middle
// leaves too little road on either side.
const char* kUnfair = R"({"space": 1, "index": 0, "positions": [], "parts": [
                         {"kind": "block", "at": [0, 0], "size": [8, 1, 1]}]})";
// Fails while it is being read, on the unknown kind, so it never gets as far as being proved.
const char* kUnreadable = R"({"space": 1, "index": 0, "positions": [], "parts": [
                             {"kind": "cone", "at": [0, 0], "size": [1, 1, 1]}]})";

// The first case shows the two passes: the unreadable figure stands second, yet is reported ahead
// of the unfair one before it. In the third, firegure30x and firegure40x are both unfair, and the
// earlier must be named whichever check finishes first.
INSTANTIATE_TEST_SUITE_P(
    Figures, FirstFaultTest,
    ::testing::Values(FirstFaultCase{"UnreadableAfterUnfair",
                                     {kUnfair, kUnreadable},
                                     "/figures/firegure20x/parts/0/kind: expected"},
                      FirstFaultCase{"UnreadableBeforeUnfair",
                                     {kUnreadable, kUnfair},
                                     "/figures/firegure10/parts/0/kind: expected"},
                      FirstFaultCase{"FirstOfSeveralUnfair",
                                     {kFair, kFair, kUnfair, kUnfair},
                                     "/figures/firegure30x: unfair figure"}),
    [](const auto& info) { return info.param.name; });

// A figure under a new name must load from the document alone. Only reading is tested here, since
// the loader is called without CheckFigures.
TEST(FigureData, ANewFigureIsOnlyData) {
  std::string doc = Document(R"({"space": 1, "index": 0, "positions": [], "parts": [
                       {"kind": "block", "at": [0, 0], "size": [1, 1, 1]}]})");
  const std::string key = "\"m1Firegure10\": ";
  // The key is matched exactly as Document writes it, quotes, colon and space included. If that
  // spelling changed, find would return npos and replace would throw std::out_of_range. The
  // renamed figure stays last, which the final check relies on.
  doc.replace(doc.find(key), key.size(), "\"firegure130\": ");
  const std::vector<FigureLayout> layouts =
      LoadFigureLayouts(ContentReader::Parse(doc, "content/figures.json"));
  ASSERT_EQ(layouts.size(), 3u);
  EXPECT_EQ(layouts.back().name, "firegure130");
}

// The wall with one gap as it once was, its post 3 behind the gap on the gap's line, is refused in
// the shipped data; the shipped data as it is loads.
TEST(FigureData, TheCheckRefusesAPostOnTheGapsLineAndAcceptsTheShippedFigures) {
  EXPECT_NO_THROW(Corvel::Application::SceneData::CheckFigures());
  // The ordered form of the JSON type keeps members in file order through the edit and the dump;
  // the plain form would sort them by key.
  nlohmann::ordered_json doc = ContentReader::Load("figures").json();
  // The two blocks cover x from -9 to -1.5 and from 1.5 to 9, leaving a gap 3 wide, with the
  // wall's back face at z = -1. The post covers x from -0.25 to 0.25 and its front face is at z =
  // 1.
  doc["figures"]["firegure43"] =
      nlohmann::ordered_json::parse(R"({"space": 2, "index": 0, "positions": [],
      "parts": [{"kind": "block", "at": [-5.25, -1.5], "size": [7.5, 1.6, 1.0]},
                {"kind": "block", "at": [5.25, -1.5], "size": [7.5, 1.6, 1.0]},
                {"kind": "block", "at": [0, 1.5], "size": [0.5, 1.6, 1.0]}]})");
  try {
    Corvel::Application::SceneData::CheckFigures(
        ContentReader::Parse(doc.dump(), "content/figures.json"), ContentReader::Load("scenarios"));
    FAIL() << "loaded";
  } catch (const ContentError& e) {
    // Whichever place of its lanes is tried first, the fault is the post behind the gap.
    const std::string message = e.what();
    // The message is matched in two parts because the x between them depends on which place is
    // tried first.
    EXPECT_NE(message.find("content/figures.json: /figures/firegure43: unfair figure: no way a "
                           "finger can steer at x = "),
              std::string::npos)
        << message;
    // The stretch from -0.5 to 0.5 matches the 2 between the wall's back and the post's front,
    // less the ball's radius of 0.5 at each end.
    EXPECT_NE(message.find(": at 32 a second the ball must move 0.25 sideways between z = -0.5 "
                           "and 0.5"),
              std::string::npos)
        << message;
  }
}

// Each test gets a new fixture, so its scene and pools are built afresh and figures taken in one
// test cannot be seen in another.
class FigurePoolsTest : public ::testing::Test {
 protected:
  void SetUp() override { BuildFigures(s.scene, *s.controller); }

  // A figure taken from the pool of `name` and created, as a scenario lays it.
  E::Figure* Take(const std::string& name) {
    // The name must be that of a built figure, as the pool is used without a null check.
    Corvel::Pool* pool = Pool(name);
    auto* figure = dynamic_cast<E::Figure*>(pool->Create());
    // The fatal assertions only work in functions returning void, so a wrong type is recorded here
    // and the null pointer still goes back to the caller.
    EXPECT_NE(figure, nullptr);
    return figure;
  }
  Corvel::Pool* Pool(const std::string& name) { return s.controller->elements.figure.Find(name); }
  // Looks at the figure's direct children only, in their order, and keeps those whose node is a T.
  // Parts that hang deeper, such as the main of a spike, are not visited and don't add to the
  // counts.
  template <typename T>
  std::vector<T*> Pieces(E::Figure* f) {
    std::vector<T*> out;
    for (Engine::GameObject* child : f->gameObject()->children())
      if (auto* t = dynamic_cast<T*>(child->GetComponent<Corvel::Node>())) out.push_back(t);
    return out;
  }

  EntityTest::EntityScene s{true};
};

TEST_F(FigurePoolsTest, EveryFigureGetsAPoolByNameWhoseTemplateCarriesItsData) {
  const std::vector<FigureLayout> layouts = LoadFigureLayouts();
  const auto& figures = s.controller->elements.figure;
  ASSERT_EQ(figures.size(), layouts.size());
  for (size_t i = 0; i < layouts.size(); ++i) {
    SCOPED_TRACE(layouts[i].name);
    Corvel::Pool* pool = figures.Find(layouts[i].name);
    ASSERT_NE(pool, nullptr);
    // The lookup is tested in both directions, from name to pool and from pool back to name.
    EXPECT_EQ(figures.NameOf(pool), layouts[i].name);
    E::Figure* t = TemplateFigure(pool);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->space, layouts[i].space);
    EXPECT_EQ(t->index, layouts[i].index);
    EXPECT_EQ(t->trampoline, layouts[i].trampoline);
    ASSERT_EQ(t->positions.size(), layouts[i].positions.size());
    for (size_t k = 0; k < t->positions.size(); ++k) {
      // A layout holds a range as a vector, x being its low end and y its high end.
      EXPECT_FLOAT_EQ(t->positions[k].min, layouts[i].positions[k].x);
      EXPECT_FLOAT_EQ(t->positions[k].max, layouts[i].positions[k].y);
    }
    // The template must stay inactive in the scene, as it is only there to be copied from.
    EXPECT_FALSE(t->gameObject()->activeInHierarchy());
    EXPECT_EQ(pool->Count(), 0);  // the template is not an element
  }
  // A pool that BuildFigures did not make has no figure as its template, and the answer must then
  // be null.
  EXPECT_EQ(TemplateFigure(s.BlankPool("other")), nullptr);
}

TEST_F(FigurePoolsTest, BlocksAreDeadlyShapesThatBotsCanSee) {
  E::Figure* f = Take("firegure20");
  const std::vector<E::Shape*> shapes = Pieces<E::Shape>(f);
  ASSERT_EQ(shapes.size(), 2u);
  for (E::Shape* shape : shapes) {
    Engine::GameObject* o = shape->gameObject();
    EXPECT_EQ(o->tag(), "SHAPE");
    EXPECT_EQ(o->layer(), Corvel::Application::Layers::kShape);
    // A ball on the road (centre 0.5) is not above the shape's origin, so touching it is a crash.
    EXPECT_LE(o->transform().position().y, 0.5f);
    std::vector<Engine::BoxCollider*> boxes;
    o->GetComponents(boxes);
    ASSERT_EQ(boxes.size(), 2u);
    // Exactly one of the two boxes is a trigger. The next lines pick them by that flag, so the
    // order in which they were added doesn't matter.
    EXPECT_NE(boxes[0]->isTrigger, boxes[1]->isTrigger);
    Engine::BoxCollider* solid = boxes[0]->isTrigger ? boxes[1] : boxes[0];
    Engine::BoxCollider* zone = boxes[0]->isTrigger ? boxes[0] : boxes[1];
    // The trigger must reach past the solid box both across and along the road; its height is left
    // open.
    EXPECT_GT(zone->size.x, solid->size.x);
    EXPECT_GT(zone->size.z, solid->size.z);
    EXPECT_FLOAT_EQ(solid->center.y, solid->size.y * 0.5f);  // stands on the road
  }
}

TEST_F(FigurePoolsTest, SpikesAreWiredToTheirMovingPartAndPlate) {
  E::Figure* f = Take("firegure50");
  const std::vector<E::Chi*> spikes = Pieces<E::Chi>(f);
  ASSERT_EQ(spikes.size(), 3u);
  for (E::Chi* chi : spikes) {
    // Fatal, because both pointers are followed right below.
    ASSERT_NE(chi->main, nullptr);
    ASSERT_NE(chi->buttom, nullptr);
    EXPECT_EQ(chi->main->gameObject()->parent(), chi->gameObject());
    EXPECT_EQ(chi->main->gameObject()->tag(), "SHAPE");
    EXPECT_EQ(chi->main->gameObject()->layer(), Corvel::Application::Layers::kShape);
    // The plate carries no collider, so only the moving part can be hit.
    EXPECT_EQ(chi->buttom->gameObject()->GetComponent<Engine::Collider>(), nullptr);
  }
}

TEST_F(FigurePoolsTest, RampsRiseFromTheRoadToTheirHeightAlongTheTrack) {
  // firegure61 goes up towards +z as laid; its twin firegure63 is stored the other way round, for
  // the slots that turn what they lay on the right.
  for (const char* name : {"firegure61", "firegure63"}) {
    SCOPED_TRACE(name);
    E::Figure* f = Take(name);
    const std::vector<E::Trampoline*> ramps = Pieces<E::Trampoline>(f);
    ASSERT_EQ(ramps.size(), 1u);
    Engine::GameObject* o = ramps[0]->gameObject();
    EXPECT_EQ(o->tag(), "TRAMPOLINE");
    EXPECT_NE(o->layer(),
              Corvel::Application::Layers::kShape);  // bots and free-spot tests ignore it
    auto* box = o->GetComponent<Engine::BoxCollider>();
    ASSERT_NE(box, nullptr);
    // The upper face's two ends, in world space: one at the road, one at the ramp's height.
    const glm::vec3 half = box->size * 0.5f;
    // The box is tilted, so its own z size is the length of the slope and not the run along the
    // road: a rise of 1.2 over 3.5 gives a face 3.7 long. TransformPoint applies the tilt to the
    // middle of each end of the upper face. The box's center is not added, so this holds only
    // while that is zero.
    const glm::vec3 front = o->transform().TransformPoint({0.0f, half.y, -half.z});
    const glm::vec3 back = o->transform().TransformPoint({0.0f, half.y, half.z});
    const bool rising = std::string(name) == "firegure61";
    // firegure61 has its low end towards -z and firegure63 towards +z, so the ends are swapped by
    // name and the run below is compared without its sign.
    const glm::vec3 low = rising ? front : back, high = rising ? back : front;
    EXPECT_NEAR(low.y, 0.0f, 1e-3);
    EXPECT_NEAR(high.y, 1.2f, 1e-3);
    EXPECT_NEAR(std::fabs(high.z - low.z), 3.5f, 1e-3);
    EXPECT_TRUE(f->trampoline);
  }
}

}  // namespace
