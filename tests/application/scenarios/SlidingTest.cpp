// The side-to-side slide of a figure of index 1: to one edge in 1 s, to the other in 1 s, then
// back the same way, for as long as it exists; and which form flips animationDirection.
#include <string>

#include "ScenarioFixture.h"
#include "application/generators/scenarios/FigureScenario.h"

namespace Corvel::Application::Testing {
namespace {

// A figure scenario whose figure step the test calls with each way of sliding.
class SlideProbe : public Generators::FigureScenario {
 public:
  SlideProbe() : FigureScenario(Generators::ScenarioRule{"SlideProbe", {}}) {}
  using Scenario::LayFigure;
  using Scenario::Motion;
};

class SlidingTest : public ScenarioFixture {
 protected:
  void Seconds(double s) {
    for (int i = 0; i < static_cast<int>(s * 60.0 + 0.5); ++i) scene.Frame(1.0 / 60.0);
  }
  float X(Entities::Figure* f) { return f->transform().position().x; }
};

TEST_F(SlidingTest, ASlidingFigureSwingsEdgeToEdgeAndRetracesItsWay) {
  struct Case {
    const char* name;
    SlideProbe::Motion motion;
    const char* sequence;
    bool flips;
  };
  for (const Case& c : {Case{"flipping", SlideProbe::Motion::FLIPPING, "animation", true},
                        Case{"plain", SlideProbe::Motion::PLAIN, "tween.animation", false}}) {
    SCOPED_TRACE(c.name);
    Pool* pool = FigurePool(std::string("slider.") + c.name, {}, 5, 1);
    auto* s = MakeScenario<SlideProbe>({pool}, 1000);
    generator->distance = 1.0e6f;
    s->Reset();
    s->LayFigure(1.5, false, c.motion);
    auto* f = InUse(pool).at(0)->gameObject()->GetComponent<Entities::Figure>();
    EXPECT_TRUE(f->GetTween(c.sequence)) << "named " << c.sequence;
    const bool before = f->animationDirection;
    scene.Frame(1.0 / 60.0);
    const float first = X(f) > 1.5f ? 4.0f : -4.0f;  // the way it set off
    EXPECT_EQ(f->animationDirection, c.flips ? !before : before) << "flipped as it sets off";
    Seconds(1.0 - 1.0 / 60.0);
    EXPECT_NEAR(X(f), first, 0.05f);
    Seconds(1.0);
    EXPECT_NEAR(X(f), -first, 0.05f);
    Seconds(1.0);
    EXPECT_NEAR(X(f), first, 0.05f);
    Seconds(1.0);
    EXPECT_NEAR(X(f), 1.5f, 0.05f);  // back where it was laid, and off again
    Seconds(1.0);
    EXPECT_NEAR(X(f), first, 0.05f);
    f->Destroy(true);
  }
}

TEST_F(SlidingTest, FiguresThatDoNotSlideStayPut) {
  for (auto motion : {SlideProbe::Motion::FLIPPING, SlideProbe::Motion::PLAIN}) {
    Pool* pool = FigurePool("fixed", {}, 5, 0);
    auto* s = MakeScenario<SlideProbe>({pool}, 1000);
    s->Reset();
    s->LayFigure(1.5, false, motion);
    auto* f = InUse(pool).at(0)->gameObject()->GetComponent<Entities::Figure>();
    Seconds(0.5);
    EXPECT_FLOAT_EQ(X(f), 1.5f);
    EXPECT_FALSE(f->GetTween("animation"));
    f->Destroy(true);
  }
}

}  // namespace
}  // namespace Corvel::Application::Testing
