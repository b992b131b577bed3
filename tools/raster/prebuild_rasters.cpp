// prebuild_rasters: rasterises the art of the usual screens once, when the game is built, so
// that even a first start draws without rasterising. It plays the game headless at the default
// window size, drawing every frame, through the loading scene and a few seconds of the game
// scene, with the raster cache pointed at OUT_DIR; the files are the ones the game's own cache
// would write, named by art text and pixel size, and the game reads them from raster/ next to
// its executable. Sizes not made here (another window size, a popup mid-animation) are made
// and kept by the game's cache in its data folder as before.
//
// usage: prebuild_rasters OUT_DIR ASSETS_DIR [SAVE_FILE NOW]
//   SAVE_FILE: a saved game to start from (played as a development host), NOW its clock.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/platform/sdl_install.h"
#include "engine/platform/sdl_platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/routine/routine.h"
#include "game/base/game_options.h"
#include "game/scene/game_boot.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

constexpr int kWidth = 540, kHeight = 960;  // the game's default window
constexpr int kGameFrames = 240;            // four seconds of the game scene at 60 fps

int Run(const std::string& outDir, const std::string& assetsDir, const std::string& save,
        const std::string& now, const std::string& dataDir) {
  Log::SetConsoleEnabled(false);  // the game's diagnostic lines stay in the run's own log
  Log::SetFile(dataDir + "/doges.log");
  if (!save.empty()) {
    for (const char* name : {"GameSave1.dat", "GameSave2.dat"})
      fs::copy_file(save, dataDir + "/" + name, fs::copy_options::overwrite_existing);
    auto start = DateTime::ParseIso(now, 0);
    if (!start) {
      std::fprintf(stderr, "prebuild_rasters: bad time %s\n", now.c_str());
      return 2;
    }
    Clock::SetStart(*start);
  }
  game::GameOptions& go = game::GameOptions::Get();
  go.headless = true;
  go.dev = !save.empty();
  go.dataDir = dataDir;
  go.assetsDir = assetsDir;
  go.seed = 1;
  Random::Seed(1);

  SdlPlatform::Options o;
  o.headless = true;
  o.width = kWidth;
  o.height = kHeight;
  std::string error;
  auto platform = SdlPlatform::Create(o, &error);
  if (!platform) {
    std::fprintf(stderr, "prebuild_rasters: %s\n", error.c_str());
    return 1;
  }
  AppConfig cfg;
  cfg.fixedDt = 1.0 / 60;
  auto app = std::make_unique<App>(*platform, cfg);
  auto rendering = InstallSdlRendering(*app, *platform, assetsDir, outDir);
  Device::InstallLocal({dataDir, false});
  Preferences::OpenFolder(dataDir);
  int gameFrames = 0;
  try {
    game::RegisterScenes();
    SceneManager::LoadScene(0);
    for (int i = 0; i < 3000 && gameFrames < kGameFrames; ++i) {
      app->RequestDraw();
      if (!app->RunFrame()) break;
      Scene* s = SceneManager::Active();
      if (s && s->BuildIndex() == 1) ++gameFrames;
    }
  } catch (const std::exception& e) {
    error = e.what();
  }
  SceneManager::Reset();
  Routines::Reset();
  rendering.reset();
  app.reset();
  Preferences::Close();
  platform.reset();
  if (gameFrames < kGameFrames) {
    std::fprintf(stderr, "prebuild_rasters: the game scene did not start%s%s\n",
                 error.empty() ? "" : ": ", error.c_str());
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 5) {
    std::fprintf(stderr, "usage: prebuild_rasters OUT_DIR ASSETS_DIR [SAVE_FILE NOW]\n");
    return 2;
  }
  const std::string dataDir =
      (fs::temp_directory_path() / ("doges-prebuild-rasters-" + std::to_string(getpid()))).string();
  fs::remove_all(dataDir);
  fs::create_directories(dataDir);
  fs::create_directories(argv[1]);
  int rc = Run(argv[1], argv[2], argc == 5 ? argv[3] : "", argc == 5 ? argv[4] : "", dataDir);
  std::error_code ec;
  fs::remove_all(dataDir, ec);
  return rc;
}
