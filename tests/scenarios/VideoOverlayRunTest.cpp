// A rewarded video covers the running game: the buttons under it do nothing while it plays, and one
// video gives one revive or one reward. Every run starts a first race without steering, so the
// ball crashes on the same frame each time; the taps are timed from that frame.
#include <algorithm>
#include <string>
#include <vector>

#include "ScenarioRun.h"

namespace {

using nlohmann::json;
using Scenarios::RunResult;
using Scenarios::ScenarioRun;

constexpr int kVideoFrames = 5 * 60;  // the stand-in's video lasts five seconds by default

std::vector<json> StartRace() {
  return {{{"frame", 30}, {"do", "press"}, {"x", 270}, {"y", 480}},
          {{"frame", 32}, {"do", "release"}, {"x", 270}, {"y", 480}}};
}

json Click(int frame, const std::string& target) {
  return {{"frame", frame}, {"do", "click"}, {"target", target}};
}

int FirstFrame(const RunResult& r, const std::string& to, int after = 0) {
  for (const auto& e : r.Events("state"))
    if (e["to"] == to && e["frame"].get<int>() > after) return e["frame"].get<int>();
  return -1;
}

// Native calls containing `needle`, up to frame `until`.
int Count(const RunResult& r, const std::string& needle, int until = 1 << 30) {
  int n = 0;
  for (const auto& e : r.Events("native"))
    n += e["frame"].get<int>() <= until && e.dump().find(needle) != std::string::npos;
  return n;
}

// The coins stored last in the run, up to frame `until`.
int StoredCoins(const RunResult& r, int until = 1 << 30) {
  int coins = -1;
  for (const auto& p : r.Events("pref"))
    if (p["key"] == "counter.values.currency" && p["frame"].get<int>() <= until)
      coins = p["value"].get<int>();
  return coins;
}

// The fewest coins stored from frame `from` on.
int FewestCoinsFrom(const RunResult& r, int from) {
  int fewest = 1 << 30;
  for (const auto& p : r.Events("pref"))
    if (p["key"] == "counter.values.currency" && p["frame"].get<int>() >= from)
      fewest = std::min(fewest, p["value"].get<int>());
  return fewest;
}

class VideoOverlayRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ScenarioRun plain;
    plain.options.seconds = 40;
    plain.Script(StartRace());
    const RunResult r = plain.Run();
    ASSERT_EQ(r.status, 0);
    crash = FirstFrame(r, "REVIVE");
    ASSERT_GT(crash, 0) << "the first race without steering crashes";
    coinsAtStart = StoredCoins(r);
  }
  // The same race with `taps` added after its crash.
  RunResult Play(const std::vector<json>& taps, double seconds = 40) {
    ScenarioRun run;
    run.options.seconds = seconds;
    std::vector<json> script = StartRace();
    script.insert(script.end(), taps.begin(), taps.end());
    run.Script(script);
    RunResult r = run.Run();
    EXPECT_EQ(r.status, 0);
    EXPECT_EQ(FirstFrame(r, "REVIVE"), crash) << "the race before the taps plays the same";
    return r;
  }
  int crash = 0;
  int coinsAtStart = 0;
};

// The offer's buttons have popped in 0.7 s after the screen showed, which is 0.5 s after the crash.
constexpr int kOffer = 80;

TEST_F(VideoOverlayRun, GivingUpDuringAReviveVideoDoesNothingAndTheVideoRevives) {
  const int video = crash + kOffer;
  const RunResult r = Play({Click(video, "Canvas/Revive/Buttons/Video"),
                            Click(video + 60, "Canvas/Revive/Buttons/Close"),
                            Click(video + 120, "Canvas/Revive/Buttons/Close")});
  const int resumed = FirstFrame(r, "GAME", crash);
  const int finished = FirstFrame(r, "FINISH", crash);
  EXPECT_GE(resumed, video + kVideoFrames) << "nothing happens before the video is over";
  EXPECT_LT(resumed, video + kVideoFrames + 30);
  EXPECT_TRUE(finished < 0 || finished > resumed) << "the run never went to the results";
  EXPECT_EQ(Count(r, "\"revivepage_click\",\"1\"", resumed), 0)
      << "the give-up press reached the screen";
  EXPECT_EQ(Count(r, "\"VideoRevive\""), 1);
  EXPECT_EQ(Count(r, "\"ShowAdVideo\""), 1);
}

TEST_F(VideoOverlayRun, PayingDuringAReviveVideoTakesNoCoinsAndRevivesOnce) {
  ASSERT_GE(coinsAtStart, 50) << "a first launch has the price of a revive";
  const int video = crash + kOffer;
  const RunResult r = Play(
      {Click(video, "Canvas/Revive/Buttons/Video"), Click(video + 60, "Canvas/Revive/Buttons/Coin"),
       Click(video + 62, "Canvas/Revive/Buttons/Video")},
      25);
  EXPECT_EQ(Count(r, "\"CoinRevive\""), 0);
  EXPECT_EQ(Count(r, "\"VideoRevive\""), 1);
  EXPECT_EQ(Count(r, "\"ShowAdVideo\""), 1);
  const int before = StoredCoins(r, video);
  EXPECT_GE(FewestCoinsFrom(r, video), before) << "coins were paid";

  // The ball comes back down about 60 behind where it crashed (the camera, 10 behind the ball,
  // swings 50 back), on the road and rolling.
  double crashZ = 0.0, downZ = 0.0;
  int downAt = -1;
  const int resumed = FirstFrame(r, "GAME", crash);
  ASSERT_GT(resumed, 0);
  for (const auto& s : r.Events("snapshot")) {
    const int frame = s["frame"].get<int>();
    if (frame <= crash) crashZ = s["z"].get<double>();
    if (frame >= resumed + 90 && downAt < 0) {
      downAt = frame;
      downZ = s["z"].get<double>();
      EXPECT_NEAR(s["y"].get<double>(), 0.5, 0.05) << "on the road, not sunk into it";
    }
  }
  ASSERT_GT(downAt, 0);
  EXPECT_GT(downZ, crashZ - 75.0) << "put down a second time further back";
  EXPECT_LT(downZ, crashZ + 40.0);
}

TEST_F(VideoOverlayRun, ThreeTapsOnTheResultsVideoPayFiftyCoinsOnce) {
  const int close = crash + kOffer;
  const int video = close + 60;  // the results have faded in
  const RunResult r = Play({Click(close, "Canvas/Revive/Buttons/Close"),
                            Click(video, "Canvas/Finish/Buttons/Video"),
                            Click(video + 10, "Canvas/Finish/Buttons/Video"),
                            Click(video + 20, "Canvas/Finish/Buttons/Video")});
  ASSERT_GT(FirstFrame(r, "FINISH", crash), 0);
  EXPECT_EQ(Count(r, "\"ShowAdVideo\""), 1) << "the later taps landed on the video";
  EXPECT_EQ(Count(r, "\"endgamepage_click\",\"1\",\"1\""), 1);
  EXPECT_EQ(StoredCoins(r), coinsAtStart + 50);
}

}  // namespace
