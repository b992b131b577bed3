// The main of the engine's test programs: they link the engine alone, never the game.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/log.h"
#include "engine/render/asset_paths.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  // Tests capture what they check; keep the console for failures.
  engine::Log::SetConsoleLevel(engine::LogLevel::Error);
  // The repository's assets serve as test art and sound.
  engine::AssetPaths::SetRoot(std::string(DOGES_SOURCE_DIR) + "/assets");
  return RUN_ALL_TESTS();
}
