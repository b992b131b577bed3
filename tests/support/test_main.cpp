#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "engine/core/log.h"
#include "engine/render/asset_paths.h"
#include "game/base/game_options.h"
#include "game/dev/dev_tools.h"
#include "game/popups/popup_rows.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests capture what they check; keep the console for failures.
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  // The real assets, and a private data folder per test program.
  auto& options = game::GameOptions::Get();
  options.assetsDir = std::string(DOGES_SOURCE_DIR) + "/assets";
  std::filesystem::path data =
      std::filesystem::temp_directory_path() / ("doges_test_data_" + std::to_string(::getpid()));
  std::filesystem::create_directories(data);
  options.dataDir = data.string();
  options.headless = true;
  engine::AssetPaths::SetRoot(options.assetsDir);
  // As the app does: the popup queue finds each kind's popup through its row (templates register
  // on first use), and the development layer is installed.
  game::RegisterPopupRows(false);
  game::InstallDevTools();
  int rc = RUN_ALL_TESTS();
  std::error_code ec;
  std::filesystem::remove_all(data, ec);
  return rc;
}
