/*
 * Keeps the saved game in two copies. SLMaster holds the shared steps of choosing, checking and
 * writing copies, and its two subclasses supply the storage calls. A load examines copies until
 * one is clean, and lists in unreadable_ those that must be preserved. While that list is not
 * empty every save through the same object is refused, so moving copies aside has to come between
 * a bad load and the next save. A complete save flips a preference flag that swaps the roles of
 * the two copies.
 */
#include "game/save/sl_master.h"

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "game/base/data_error.h"
#include "game/base/game_options.h"
#include "game/save/atomic_file.h"
#include "game/save/preference_system.h"
#include "game/save/save_repair.h"

namespace game {
namespace {

namespace fs = std::filesystem;

void Line(const std::string& text) { engine::Log::Info(text); }

// 64-bit FNV-1a: enough to tell two copies apart in the log.
std::string Hash(const std::string& text) {
  uint64_t h = 1469598103934665603ULL;
  // Reading bytes as unsigned char keeps values above 127 from sign-extending into the high bits
  // of h. The multiplication is meant to wrap at 64 bits.
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ULL;
  }
  // 16 hex digits and the terminator.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h));
  return buf;
}

}  // namespace

// What Examine learned about one copy. It has three outcomes: data unset (unreadable or absent),
// data with corrections above 0 (usable after repair), and clean. A default-constructed Copy
// stands for an absent one: it is neither chosen nor kept aside.
struct SLMaster::Copy {
  std::string where;
  std::string text;
  std::optional<PlayerData> data;
  int corrections = 0;
  bool Clean() const { return data && corrections == 0; }
};

// Each call makes a new object, so the results of a load and the block on saving stay with the
// instance that loaded and are not seen by the next one.
std::unique_ptr<SLMaster> SLMaster::GetSLMaster() {
  if (GameOptions::Get().dev) return std::make_unique<EditorMaster>();
  return std::make_unique<RootMaster>();
}

SLMaster::Copy SLMaster::Examine(const std::string& what, const std::string& where,
                                 const std::string& text) const {
  Copy copy;
  copy.where = where;
  copy.text = text;
  // The size and a hash tell the copies apart; the text itself may be megabytes.
  Line(what + where + ": " + std::to_string(text.size()) + " bytes, hash " + Hash(text));
  try {
    // Throwing here sends an absent copy down the same path as a malformed one: the reason is
    // logged and data stays unset.
    if (text.empty()) throw DataError("saved game " + where + " is absent or empty");
    copy.data = PlayerDataText::ReadComplete(text);
  } catch (const std::exception& e) {
    Line(e.what());
    return copy;
  }
  try {
    // Counting leaves the data as stored. If the content tables cannot be read, that says nothing
    // against the copy, so it is counted again without the checks that need them.
    copy.corrections = SaveRepair::Count(*copy.data, content_);
  } catch (const DataError&) {
    copy.corrections = SaveRepair::Count(*copy.data, nullptr);  // the tables cannot be read
  }
  if (copy.corrections > 0)
    Line("The saved game " + where + " has " + std::to_string(copy.corrections) +
         " values the game cannot use as they are");
  return copy;
}

PlayerData SLMaster::LoadCopies(const std::string& label, const std::string& use,
                                const std::string& backup) {
  // Cleared up front so that the accessors describe this load only, even when it ends in a throw.
  unreadable_.clear();
  keptAside_.clear();
  loadedFrom_.clear();
  loadedNew_ = false;
  const std::string lastGood = LastGoodPath();
  // Run only on demand: the last good file is not opened when the first or second copy is clean.
  // Without a path or a file it gives an empty Copy.
  auto readLastGood = [&] {
    std::error_code ec;
    if (lastGood.empty() || !fs::exists(lastGood, ec)) return Copy();
    return Examine("Load Last Good ", lastGood, AtomicFile::Read(lastGood).value_or(""));
  };

  // Either copy is enough to go on; only when both are missing is this a first start, unless
  // the last good save outside the store says otherwise (the store was lost or replaced).
  if (!Exists(use) && !Exists(backup)) {
    // Readable data is enough here, clean or not: the only alternative is to start a new game.
    Copy last = readLastGood();
    if (last.data) {
      Line("The preference store holds no saved game; restored it from " + lastGood);
      loadedFrom_ = lastGood;
      return *last.data;
    }
    loadedNew_ = true;
    return NewData();
  }

  Copy first = Examine("Load " + label + " ", use, ReadText(use));
  if (first.Clean()) {
    CheckBackup(backup);
    loadedFrom_ = use;
    return *first.data;
  }
  Copy second = Examine("Load " + label + " Backup ", backup, ReadText(backup));
  Copy third;
  // A clean copy wins in the order first, second, last good; failing that, the first readable one
  // in the same order. For example, with the first unreadable, the second needing 2 corrections
  // and the last good clean, the third is chosen and both stored copies are put aside. With the
  // first needing 1 correction and no other readable, the first is chosen and stays in place.
  const Copy* chosen = nullptr;
  if (second.Clean()) {
    chosen = &second;
  } else {
    third = readLastGood();
    if (third.Clean()) chosen = &third;
  }
  // No copy reads cleanly: one that needs correcting beats none.
  for (const Copy* c : {&first, &second, &third})
    if (!chosen && c->data) chosen = c;
  // Every stored copy passed over that is unreadable or needs correcting is kept: the next save
  // writes over it.
  for (const Copy* c : {&first, &second})
    if (c != chosen && !c->text.empty() && !c->Clean()) unreadable_.push_back(c->where);
  // This throws after unreadable_ was filled but before anything was moved, so the bad copies stay
  // where they are and saving stays blocked until KeepUnreadableAside succeeds.
  if (!chosen) throw DataError("no copy of the saved game can be read");
  if (chosen == &third) Line("No stored copy reads cleanly; restored from " + lastGood);
  // The result is not needed: a copy that could not be moved stays in unreadable_, so the load
  // still succeeds while later saves are refused.
  KeepUnreadableAside();
  loadedFrom_ = chosen->where;
  return *chosen->data;
}

void SLMaster::CheckBackup(const std::string& backup) {
  // The next save writes over the backup too; an unreadable one is kept first.
  if (!Exists(backup)) return;
  const std::string text = ReadText(backup);
  if (text.empty()) return;
  // The parsed result is dropped; only whether reading throws matters.
  try {
    PlayerDataText::ReadComplete(text);
  } catch (const std::exception& e) {
    Line("The backup " + backup + " cannot be read: " + e.what());
    unreadable_.push_back(backup);
    KeepUnreadableAside();
  }
}

bool SLMaster::KeepUnreadableAside() {
  // Copies that could not be moved become the new unreadable_, so calling again retries just
  // those.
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

void SLMaster::SaveFailed(const std::string& line) {
  // Three failing saves in a row log one line; the next complete save logs that it works again and
  // re-arms this.
  if (!saveFailing_) Line(line + " (retried at every save; logged once until a save works)");
  saveFailing_ = true;
}

void SLMaster::SaveCopies(const std::string& label, const std::string& use,
                          const std::string& backup, const PlayerData& data) {
  // SaveTextCopies tests this again because SaveText enters there directly; testing here as well
  // avoids making a text that cannot be stored.
  if (!unreadable_.empty()) {
    SaveFailed("Save " + label + " skipped: the unreadable saved game " + unreadable_.front() +
               " is still in place");
    return;
  }
  std::string text;
  try {
    // The whole text is made before the first write, so an exception leaves both copies as they
    // were.
    text = PlayerDataText::Write(data);
  } catch (const std::exception& e) {
    SaveFailed("Save " + label + " failed: " + e.what());
    return;
  }
  SaveTextCopies(label, use, backup, text);
}

void SLMaster::SaveTextCopies(const std::string& label, const std::string& use,
                              const std::string& backup, const std::string& text) {
  if (!unreadable_.empty()) {
    SaveFailed("Save " + label + " skipped: the unreadable saved game " + unreadable_.front() +
               " is still in place");
    return;
  }
  std::string error;
  // The copies are written one after the other, so a failure here leaves the backup with the
  // previous save.
  if (!WriteText(use, text, &error)) {
    SaveFailed("Save " + label + " failed: " + error);
    return;
  }
  if (text.empty()) return;
  if (!WriteText(backup, text, &error)) {
    SaveFailed("Save " + label + " Backup failed: " + error);
    return;
  }
  // Flipped only once both copies hold the new text. With the flag false, GameSave1 is written
  // first and GameSave2 second; afterwards it is true and the next save begins with GameSave2. A
  // save that failed earlier leaves the flag alone, so the retry uses the same order.
  PreferenceSystem::SetIsLoadBackupData(!PreferenceSystem::IsLoadBackupData());
  const std::string lastGood = LastGoodPath();
  if (!lastGood.empty() && !AtomicFile::Write(lastGood, text, &error)) {
    SaveFailed("Save " + label + " Last Good failed: " + error);
    return;
  }
  if (saveFailing_) Line("Save " + label + " works again");
  saveFailing_ = false;
}

std::string SLMaster::AsideName(const std::string& where) const {
  engine::DateTime now = engine::Clock::Now();
  char stamp[32];
  std::snprintf(stamp, sizeof stamp, "%04d%02d%02dT%02d%02d%02d", now.Year(), now.Month(),
                now.Day(), now.Hour(), now.Minute(), now.Second());
  std::string base = where + "." + stamp;
  std::string name = base + ".corrupt";
  // A name already taken must not be reused, or an earlier kept copy would be overwritten. The
  // second copy put aside within one second becomes "GameSave1.20240309T070502-2.corrupt". Exists
  // is the subclass's, so this works for keys and files alike.
  for (int n = 2; Exists(name); ++n) name = base + "-" + std::to_string(n) + ".corrupt";
  return name;
}

// ---- RootMaster ----------------------------------------------------------------------------

std::string RootMaster::UseKey() const {
  return PreferenceSystem::IsLoadBackupData() ? SaveKey2 : SaveKey1;
}

std::string RootMaster::UseKeyBackup() const {
  // Must stay the exact opposite of UseKey, or both writes of a save would land on one key. Both
  // are evaluated before a save starts, so the flip at its end does not disturb it.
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
  // The last good save too, or the next start would bring the deleted game back.
  if (std::string last = LastGoodPath(); !last.empty()) {
    // With an error_code remove does not throw, and a file that is already gone is not an error.
    std::error_code ec;
    fs::remove(last, ec);
  }
  PreferenceSystem::IsDelete = true;
}

std::string RootMaster::LastGoodPath() const {
  // Kept beside the preference file: when it is open, or when it could not be opened and the
  // store fell back to memory (then this file is the only copy that outlives the process). A
  // store set up in memory on purpose (no data folder, tests) has none.
  const std::string& dir = GameOptions::Get().dataDir;
  auto& store = PreferenceSystem::Store();
  if (dir.empty() || (!store.IsPersistent() && engine::Preferences::LastError().empty()))
    return std::string();
  return (fs::path(dir) / LastGoodFileName).string();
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
  // The key is deleted only after its text is stored under the new name. If that fails the
  // original stays, and the empty result tells KeepUnreadableAside to keep saves blocked.
  if (!store.SetString(aside, store.GetString(key))) return std::string();
  store.DeleteKey(key);
  return aside;
}

// ---- EditorMaster --------------------------------------------------------------------------

namespace {
std::string Join(const std::string& folder, const char* name) {
  // An empty `folder` means the data folder; if that is empty too, the bare name is relative to
  // the current directory.
  const std::string& dir = folder.empty() ? GameOptions::Get().dataDir : folder;
  return dir.empty() ? std::string(name) : (fs::path(dir) / name).string();
}
}  // namespace

EditorMaster::EditorMaster(const std::string& folder)
    : PathFile1(Join(folder, FileName1)), PathFile2(Join(folder, FileName2)) {}

const std::string& EditorMaster::UsePath() const {
  // The same flag drives RootMaster's keys. The reference is to a member, so it is valid only as
  // long as this master.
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
  // No last good file to remove: this class keeps the base LastGoodPath, which is empty.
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
  // An error while asking counts as "does not exist".
  return fs::exists(path, ec);
}

std::string EditorMaster::ReadText(const std::string& path) const {
  // A failed read and an empty file both give an empty text, which Examine reports as absent or
  // empty.
  return AtomicFile::Read(path).value_or(std::string());
}

bool EditorMaster::WriteText(const std::string& path, const std::string& text, std::string* error) {
  return AtomicFile::Write(path, text, error);
}

std::string EditorMaster::MoveAside(const std::string& path) {
  std::string aside = AsideName(path);
  std::error_code ec;
  // The new name only extends the old path, so the file stays in its folder and is renamed rather
  // than copied.
  fs::rename(path, aside, ec);
  return ec ? std::string() : aside;
}

}  // namespace game
