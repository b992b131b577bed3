// Helpers for the data tests: a temporary assets folder the resource station reads from.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/template_registry.h"
#include "game/base/game_options.h"
#include "game/data/localization_table.h"
#include "game/data/resource_station.h"
#include "tests/support/test_app.h"

namespace data_test {

inline void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream(path, std::ios::binary) << text;
}

// Points the station at a fresh temporary assets folder and empties every cache.
class TempAssets {
 public:
  explicit TempAssets(const std::string& name) : dir_(testing_support::TempDir(name)) {
    game::GameOptions::Get().assetsDir = dir_;
    game::ResourceStation::ClearCaches();
    engine::TemplateRegistry::Clear();
  }
  ~TempAssets() {
    game::ResourceStation::ClearCaches();
    engine::TemplateRegistry::Clear();
    game::LocalizationTable::SetLanguageSource({});
    game::GameOptions::Get().assetsDir.clear();
  }
  const std::string& Dir() const { return dir_; }
  std::string Path(const std::string& relative) const { return dir_ + "/" + relative; }
  void Write(const std::string& relative, const std::string& text) const {
    WriteFile(Path(relative), text);
  }
  void Table(const std::string& name, const std::string& json) const {
    Write("table/" + name + ".json", json);
  }

 private:
  std::string dir_;
};

}  // namespace data_test
