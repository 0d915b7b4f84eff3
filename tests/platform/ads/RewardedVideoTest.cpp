// The rewarded-video contract the revive screen, finish screen, store and gift popup rely on:
// exactly one answer for the latest request, arriving later, never twice.
#include <vector>

#include "NativeFixture.h"

namespace Corvel::Platform::Testing {
namespace {

using VideoResult = Desktop::DesktopNative::VideoResult;

class RewardedVideoTest : public NativeFixture {
 protected:
  // The completion keeps a reference to `into`, so the vector must outlive any answer that can
  // still arrive.
  AdsManager::Completion Record(std::vector<bool>& into) {
    return [&into](bool watched) { into.push_back(watched); };
  }
};

// One outcome of the video and the answer it must produce. `name` becomes part of the test's name,
// so it must be unique and hold only letters, digits or underscores.
struct ResultCase {
  const char* name;
  VideoResult result;
  bool watched;
};

class RewardedVideoResultTest : public RewardedVideoTest,
                                public ::testing::WithParamInterface<ResultCase> {};

TEST_P(RewardedVideoResultTest, AnswersOnceAfterTheVideoPlayed) {
  native->SetVideoResult(GetParam().result);
  std::vector<bool> answers;
  Ads().ShowRewardedVideo(Record(answers));

  EXPECT_EQ(calls, (std::vector<NativeCall>{{"ShowAdVideo", {}}}));
  EXPECT_TRUE(Ads().Pending());
  EXPECT_TRUE(native->VideoShowing());

  // Stops a quarter second short. With the default of 5 seconds that is 4.75, and the half second
  // below carries on to 5.25, so the exact frame of the answer doesn't matter.
  RunSeconds(native->videoSeconds - 0.25);
  EXPECT_TRUE(answers.empty()) << "answered before the video was over";

  RunSeconds(0.5);
  EXPECT_EQ(answers, std::vector<bool>{GetParam().watched});
  EXPECT_FALSE(Ads().Pending());
  EXPECT_FALSE(native->VideoShowing());

  // A late message from the native side finds nothing pending.
  EXPECT_TRUE(native->Deliver("videoCallBack"));
  EXPECT_TRUE(native->Deliver("videoCallBackFail"));
  RunSeconds(3.0);
  EXPECT_EQ(answers.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Results, RewardedVideoResultTest,
                         ::testing::Values(ResultCase{"ok", VideoResult::OK, true},
                                           ResultCase{"fail", VideoResult::FAIL, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(RewardedVideoTest, ASecondRequestWhilePendingTakesTheOnlyAnswer) {
  std::vector<bool> first, second;
  Ads().ShowRewardedVideo(Record(first));
  RunSeconds(0.5);
  // Arrives while the first video is still playing. It takes over the completion but starts no
  // second video.
  Ads().ShowRewardedVideo(Record(second));

  // By the end 7.5 seconds have passed since the first request, enough for the answer whether or
  // not the second request had restarted the video.
  RunSeconds(native->videoSeconds + 2.0);
  EXPECT_TRUE(first.empty()) << "a replaced request must never hear back";
  EXPECT_EQ(second, std::vector<bool>{true});
  // Both requests reached the native side; one video played and answered once.
  EXPECT_EQ(calls, (std::vector<NativeCall>{{"ShowAdVideo", {}}, {"ShowAdVideo", {}}}));
}

TEST_F(RewardedVideoTest, ACompletionThatAsksForAnotherVideoGetsItsOwnAnswer) {
  std::vector<bool> second;
  int firstCalls = 0;
  // The old completion has to be released before it is called. Clearing it afterwards would wipe
  // out the request made in here. Switching to FAIL makes the two answers differ, so the false in
  // `second` can only belong to the second video.
  Ads().ShowRewardedVideo([&](bool) {
    ++firstCalls;
    native->SetVideoResult(VideoResult::FAIL);
    Ads().ShowRewardedVideo(Record(second));
  });

  // A quarter second past the end of the first video, so the second one is already running; the
  // same span again takes it past its own end.
  RunSeconds(native->videoSeconds + 0.25);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_TRUE(Ads().Pending()) << "the request made inside the completion was lost";
  EXPECT_TRUE(native->VideoShowing());

  RunSeconds(native->videoSeconds + 0.25);
  EXPECT_EQ(firstCalls, 1);
  EXPECT_EQ(second, std::vector<bool>{false});
  EXPECT_FALSE(Ads().Pending());
}

TEST_F(RewardedVideoTest, MessagesAnswerThePendingRequestDirectly) {
  struct Case {
    const char* message;
    bool watched;
  };
  for (const Case& c : {Case{"videoCallBack", true}, Case{"videoCallBackFail", false}}) {
    SCOPED_TRACE(c.message);
    std::vector<bool> answers;
    Ads().success = Record(answers);
    EXPECT_TRUE(native->Deliver(c.message));
    // The repeat is accepted by the receiver but finds the request already used up, so it adds no
    // second answer.
    EXPECT_TRUE(native->Deliver(c.message));
    EXPECT_EQ(answers, std::vector<bool>{c.watched});
  }
}

TEST_F(RewardedVideoTest, IsReadyFollowsTheVideoResult) {
  EXPECT_TRUE(Ads().IsReadyRewardedVideo());
  native->SetVideoResult(VideoResult::FAIL);
  EXPECT_FALSE(Ads().IsReadyRewardedVideo());
  // Both queries were sent, so readiness is asked of the native side each time and not remembered.
  EXPECT_EQ(calls, (std::vector<NativeCall>{{"IsAdVideoEnable", {}}, {"IsAdVideoEnable", {}}}));
}

TEST_F(RewardedVideoTest, TheCommandLineResultParses) {
  EXPECT_EQ(Desktop::DesktopNative::ParseVideoResult("ok"), VideoResult::OK);
  EXPECT_EQ(Desktop::DesktopNative::ParseVideoResult("fail"), VideoResult::FAIL);
  // An unknown word gives an empty result instead of FAIL, so the caller can tell a typing error
  // from a chosen failure.
  for (const char* bad : {"", "OK", "failed", "yes"})
    EXPECT_FALSE(Desktop::DesktopNative::ParseVideoResult(bad).has_value()) << bad;
}

TEST_F(RewardedVideoTest, WithoutANativeSideNothingIsSentAndQueriesAnswerFalse) {
  // Only the link is cut; the object stays alive, so a call that still reached it would show up in
  // `calls`.
  NativeClass::Install(nullptr);
  std::vector<bool> answers;
  Ads().ShowRewardedVideo(Record(answers));
  EXPECT_FALSE(Ads().IsReadyRewardedVideo());
  EXPECT_FALSE(Ads().IsLowMem());
  RunSeconds(native->videoSeconds + 1.0);
  EXPECT_TRUE(calls.empty());
  // No answer at all, not a false one: a screen that waits for the completion won't hear back when
  // no native side is installed.
  EXPECT_TRUE(answers.empty());
}

TEST_F(RewardedVideoTest, InterstitialCompletesAtOnceAndItsMessagesDoNothing) {
  std::vector<bool> answers;
  Ads().ShowInterstitial(Record(answers));
  // Answered inside the call, before any frame has run, unlike a rewarded video.
  EXPECT_EQ(answers, std::vector<bool>{true});
  // An empty completion is allowed here and must not be called.
  Ads().ShowInterstitial(nullptr);

  // Interstitial answers must not touch a pending rewarded video.
  std::vector<bool> video;
  Ads().success = Record(video);
  EXPECT_TRUE(native->Deliver("interstitialAdCallBack"));
  EXPECT_TRUE(native->Deliver("interstitialAdBackFail"));
  EXPECT_TRUE(video.empty());
  EXPECT_TRUE(Ads().Pending());
  EXPECT_EQ(answers.size(), 1u);
  EXPECT_TRUE(calls.empty()) << "no interstitial is ever asked of the native side";
}

TEST_F(RewardedVideoTest, ThePendingAnswerDiesWithTheNativeSide) {
  std::vector<bool> answers;
  Ads().ShowRewardedVideo(Record(answers));
  // Unlinked before it is destroyed, so `NativeClass` doesn't keep a pointer to a dead object.
  NativeClass::Install(nullptr);
  native.reset();
  RunSeconds(3.0);  // would call into the destroyed stand-in
  EXPECT_TRUE(answers.empty());
}

}  // namespace
}  // namespace Corvel::Platform::Testing
