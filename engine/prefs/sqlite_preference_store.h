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

class SqlitePreferenceStore : public IPreferenceStore {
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

  int GetInt(const std::string& key, int defaultValue = 0) const override {
    return ReadInt(values_, key, defaultValue);
  }
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override {
    return ReadFloat(values_, key, defaultValue);
  }
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = std::string()) const override {
    return ReadString(values_, key, defaultValue);
  }
  bool SetInt(const std::string& key, int value) override;
  bool SetFloat(const std::string& key, float value) override;
  bool SetString(const std::string& key, const std::string& value) override;
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  bool DeleteKey(const std::string& key) override;
  bool DeleteAll() override;
  bool IsPersistent() const override { return true; }

  const std::string& Path() const { return path_; }

 private:
  SqlitePreferenceStore(sqlite3* db, std::string path);
  bool Prepare(std::string* error);
  bool Write(const std::string& key, const PreferenceValue& value);
  bool Step(sqlite3_stmt* statement, const std::string& what);

  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  sqlite3_stmt* deleteAll_ = nullptr;
  std::string path_;
  std::map<std::string, PreferenceValue> values_;
};

}  // namespace engine
