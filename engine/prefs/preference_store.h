// The preference store: integers, floats and strings by key. IPreferenceStore is what the game
// talks to; MemoryPreferenceStore keeps values for the life of the object (tests, and the
// fall-back when the data folder cannot be written); SqlitePreferenceStore
// (sqlite_preference_store.h) keeps them in a database file. Preferences holds the process-wide
// store.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>

namespace engine {

class IPreferenceStore {
 public:
  virtual ~IPreferenceStore() = default;

  // A key holds one value of one kind. Reading it as another kind gives the default, except
  // that an integer reads as a float.
  virtual int GetInt(const std::string& key, int defaultValue = 0) const = 0;
  virtual float GetFloat(const std::string& key, float defaultValue = 0.0f) const = 0;
  virtual std::string GetString(const std::string& key,
                                const std::string& defaultValue = std::string()) const = 0;
  // Writes replace the key's value (and kind). Each returns true once the value is durable;
  // false when it could not be stored (the value is still kept for this process).
  virtual bool SetInt(const std::string& key, int value) = 0;
  virtual bool SetFloat(const std::string& key, float value) = 0;
  virtual bool SetString(const std::string& key, const std::string& value) = 0;
  virtual bool HasKey(const std::string& key) const = 0;
  virtual bool DeleteKey(const std::string& key) = 0;
  virtual bool DeleteAll() = 0;
  // False for a store that forgets everything when the process ends.
  virtual bool IsPersistent() const = 0;
};

// A stored value of one of the three kinds.
using PreferenceValue = std::variant<int, float, std::string>;

// A store that answers every read from values held in memory; what keeps a change beyond the
// process is up to the store (the Persist hooks).
class CachedPreferenceStore : public IPreferenceStore {
 public:
  int GetInt(const std::string& key, int defaultValue = 0) const override;
  float GetFloat(const std::string& key, float defaultValue = 0.0f) const override;
  std::string GetString(const std::string& key,
                        const std::string& defaultValue = std::string()) const override;
  bool SetInt(const std::string& key, int value) override { return Write(key, value); }
  bool SetFloat(const std::string& key, float value) override { return Write(key, value); }
  bool SetString(const std::string& key, const std::string& value) override {
    return Write(key, value);
  }
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  bool DeleteKey(const std::string& key) override {
    values_.erase(key);
    return PersistDelete(key);
  }
  bool DeleteAll() override {
    values_.clear();
    return PersistDeleteAll();
  }

 protected:
  explicit CachedPreferenceStore(std::map<std::string, PreferenceValue> values = {})
      : values_(std::move(values)) {}
  // Called after the held values changed; true once the change is durable.
  virtual bool Persist(const std::string& key, const PreferenceValue& value) = 0;
  virtual bool PersistDelete(const std::string& key) = 0;
  virtual bool PersistDeleteAll() = 0;

  std::map<std::string, PreferenceValue> values_;

 private:
  bool Write(const std::string& key, PreferenceValue value) {
    PreferenceValue& held = values_[key];
    held = std::move(value);
    return Persist(key, held);
  }
};

class MemoryPreferenceStore : public CachedPreferenceStore {
 public:
  MemoryPreferenceStore() = default;
  explicit MemoryPreferenceStore(std::map<std::string, PreferenceValue> values)
      : CachedPreferenceStore(std::move(values)) {}

  bool IsPersistent() const override { return false; }

 private:
  bool Persist(const std::string&, const PreferenceValue&) override { return true; }
  bool PersistDelete(const std::string&) override { return true; }
  bool PersistDeleteAll() override { return true; }
};

// The process-wide store. Until one is opened or set, an in-memory store serves.
class Preferences {
 public:
  static constexpr const char* kFileName = "prefs.sqlite3";

  static IPreferenceStore& Store();
  static bool HasStore();
  static void SetStore(std::unique_ptr<IPreferenceStore> store);
  // Opens (creating if needed) kFileName in `folder`. When that fails the reason is logged as
  // an error, an in-memory store takes over (seeded with whatever could still be read) so the
  // game keeps running, and false is returned with the reason in `error`.
  static bool OpenFolder(const std::string& folder, std::string* error = nullptr);
  // Why the last OpenFolder fell back to memory; empty when it did not.
  static const std::string& LastError();
  // Closes the store (the next Store() gets a fresh in-memory one).
  static void Close();
};

}  // namespace engine
