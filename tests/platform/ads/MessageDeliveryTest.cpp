// Messages from the native side reach the receiver by name, as the script runner delivers them.
#include <string>
#include <vector>

#include "NativeFixture.h"
#include "engine/scene/GameObject.h"

namespace Corvel::Platform::Testing {
namespace {

class MessageDeliveryTest : public NativeFixture {};

TEST_F(MessageDeliveryTest, EachMessageHasItsEffect) {
  struct Case {
    const char* message;
    int gifts;                  // coin gift popups opened
    std::vector<bool> answers;  // answers reaching a pending video
  };
  // Names are matched as whole strings, so the uneven spelling has to stay: the interstitial
  // failure is "interstitialAdBackFail", without the "Call" its siblings have.
  const std::vector<Case> cases = {
      {"videoCallBack", 0, {true}},      {"videoCallBackFail", 0, {false}},
      {"interstitialAdCallBack", 0, {}}, {"interstitialAdBackFail", 0, {}},
      {"notifyAdCallBack", 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    giftsOpened = 0;
    // Drops a request left pending by the row before. It has to come before `success` is set, or
    // it would drop the new one.
    AdsManager::Reset();
    std::vector<bool> answers;
    // Setting the completion directly makes a request pending without asking the native side for a
    // video, so `calls` stays empty for the check below.
    Ads().success = [&answers](bool watched) { answers.push_back(watched); };
    EXPECT_TRUE(native->Deliver(c.message));
    EXPECT_EQ(giftsOpened, c.gifts);
    EXPECT_EQ(answers, c.answers);
    EXPECT_TRUE(calls.empty()) << "a message must not call back into the native side";
  }
}

TEST_F(MessageDeliveryTest, UnknownMessagesAreRefused) {
  // Case and spaces count: two of these differ from a real message only in capitals, and the last
  // only by a trailing space.
  for (const char* message : {"", "videocallback", "VideoCallBack", "notifyAdCallBack "}) {
    SCOPED_TRACE(message);
    EXPECT_FALSE(native->Deliver(message));
  }
  EXPECT_EQ(giftsOpened, 0);
}

TEST_F(MessageDeliveryTest, GiftMessageWorksBeforeAndAfterFramesAndRepeats) {
  // Sent before any frame has run: the receiver must be ready as soon as the scene has started.
  EXPECT_TRUE(native->Deliver("notifyAdCallBack"));
  RunSeconds(1.0);
  EXPECT_TRUE(native->Deliver("notifyAdCallBack"));
  EXPECT_EQ(giftsOpened, 2);
  EXPECT_TRUE(receiver->gameObject()->activeInHierarchy()) << "the receiver must stay created";
}

TEST_F(MessageDeliveryTest, GiftMessageWithoutAnActionIsDropped) {
  // The message is still accepted. A true result from `Deliver` means that the receiver took it,
  // not that anything was opened.
  receiver->presentGift = nullptr;
  EXPECT_TRUE(native->Deliver("notifyAdCallBack"));
  EXPECT_EQ(giftsOpened, 0);
}

TEST_F(MessageDeliveryTest, OnlyAnActiveReceiverUnderItsNameIsFound) {
  EXPECT_EQ(OcMessage::Find(scene), receiver);
  EXPECT_EQ(receiver->gameObject()->name(), OcMessage::kObjectName);

  // The receiver is looked up for each delivery, so hiding its object is enough to refuse
  // messages, and showing it again restores them without a new install.
  receiver->gameObject()->SetActive(false);
  EXPECT_EQ(OcMessage::Find(scene), nullptr);
  EXPECT_FALSE(native->Deliver("notifyAdCallBack"));
  EXPECT_EQ(giftsOpened, 0);

  receiver->gameObject()->SetActive(true);
  EXPECT_TRUE(native->Deliver("notifyAdCallBack"));
  EXPECT_EQ(giftsOpened, 1);
}

// Doesn't use the fixture, because that builds a receiver. `Deliver` works on the scene it was
// given, so the native side needn't be installed either.
TEST(MessageDeliveryNoReceiverTest, ASceneWithoutReceiverRefusesMessages) {
  Engine::Scene scene;
  scene.CreateObject("Other");
  scene.Start();
  Desktop::DesktopNative native(scene);
  EXPECT_FALSE(native.Deliver("videoCallBack"));
}

}  // namespace
}  // namespace Corvel::Platform::Testing
