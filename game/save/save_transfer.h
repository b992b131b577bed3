// SaveTransfer: the saved game written to a file of the player's and read back from one. An
// export is the save text as the game stores it. An import is checked as strictly as a copy
// the game loads, and more: it must be a saved game of this game's shape with scene 1 and its
// money, level and experience, and hold nothing the load would have to repair; a file that
// fails any check is refused with the reason and changes nothing.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "game/save/player_data.h"

namespace game {

class ContentIndex;
class PlayerDataSystem;

class SaveTransfer {
 public:
  // Larger files are refused unread.
  static constexpr std::size_t MaxBytes = std::size_t{64} << 20;

  struct Checked {
    std::optional<PlayerData> data;  // set when the text was accepted
    std::string error;               // why it was refused
  };
  // Checks a save text; `index` (may be null) also checks the ids against the content.
  static Checked Check(const std::string& text, const ContentIndex* index);
  // Reads and checks a file.
  static Checked ReadFile(const std::string& path, const ContentIndex* index);
  // Writes the save text of `data` to `path` (whole or not at all).
  static bool WriteFile(const std::string& path, const PlayerData& data, std::string* error);

  // Where an export made now goes: "doges-save-YYYYMMDD-HHMMSS.json" in `folder`.
  static std::string ExportPath(const std::string& folder);
  // The newest export in `folder` (by its name), if any.
  static std::optional<std::string> LatestExport(const std::string& folder);

  // Replaces the stored saved game by `data` through the save master (both copies), and reads
  // it back to be sure. False, with the reason, when the store did not take it.
  static bool Install(PlayerDataSystem& system, const PlayerData& data, std::string* error);
};

}  // namespace game
