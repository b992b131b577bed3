/*
 * Holds the process-wide preference store and the typed reads shared by stores that answer from
 * memory. A single Holder keeps the current store together with the reason for the last fall-back,
 * and the static Preferences calls work on it. Replacing or closing the store destroys the old
 * one, so a reference from Store() must not be kept across those calls.
 */
#include "engine/prefs/preference_store.h"

#include <filesystem>

#include "engine/core/log.h"
#include "engine/prefs/sqlite_preference_store.h"

namespace engine {
namespace {

struct Holder {
  std::unique_ptr<IPreferenceStore> store;
  std::string lastError;
};

Holder& H() {
  static Holder h;
  return h;
}

}  // namespace

int CachedPreferenceStore::GetInt(const std::string& key, int def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* i = std::get_if<int>(&it->second)) return *i;
  return def;
}

// The kinds are tried in turn: a held float comes back as it is, an int 3 as 3.0f, and a string
// gives def.
float CachedPreferenceStore::GetFloat(const std::string& key, float def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* f = std::get_if<float>(&it->second)) return *f;
  if (auto* i = std::get_if<int>(&it->second)) return static_cast<float>(*i);
  return def;
}

std::string CachedPreferenceStore::GetString(const std::string& key, const std::string& def) const {
  auto it = values_.find(key);
  if (it == values_.end()) return def;
  if (auto* s = std::get_if<std::string>(&it->second)) return *s;
  return def;
}

IPreferenceStore& Preferences::Store() {
  auto& h = H();
  // Creating the store here also makes HasStore() true until the store is closed.
  if (!h.store) h.store = std::make_unique<MemoryPreferenceStore>();
  return *h.store;
}

bool Preferences::HasStore() { return static_cast<bool>(H().store); }

void Preferences::SetStore(std::unique_ptr<IPreferenceStore> store) {
  H().store = std::move(store);
  H().lastError.clear();
}

bool Preferences::OpenFolder(const std::string& folder, std::string* error) {
  auto& h = H();
  std::string path = (std::filesystem::path(folder) / kFileName).string();
  std::string why;
  h.store.reset();  // close any open file first
  if (auto store = SqlitePreferenceStore::Open(path, &why)) {
    h.store = std::move(store);
    h.lastError.clear();
    return true;
  }
  h.lastError = why;
  Log::Failure("Preferences: " + why +
               "; settings and progress are kept in memory only and will be lost when the game "
               "closes");
  // The failed Open left no connection behind, so the file can be read again here; later changes
  // stay in this copy.
  h.store = std::make_unique<MemoryPreferenceStore>(SqlitePreferenceStore::ReadOnly(path));
  if (error) *error = why;
  return false;
}

const std::string& Preferences::LastError() { return H().lastError; }

void Preferences::Close() {
  H().store.reset();
  H().lastError.clear();
}

}  // namespace engine
