// The preference store on disk: one SQLite database file with a single table of key and value.
// Values are also held in memory, so reads never touch the disk; every write is its own
// transaction, committed with a full sync before the call returns. A write that finds the file
// locked by another process waits a few milliseconds at most, fails, and is written again with
// the next write that succeeds; the failure is logged once until writes work again.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/prefs/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore : public CachedPreferenceStore {
 public:
  // The longest a write waits for another process's lock.
  static constexpr int kWriteWaitMillis = 4;

  // Opens or creates the database at `path`. A file that is not a database (including one too
  // short to hold a database header, such as an empty file) is renamed to
  // "<path>.<time>.corrupt" and a new one created in its place. Returns nullptr with the reason
  // in `error` when the file cannot be opened for writing.
  static std::unique_ptr<SqlitePreferenceStore> Open(const std::string& path, std::string* error);
  // Whatever can be read from the database at `path` without writing to it (empty when none).
  static std::map<std::string, PreferenceValue> ReadOnly(const std::string& path);

  ~SqlitePreferenceStore() override;
  SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
  SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

  bool IsPersistent() const override { return true; }

 private:
  SqlitePreferenceStore(sqlite3* db, std::string path,
                        std::map<std::string, PreferenceValue> values);
  bool Prepare(std::string* error);
  bool Persist(const std::string& key, const PreferenceValue& value) override;
  bool PersistDelete(const std::string& key) override;
  bool PersistDeleteAll() override;
  bool Step(sqlite3_stmt* statement, const std::string& what);
  bool Upsert(const std::string& key, const PreferenceValue& value);
  bool Remove(const std::string& key);
  // After a write succeeded: writes what earlier failed writes left only in memory.
  void WriteBack();
  // The outcome of one row write: tracks the keys left unwritten and the failure episode.
  bool Track(const std::string& key, bool ok);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::string path_;
  std::set<std::string> unwritten_;  // keys whose last write failed
  bool failing_ = false;             // a failure has been logged and no write has worked since
};

}  // namespace engine
