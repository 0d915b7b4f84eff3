// The player hears of saved progress at risk: when saves start failing, and once when damaged
// saved progress was repaired at launch.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "ScreensFixture.h"
#include "application/screens/Msg.h"
#include "engine/prefs/Prefs.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "framework/entities/Text.h"

namespace Corvel::Application::Testing {
namespace {

namespace fs = std::filesystem;

// Runs the game on a real database file in a temporary directory and reads the text of the message
// banner to learn what the player was told. Each test opens Prefs on that directory itself, after
// the scene is already in the menu. The banner text is cleared before each step, so an empty
// string afterwards means that no new notice came.
class StorageNoticeTest : public ScreensFixture {
 protected:
  void SetUp() override {
    ScreensFixture::SetUp();
    std::string pattern = (fs::temp_directory_path() / "rollway-notice-XXXXXX").string();
    // mkdtemp replaces the X's in place, so the name is copied to dir_ only after the call.
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    // Prefs leaves the file before its directory is deleted.
    Engine::Prefs::Instance().OpenInMemory();
    fs::remove_all(dir_);
    ScreensFixture::TearDown();
  }
  std::string Message() {
    return c->screens.msgUi->txtMsg->gameObject()->GetComponent<Engine::Text>()->text;
  }
  void ClearMessage() { c->screens.msgUi->txtMsg->SetValue(""); }
  std::string Db() const { return (fs::path(dir_) / Engine::Prefs::kFileName).string(); }
  std::string dir_;
};

TEST_F(StorageNoticeTest, FailingSavesAreShownOnceEachTimeTheyStart) {
  ASSERT_TRUE(Engine::Prefs::Instance().Open(dir_, nullptr));
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(Db().c_str(), &other), SQLITE_OK);
  // BEGIN IMMEDIATE takes SQLite's write lock at once, so commits from another connection to this
  // file fail until the ROLLBACK.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  for (int coin = 0; coin < 3; ++coin) {
    ClearMessage();
    c->counter->OnCoin(1);
    c->counter->Save();
    Engine::Prefs::Instance().WaitForCommits();  // the writer has tried it
    Run(0.05);
    EXPECT_EQ(Message(), coin == 0 ? Controller::kNotSaving : "") << "coin " << coin;
  }
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  // A save that succeeds ends the failing spell; without it the next failure would count as the
  // same one.
  c->counter->OnCoin(1);
  c->counter->Save();
  Engine::Prefs::Instance().WaitForCommits();
  Run(0.05);
  EXPECT_FALSE(Storage::SaveFailing());
  // Failing again is told again.
  sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
  ClearMessage();
  c->counter->OnCoin(1);
  c->counter->Save();
  Engine::Prefs::Instance().WaitForCommits();
  Run(0.05);
  EXPECT_EQ(Message(), Controller::kNotSaving);
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close_v2(other);
}

TEST_F(StorageNoticeTest, RepairedProgressIsToldOnceInTheMenu) {
  {
    sqlite3* raw = nullptr;
    ASSERT_EQ(sqlite3_open(Db().c_str(), &raw), SQLITE_OK);
    // INTEGER affinity does not convert a blob, so the fly row really holds a value of the wrong
    // type, while the currency row stays readable.
    ASSERT_EQ(sqlite3_exec(raw,
                           "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);"
                           "INSERT INTO prefs VALUES('counter.values.currency', 59);"
                           "INSERT INTO prefs VALUES('counter.values.fly', x'00');",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close_v2(raw);
  }
  ASSERT_TRUE(Engine::Prefs::Instance().Open(dir_, nullptr));
  EXPECT_EQ(Storage::GetInt("counter.values.currency"), 59);
  ClearMessage();
  Run(0.05);
  EXPECT_EQ(Message(), Controller::kRecovered);
  ClearMessage();
  // Entering the menu a second time must not bring the notice back.
  c->ChangeState(Controller::State::STORE, 0);
  c->ChangeState(Controller::State::MENU, 0);
  Run(0.05);
  EXPECT_EQ(Message(), "");
}

}  // namespace
}  // namespace Corvel::Application::Testing
