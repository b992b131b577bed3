// The preference store on disk: one SQLite database file with a single table of key and value.
// Values are also held in memory, so reads never touch the disk; every write is its own
// transaction, committed with a full sync before the call returns.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/prefs/preference_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePreferenceStore : public CachedPreferenceStore {
 public:
  // Opens or creates the database at `path`. A file that is not a database is renamed to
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

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::string path_;
};

}  // namespace engine
