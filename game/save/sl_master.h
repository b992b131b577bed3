// The save masters: where the two copies of the saved game live. RootMaster keeps them in the
// preference store under two keys, EditorMaster in two files in the data folder (the
// development host). Both read the first copy with a fall-back to the other and write the two
// copies in turn, flipping IsLoadBackupData after a complete save. RootMaster also keeps the
// last good save as a file in the data folder (LastGoodFileName), outside the preference store,
// and restores from it when the store holds no readable copy.
//
// A copy "reads cleanly" when it is a complete saved game (PlayerDataText::ReadComplete) that
// SaveRepair would leave unchanged. Load uses the first copy that reads cleanly; only when
// none does is a copy that needs correcting used (and corrected by PlayerDataSystem). Every
// copy passed over that is unreadable or needs correcting is kept aside as ".corrupt" before
// the next save can replace it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/save/player_data.h"

namespace game {

class ContentIndex;

class SLMaster {
 public:
  virtual ~SLMaster() = default;

  // The saved game. Throws DataError when neither copy can be read.
  virtual PlayerData Load() = 0;
  // Stores both copies; failures are logged, never thrown.
  virtual void Save(const PlayerData& playerData) = 0;
  // As Save, for a save text already made by PlayerDataText::Write (on a worker).
  virtual void SaveText(const std::string& text) = 0;
  // Removes both copies and raises PreferenceSystem::IsDelete.
  virtual void DeleteSave() = 0;

  // Moves every copy the last Load could not read aside under a name ending in ".corrupt"
  // (with the time), so a new game can be saved without destroying it. Load does this itself
  // when the other copy read well; after a Load that threw the caller decides. True when
  // nothing unreadable is left in place; until then Save refuses to write.
  bool KeepUnreadableAside();
  // The names the last Load or KeepUnreadableAside put unreadable copies under.
  const std::vector<std::string>& KeptAside() const { return keptAside_; }
  // Where the last Load's saved game came from (a key or a path); empty for a new game.
  const std::string& LoadedFrom() const { return loadedFrom_; }
  // The last Load found no saved game at all and returned a new one.
  bool LoadedNew() const { return loadedNew_; }
  // The last Load's game came from the last good save: no stored copy holds it yet.
  bool LoadedLastGood() const { return !loadedFrom_.empty() && loadedFrom_ == LastGoodPath(); }
  // The content SaveRepair checks copies against when choosing one (none: values only).
  void SetContent(const ContentIndex* index) { content_ = index; }

  static PlayerData NewData() { return PlayerData(); }
  // An EditorMaster on the development host (--dev), otherwise a RootMaster.
  static std::unique_ptr<SLMaster> GetSLMaster();

 protected:
  // Storage-specific pieces of the shared load and save steps.
  virtual bool Exists(const std::string& where) const = 0;
  virtual std::string ReadText(const std::string& where) const = 0;
  virtual bool WriteText(const std::string& where, const std::string& text, std::string* error) = 0;
  // Renames `where` to a free "<where>.<time>.corrupt" name; the new name or empty on failure.
  virtual std::string MoveAside(const std::string& where) = 0;
  // The file that keeps the last good save outside the copies' storage; empty for none.
  virtual std::string LastGoodPath() const { return std::string(); }

  // Load with fall-back: `label` is "Root" or "File" for the log lines.
  PlayerData LoadCopies(const std::string& label, const std::string& use,
                        const std::string& backup);
  void SaveTextCopies(const std::string& label, const std::string& use, const std::string& backup,
                      const std::string& text);
  void SaveCopies(const std::string& label, const std::string& use, const std::string& backup,
                  const PlayerData& data);
  // After the first copy read well: keeps an unreadable backup aside before a save replaces it.
  void CheckBackup(const std::string& backup);
  // "<where>.<yyyyMMddTHHmmss>.corrupt", with a counter when taken.
  std::string AsideName(const std::string& where) const;

 private:
  struct Copy;
  // Reads and checks one copy, logging its size and hash (never its text).
  Copy Examine(const std::string& what, const std::string& where, const std::string& text) const;
  // A failed save is logged once until a save works again.
  void SaveFailed(const std::string& line);

  std::vector<std::string> unreadable_;  // copies the last load could not read, still in place
  std::vector<std::string> keptAside_;
  std::string loadedFrom_;
  bool loadedNew_ = false;
  bool saveFailing_ = false;
  const ContentIndex* content_ = nullptr;
};

class RootMaster : public SLMaster {
 public:
  static constexpr const char* SaveKey1 = "GameSave1";
  static constexpr const char* SaveKey2 = "GameSave2";
  // In the data folder; written (atomically) after each complete save.
  static constexpr const char* LastGoodFileName = "GameSaveLastGood.dat";

  std::string UseKey() const;
  std::string UseKeyBackup() const;

  PlayerData Load() override { return LoadRoot(UseKey(), UseKeyBackup()); }
  void Save(const PlayerData& playerData) override {
    SaveRoot(UseKey(), UseKeyBackup(), playerData);
  }
  void SaveText(const std::string& text) override {
    SaveTextCopies("Root", UseKey(), UseKeyBackup(), text);
  }
  void DeleteSave() override;

  PlayerData LoadRoot(const std::string& useKey, const std::string& useKeyBackup);
  void SaveRoot(const std::string& useKey, const std::string& useKeyBackup, const PlayerData& data);

 protected:
  bool Exists(const std::string& key) const override;
  std::string ReadText(const std::string& key) const override;
  bool WriteText(const std::string& key, const std::string& text, std::string* error) override;
  std::string MoveAside(const std::string& key) override;
  std::string LastGoodPath() const override;
};

class EditorMaster : public SLMaster {
 public:
  static constexpr const char* FileName1 = "GameSave1.dat";
  static constexpr const char* FileName2 = "GameSave2.dat";

  // Joins the two names to the data folder (GameOptions::dataDir), or to `folder` when given.
  explicit EditorMaster(const std::string& folder = std::string());

  const std::string PathFile1;
  const std::string PathFile2;

  const std::string& UsePath() const;
  const std::string& UsePathBackup() const;

  PlayerData Load() override { return LoadFile(UsePath(), UsePathBackup()); }
  void Save(const PlayerData& playerData) override {
    SaveFile(UsePath(), UsePathBackup(), playerData);
  }
  void SaveText(const std::string& text) override {
    SaveTextCopies("File", UsePath(), UsePathBackup(), text);
  }
  void DeleteSave() override;
  // Deletes the file if it exists.
  void DeleteFile(const std::string& path);

  PlayerData LoadFile(const std::string& usePath, const std::string& usePathBackup);
  void SaveFile(const std::string& usePath, const std::string& usePathBackup,
                const PlayerData& data);

 protected:
  bool Exists(const std::string& path) const override;
  std::string ReadText(const std::string& path) const override;
  bool WriteText(const std::string& path, const std::string& text, std::string* error) override;
  std::string MoveAside(const std::string& path) override;
};

}  // namespace game
