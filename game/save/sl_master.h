// The save masters: where the two copies of the saved game live. RootMaster keeps them in the
// preference store under two keys, EditorMaster in two files in the data folder (the
// development host). Both read the first copy with a fall-back to the other and write the two
// copies in turn, flipping IsLoadBackupData after a complete save.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/save/player_data.h"

namespace game {

class SLMaster {
 public:
  virtual ~SLMaster() = default;

  // The saved game. Throws DataError when neither copy can be read.
  virtual PlayerData Load() = 0;
  // Stores both copies; failures are logged, never thrown.
  virtual void Save(const PlayerData& playerData) = 0;
  // Removes both copies and raises PreferenceSystem::IsDelete.
  virtual void DeleteSave() = 0;

  // Moves every copy the last Load could not read aside under a name ending in ".corrupt"
  // (with the time), so a new game can be saved without destroying it. Load does this itself
  // when the other copy read well; after a Load that threw the caller decides. True when
  // nothing unreadable is left in place; until then Save refuses to write.
  bool KeepUnreadableAside();
  // The names the last Load or KeepUnreadableAside put unreadable copies under.
  const std::vector<std::string>& KeptAside() const { return keptAside_; }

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

  // Load with fall-back: `label` is "Root" or "File" for the log lines.
  PlayerData LoadCopies(const std::string& label, const std::string& use,
                        const std::string& backup);
  void SaveCopies(const std::string& label, const std::string& use, const std::string& backup,
                  const PlayerData& data);
  // After the first copy read well: keeps an unreadable backup aside before a save replaces it.
  void CheckBackup(const std::string& backup);
  // "<where>.<yyyyMMddTHHmmss>.corrupt", with a counter when taken.
  std::string AsideName(const std::string& where) const;

 private:
  std::vector<std::string> unreadable_;  // copies the last load could not read, still in place
  std::vector<std::string> keptAside_;
};

class RootMaster : public SLMaster {
 public:
  static constexpr const char* SaveKey1 = "GameSave1";
  static constexpr const char* SaveKey2 = "GameSave2";

  std::string UseKey() const;
  std::string UseKeyBackup() const;

  PlayerData Load() override { return LoadRoot(UseKey(), UseKeyBackup()); }
  void Save(const PlayerData& playerData) override {
    SaveRoot(UseKey(), UseKeyBackup(), playerData);
  }
  void DeleteSave() override;

  PlayerData LoadRoot(const std::string& useKey, const std::string& useKeyBackup);
  void SaveRoot(const std::string& useKey, const std::string& useKeyBackup, const PlayerData& data);

 protected:
  bool Exists(const std::string& key) const override;
  std::string ReadText(const std::string& key) const override;
  bool WriteText(const std::string& key, const std::string& text, std::string* error) override;
  std::string MoveAside(const std::string& key) override;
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
