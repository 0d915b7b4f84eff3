// The sign-in gate before leaderboards and achievements, with the desktop social stand-in.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/AdsManager.h"
#include "platform/Services.h"
#include "platform/desktop/DesktopSocial.h"

namespace Corvel::Platform {
namespace {

// Puts a recording social service behind `Services`. Only the method names are kept in order;
// `lastArgs` holds the arguments of the latest call.
class ServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Services::Reset();
    social.SetObserver([this](const std::string& method, const std::vector<std::string>& args) {
      calls.push_back(method);
      lastArgs = args;
    });
    Services::Install(&social);
  }
  void TearDown() override {
    // `social` is a member and dies after this, so the pointer to it is taken back first.
    Services::Install(nullptr);
    Services::Reset();
  }

  Desktop::DesktopSocial social;
  std::vector<std::string> calls;
  std::vector<std::string> lastArgs;
};

TEST_F(ServicesTest, LeaderboardOpensOnlyAfterASuccessfulSignIn) {
  struct Case {
    bool signIn;
    std::vector<std::string> first;   // calls of the first press
    std::vector<std::string> second;  // calls of the second press
  };
  // After a successful sign-in the second press opens the board directly. After a failed one
  // nothing opens, but the next press tries again: a press by the player isn't limited to one
  // attempt as the automatic reports are.
  const std::vector<Case> cases = {
      {true, {"Authenticate", "ShowLeaderboardUI"}, {"ShowLeaderboardUI"}},
      {false, {"Authenticate"}, {"Authenticate"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.signIn);
    Desktop::DesktopSocial fresh;
    fresh.signInResult = c.signIn;
    fresh.SetObserver(
        [this](const std::string& m, const std::vector<std::string>&) { calls.push_back(m); });
    Services::Install(&fresh);
    // Forgets the sign-in of the row before. The service installed just above stays in place, as
    // the expected calls show.
    Services::Reset();
    calls.clear();
    AdsManager::Instance().ShowLeaderboard();
    EXPECT_EQ(calls, c.first);
    calls.clear();
    AdsManager::Instance().ShowLeaderboard();
    EXPECT_EQ(calls, c.second);
  }
  // `fresh` ended with the loop body, so the pointer to it must be replaced before anything uses
  // the service again.
  Services::Install(&social);
  AdsManager::Reset();
}

TEST_F(ServicesTest, AutomaticReportsTryOneSignInPerProcess) {
  Services::leaderboards = {"board.distance"};
  std::vector<bool> results;
  auto record = [&results](bool ok) { results.push_back(ok); };

  Services::UpdateLeaderboard(0, 1234, record);
  EXPECT_EQ(calls, (std::vector<std::string>{"Authenticate", "ReportScore"}));
  // The score comes first, as text, then the board's own name, looked up by index: 0 gives
  // "board.distance".
  EXPECT_EQ(lastArgs, (std::vector<std::string>{"1234", "board.distance"}));
  EXPECT_EQ(results, std::vector<bool>{true});

  calls.clear();
  // Refused although the first sign-in succeeded: what counts is that the attempt was made. Scores
  // and achievements share this one attempt.
  Services::UpdateLeaderboard(0, 99, record);
  Services::UpdateAchievement("ach.first", 100.0, record);
  EXPECT_TRUE(calls.empty()) << "the gate refuses every later automatic report";
  EXPECT_EQ(results.size(), 1u) << "a refused report must not call its completion";
}

TEST_F(ServicesTest, UnknownLeaderboardReportsNothingAndAnswersFalse) {
  std::vector<bool> results;
  // Index 3 has no board. The sign-in still comes first and the index is checked after it, and the
  // completion hears false, whereas a refused report hears nothing.
  Services::UpdateLeaderboard(3, 10, [&results](bool ok) { results.push_back(ok); });
  EXPECT_EQ(calls, std::vector<std::string>{"Authenticate"});
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST_F(ServicesTest, WithoutAServiceNothingOpensAndSignInFails) {
  Services::Install(nullptr);
  std::vector<bool> results;
  // `Connect` must answer even without a service, and does so before it returns, so a caller isn't
  // left waiting.
  Services::Connect(false, [&results](bool ok) { results.push_back(ok); });
  Services::ShowLeaderboards();
  Services::ShowAchievements();
  EXPECT_FALSE(Services::State());
  EXPECT_EQ(results, std::vector<bool>{false});
  EXPECT_TRUE(calls.empty());
}

}  // namespace
}  // namespace Corvel::Platform
