// Showing and hiding screens and popups: idempotence, completion actions, custom transitions and
// requests dropped while a transition plays.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "framework/Helpers.h"
#include "framework/popups/Popup.h"
#include "framework/screens/Screen.h"

namespace {

using namespace Corvel::Helpers;

// The same show and hide checks run on a screen and on a popup through a typed fixture, and a last
// test compares the two where they differ. Animated counts creations and destructions and, when
// custom is set, replaces a transition with a one-second sequence whose final step changes the
// state. Mark turns a name into a completion action that appends to ran, so a test can see which
// actions ran and in what order. Scene time moves in steps of kFrame seconds, so a custom
// transition stays pending until the test has stepped far enough.
constexpr double kFrame = 1.0 / 60.0;

// A screen or popup that can play its own one-second show and hide transitions.
template <typename Base>
struct Animated : Base {
  bool custom = false;
  int creates = 0;
  int destroys = 0;
  void OnCreate() override {
    Base::OnCreate();
    ++creates;
  }
  void OnDestroy() override {
    Base::OnDestroy();
    ++destroys;
  }
  // False hands the transition back to the base class, which completes it at once. True means this
  // override has taken it over, so the sequence must itself change the state and report the end.
  bool CustomShow() override {
    if (!custom) return false;
    // The name is what GetTween finds while the delay runs. Create(true) precedes OnShow, so
    // states.create is already true when the end is reported. The this-> prefix is required
    // because these members come from a base that depends on the template parameter.
    this->Sequence({Delay(this, 1.0), Name(this, "tween.show"), Finish(this, [this] {
                      this->Create(true);
                      this->OnShow();
                    })});
    return true;
  }
  bool CustomHide() override {
    if (!custom) return false;
    // Mirrors CustomShow: the view stays created for the whole second, and Destroy(true) runs
    // before OnHide reports the end.
    this->Sequence({Delay(this, 1.0), Name(this, "tween.hide"), Finish(this, [this] {
                      this->Destroy(true);
                      this->OnHide();
                    })});
    return true;
  }
};

using AnimatedScreen = Animated<Corvel::Screens::Screen>;
using AnimatedPopup = Animated<Corvel::Popups::Popup>;

template <typename T>
class ShowHideTest : public ::testing::Test {
 protected:
  void SetUp() override {
    view = scene.CreateObject("view")->AddComponent<T>();
    scene.Start();
    Frame();  // the first frame hides it (not autocreate)
  }
  void Frame() { scene.Frame(kFrame); }
  // Steps whole frames until the summed time reaches `seconds`, so it can run slightly past it.
  // Callers therefore stay at least 0.1 s clear of the moment a one-second transition ends.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += kFrame) Frame();
  }
  // The name is copied into the action, so it outlives the caller's temporary string. The fixture
  // is captured by pointer, so an action must not be run after the test is gone.
  std::function<void()> Mark(const std::string& name) {
    return [this, name] { ran.push_back(name); };
  }

  Engine::Scene scene;
  T* view = nullptr;
  std::vector<std::string> ran;
};

using Views = ::testing::Types<AnimatedScreen, AnimatedPopup>;
TYPED_TEST_SUITE(ShowHideTest, Views);

TYPED_TEST(ShowHideTest, PlainShowAndHideCreateDestroyAndRunTheAction) {
  ASSERT_FALSE(this->view->states.create);
  this->view->Show(this->Mark("shown"));
  EXPECT_TRUE(this->view->states.create);
  EXPECT_TRUE(this->view->gameObject()->activeSelf());
  EXPECT_EQ(this->view->creates, 1);
  this->view->Hide(this->Mark("hidden"));
  EXPECT_FALSE(this->view->states.create);
  EXPECT_FALSE(this->view->gameObject()->activeSelf());
  EXPECT_EQ(this->view->destroys, 1);
  EXPECT_EQ(this->ran, (std::vector<std::string>{"shown", "hidden"}));
  // Both stored actions are empty again after use, so a later call without an action cannot run an
  // old one.
  EXPECT_FALSE(this->view->showAction);
  EXPECT_FALSE(this->view->hideAction);
  // Empty actions are fine.
  this->view->Show();
  // Calling an empty std::function throws std::bad_function_call, so the view has to check an
  // action before running it.
  this->view->Hide({});
  EXPECT_FALSE(this->view->states.create);
}

TYPED_TEST(ShowHideTest, CustomShowDefersTheActionUntilTheTransitionEnds) {
  this->view->custom = true;
  this->view->Show(this->Mark("shown"));
  EXPECT_FALSE(this->view->states.create);
  EXPECT_TRUE(this->ran.empty());
  this->Run(0.5);
  EXPECT_TRUE(this->view->GetTween("tween.show"));
  EXPECT_TRUE(this->ran.empty());
  // Brings the total to 1.1 s, just past the one-second delay; the check at 0.5 s was still inside
  // it.
  this->Run(0.6);
  EXPECT_TRUE(this->view->states.create);
  EXPECT_EQ(this->ran, (std::vector<std::string>{"shown"}));
  EXPECT_EQ(this->view->creates, 1);

  this->view->Hide(this->Mark("hidden"));
  // With a custom hide the view remains created until the transition ends, the opposite of the
  // plain hide, which clears the flag before returning.
  EXPECT_TRUE(this->view->states.create);
  this->Run(1.1);
  EXPECT_FALSE(this->view->states.create);
  EXPECT_EQ(this->ran, (std::vector<std::string>{"shown", "hidden"}));
}

TYPED_TEST(ShowHideTest, RequestsDuringAPlayingTransitionAreDroppedWithTheirActions) {
  this->view->custom = true;
  this->view->Show(this->Mark("first"));
  this->Run(0.2);
  this->view->Show(this->Mark("second"));  // "tween.show" plays: dropped
  // The first show is now 1.2 s old and has ended. Had the second request replaced the stored
  // action, ran would hold "second" instead.
  this->Run(1.0);
  EXPECT_EQ(this->ran, (std::vector<std::string>{"first"}));
  EXPECT_TRUE(this->view->states.create);

  this->view->Hide(this->Mark("out"));
  this->Run(0.2);
  this->view->Hide(this->Mark("dropped"));
  this->Run(1.0);
  EXPECT_EQ(this->ran, (std::vector<std::string>{"first", "out"}));
  EXPECT_EQ(this->view->destroys, 1);
  // Once the transition is over, requests are taken again.
  this->view->Show(this->Mark("again"));
  this->Run(1.1);
  EXPECT_EQ(this->ran.back(), "again");
}

TYPED_TEST(ShowHideTest, ToogleFlipsTheState) {
  // SetUp leaves the view hidden, so the first call is a show and the second a hide, and each runs
  // the action it was given.
  this->view->Toogle(this->Mark("a"));
  EXPECT_TRUE(this->view->states.create);
  this->view->Toogle(this->Mark("b"));
  EXPECT_FALSE(this->view->states.create);
  EXPECT_EQ(this->ran, (std::vector<std::string>{"a", "b"}));
}

TYPED_TEST(ShowHideTest, AnActionMayStartTheNextTransitionOfTheSameView) {
  // The action of a finished show hides the view and shows it again with a custom transition;
  // the new pending action must survive the end of the first show.
  this->view->Show([this] {
    // This runs inside the completion of the outer Show. The hide is still plain and finishes at
    // once; custom is set only after it, so just the second Show is deferred.
    this->view->Hide();
    this->view->custom = true;
    this->view->Show(this->Mark("shown again"));
  });
  EXPECT_FALSE(this->view->states.create);
  // The outer Show has returned by now. If it cleared showAction after running its action rather
  // than before, it would wipe out the request made inside that action.
  EXPECT_TRUE(this->view->showAction);
  this->Run(1.1);
  EXPECT_TRUE(this->view->states.create);
  EXPECT_EQ(this->ran, (std::vector<std::string>{"shown again"}));
}

// Where screens and popups differ: a request for the state already reached.
TEST(ShowHideDifference, ScreensRunTheActionAtOncePopupsIgnoreTheRequest) {
  Engine::Scene scene;
  auto* screen = scene.CreateObject("screen")->AddComponent<AnimatedScreen>();
  auto* popup = scene.CreateObject("popup")->AddComponent<AnimatedPopup>();
  scene.Start();
  // The first frame hides both views, which the first two cases rely on.
  scene.Frame(kFrame);

  struct Case {
    const char* what;
    std::function<void(std::function<void()>)> request;
    bool expectRun;
  };
  int runs = 0;
  auto count = [&runs] { ++runs; };
  // The rows run in order and build on each other: showing a hidden view leaves it shown for the
  // row that shows it again. Moving a row can change the expected result of those after it.
  const Case cases[] = {
      {"hide a hidden screen", [&](auto a) { screen->Hide(a); }, true},
      {"hide a hidden popup", [&](auto a) { popup->Hide(a); }, false},
      {"show a hidden screen", [&](auto a) { screen->Show(a); }, true},
      {"show a shown screen", [&](auto a) { screen->Show(a); }, true},
      {"show a hidden popup", [&](auto a) { popup->Show(a); }, true},
      {"show a shown popup", [&](auto a) { popup->Show(a); }, false},
  };
  for (const Case& c : cases) {
    runs = 0;
    c.request(count);
    EXPECT_EQ(runs, c.expectRun ? 1 : 0) << c.what;
  }
  // The second show of the screen ran its action without creating the screen again, so the count
  // stays at one.
  EXPECT_EQ(screen->creates, 1);
  EXPECT_EQ(popup->creates, 1);
  EXPECT_FALSE(popup->showAction) << "an ignored request leaves no pending action";
}

}  // namespace
