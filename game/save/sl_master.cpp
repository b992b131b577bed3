#include "game/save/sl_master.h"

#include <filesystem>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/base/data_error.h"
#include "game/base/game_options.h"
#include "game/save/atomic_file.h"
#include "game/save/preference_system.h"

namespace game {
namespace {

namespace fs = std::filesystem;

void Line(const std::string& text) { engine::Log::Info(text); }

PlayerData ReadCopy(const std::string& where, const std::string& text) {
  if (text.empty()) throw DataError("saved game " + where + " is absent or empty");
  return PlayerDataText::Read(text);
}

}  // namespace

std::unique_ptr<SLMaster> SLMaster::GetSLMaster() {
  if (GameOptions::Get().dev) return std::make_unique<EditorMaster>();
  return std::make_unique<RootMaster>();
}

PlayerData SLMaster::LoadCopies(const std::string& label, const std::string& use,
                                const std::string& backup) {
  unreadable_.clear();
  keptAside_.clear();
  // Either copy is enough to go on; only when both are missing is this a first start.
  if (!Exists(use) && !Exists(backup)) return NewData();

  std::string text = ReadText(use);
  Line("Load " + label + " " + use);
  if (!text.empty()) Line(text);
  try {
    PlayerData data = ReadCopy(use, text);
    CheckBackup(backup);
    return data;
  } catch (const std::exception& e) {
    Line(e.what());
    if (!text.empty()) unreadable_.push_back(use);
  }

  std::string backupText = ReadText(backup);
  Line("Load " + label + " Backup " + backup);
  if (!backupText.empty()) Line(backupText);
  PlayerData data;
  try {
    data = ReadCopy(backup, backupText);
  } catch (const std::exception& e) {
    Line(e.what());
    if (!backupText.empty()) unreadable_.push_back(backup);
    throw;
  }
  // The next save writes the unreadable copy first; keep what it held.
  KeepUnreadableAside();
  return data;
}

void SLMaster::CheckBackup(const std::string& backup) {
  // The next save writes over the backup too; an unreadable one is kept first.
  if (!Exists(backup)) return;
  const std::string text = ReadText(backup);
  if (text.empty()) return;
  try {
    PlayerDataText::Read(text);
  } catch (const std::exception& e) {
    Line("The backup " + backup + " cannot be read: " + e.what());
    unreadable_.push_back(backup);
    KeepUnreadableAside();
  }
}

bool SLMaster::KeepUnreadableAside() {
  std::vector<std::string> left;
  for (const std::string& where : unreadable_) {
    std::string aside = MoveAside(where);
    if (aside.empty()) {
      Line("Cannot keep the unreadable saved game " + where + " aside; it will not be overwritten");
      left.push_back(where);
    } else {
      Line("Kept the unreadable saved game " + where + " as " + aside);
      keptAside_.push_back(aside);
    }
  }
  unreadable_ = std::move(left);
  return unreadable_.empty();
}

void SLMaster::SaveCopies(const std::string& label, const std::string& use,
                          const std::string& backup, const PlayerData& data) {
  if (!unreadable_.empty()) {
    Line("Save " + label + " skipped: the unreadable saved game " + unreadable_.front() +
         " is still in place");
    return;
  }
  std::string text;
  try {
    text = PlayerDataText::Write(data);
  } catch (const std::exception& e) {
    Line("Save " + label + " failed: " + e.what());
    return;
  }
  std::string error;
  if (!WriteText(use, text, &error)) {
    Line("Save " + label + " failed: " + error);
    return;
  }
  if (text.empty()) return;
  if (!WriteText(backup, text, &error)) {
    Line("Save " + label + " Backup failed: " + error);
    return;
  }
  PreferenceSystem::SetIsLoadBackupData(!PreferenceSystem::IsLoadBackupData());
}

std::string SLMaster::AsideName(const std::string& where) const {
  engine::DateTime now = engine::Clock::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d", now.Year(), now.Month(),
                now.Day(), now.Hour(), now.Minute(), now.Second());
  std::string base = where + "." + stamp;
  std::string name = base + ".corrupt";
  for (int n = 2; Exists(name); ++n) name = base + "-" + std::to_string(n) + ".corrupt";
  return name;
}

// ---- RootMaster ----------------------------------------------------------------------------

std::string RootMaster::UseKey() const {
  return PreferenceSystem::IsLoadBackupData() ? SaveKey2 : SaveKey1;
}

std::string RootMaster::UseKeyBackup() const {
  return PreferenceSystem::IsLoadBackupData() ? SaveKey1 : SaveKey2;
}

PlayerData RootMaster::LoadRoot(const std::string& useKey, const std::string& useKeyBackup) {
  return LoadCopies("Root", useKey, useKeyBackup);
}

void RootMaster::SaveRoot(const std::string& useKey, const std::string& useKeyBackup,
                          const PlayerData& data) {
  SaveCopies("Root", useKey, useKeyBackup, data);
}

void RootMaster::DeleteSave() {
  PreferenceSystem::Store().DeleteKey(SaveKey1);
  PreferenceSystem::Store().DeleteKey(SaveKey2);
  PreferenceSystem::IsDelete = true;
}

bool RootMaster::Exists(const std::string& key) const {
  return PreferenceSystem::Store().HasKey(key);
}

std::string RootMaster::ReadText(const std::string& key) const {
  return PreferenceSystem::Store().GetString(key);
}

bool RootMaster::WriteText(const std::string& key, const std::string& text, std::string* error) {
  if (PreferenceSystem::Store().SetString(key, text)) return true;
  if (error) *error = "cannot store " + key + " in the preference store";
  return false;
}

std::string RootMaster::MoveAside(const std::string& key) {
  auto& store = PreferenceSystem::Store();
  std::string aside = AsideName(key);
  if (!store.SetString(aside, store.GetString(key))) return std::string();
  store.DeleteKey(key);
  return aside;
}

// ---- EditorMaster --------------------------------------------------------------------------

namespace {
std::string Join(const std::string& folder, const char* name) {
  const std::string& dir = folder.empty() ? GameOptions::Get().dataDir : folder;
  return dir.empty() ? std::string(name) : (fs::path(dir) / name).string();
}
}  // namespace

EditorMaster::EditorMaster(const std::string& folder)
    : PathFile1(Join(folder, FileName1)), PathFile2(Join(folder, FileName2)) {}

const std::string& EditorMaster::UsePath() const {
  return PreferenceSystem::IsLoadBackupData() ? PathFile2 : PathFile1;
}

const std::string& EditorMaster::UsePathBackup() const {
  return PreferenceSystem::IsLoadBackupData() ? PathFile1 : PathFile2;
}

PlayerData EditorMaster::LoadFile(const std::string& usePath, const std::string& usePathBackup) {
  return LoadCopies("File", usePath, usePathBackup);
}

void EditorMaster::SaveFile(const std::string& usePath, const std::string& usePathBackup,
                            const PlayerData& data) {
  SaveCopies("File", usePath, usePathBackup, data);
}

void EditorMaster::DeleteSave() {
  DeleteFile(PathFile1);
  DeleteFile(PathFile2);
  PreferenceSystem::IsDelete = true;
}

void EditorMaster::DeleteFile(const std::string& path) {
  std::error_code ec;
  if (fs::exists(path, ec)) fs::remove(path, ec);
}

bool EditorMaster::Exists(const std::string& path) const {
  std::error_code ec;
  return fs::exists(path, ec);
}

std::string EditorMaster::ReadText(const std::string& path) const {
  return AtomicFile::Read(path).value_or(std::string());
}

bool EditorMaster::WriteText(const std::string& path, const std::string& text, std::string* error) {
  return AtomicFile::Write(path, text, error);
}

std::string EditorMaster::MoveAside(const std::string& path) {
  std::string aside = AsideName(path);
  std::error_code ec;
  fs::rename(path, aside, ec);
  return ec ? std::string() : aside;
}

}  // namespace game
