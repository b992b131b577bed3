/*
 * Carries a saved game out to a file and back in as separate steps: write, judge, install. A file
 * read in passes through ReadFile to Check, which parses it, looks for the core members and makes
 * a trial repair, then hands back either data or a reason, storing nothing. Install alone changes
 * the live system; it validates nothing itself, so its data should have come through Check first.
 */
#include "game/save/save_transfer.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/core/clock.h"
#include "game/save/atomic_file.h"
#include "game/save/player_data_system.h"
#include "game/save/save_repair.h"
#include "game/save/sl_master.h"

namespace game {

namespace fs = std::filesystem;

namespace {

constexpr const char* kPrefix = "doges-save-";
constexpr const char* kSuffix = ".json";

SaveTransfer::Checked Refuse(std::string why) { return {std::nullopt, std::move(why)}; }

// Scene 1 and its money, level and experience must be there: a file without them is not a
// saved game, whatever else it holds.
std::string MissingCore(const std::string& text) {
  // The third argument turns parse exceptions off, so bad JSON comes back as a discarded value.
  // Only presence and null are tested here; whether a value is usable is left to the other checks.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object()) return "it is not a saved game";
  auto scenes = j.find("SceneData");
  if (scenes == j.end() || !scenes->is_object()) return "it has no SceneData";
  auto scene = scenes->find("1");
  if (scene == scenes->end() || !scene->is_object()) return "it has no scene 1";
  for (const char* member : {"Money", "Level", "Exp"}) {
    auto it = scene->find(member);
    if (it == scene->end() || it->is_null()) return std::string("it has no ") + member;
  }
  return "";
}

}  // namespace

SaveTransfer::Checked SaveTransfer::Check(const std::string& text, const ContentIndex* index) {
  if (text.empty()) return Refuse("the file is empty");
  if (text.size() > MaxBytes) return Refuse("the file is too large");
  PlayerData data;
  try {
    data = PlayerDataText::Read(text);
  } catch (const std::exception& e) {
    return Refuse(e.what());
  }
  if (std::string missing = MissingCore(text); !missing.empty()) return Refuse(missing);
  // The trial repair runs on a copy, so the accepted data is returned exactly as read. A single
  // correction is enough to refuse.
  PlayerData repaired = data;
  int fixes = 0;
  try {
    fixes = SaveRepair::Repair(repaired, index);
  } catch (const std::exception& e) {
    return Refuse(e.what());
  }
  if (fixes > 0)
    return Refuse("it holds " + std::to_string(fixes) + " value(s) the game would have to repair");
  return {std::move(data), ""};
}

SaveTransfer::Checked SaveTransfer::ReadFile(const std::string& path, const ContentIndex* index) {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return Refuse(path + " is not a file");
  // On failure file_size returns the largest possible value, so ec must be tested before the size
  // or the reason would be wrong.
  const auto size = fs::file_size(path, ec);
  if (ec) return Refuse("cannot read " + path + ": " + ec.message());
  if (size > MaxBytes) return Refuse("the file is too large");
  std::string error;
  std::optional<std::string> text = AtomicFile::Read(path, &error);
  if (!text) return Refuse("cannot read " + path + (error.empty() ? "" : ": " + error));
  return Check(*text, index);
}

bool SaveTransfer::WriteFile(const std::string& path, const PlayerData& data, std::string* error) {
  std::string text;
  try {
    text = PlayerDataText::Write(data);
  } catch (const std::exception& e) {
    if (error) *error = e.what();
    return false;
  }
  return AtomicFile::Write(path, text, error);
}

std::string SaveTransfer::ExportPath(const std::string& folder) {
  const engine::DateTime now = engine::Clock::Now();
  char name[64];
  // Zero-padded fields from year down to second make name order equal time order, which
  // LatestExport relies on: 9 March 2024, 07:05:02 gives "doges-save-20240309-070502.json".
  std::snprintf(name, sizeof name, "%s%04d%02d%02d-%02d%02d%02d%s", kPrefix, now.Year(),
                now.Month(), now.Day(), now.Hour(), now.Minute(), now.Second(), kSuffix);
  return (fs::path(folder) / name).string();
}

std::optional<std::string> SaveTransfer::LatestExport(const std::string& folder) {
  std::error_code ec;
  std::optional<std::string> best;
  std::string bestName;
  // With an error_code nothing throws: a folder that cannot be opened yields no export, and an
  // error midway keeps the best found so far.
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // rfind at position 0 matches only a leading prefix. The 5 is the length of kSuffix and must
    // change with it.
    if (name.rfind(kPrefix, 0) != 0 || name.size() < 5 || name.substr(name.size() - 5) != kSuffix)
      continue;
    if (!best || name > bestName) {
      bestName = name;
      best = it->path().string();
    }
  }
  return best;
}

bool SaveTransfer::Install(PlayerDataSystem& system, const PlayerData& data, std::string* error) {
  // Loading first makes `previous` the stored game, so a failed install has something real to go
  // back to.
  if (!system.IsLoaded()) system.Load();
  PlayerData previous = system.PlayerData;
  system.PlayerData = data;
  system.Save();
  // The master logs and swallows a failed save; a fresh read says whether it reached the store.
  std::string why = "the saved game could not be stored (see doges.log)";
  try {
    // If the save failed, this load returns an older game or throws, and the comparison of written
    // texts exposes it.
    const PlayerData back = SLMaster::GetSLMaster()->Load();
    if (PlayerDataText::Write(back) == PlayerDataText::Write(data)) return true;
  } catch (const std::exception& e) {
    why = e.what();
  }
  system.PlayerData = std::move(previous);  // nothing changed, in memory either
  if (error) *error = why;
  return false;
}

}  // namespace game
