// The daily challenge and the ghost, played whole: the same day lays the same track for every
// player and every start, another day another one, midnight in the menu brings the new day's
// track; a finished race leaves its ghost, the next race of it runs that ghost along the kept
// path, and a race is the same with ghosts shown or hidden but for the ghost's own lines.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "ScenarioRun.h"
#include "application/ghost/GhostStore.h"
#include "engine/prefs/Prefs.h"
#include "framework/Storage.h"

namespace {

namespace fs = std::filesystem;
using Corvel::Application::Ghosts::GhostPath;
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
  const Scenarios::RunResult firstRun = FirstDailyRace(first);
  const auto a = DailyFigures(firstRun);
  // The day's race is booked as the others are: its analytics events and, for the day's best,
  // a report to the daily leaderboard.
  std::vector<std::string> booked;
  for (const json& e : firstRun.trace)
    if ((e["ev"] == "native" && e["args"].size() == 2) ||
        (e["ev"] == "social" && e["method"] == "ReportScore"))
      booked.push_back(e["method"].get<std::string>() + ":" + e["args"].dump());
  const auto has = [&](const std::string& prefix) {
    return std::any_of(booked.begin(), booked.end(),
                       [&](const std::string& b) { return b.rfind(prefix, 0) == 0; });
  };
  EXPECT_TRUE(has("UmEvent:[\"Daily\",\"20270115\"]")) << ::testing::PrintToString(booked);
  EXPECT_TRUE(has("UmEvent:[\"DailyWin\",\"20270115\"]") ||
              has("UmEvent:[\"DailyLose\",\"20270115\"]"));
  EXPECT_TRUE(std::any_of(booked.begin(), booked.end(), [](const std::string& b) {
    return b.rfind("ReportScore:", 0) == 0 && b.find("\"rollway.daily.best\"") != std::string::npos;
  })) << ::testing::PrintToString(booked);
  EXPECT_FALSE(has("UmEvent:[\"PassLv\"")) << "the daily challenge raises no level";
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

// The frames of the races of a run: from each GAME after the menu to its FINISH.
std::vector<std::pair<int, int>> Races(const Scenarios::RunResult& r) {
  std::vector<std::pair<int, int>> out;
  int start = -1;
  for (const json& e : r.Events("state")) {
    if (e["from"] == "MENU" && e["to"] == "GAME") start = e["frame"].get<int>();
    if (e["to"] == "FINISH" && start >= 0) {
      out.emplace_back(start, e["frame"].get<int>());
      start = -1;
    }
  }
  return out;
}

// The player's ball in the trace's snapshots between two frames, racing.
// A snapshot tells the ball after every state change of its frame.
std::vector<glm::vec3> Snapshots(const Scenarios::RunResult& r, std::pair<int, int> race) {
  std::vector<glm::vec3> out;
  bool racing = false;
  int changedAt = -1000;
  for (const json& e : r.trace) {
    const int frame = e["frame"].get<int>();
    if (frame <= race.first || frame >= race.second) continue;
    if (e["ev"] == "state") {
      racing = e["to"] == "GAME";
      if (e["from"] == "REVIVE") changedAt = frame;
    }
    // (Left out: the second and a half after a revive, while the ball waits unseen at its crash
    // and is put down back along the road, where it rolls off within a tenth of a second.)
    if (e["ev"] != "snapshot" || !racing || !e.contains("z") || frame - changedAt <= 90) continue;
    const glm::vec3 p(e["x"].get<float>(), e["y"].get<float>(), e["z"].get<float>());
    // A ball at rest where it was last has crashed: it is off the road and out of the race.
    if (!out.empty() && out.back() == p) continue;
    out.push_back(p);
  }
  return out;
}

// The daily ghost as the trace saw it stored up to `frame`.
GhostPath StoredPath(const Scenarios::RunResult& r, int frame) {
  std::vector<int32_t> words;
  int32_t count = 0;
  for (const json& e : r.Events("pref")) {
    if (e["frame"].get<int>() > frame) break;
    const std::string key = e["key"];
    if (key.rfind("ghost.daily.", 0) != 0) continue;
    const std::string field = key.substr(12);
    if (field == "count") count = e["value"].get<int32_t>();
    if (field.empty() || field.find_first_not_of("0123456789") != std::string::npos) continue;
    const size_t i = std::stoul(field);
    if (words.size() <= i) words.resize(i + 1);
    words[i] = e["value"].get<int32_t>();
  }
  words.resize(static_cast<size_t>(count));
  return GhostPath::FromWords(words);
}

// How far `p` lies from the nearest kept pose, against how far the ball went between that pose
// and its neighbours (what a pose a tenth of a second apart can tell of the way).
struct Apart {
  float fromPose = 1e9f;
  float spacing = 0.0f;
};
Apart FromPoses(const GhostPath& path, glm::vec3 p) {
  Apart best;
  constexpr int kStep = GhostPath::kStepsPerSample;
  for (double s = 0; s <= path.LastStep(); s += kStep) {
    const float d = glm::length(path.At(s) - p);
    if (d >= best.fromPose) continue;
    best.fromPose = d;
    best.spacing = std::max(glm::length(path.At(s + kStep) - path.At(s)),
                            glm::length(path.At(s) - path.At(s - kStep)));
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
  // Daily races one after the other on one day, with the ghost shown and hidden.
  Scenarios::ScenarioRun shown, hidden;
  SetStored(shown.options.dataDir, {{"ghost.off", 0}});
  SetStored(hidden.options.dataDir, {{"ghost.off", 1}});
  for (Scenarios::ScenarioRun* run : {&shown, &hidden}) run->options.clock = kNoon;
  const Scenarios::RunResult on = FirstDailyRace(shown, 300);
  const Scenarios::RunResult off = FirstDailyRace(hidden, 300);
  const auto races = Races(on);
  ASSERT_GE(races.size(), 2u);
  EXPECT_TRUE(KeptDaily(shown.options.dataDir, 20833)) << "the data folder keeps a ghost";

  // The first race left its ghost, and it is the way the ball went: every snapshot of that race
  // lies within one pose's spacing (a tenth of a second of the ball's way) of a kept pose.
  const GhostPath kept = StoredPath(on, races[0].second);
  ASSERT_GT(kept.size(), 100u) << "the first race left no ghost";
  const std::vector<glm::vec3> snapshots = Snapshots(on, races[0]);
  ASSERT_GE(snapshots.size(), 20u);
  for (const glm::vec3& p : snapshots) {
    const Apart apart = FromPoses(kept, p);
    EXPECT_LE(apart.fromPose, apart.spacing + 0.05f) << p.x << " " << p.y << " " << p.z;
  }

  // The next race runs that ghost, exactly along the kept path.
  int ghostLines = 0;
  for (const json& g : on.Events("ghost")) {
    const int frame = g["frame"].get<int>();
    EXPECT_GT(frame, races[0].second) << "no ghost before the first race is over";
    if (frame >= races[1].second) continue;
    ++ghostLines;
    const glm::vec3 at = kept.At(g["step"].get<double>());
    EXPECT_NEAR(g["x"].get<float>(), at.x, 1e-4) << g.dump();
    EXPECT_NEAR(g["y"].get<float>(), at.y, 1e-4) << g.dump();
    EXPECT_NEAR(g["z"].get<float>(), at.z, 1e-3) << g.dump();
  }
  EXPECT_GE(ghostLines, 10) << "the ghost ran in the next race";
  EXPECT_TRUE(off.Events("ghost").empty()) << "hidden by the settings switch";

  // A ghost collides with nothing and no bot sees it: the same races either way, line by line.
  const std::vector<json> a = WithoutGhost(on.trace), b = WithoutGhost(off.trace);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) ASSERT_EQ(a[i], b[i]) << "line " << i;
}

}  // namespace
