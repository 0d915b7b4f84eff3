// The controller's state machine: which entry handler runs for each request, the previous state,
// NONE as "go back", repeated requests, and the per-state frame dispatch.
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "application/Environment.h"

namespace Corvel::Application::Testing {
namespace {

using S = Controller::State;

// An environment that only records what the controller asks of it.
class RecordingEnvironment : public Environment {
 public:
  // Each override appends its name and does not call the base class, so the log holds the calls in
  // order and nothing else happens.
  void OnMenu() override { log.push_back("menu"); }
  void OnPromotion() override { log.push_back("promotion"); }
  void OnGame() override { log.push_back("game"); }
  void OnFinish() override { log.push_back("finish"); }
  void OnRevive() override { log.push_back("revive"); }
  void OnStore() override { log.push_back("store"); }
  void OnItem() override { log.push_back("item"); }
  // The "update." prefix keeps per-frame calls apart from entry calls such as "menu" in the shared
  // log.
  void UpdateMenu() override { log.push_back("update.menu"); }
  void UpdateGame() override { log.push_back("update.game"); }
  void UpdateFinish() override { log.push_back("update.finish"); }
  void UpdateRevive() override { log.push_back("update.revive"); }
  std::vector<std::string> log;
};

// One call of ChangeState. The parameter matters for STORE: 0 runs OnStore and 2 runs OnItem.
struct Request {
  S state;
  int32_t parameter;
};

// One row of the table: the requests made in order, then the expected current state, previous
// state and handler log. The name becomes part of the test name, so it must be unique and made of
// letters, digits or underscores.
struct StateCase {
  const char* name;
  std::vector<Request> requests;
  S state;
  S previous;
  std::vector<std::string> handlers;
};

// Runs ChangeState and Tick on a real controller whose environment is swapped for the recorder. It
// serves the table through TEST_P as well as the single TEST_F tests below.
class StateMachineTest : public ControlFixture, public ::testing::WithParamInterface<StateCase> {
 protected:
  void SetUp() override {
    // The base set-up has to come first, because the controller used below belongs to it.
    ControlFixture::SetUp();
    env = Add<RecordingEnvironment>("Environment");
    controller->environment = env;
  }
  RecordingEnvironment* env = nullptr;
};

TEST_P(StateMachineTest, RunsTheEntryHandlersOfTheTable) {
  const StateCase& c = GetParam();
  // Requests follow each other with no frame between them, so the log holds entry handlers without
  // any update calls.
  for (const Request& r : c.requests) controller->ChangeState(r.state, r.parameter);
  // Comparing names makes a failure print the state in words; the std::string makes it a
  // comparison of text.
  EXPECT_EQ(StateName(controller->state), std::string(StateName(c.state)));
  EXPECT_EQ(StateName(controller->p), std::string(StateName(c.previous)));
  EXPECT_EQ(env->log, c.handlers);
}

// NONE swaps the current and previous states and runs the entry handler again. In
// NoneFromStoreReplaysTheFinish the store is entered with FINISH as previous, so NONE gives FINISH
// with STORE as previous and logs "finish" a second time. With no previous state there is nothing
// to return to and the log stays empty.
INSTANTIATE_TEST_SUITE_P(
    Table, StateMachineTest,
    ::testing::Values(
        StateCase{"StartUp", {{S::MENU, 0}}, S::MENU, S::NONE, {"menu"}},
        StateCase{"RepeatedRequestIgnored",
                  {{S::MENU, 0}, {S::GAME, 0}, {S::GAME, 0}},
                  S::GAME,
                  S::MENU,
                  {"menu", "game"}},
        StateCase{"RepeatedRequestIgnoredWhateverTheParameter",
                  {{S::MENU, 0}, {S::STORE, 0}, {S::STORE, 2}},
                  S::STORE,
                  S::MENU,
                  {"menu", "store"}},
        StateCase{"FinishAfterTheInterstitial",
                  {{S::MENU, 0}, {S::GAME, 0}, {S::FINISH, 0}},
                  S::FINISH,
                  S::GAME,
                  {"menu", "game", "finish"}},
        StateCase{"ReviveThenBackToGame",
                  {{S::MENU, 0}, {S::GAME, 0}, {S::REVIVE, 0}, {S::GAME, 0}},
                  S::GAME,
                  S::REVIVE,
                  {"menu", "game", "revive", "game"}},
        StateCase{
            "StoreItemsTab", {{S::MENU, 0}, {S::STORE, 2}}, S::STORE, S::MENU, {"menu", "item"}},
        StateCase{"NoneReturnsToThePreviousState",
                  {{S::MENU, 0}, {S::STORE, 0}, {S::NONE, 0}},
                  S::MENU,
                  S::STORE,
                  {"menu", "store", "menu"}},
        StateCase{"NoneFromStoreReplaysTheFinish",
                  {{S::MENU, 0}, {S::GAME, 0}, {S::FINISH, 0}, {S::STORE, 0}, {S::NONE, 0}},
                  S::FINISH,
                  S::STORE,
                  {"menu", "game", "finish", "store", "finish"}},
        StateCase{"TwoNonesSwapTheLastTwoStates",
                  {{S::MENU, 0}, {S::STORE, 0}, {S::NONE, 0}, {S::NONE, 0}},
                  S::STORE,
                  S::MENU,
                  {"menu", "store", "menu", "store"}},
        StateCase{"NoneWithoutAPreviousStateChangesNothing", {{S::NONE, 0}}, S::NONE, S::NONE, {}},
        StateCase{"PromotionAfterMenu",
                  {{S::MENU, 0}, {S::PROMOTION, 0}},
                  S::PROMOTION,
                  S::MENU,
                  {"menu", "promotion"}}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.name); });

TEST_F(StateMachineTest, EachFrameForwardsTheUpdateOfTheCurrentState) {
  const std::vector<std::pair<S, std::vector<std::string>>> cases = {
      {S::NONE, {}},
      {S::MENU, {"update.menu"}},
      {S::GAME, {"update.game"}},
      {S::FINISH, {"update.finish"}},
      {S::REVIVE, {"update.revive"}},
      {S::STORE, {}},
      {S::PROMOTION, {}},
  };
  for (const auto& [state, updates] : cases) {
    // Set directly and not through ChangeState, so no entry handler runs and any state can be
    // tested without a path to it.
    controller->state = state;
    // The log is shared by all cases, so it must be emptied before each tick.
    env->log.clear();
    controller->Tick();
    EXPECT_EQ(env->log, updates) << StateName(state);
  }
}

TEST_F(StateMachineTest, ResetClearsEveryPoolButTheCoinGiftSprites) {
  // Makes a pool of empty nodes. The inner lambda copies the name pointer because it runs later,
  // when the pool creates an element; the string literals passed in live long enough for that.
  auto blank = [this](const char* name) {
    return scene.CreateObject(name)->AddComponent<Pool>(
        Engine::Prefab{name, [name](Engine::Scene& s) {
                         auto* n = s.CreateObject(name)->AddComponent<Corvel::Node>();
                         return n->gameObject();
                       }});
  };
  Pool* figure = blank("figure");
  Pool* currency = blank("currency");
  Pool* dust = blank("dust");
  // Figures sit in a collection under a key, while currency and dust are single pools, so Reset is
  // tested on both kinds.
  controller->elements.figure.Add("m2Firegure53", figure);
  controller->elements.currency = currency;
  controller->elements.dust = dust;
  // Two elements in each pool make a skipped pool show up as a count of 2.
  for (Pool* p : {figure, currency, dust}) {
    p->Create();
    p->Create();
  }
  controller->Reset();
  EXPECT_EQ(figure->Count(), 0);
  EXPECT_EQ(dust->Count(), 0);
  EXPECT_EQ(currency->Count(), 2);
  // The element can still be reached after the count drops to 0: Reset hands elements back to the
  // pool with their create flag cleared and does not remove them.
  EXPECT_FALSE(figure->Element(0)->states.create);
}

}  // namespace
}  // namespace Corvel::Application::Testing
