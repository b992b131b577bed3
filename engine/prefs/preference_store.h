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

// Reads a value map the way every store does (shared by the memory and the SQLite store).
int ReadInt(const std::map<std::string, PreferenceValue>& values, const std::string& key, int def);
float ReadFloat(const std::map<std::string, PreferenceValue>& values, const std::string& key,
                float def);
std::string ReadString(const std::map<std::string, PreferenceValue>& values, const std::string& key,
                       const std::string& def);

class MemoryPreferenceStore : public IPreferenceStore {
 public:
  MemoryPreferenceStore() = default;
  explicit MemoryPreferenceStore(std::map<std::string, PreferenceValue> values)
      : values_(std::move(values)) {}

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
  bool SetInt(const std::string& key, int value) override { return Put(key, value); }
  bool SetFloat(const std::string& key, float value) override { return Put(key, value); }
  bool SetString(const std::string& key, const std::string& value) override {
    return Put(key, value);
  }
  bool HasKey(const std::string& key) const override { return values_.count(key) != 0; }
  bool DeleteKey(const std::string& key) override {
    values_.erase(key);
    return true;
  }
  bool DeleteAll() override {
    values_.clear();
    return true;
  }
  bool IsPersistent() const override { return false; }

  const std::map<std::string, PreferenceValue>& Values() const { return values_; }

 private:
  bool Put(const std::string& key, PreferenceValue v) {
    values_[key] = std::move(v);
    return true;
  }
  std::map<std::string, PreferenceValue> values_;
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
