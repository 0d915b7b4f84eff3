// The daily challenge and the ghost, played whole: the same day lays the same track for every
// player and every start, another day another one, midnight in the menu brings the new day's
// track; a finished race leaves its ghost, the next race of it runs that ghost along the kept
// path, and a race is the same with ghosts shown or hidden but for the ghost's own lines.
#include <filesystem>
#include <string>
#include <vector>

#include "ScenarioRun.h"
#include "application/ghost/GhostStore.h"
#include "engine/prefs/Prefs.h"
#include "framework/Storage.h"

namespace {

namespace fs = std::filesystem;
using Corvel::Application::Ghosts::GhostStore;
using Corvel::Application::Ghosts::KeptGhost;
using nlohmann::json;

constexpr double kDay = 86400.0;
constexpr double kNoon = 20833 * kDay + 12 * 3600.0;  // 2027-01-15, midday

// The daily choice pressed in the menu before the built-in player starts the race.
void ChooseDaily(Scenarios::ScenarioRun& run) {
  run.Script({{{"frame", 10}, {"do", "click"}, {"target", "Canvas/Menu/GameType/Daily"}}});
}

// Runs until the results of the first race are left again for the menu (or `seconds` run out).
Scenarios::RunResult FirstDailyRace(Scenarios::ScenarioRun& run, double seconds = 240) {
  ChooseDaily(run);
  run.options.autoplay = true;
  run.options.seconds = seconds;
  return run.Run();
}

// The figures laid from the daily choice on until the first race's results, as name@x,z.
std::vector<std::string> DailyFigures(const Scenarios::RunResult& r) {
  std::vector<std::string> out;
  bool daily = false;
  for (const json& e : r.trace) {
    if (e["ev"] == "native" && e["args"] == json::array({"homepage_click", "9", ""})) daily = true;
    if (e["ev"] == "state" && e["to"] == "FINISH") break;
    if (daily && e["ev"] == "figure")
      out.push_back(e["name"].get<std::string>() + "@" + e["x"].dump() + "," + e["z"].dump());
  }
  return out;
}

// Whether the shorter list begins the longer one (a race that ended sooner laid less of it).
bool SameTrack(const std::vector<std::string>& a, const std::vector<std::string>& b) {
  const size_t n = std::min(a.size(), b.size());
  return std::equal(a.begin(), a.begin() + static_cast<std::ptrdiff_t>(n), b.begin());
}

void SetStored(const std::string& dataDir, const std::vector<std::pair<std::string, int>>& values) {
  Engine::Prefs& prefs = Engine::Prefs::Instance();
  std::string error;
  ASSERT_TRUE(prefs.Open(dataDir, &error)) << error;
  for (const auto& [key, value] : values) prefs.SetInt(key, value);
  prefs.Close();
}

std::optional<KeptGhost> KeptDaily(const std::string& dataDir, int32_t day) {
  Engine::Prefs& prefs = Engine::Prefs::Instance();
  std::string error;
  if (!prefs.Open(dataDir, &error)) return std::nullopt;
  auto ghost = GhostStore::Load("daily", day);
  prefs.Close();
  return ghost;
}

TEST(DailyRun, OneDayLaysOneTrackForEveryStartAndEveryPlayerAndTheNextDayAnother) {
  Scenarios::ScenarioRun first, again, other, tomorrow;
  first.options.clock = kNoon;
  again.options.clock = kNoon + 3 * 3600;  // later that day, another seed
  again.options.seed = 11;
  other.options.clock = kNoon - 5 * 3600;  // another player: other progress, other seed
  other.options.seed = 23;
  SetStored(other.options.dataDir, {{"counter.values.newr", 2},
                                    {"counter.values.track.current", 6},
                                    {"counter.values.currency", 900},
                                    {"counter.values.tutorial", 2}});
  tomorrow.options.clock = kNoon + kDay;
  const auto a = DailyFigures(FirstDailyRace(first));
  const auto b = DailyFigures(FirstDailyRace(again));
  const auto c = DailyFigures(FirstDailyRace(other));
  const auto d = DailyFigures(FirstDailyRace(tomorrow));
  ASSERT_GE(std::min({a.size(), b.size(), c.size(), d.size()}), 20u) << "races too short to tell";
  EXPECT_TRUE(SameTrack(a, b)) << "two starts on one day";
  EXPECT_TRUE(SameTrack(a, c)) << "two players on one day";
  EXPECT_FALSE(SameTrack(a, d)) << "the next day";
  EXPECT_NE(std::vector(a.begin(), a.begin() + 10), std::vector(d.begin(), d.begin() + 10));
}

TEST(DailyRun, MidnightInTheMenuBringsTheNewDaysTrack) {
  // The menu waits over midnight with the daily choice made; the race started after it is the
  // new day's, laid as a start on that day lays it.
  Scenarios::ScenarioRun waited, fresh;
  waited.options.clock = 20834 * kDay - 30.0;
  waited.Script({{{"frame", 10}, {"do", "click"}, {"target", "Canvas/Menu/GameType/Daily"}},
                 {{"frame", 45 * 60}, {"do", "press"}, {"x", 270}, {"y", 300}},
                 {{"frame", 45 * 60 + 2}, {"do", "release"}, {"x", 270}, {"y", 300}}});
  waited.options.seconds = 60;
  const Scenarios::RunResult r = waited.Run();
  bool started = false;
  for (const json& e : r.Events("native"))
    if (e["args"].size() == 2 && e["args"][0] == "Daily") {
      EXPECT_EQ(e["args"][1], "20270116");
      started = true;
    }
  EXPECT_TRUE(started);

  fresh.options.clock = 20834 * kDay + 600.0;
  const auto laidFresh = DailyFigures(FirstDailyRace(fresh));
  std::vector<std::string> laidWaited;
  for (const json& e : r.Events("figure"))
    if (e["frame"].get<int>() > 31 * 60)
      laidWaited.push_back(e["name"].get<std::string>() + "@" + e["x"].dump() + "," +
                           e["z"].dump());
  ASSERT_GE(laidWaited.size(), 3u);
  EXPECT_TRUE(SameTrack(laidWaited, laidFresh));
}

// The player's ball in the trace's snapshots of the first daily race.
std::vector<glm::vec3> RaceSnapshots(const Scenarios::RunResult& r) {
  std::vector<glm::vec3> out;
  bool racing = false;
  for (const json& e : r.trace) {
    if (e["ev"] == "state") {
      if (e["to"] == "GAME") racing = true;
      if (e["to"] == "FINISH") break;
      if (e["from"] == "GAME") racing = false;
    }
    if (!racing || e["ev"] != "snapshot" || !e.contains("z")) continue;
    const glm::vec3 p(e["x"].get<float>(), e["y"].get<float>(), e["z"].get<float>());
    // A ball at rest where it was last has crashed: it is off the road and out of the race.
    if (!out.empty() && out.back() == p) continue;
    out.push_back(p);
  }
  return out;
}

// The distance from `p` to the nearest point of the kept path.
float FromPath(const KeptGhost& g, glm::vec3 p) {
  float best = 1e9f;
  for (double s = 0; s < g.path.LastStep(); s += 1.0) {
    const glm::vec3 a = g.path.At(s), b = g.path.At(s + 1.0), ab = b - a;
    const float len = glm::dot(ab, ab);
    const float t = len > 0 ? std::clamp(glm::dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
    best = std::min(best, glm::length(a + ab * t - p));
  }
  return best;
}

std::vector<json> WithoutGhost(const std::vector<json>& trace) {
  std::vector<json> out;
  for (const json& e : trace)
    if (e["ev"] != "ghost") out.push_back(e);
  return out;
}

TEST(GhostRun, AFinishedRaceLeavesAGhostThatTheNextRaceRunsAndThatChangesNothingElse) {
  Scenarios::ScenarioRun first;
  first.options.clock = kNoon;
  const Scenarios::RunResult r1 = FirstDailyRace(first, 130);
  int results = 0;
  for (const json& e : r1.Events("state")) results += e["to"] == "FINISH";
  ASSERT_EQ(results, 1) << "one race";
  EXPECT_TRUE(r1.Events("ghost").empty()) << "no ghost before the first race";
  const auto kept = KeptDaily(first.options.dataDir, 20833);
  ASSERT_TRUE(kept) << "the race left no ghost";
  ASSERT_GT(kept->path.size(), 100u);
  // The kept path is the way the ball went: every snapshot of the race lies on it.
  // (Within the straight line between two poses a tenth of a second apart; a crash can throw
  // the ball off that line before it stops.)
  const std::vector<glm::vec3> snapshots = RaceSnapshots(r1);
  ASSERT_GE(snapshots.size(), 20u);
  for (const glm::vec3& p : snapshots) EXPECT_LT(FromPath(*kept, p), 1.0f) << p.z;

  // The next daily race of the day from the same progress, with the ghost shown and hidden.
  Scenarios::ScenarioRun shown, hidden;
  for (Scenarios::ScenarioRun* run : {&shown, &hidden}) {
    run->options.clock = kNoon + 600;
    run->options.seed = 5;
    fs::create_directories(run->options.dataDir);
    fs::copy_file(fs::path(first.options.dataDir) / Engine::Prefs::kFileName,
                  fs::path(run->options.dataDir) / Engine::Prefs::kFileName);
  }
  ASSERT_TRUE(KeptDaily(shown.options.dataDir, 20833)) << "copied";
  // (The daily calendar, due again a minute after the first launch, is not in the way.)
  const int promotion = static_cast<int>(kNoon + 600);
  SetStored(shown.options.dataDir, {{"ghost.off", 0}, {"promotion.time", promotion}});
  SetStored(hidden.options.dataDir, {{"ghost.off", 1}, {"promotion.time", promotion}});
  const Scenarios::RunResult on = FirstDailyRace(shown, 150);
  const Scenarios::RunResult off = FirstDailyRace(hidden, 150);
  const auto ghost = on.Events("ghost");
  ASSERT_GE(ghost.size(), 10u) << "the ghost ran in the next race";
  EXPECT_TRUE(off.Events("ghost").empty()) << "hidden by the settings switch";
  for (const json& g : ghost) {
    const glm::vec3 at = kept->path.At(g["step"].get<double>());
    EXPECT_NEAR(g["x"].get<float>(), at.x, 1e-4) << g.dump();
    EXPECT_NEAR(g["y"].get<float>(), at.y, 1e-4) << g.dump();
    EXPECT_NEAR(g["z"].get<float>(), at.z, 1e-3) << g.dump();
  }
  // A ghost collides with nothing and no bot sees it: the same race either way, line by line
  // (the stored switch itself differs only in the data folder).
  const std::vector<json> a = WithoutGhost(on.trace), b = WithoutGhost(off.trace);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "line " << i;
}

}  // namespace
