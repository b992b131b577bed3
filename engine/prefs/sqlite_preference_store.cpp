/*
 * Keeps preferences in an SQLite file while the base class answers reads from memory. Opening
 * checks the file, sets up the connection, loads the rows into a map and then compiles the three
 * write statements; a file found damaged is moved aside and replaced once. A write changes the
 * held value first, then goes through Upsert or Remove to Step, and Track records whether it
 * reached the file. Keys that did not are retried after the next row write that succeeds, using
 * whatever values_ holds by then.
 */
#include "engine/prefs/sqlite_preference_store.h"

#include <sqlite3.h>

#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// The value column has no declared type, so SQLite keeps each value in the form it was bound. A
// float 2.0 stays a FLOAT row, and LoadRows can tell it from the integer 2.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)";

std::string Message(sqlite3* db) { return db ? sqlite3_errmsg(db) : "out of memory"; }

// Extended result codes carry the primary code in the low byte: 267 (SQLITE_CORRUPT_VTAB) & 0xff
// is 11, SQLITE_CORRUPT. Other failures, such as a lock, must not count as damage, because Open
// renames the file on true.
bool IsNotDatabase(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_NOTADB || primary == SQLITE_CORRUPT;
}

// Loads every row; returns the SQLite result code of the first failure, SQLITE_OK otherwise.
int LoadRows(sqlite3* db, std::map<std::string, PreferenceValue>& out) {
  sqlite3_stmt* st = nullptr;
  int rc = sqlite3_prepare_v2(db, "SELECT key, value FROM prefs", -1, &st, nullptr);
  if (rc != SQLITE_OK) return rc;
  while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
    const unsigned char* k = sqlite3_column_text(st, 0);
    if (!k) continue;
    std::string key(reinterpret_cast<const char*>(k));
    switch (sqlite3_column_type(st, 1)) {
      case SQLITE_INTEGER: {
        sqlite3_int64 v = sqlite3_column_int64(st, 1);
        // An integer that does not fit an int is skipped rather than truncated. The break leaves
        // only the switch, so loading goes on and the key reads as absent.
        if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) break;
        out[key] = static_cast<int>(v);
        break;
      }
      case SQLITE_FLOAT:
        out[key] = static_cast<float>(sqlite3_column_double(st, 1));
        break;
      case SQLITE_TEXT: {
        const unsigned char* t = sqlite3_column_text(st, 1);
        int n = sqlite3_column_bytes(st, 1);
        out[key] = std::string(reinterpret_cast<const char*>(t), static_cast<size_t>(n));
        break;
      }
      default:
        break;  // blobs and nulls are nothing this store writes
    }
  }
  sqlite3_finalize(st);
  return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

std::string AsideName(const std::string& path) {
  DateTime now = Clock::SystemNow();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d", now.Year(), now.Month(),
                now.Day(), now.Hour(), now.Minute(), now.Second());
  std::string base = path + "." + stamp;
  std::string name = base + ".corrupt";
  std::error_code ec;
  // A second file set aside within the same second gets -2 before .corrupt, the next one -3, so
  // the rename does not land on an earlier copy.
  for (int n = 2; fs::exists(name, ec); ++n) name = base + "-" + std::to_string(n) + ".corrupt";
  return name;
}

// Opens `path` for writing and sets it up; on failure returns the SQLite code and the reason.
int OpenAndSetUp(const std::string& path, sqlite3** out, std::string* error) {
  sqlite3* db = nullptr;
  int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  // The reason arrives as a string already copied from the handle, since closing frees SQLite's
  // own message. The handle must be closed even when opening failed.
  auto fail = [&](int code, const std::string& why) {
    if (error) *error = why;
    sqlite3_close_v2(db);
    return code;
  };
  if (rc != SQLITE_OK) return fail(rc, Message(db));
  // SQLite can open a write-protected file read-only and still report success, so this is checked
  // here instead of surfacing at a later write.
  if (sqlite3_db_readonly(db, "main") == 1) return fail(SQLITE_READONLY, "the file is read-only");
  // Opening may wait for a lock (this is start-up); writes during play must not.
  sqlite3_busy_timeout(db, 2000);
  // WAL keeps a write to one sync; FULL makes that sync happen before the commit returns.
  const char* setup[] = {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL", kSchema};
  // sqlite3_open_v2 does not read the file's content, so a file that is no database usually shows
  // up at the first of these statements.
  for (const char* sql : setup) {
    rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc, Message(db));
  }
  sqlite3_busy_timeout(db, SqlitePreferenceStore::kWriteWaitMillis);
  *out = db;
  return SQLITE_OK;
}

// A database file holds at least its 512-byte first page; anything shorter (an empty file, a
// file cut short) cannot be one, though SQLite would open it as a new empty database.
bool TooShort(const std::string& path, std::string* why) {
  std::error_code ec;
  // A missing file is not too short: false lets OpenAndSetUp create it.
  if (!fs::is_regular_file(path, ec)) return false;
  const auto size = fs::file_size(path, ec);
  if (ec || size >= 512) return false;
  *why = "the file is only " + std::to_string(size) + " bytes long";
  return true;
}

}  // namespace

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::Open(const std::string& path,
                                                                   std::string* error) {
  sqlite3* db = nullptr;
  std::string why;
  std::map<std::string, PreferenceValue> rows;
  // A short file is given the code of a damaged one, so it takes the same rename path below
  // without SQLite opening it first.
  int rc = TooShort(path, &why) ? SQLITE_NOTADB : OpenAndSetUp(path, &db, &why);
  if (rc == SQLITE_OK) {
    rc = LoadRows(db, rows);
    if (rc != SQLITE_OK) {
      why = Message(db);
      sqlite3_close_v2(db);
      db = nullptr;
    }
  }
  if (rc != SQLITE_OK && IsNotDatabase(rc)) {
    // Keep the damaged file for inspection and start a fresh one.
    std::string aside = AsideName(path);
    std::error_code ec;
    fs::rename(path, aside, ec);
    if (!ec) {
      // These side files belong to the database just moved; if they stayed, SQLite could take them
      // for the new file's own.
      for (const char* extra : {"-wal", "-shm"}) fs::remove(path + extra, ec);
      Log::Error("Preferences: " + path + " is not a database (" + why + "); kept it as " + aside +
                 " and started a new one");
      rows.clear();
      rc = OpenAndSetUp(path, &db, &why);
      if (rc == SQLITE_OK) rc = LoadRows(db, rows);
      if (rc != SQLITE_OK && db) {
        why = Message(db);
        sqlite3_close_v2(db);
        db = nullptr;
      }
    }
  }
  if (rc != SQLITE_OK) {
    if (error) *error = "cannot open " + path + ": " + why;
    return nullptr;
  }
  // From here the store owns db, so the early return below closes it through the destructor.
  std::unique_ptr<SqlitePreferenceStore> store(
      new SqlitePreferenceStore(db, path, std::move(rows)));
  if (!store->Prepare(&why)) {
    if (error) *error = "cannot open " + path + ": " + why;
    return nullptr;
  }
  return store;
}

std::map<std::string, PreferenceValue> SqlitePreferenceStore::ReadOnly(const std::string& path) {
  std::map<std::string, PreferenceValue> rows;
  std::error_code ec;
  std::string why;
  if (!fs::is_regular_file(path, ec) || TooShort(path, &why)) return rows;
  sqlite3* db = nullptr;
  if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
    if (LoadRows(db, rows) != SQLITE_OK) rows.clear();
  }
  sqlite3_close_v2(db);
  return rows;
}

SqlitePreferenceStore::SqlitePreferenceStore(sqlite3* db, std::string path,
                                             std::map<std::string, PreferenceValue> values)
    : CachedPreferenceStore(std::move(values)), db_(db), path_(std::move(path)) {}

SqlitePreferenceStore::~SqlitePreferenceStore() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  sqlite3_finalize(deleteAll_);
  sqlite3_close_v2(db_);
}

bool SqlitePreferenceStore::Prepare(std::string* error) {
  struct {
    const char* sql;
    sqlite3_stmt** out;
  } statements[] = {
      {"INSERT OR REPLACE INTO prefs (key, value) VALUES (?1, ?2)", &upsert_},
      {"DELETE FROM prefs WHERE key = ?1", &delete_},
      {"DELETE FROM prefs", &deleteAll_},
  };
  for (auto& s : statements) {
    if (sqlite3_prepare_v2(db_, s.sql, -1, s.out, nullptr) != SQLITE_OK) {
      if (error) *error = Message(db_);
      return false;
    }
  }
  return true;
}

bool SqlitePreferenceStore::Step(sqlite3_stmt* st, const std::string& what) {
  int rc = sqlite3_step(st);
  // Reset ends the statement's run and lets it be bound again, which is needed after a failure as
  // well.
  sqlite3_reset(st);
  sqlite3_clear_bindings(st);
  if (rc == SQLITE_DONE) return true;
  if (!failing_) {
    Log::Error("Preferences: cannot " + what + " in " + path_ + ": " + Message(db_) +
               " (kept in memory; written again with the next write that works)");
  }
  failing_ = true;
  return false;
}

// If "a" failed earlier and "b" now succeeds, WriteBack writes "a" too, and once the set is empty
// the failure episode ends. The result speaks for this key alone, so it is true even when a retry
// fails.
bool SqlitePreferenceStore::Track(const std::string& key, bool ok) {
  if (!ok) {
    unwritten_.insert(key);
    return false;
  }
  unwritten_.erase(key);
  if (!unwritten_.empty()) WriteBack();
  if (failing_ && unwritten_.empty()) {
    failing_ = false;
    Log::Info("Preferences: " + path_ + " can be written again");
  }
  return true;
}

void SqlitePreferenceStore::WriteBack() {
  // The set is moved out because the loop inserts the keys that fail again. Upsert and Remove are
  // called directly, since Persist would re-enter Track and start another WriteBack.
  const std::set<std::string> keys = std::move(unwritten_);
  unwritten_.clear();
  for (const std::string& key : keys) {
    auto it = values_.find(key);
    // A key no longer in values_ has been deleted, so what remains to be done is removing its row.
    const bool ok = it == values_.end() ? Remove(key) : Upsert(key, it->second);
    if (!ok) unwritten_.insert(key);
  }
}

bool SqlitePreferenceStore::Persist(const std::string& key, const PreferenceValue& value) {
  return Track(key, Upsert(key, value));
}

bool SqlitePreferenceStore::PersistDelete(const std::string& key) {
  return Track(key, Remove(key));
}

bool SqlitePreferenceStore::Upsert(const std::string& key, const PreferenceValue& value) {
  sqlite3_bind_text(upsert_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  if (auto* i = std::get_if<int>(&value)) {
    sqlite3_bind_int64(upsert_, 2, *i);
  } else if (auto* f = std::get_if<float>(&value)) {
    sqlite3_bind_double(upsert_, 2, static_cast<double>(*f));
  } else {
    const std::string& s = std::get<std::string>(value);
    sqlite3_bind_text(upsert_, 2, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
  }
  return Step(upsert_, "store \"" + key + "\"");
}

bool SqlitePreferenceStore::Remove(const std::string& key) {
  sqlite3_bind_text(delete_, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
  return Step(delete_, "delete \"" + key + "\"");
}

bool SqlitePreferenceStore::PersistDeleteAll() {
  unwritten_.clear();
  return Step(deleteAll_, "delete all keys");
}

}  // namespace engine
