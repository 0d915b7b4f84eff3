/*
 * Puts unusable or unwritable database files where the preferences store expects its own, opens
 * the store on them and checks what is left on disk. Each test builds a file and opens Prefs on
 * its directory; most then compare the set-aside copy byte for byte with what was there before.
 * Damaged content must give an empty, working store and one logged error, while a sound file that
 * cannot be written must keep its values. The error list comes from the fixture and grows with
 * every open in a test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "PrefsFixture.h"
#include "RawDatabase.h"
#include "ScratchDir.h"
#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

namespace {

using Engine::Prefs;
using RollwayTest::RawDatabase;
using RollwayTest::ScratchDir;

// A file that can't be opened reads as an empty string, so comparing with non-empty expected bytes
// also proves that the file exists.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary) << bytes;
}

// A database in rollback-journal mode, so the whole file is self-contained once closed.
void BuildDatabase(const std::string& path, const std::string& sql) {
  RawDatabase db(path);
  ASSERT_EQ(db.Exec("PRAGMA journal_mode=DELETE; " + sql), "");
}

// Ends in a semicolon so that each case can append the one statement that makes its file
// unacceptable.
const char* kGoodTable = "CREATE TABLE prefs(key TEXT PRIMARY KEY, value INTEGER NOT NULL);";

// Many rows across several pages, then one page in the middle overwritten with noise.
void BuildCorruptedDatabase(const std::string& path) {
  std::string sql = std::string(kGoodTable) + "BEGIN;";
  for (int i = 0; i < 400; ++i) {
    sql += "INSERT INTO prefs VALUES('key-with-some-length-" + std::to_string(i) + "', " +
           std::to_string(i) + ");";
  }
  BuildDatabase(path, sql + "COMMIT;");
  std::fstream file(path, std::ios::binary | std::ios::in | std::ios::out);
  // Counting in 4096-byte pages, this starts 8 bytes into the fourth page and the noise ends
  // inside it (12296 + 2000 = 14296, below 16384). The first page, with the file header and
  // schema, stays intact, so the file still looks like a database. Opening with in and out keeps
  // the rest of the file.
  file.seekp(4096 * 3 + 8);
  file << std::string(2000, '\x5a');
}

class PrefsDamageTest : public RollwayTest::PrefsFixture {
 protected:
  std::string Db() const { return DatabasePath(); }
};

TEST_F(PrefsDamageTest, DamagedDatabaseIsMovedAsideUntouchedAndAFreshFileTakesOver) {
  struct Case {
    const char* what;
    std::function<void(const std::string&)> build;
  };
  const std::vector<Case> cases = {
      {"not a database", [](const std::string& p) { WriteFile(p, std::string(5000, 'x')); }},
      {"failing the integrity check", BuildCorruptedDatabase},
      {"other columns",
       [](const std::string& p) { BuildDatabase(p, "CREATE TABLE prefs(key TEXT, value REAL);"); }},
      {"another table",
       [](const std::string& p) {
         BuildDatabase(p, std::string(kGoodTable) + "CREATE TABLE x(y);");
       }},
      {"a trigger",
       [](const std::string& p) {
         BuildDatabase(p, std::string(kGoodTable) +
                              "CREATE TRIGGER t AFTER INSERT ON prefs BEGIN SELECT 1; END;");
       }},
      {"a text value",
       [](const std::string& p) {
         // SQLite's INTEGER column type only converts what it can: 'abc' stays text and the 1.5
         // below stays a real, so both inserts succeed.
         BuildDatabase(p, std::string(kGoodTable) + "INSERT INTO prefs VALUES('a', 'abc');");
       }},
      {"a real value",
       [](const std::string& p) {
         BuildDatabase(p, std::string(kGoodTable) + "INSERT INTO prefs VALUES('a', 1.5);");
       }},
      {"a value beyond 32 bits",
       [](const std::string& p) {
         // This is 2 to the power 32, which SQLite stores without complaint because its integers
         // have 64 bits.
         BuildDatabase(p, std::string(kGoodTable) + "INSERT INTO prefs VALUES('a', 4294967296);");
       }},
      {"a null key",
       [](const std::string& p) {
         // SQLite allows NULL in a primary key that is not an INTEGER one, so the table definition
         // doesn't stop this row.
         BuildDatabase(p, std::string(kGoodTable) + "INSERT INTO prefs VALUES(NULL, 1);");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case keeps the name damaged-1 free.
    ScratchDir dir;
    std::string db = dir / Prefs::kFileName;
    c.build(db);
    const std::string original = ReadFile(db);
    errors_.clear();

    Prefs prefs;
    std::string error;
    ASSERT_TRUE(prefs.Open(dir.Path(), &error)) << error;
    // Several cases do store a row under 'a'; none of it may be carried over.
    EXPECT_FALSE(prefs.Has("a"));
    EXPECT_EQ(ReadFile(db + ".damaged-1"), original);
    ASSERT_EQ(errors_.size(), 1u);
    EXPECT_EQ(errors_[0].find('\n'), std::string::npos) << errors_[0];
    // The closing quote matters: without it the path would also match as the start of the
    // damaged-1 path.
    EXPECT_NE(errors_[0].find("'" + db + "'"), std::string::npos) << errors_[0];
    EXPECT_NE(errors_[0].find("'" + db + ".damaged-1'"), std::string::npos) << errors_[0];

    // The fresh database works.
    prefs.SetInt("a", 7);
    ASSERT_TRUE(prefs.Save());
    prefs.Close();
    ASSERT_TRUE(prefs.Open(dir.Path(), &error)) << error;
    EXPECT_EQ(prefs.GetInt("a"), 7);
    // Still one error, so the second open accepted the fresh file.
    EXPECT_EQ(errors_.size(), 1u);
  }
}

// A sound file that SQLite will read but not write (a newer file format) would take no save at
// all: it is kept aside as found, and its values go on in a new file that saves.
TEST_F(PrefsDamageTest, AReadOnlyFormatIsKeptAsideAndItsValuesGoOnInANewFile) {
  const std::string db = dir_ / Prefs::kFileName;
  BuildDatabase(
      db, std::string(kGoodTable) + "INSERT INTO prefs VALUES('counter.values.currency', 123);");
  {
    std::fstream file(db, std::ios::binary | std::ios::in | std::ios::out);
    // Only the write version changes; the read version in the next byte keeps its value, which is
    // why SQLite can still read the rows. The enclosing block closes the stream, so the byte is on
    // file before the copy is read.
    file.seekp(18);
    file.put('\x82');  // the file format's write version: one this SQLite cannot write
  }
  const std::string original = ReadFile(db);
  Prefs prefs;
  std::string error;
  ASSERT_TRUE(prefs.Open(dir_.Path(), &error)) << error;
  EXPECT_EQ(prefs.GetInt("counter.values.currency"), 123);
  prefs.SetInt("counter.values.currency", 124);
  EXPECT_TRUE(prefs.Save());
  prefs.Close();
  EXPECT_EQ(ReadFile(db + ".damaged-1"), original);
  ASSERT_TRUE(prefs.Open(dir_.Path(), &error)) << error;
  EXPECT_EQ(prefs.GetInt("counter.values.currency"), 124);
}

TEST_F(PrefsDamageTest, SecondDamageTakesTheNextFreeNameAndKeepsTheFirst) {
  WriteFile(Db(), "first damage");
  WriteFile(Db() + "-wal", "first wal");
  WriteFile(Db() + "-shm", "first shm");
  {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir_.Path(), nullptr));
  }
  EXPECT_EQ(ReadFile(Db() + ".damaged-1"), "first damage");
  // SQLite finds a log by adding -wal to the database's name, so the suffix has to follow the new
  // name for the set to stay together.
  EXPECT_EQ(ReadFile(Db() + ".damaged-1-wal"), "first wal");
  EXPECT_EQ(ReadFile(Db() + ".damaged-1-shm"), "first shm");

  WriteFile(Db(), "second damage");
  {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir_.Path(), nullptr));
  }
  EXPECT_EQ(ReadFile(Db() + ".damaged-1"), "first damage");
  EXPECT_EQ(ReadFile(Db() + ".damaged-2"), "second damage");

  // A companion alone already holds damaged-3, so the next damage goes to damaged-4.
  WriteFile(Db(), "third damage");
  WriteFile(Db() + ".damaged-3-shm", "left over");
  {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(dir_.Path(), nullptr));
  }
  // A number counts as taken if even one file of its set exists; otherwise the third database
  // would be paired with a foreign -shm file.
  EXPECT_FALSE(std::filesystem::exists(Db() + ".damaged-3"));
  EXPECT_EQ(ReadFile(Db() + ".damaged-3-shm"), "left over");
  EXPECT_EQ(ReadFile(Db() + ".damaged-4"), "third damage");
  // One error for each of the three opens.
  EXPECT_EQ(errors_.size(), 3u);
}

}  // namespace
