// What the player reads while the built-in player plays on: no label ever shows a raw template,
// in any language and either game type, and the results show the place the race was booked on,
// which is the place at the finish line.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <optional>
#include <regex>
#include <string>
#include <vector>

#include "PlayedGame.h"
#include "application/Counter.h"
#include "application/Places.h"
#include "application/Race.h"
#include "application/entities/Character.h"
#include "application/screens/Finish.h"
#include "application/screens/Game.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/Helpers.h"
#include "framework/Pool.h"
#include "framework/entities/Text.h"
#include "platform/Languages.h"

namespace {

using Corvel::Application::Controller;
using State = Controller::State;

// Every label drawn this frame (on an active object, its component enabled) whose text still
// holds a placeholder: "^" and a digit.
void RawLabels(const Engine::GameObject& o, std::vector<std::string>& out) {
  if (!o.activeInHierarchy()) return;
  static const std::regex placeholder("\\^[0-9]");
  const std::string* text = nullptr;
  if (const auto* ui = o.GetComponent<Engine::Text>(); ui && ui->enabled())
    text = &ui->text;
  else if (const auto* mesh = o.GetComponent<Engine::TextMesh>(); mesh && mesh->enabled())
    text = &mesh->text;
  if (text && std::regex_search(*text, placeholder))
    out.push_back(o.Path() + ": \"" + *text + "\"");
  for (const Engine::GameObject* child : o.children()) RawLabels(*child, out);
}

std::vector<std::string> RawLabels(const Engine::Scene& scene) {
  std::vector<std::string> out;
  for (const Engine::GameObject* root : scene.roots()) RawLabels(*root, out);
  return out;
}

struct LanguageCase {
  std::string language;
  uint64_t seed;
};

// Every language the content has, each played with a seed of its own.
std::vector<LanguageCase> LanguageCases() {
  std::vector<LanguageCase> cases;
  for (const std::string& code : Corvel::Platform::Languages::Load().FallbackFirst())
    cases.push_back({code, cases.size() + 1});
  return cases;
}

class PlayedLabelsTest : public ::testing::TestWithParam<LanguageCase> {};

// Eight minutes from a first launch: races (the guided first one included), crashes, revive
// offers and their videos, results, menus; four of them in endless runs, first or second. An
// endless run has no place, so the race display shows none. The game type changes in the menu,
// so play goes on past eight minutes (up to sixteen) until the run in progress has ended and the
// second type has been played too.
TEST_P(PlayedLabelsTest, NoLabelEverShowsARawTemplate) {
  Scenarios::PlayedGame game(GetParam().language, GetParam().seed);
  Controller& c = *game.controller;
  const bool endlessFirst = GetParam().seed % 2 == 1;
  std::vector<std::string> faults;
  auto fault = [&](int64_t frame, const std::string& what) {
    if (faults.size() < 10)
      faults.push_back("frame " + std::to_string(frame) + " in " +
                       Corvel::Application::StateName(c.state) + ": " + what);
  };
  std::vector<bool> seen(8, false);
  int switches = 0;
  const int64_t minutes = 60 * 60;
  game.Play(16 * minutes, [&](int64_t frame) {
    seen[static_cast<size_t>(c.state)] = true;
    const bool wantEndless = endlessFirst == (frame < 4 * minutes);
    const bool endless = c.gameType == Controller::GameType::ENDLESS;
    if (c.state == State::MENU && wantEndless != endless) {
      c.ChangeGameType(wantEndless ? Controller::GameType::ENDLESS : Controller::GameType::NORMAL);
      ++switches;
    }
    for (const std::string& raw : RawLabels(game.scene)) fault(frame, raw);
    if (endless && c.screens.game->componentPosition->gameObject()->activeInHierarchy())
      fault(frame, "a place in an endless run");
    const bool secondTypePlayed = switches == (endlessFirst ? 2 : 1) && c.state == State::GAME;
    return frame < 8 * minutes || !secondTypePlayed;
  });
  EXPECT_TRUE(faults.empty()) << ::testing::PrintToString(faults);
  for (State s : {State::MENU, State::GAME, State::REVIVE, State::FINISH})
    EXPECT_TRUE(seen[static_cast<size_t>(s)]) << "never saw " << Corvel::Application::StateName(s);
  EXPECT_EQ(switches, endlessFirst ? 2 : 1) << "both game types were played";
}

INSTANTIATE_TEST_SUITE_P(Languages, PlayedLabelsTest, ::testing::ValuesIn(LanguageCases()),
                         [](const auto& info) { return info.param.language; });

// The player's rank counted from the scene: every bot in play ahead of it, and every bot still to
// come. Empty when a bot is level with the player, where the ranking's moment inside the frame
// decides.
std::optional<int32_t> RankFromScene(Controller& c) {
  const float z = Corvel::Helpers::GetPositionZ(c.character);
  int32_t ahead = c.race->GetCount() - c.race->GetCreate();
  for (Corvel::Node* bot : c.elements.bot->GetElements()) {
    if (!bot->states.create) continue;
    const float bz = Corvel::Helpers::GetPositionZ(bot);
    if (std::abs(bz - z) < 1.0f) return std::nullopt;
    ahead += bz > z;
  }
  return ahead + 1;
}

class PlayedFinishesTest : public ::testing::TestWithParam<uint64_t> {};

// Ten races or more run to the finish line per seed, fifty or more over the five seeds.
TEST_P(PlayedFinishesTest, TheResultsShowThePlaceBookedAtTheLine) {
  Scenarios::PlayedGame game("English", GetParam());
  Controller& c = *game.controller;
  int finishes = 0, checked = 0;
  int32_t atLine = 0;
  State last = c.state;
  game.Play(int64_t{40} * 60 * 60, [&](int64_t frame) {
    const State now = c.state;
    // A slower ball in some races, so the bots take places ahead of it and the place varies.
    if (now == State::GAME)
      c.character->maxSpeed = 30.0f + 3.0f * float((finishes + GetParam()) % 5);
    if (last == State::GAME && now == State::NONE && c.character->states.create) {
      ++finishes;
      atLine = c.character->GetRacePosition();
      if (const auto counted = RankFromScene(c)) {
        ++checked;
        EXPECT_EQ(atLine, *counted) << "frame " << frame << ": the place at the line";
      }
    }
    if (last == State::NONE && now == State::FINISH) {
      EXPECT_EQ(c.counter->place, atLine) << "frame " << frame << ": booked on another place";
    }
    Corvel::Application::Screens::Finish* finish = c.screens.finish;
    if (now == State::FINISH && finish->states.create && last == State::FINISH) {
      const std::string shown =
          finish->texts.position->gameObject()->GetComponent<Engine::Text>()->text;
      const bool visible = finish->texts.position->gameObject()->activeInHierarchy();
      if (c.counter->place >= 1) {
        EXPECT_TRUE(visible);
        EXPECT_EQ(shown, Corvel::Application::PlaceOf(c.counter->place).Whole())
            << "frame " << frame;
      } else {
        EXPECT_FALSE(visible) << "frame " << frame << ": a crashed run shows a place";
      }
    }
    last = now;
    // Races are run to the line against the field, so a bot is often level with the player
    // there: more races, up to twenty, until eight places could be counted.
    const bool more = finishes < 10 || (checked < 8 && finishes < 20);
    return more || now != State::MENU;
  });
  EXPECT_GE(finishes, 10) << "the built-in player reached the finish line too rarely";
  EXPECT_GE(checked, 8) << "too many finishes with a bot level with the player";
}

INSTANTIATE_TEST_SUITE_P(Seeds, PlayedFinishesTest, ::testing::Values(1, 2, 3, 4, 5),
                         [](const auto& info) { return "Seed" + std::to_string(info.param); });

}  // namespace
