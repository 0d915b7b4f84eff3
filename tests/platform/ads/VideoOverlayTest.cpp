// The pretend video covers the whole window while it plays: it counts its seconds down and takes
// every press, so nothing of the game underneath can be touched before its answer.
#include <string>
#include <vector>

#include "NativeFixture.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/IPointerHandler.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Corvel::Platform::Testing {
namespace {

// A button filling the game's own canvas, counting its clicks.
struct Tapped : Engine::Behaviour, Engine::IPointerHandler {
  void OnPointerClick(const Engine::PointerEventData&) override { ++clicks; }
  int clicks = 0;
};

// Puts a full-window button under the video, so a tap that gets through shows up in its click
// count.
class VideoOverlayTest : public NativeFixture {
 protected:
  void SetUp() override {
    scene.screenWidth = 540;
    scene.screenHeight = 960;
    scene.AddSystem<Engine::EventSystem>(scene);
    Engine::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<Engine::RectTransform>();
    canvas->AddComponent<Engine::Canvas>();
    Engine::GameObject* button = scene.CreateObject("Button", canvas);
    auto* rect = button->AddComponent<Engine::RectTransform>();
    // Anchors at opposite corners with no extra size stretch the button over the whole 540 by 960
    // canvas, so the tap at (270, 300) lands on it.
    rect->anchorMin = {0.0f, 0.0f};
    rect->anchorMax = {1.0f, 1.0f};
    rect->sizeDelta = {0.0f, 0.0f};
    button->AddComponent<Engine::Image>();
    tapped = button->AddComponent<Tapped>();
    // Called last because it starts the scene, which should already hold the canvas and the
    // button.
    NativeFixture::SetUp();
  }
  // Press and release at one point go in together and are handled by a single frame. That frame
  // also moves a playing video on by a sixtieth of a second.
  void Tap() {
    scene.input().Push({Engine::PointerEvent::Type::Press, {270.0f, 300.0f}});
    scene.input().Push({Engine::PointerEvent::Type::Release, {270.0f, 300.0f}});
    scene.Frame(kFrame);
  }
  Tapped* tapped = nullptr;
};

TEST_F(VideoOverlayTest, CountsDownFiveSecondsAndTakesEveryTapUntilTheAnswer) {
  EXPECT_EQ(native->videoSeconds, 5.0f) << "a video lasts five seconds unless told otherwise";
  Tap();
  // Without this first hit, an unchanged count later would prove nothing about the overlay.
  ASSERT_EQ(tapped->clicks, 1) << "the game's button is reachable before any video";

  std::vector<bool> answers;
  Ads().ShowRewardedVideo([&answers](bool watched) { answers.push_back(watched); });
  ASSERT_TRUE(native->overlay().shown());
  EXPECT_EQ(native->overlay().countdownText(), "5");

  struct Moment {
    double at;  // seconds since the request
    const char* shows;
  };
  double now = 0.0;
  // The seconds left are rounded up. At 0.5 there are 4.5 left, shown as "5"; at 3.2 there are 1.8
  // left, shown as "2"; at 4.8 the last 0.2 still shows "1".
  for (const Moment& m : {Moment{0.5, "5"}, Moment{1.5, "4"}, Moment{3.2, "2"}, Moment{4.8, "1"}}) {
    // `at` counts from the request while `RunSeconds` takes a span, so only the difference is run.
    RunSeconds(m.at - now);
    now = m.at;
    SCOPED_TRACE(m.at);
    EXPECT_TRUE(native->overlay().shown());
    EXPECT_EQ(native->overlay().countdownText(), m.shows);
    Tap();
    // The tap used up a frame, which is counted so that the later moments don't drift.
    now += kFrame;
    EXPECT_EQ(tapped->clicks, 1) << "a tap went through the video";
  }
  EXPECT_TRUE(answers.empty());

  // About 4.82 seconds have passed by now, so this goes just beyond the end at 5.
  RunSeconds(0.4);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(native->overlay().shown());
  Tap();
  EXPECT_EQ(tapped->clicks, 2) << "the game takes taps again once the video is over";
}

TEST_F(VideoOverlayTest, ShowsAgainForTheNextVideoAndGoesWithTheNativeSide) {
  // Set before the request, so the countdown below starts at "2" and not at the default "5".
  native->videoSeconds = 2.0f;
  Ads().ShowRewardedVideo([](bool) {});
  RunSeconds(2.2);
  EXPECT_FALSE(native->overlay().shown());
  Ads().ShowRewardedVideo([](bool) {});
  EXPECT_TRUE(native->overlay().shown());
  EXPECT_EQ(native->overlay().countdownText(), "2");
  // Kept to be read after the native side is gone. Destroying that side must hide the object but
  // leave it in the scene, or this pointer would dangle.
  const Engine::GameObject* root = native->overlay().root();
  ASSERT_NE(root, nullptr);
  NativeClass::Install(nullptr);
  native.reset();
  EXPECT_FALSE(root->activeSelf()) << "no overlay left over the game without its video";
}

}  // namespace
}  // namespace Corvel::Platform::Testing
