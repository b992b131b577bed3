/*
 * Checks that preferences written through the store interface come back with the right value and
 * kind, in memory and from an SQLite file. One parameterised test runs the same steps on both
 * stores; the remaining SQLite tests open a real file in a folder of their own and look at it from
 * outside, through a raw SQLite connection, a directory listing or captured log lines. The last
 * test goes through the static Preferences front, whose current store and last error are shared
 * state, so it closes what it opened.
 */
#include "engine/prefs/preference_store.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_preference_store.h"
#include "tests/support/test_app.h"

namespace fs = std::filesystem;
using engine::IPreferenceStore;
using engine::LogCapture;
using engine::LogLevel;
using engine::MemoryPreferenceStore;
using engine::Preferences;
using engine::SqlitePreferenceStore;

namespace {

std::string Dir(const std::string& name) { return testing_support::TempDir("prefs_" + name); }

// Both stores must behave the same; the SQLite one also keeps what it was told.
struct StoreKind {
  const char* name;
  // Called inside the test body, so each test run starts on a newly built store.
  std::function<std::unique_ptr<IPreferenceStore>()> make;
};

// A TEST_P added to this suite runs once for each StoreKind listed in the instantiation below, so
// it may rely only on what IPreferenceStore offers.
class StoreBehaviour : public ::testing::TestWithParam<StoreKind> {};

TEST_P(StoreBehaviour, KeepsValuesByKeyAndKind) {
  auto store = GetParam().make();
  EXPECT_FALSE(store->HasKey("a"));
  EXPECT_EQ(store->GetInt("a", 7), 7);
  EXPECT_EQ(store->GetString("a", "def"), "def");

  EXPECT_TRUE(store->SetInt("a", -42));
  EXPECT_TRUE(store->SetFloat("f", 90.5f));
  // The length is given because a plain literal would end at the zero byte. The 6 bytes are x,
  // NUL, y and one three-byte UTF-8 character, so a store that treats values as C strings would
  // return only "x".
  EXPECT_TRUE(store->SetString("s", std::string("x\0y\xE7\x8B\x97", 6)));
  EXPECT_EQ(store->GetInt("a"), -42);
  EXPECT_FLOAT_EQ(store->GetFloat("f"), 90.5f);
  EXPECT_EQ(store->GetString("s"), std::string("x\0y\xE7\x8B\x97", 6));
  // Another kind reads as the default, except an integer as a float.
  EXPECT_EQ(store->GetString("a", "d"), "d");
  EXPECT_EQ(store->GetInt("s", 3), 3);
  // The stored 90.5 is not truncated to 90: a float read as an integer counts as another kind and
  // yields the default 3.
  EXPECT_EQ(store->GetInt("f", 3), 3);
  EXPECT_FLOAT_EQ(store->GetFloat("a"), -42.0f);

  EXPECT_TRUE(store->SetString("a", "now text"));  // a write replaces the kind too
  EXPECT_EQ(store->GetInt("a", 1), 1);
  EXPECT_TRUE(store->DeleteKey("a"));
  EXPECT_FALSE(store->HasKey("a"));
  // Deleting an absent key is a success, so callers need no HasKey check first.
  EXPECT_TRUE(store->DeleteKey("never there"));
  EXPECT_TRUE(store->DeleteAll());
  EXPECT_FALSE(store->HasKey("f"));
  EXPECT_FALSE(store->HasKey("s"));
}

INSTANTIATE_TEST_SUITE_P(
    Stores, StoreBehaviour,
    ::testing::Values(StoreKind{"Memory", [] { return std::make_unique<MemoryPreferenceStore>(); }},
                      StoreKind{"Sqlite",
                                [] {
                                  std::string err;
                                  auto s = SqlitePreferenceStore::Open(
                                      Dir("kinds") + "/prefs.sqlite3", &err);
                                  // ASSERT_TRUE returns without a value, so it cannot be used in a
                                  // lambda that returns a store.
                                  EXPECT_TRUE(s) << err;
                                  return std::unique_ptr<IPreferenceStore>(std::move(s));
                                }}),
    [](const auto& info) { return std::string(info.param.name); });

// Reads the file as another program (the sqlite3 shell, say) would.
std::map<std::string, std::string> ReadWithSqlite(const std::string& path) {
  std::map<std::string, std::string> rows;
  sqlite3* db = nullptr;
  // Without the create flag a missing file is an error here instead of a new empty database.
  EXPECT_EQ(sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr), SQLITE_OK);
  sqlite3_stmt* st = nullptr;
  // typeof runs inside SQLite and names the stored type, even though every column is then fetched
  // as text. A float 90 therefore reads as "real:90.0" and an integer 1 as "integer:1".
  EXPECT_EQ(sqlite3_prepare_v2(db, "SELECT key, typeof(value), value FROM prefs", -1, &st, nullptr),
            SQLITE_OK);
  while (sqlite3_step(st) == SQLITE_ROW) {
    rows[reinterpret_cast<const char*>(sqlite3_column_text(st, 0))] =
        std::string(reinterpret_cast<const char*>(sqlite3_column_text(st, 1))) + ":" +
        reinterpret_cast<const char*>(sqlite3_column_text(st, 2));
  }
  // The statement has to go first: sqlite3_close refuses to close a connection that still has
  // unfinalized statements.
  sqlite3_finalize(st);
  sqlite3_close(db);
  return rows;
}

TEST(SqlitePreferenceStore, EveryWriteIsCommittedWhenTheCallReturnsAndSurvivesReopening) {
  const std::string path = Dir("durable") + "/prefs.sqlite3";
  std::string err;
  auto store = SqlitePreferenceStore::Open(path, &err);
  ASSERT_TRUE(store) << err;
  store->SetInt("IsMuteBGM", 1);
  store->SetFloat("TotalPlayTime", 90.0f);
  store->SetString("GameSave1", "{\"a\":1}");
  store->SetString("gone", "x");
  store->DeleteKey("gone");
  // Still open: a second reader already sees every write.
  EXPECT_EQ(ReadWithSqlite(path),
            (std::map<std::string, std::string>{{"GameSave1", "text:{\"a\":1}"},
                                                {"IsMuteBGM", "integer:1"},
                                                {"TotalPlayTime", "real:90.0"}}));
  // Destroying the first store means the values checked below come from the file and not from its
  // memory.
  store.reset();
  auto again = SqlitePreferenceStore::Open(path, &err);
  ASSERT_TRUE(again) << err;
  EXPECT_EQ(again->GetInt("IsMuteBGM"), 1);
  EXPECT_FLOAT_EQ(again->GetFloat("TotalPlayTime"), 90.0f);
  EXPECT_EQ(again->GetString("GameSave1"), "{\"a\":1}");
  EXPECT_FALSE(again->HasKey("gone"));
}

TEST(SqlitePreferenceStore, AFileThatIsNotADatabaseIsKeptAsideAndANewOneStarted) {
  const std::string dir = Dir("corrupt");
  const std::string path = dir + "/prefs.sqlite3";
  // The temporary stream closes at the end of this statement, so the text is on disk before Open
  // looks at it.
  std::ofstream(path) << "this is not a database, just some text long enough to be read";
  LogCapture log;
  std::string err;
  auto store = SqlitePreferenceStore::Open(path, &err);
  ASSERT_TRUE(store) << err;
  EXPECT_TRUE(store->SetInt("k", 3));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a database"));
  int aside = 0;
  for (const auto& e : fs::directory_iterator(dir)) {
    const std::string name = e.path().filename().string();
    // The dot after "sqlite3" keeps the newly started prefs.sqlite3 out of the count.
    if (name.starts_with("prefs.sqlite3.") && name.ends_with(".corrupt")) {
      ++aside;
      std::ifstream in(e.path());
      std::string text((std::istreambuf_iterator<char>(in)), {});
      EXPECT_TRUE(text.starts_with("this is not a database"));
    }
  }
  EXPECT_EQ(aside, 1);
}

TEST(SqlitePreferenceStore, AnEmptyOrOneByteFileIsUnreadableNotANewStore) {
  // SQLite by itself accepts a zero-byte file as a new, empty database, so the empty case passes
  // only if the store looks at the file's size too.
  for (const std::string& bytes : {std::string(), std::string("x")}) {
    const std::string dir = Dir("short" + std::to_string(bytes.size()));
    const std::string path = dir + "/prefs.sqlite3";
    std::ofstream(path, std::ios::binary) << bytes;
    LogCapture log;
    std::string err;
    auto store = SqlitePreferenceStore::Open(path, &err);
    ASSERT_TRUE(store) << err;
    EXPECT_TRUE(log.Contains(LogLevel::Error, "is not a database (the file is only"))
        << bytes.size();
    int aside = 0;
    for (const auto& e : fs::directory_iterator(dir))
      aside += e.path().filename().string().ends_with(".corrupt");
    EXPECT_EQ(aside, 1) << bytes.size();
    // Reading a path that does not exist gives an empty map, not an error.
    EXPECT_TRUE(SqlitePreferenceStore::ReadOnly(path + ".missing").empty());
  }
}

TEST(SqlitePreferenceStore, ALockedFileFailsWritesAtOnceLogsOnceAndCatchesUpLater) {
  const std::string path = Dir("locked") + "/prefs.sqlite3";
  std::string err;
  auto store = SqlitePreferenceStore::Open(path, &err);
  ASSERT_TRUE(store) << err;
  // Written before the lock is taken, so the file already holds a row and the failures below come
  // from the lock alone.
  ASSERT_TRUE(store->SetString("GameSave1", "v0"));
  // Another process holds the write lock.
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open_v2(path.c_str(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
  // IMMEDIATE takes the write lock now; a plain BEGIN would take none until its first write.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  LogCapture log;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 1; i <= 20; ++i)
    EXPECT_FALSE(store->SetString("GameSave1", "v" + std::to_string(i)));
  EXPECT_FALSE(store->SetInt("IsMuteBGM", 1));
  const double ms =
      std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  // 21 writes that give up after a few milliseconds each, not after the two seconds a busy
  // file is waited for when it opens (generous: this host is shared and sometimes loaded).
  EXPECT_LT(ms / 21, 200.0) << ms;
  EXPECT_EQ(store->GetString("GameSave1"), "v20");  // kept for this session meanwhile
  // One line for 21 failed writes: repeats stay quiet until writing works again.
  EXPECT_EQ(log.Count("Preferences: cannot"), 1);
  ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
  sqlite3_close(other);

  // The next write that works writes what the failed ones left in memory.
  EXPECT_TRUE(store->SetInt("OpenGameTimes", 2));
  EXPECT_TRUE(log.Contains("can be written again"));
  store.reset();
  auto rows = SqlitePreferenceStore::ReadOnly(path);
  // Only the latest value, v20, has to reach the file. std::get throws if a row came back as
  // another kind, so the kind is checked as well.
  EXPECT_EQ(std::get<std::string>(rows.at("GameSave1")), "v20");
  EXPECT_EQ(std::get<int>(rows.at("IsMuteBGM")), 1);
  EXPECT_EQ(std::get<int>(rows.at("OpenGameTimes")), 2);
}

TEST(Preferences, AFolderThatCannotHoldTheFileFallsBackToMemoryWithAClearError) {
  // A regular file where the folder should be: nothing can be created inside it.
  const std::string blocker = Dir("blocked") + "/not_a_folder";
  std::ofstream(blocker) << "x";
  LogCapture log;
  std::string err;
  // The failure is reported three ways that must agree: the return value, the text in err and
  // LastError().
  EXPECT_FALSE(Preferences::OpenFolder(blocker, &err));
  EXPECT_NE(err.find(blocker), std::string::npos) << err;
  EXPECT_EQ(Preferences::LastError(), err);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "kept in memory only"));
  // The game keeps running on the memory store.
  IPreferenceStore& store = Preferences::Store();
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(store.SetInt("PlayAdsTimes", 2));
  EXPECT_EQ(store.GetInt("PlayAdsTimes"), 2);

  const std::string good = Dir("good");
  EXPECT_TRUE(Preferences::OpenFolder(good, &err)) << err;
  EXPECT_TRUE(Preferences::Store().IsPersistent());
  // A successful open clears the error left by the failed one.
  EXPECT_TRUE(Preferences::LastError().empty());
  EXPECT_TRUE(fs::exists(good + "/prefs.sqlite3"));
  // The open store is static state and would otherwise outlive this test.
  Preferences::Close();
}

}  // namespace
