/*
 * Both commands work on the one shared player data system and turn a failed transfer into status 1
 * plus a message naming the path, written only when `error` is not null.
 */
#include "app/save_commands.h"

#include "game/save/content_index.h"
#include "game/save/player_data_system.h"
#include "game/save/save_transfer.h"

namespace app {

int ExportSave(const std::string& path, std::string* error) {
  game::PlayerDataSystem* system = game::PlayerDataSystem::Instance();
  system->Load();
  std::string why;
  if (game::SaveTransfer::WriteFile(path, system->PlayerData, &why)) return 0;
  if (error) *error = "cannot export the saved game to " + path + ": " + why;
  return 1;
}

int ImportSave(const std::string& path, std::string* error) {
  game::TableContentIndex index;
  game::SaveTransfer::Checked checked = game::SaveTransfer::ReadFile(path, &index);
  // Empty data means the file was refused, so returning here keeps Install from running without
  // checked data to dereference.
  if (!checked.data) {
    if (error) *error = "cannot import " + path + ": " + checked.error;
    return 1;
  }
  std::string why;
  if (game::SaveTransfer::Install(*game::PlayerDataSystem::Instance(), *checked.data, &why))
    return 0;
  if (error) *error = "cannot import " + path + ": " + why;
  return 1;
}

}  // namespace app
