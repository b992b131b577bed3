// doges: the game's executable. Parses the command line, sets up the engine services and runs
// the frame loop until quit.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/gallery.h"
#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/prefs/preference_store.h"
#include "engine/platform/sdl_install.h"
#include "engine/platform/sdl_platform.h"
#include "engine/platform/sdl_screen_capture.h"
#include "game/dev/dev_tools.h"
#include "game/scene/game_boot.h"
#include "game/base/data_error.h"
#include "game/base/game_options.h"
#include "game/data/resource_station.h"

#ifndef DOGES_VERSION
#define DOGES_VERSION "0.0.0"
#endif

namespace fs = std::filesystem;

namespace {

std::string DefaultDataDir() {
  if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) return std::string(x) + "/doges";
  if (const char* h = std::getenv("HOME"); h && *h) return std::string(h) + "/.local/share/doges";
  return "doges-data";
}

std::string ExecutableDir(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0, ec);
  return self.parent_path().string();
}

int Fail(int code, const std::string& message) {
  std::fprintf(stderr, "doges: %s\n", message.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  app::ParseResult parsed = app::ParseCommandLine(args);
  if (!parsed.error.empty()) return Fail(2, parsed.error);
  const app::CommandLine& cl = parsed.options;
  if (cl.help) {
    std::fputs(app::HelpText().c_str(), stdout);
    return 0;
  }

  game::GameOptions& go = game::GameOptions::Get();
  go.headless = cl.headless;
  go.dev = cl.dev;
  go.autoplay = cl.autoplay;
  go.gallery = cl.gallery;
  go.lang = cl.lang;
  go.ads = cl.ads;
  go.seed = cl.seed;
  go.appVersion = DOGES_VERSION;
  go.dataDir = cl.dataDir.value_or(DefaultDataDir());
  go.assetsDir = cl.assetsDir.value_or(ExecutableDir(argv[0]) + "/assets");

  std::error_code ec;
  fs::create_directories(go.dataDir, ec);
  if (ec || !fs::is_directory(go.dataDir))
    return Fail(1, "cannot use the data folder " + go.dataDir + ": " +
                       (ec ? ec.message() : "not a folder"));
  if (!engine::Log::SetFile(go.dataDir + "/doges.log"))
    return Fail(1, "cannot write the log file in " + go.dataDir);
  if (!fs::is_directory(go.assetsDir))
    return Fail(1, "the assets folder " + go.assetsDir + " is missing (broken installation)");

  if (cl.now) {
    auto now = engine::DateTime::ParseIso(*cl.now, engine::Clock::LocalOffsetMinutes());
    if (now) {
      if (auto given = engine::DateTime::ParseIso(*cl.now, 0); given && !given->OffsetMinutes()) {
        // A time without offset is taken as local time as written.
        now = engine::DateTime(given->Ticks(), engine::Clock::LocalOffsetMinutes());
      }
      engine::Clock::SetStart(*now);
    }
  }
  if (cl.seed) engine::Random::Seed(*cl.seed);

  engine::SdlPlatform::Options po;
  po.headless = cl.headless;
  po.width = cl.width;
  po.height = cl.height;
  po.title = "Doges";
  std::string error;
  auto platform = engine::SdlPlatform::Create(po, &error);
  if (!platform) return Fail(1, error);

  engine::AppConfig config;
  if (cl.fixedDt) config.fixedDt = *cl.fixedDt;
  if (cl.frames) config.maxFrames = *cl.frames;
  if (cl.seconds) config.maxSeconds = *cl.seconds;
  // A headless gallery shot needs no flags beyond --screenshot: a second and a half of motion.
  if (cl.gallery && cl.headless && !cl.frames && !cl.seconds) config.maxFrames = 90;
  if (cl.gallery && cl.headless && !cl.fixedDt) config.fixedDt = 1.0 / 60;
  engine::App application(*platform, config);
  // Rasterised art is kept in the data folder, so later starts need not rasterise it again.
  auto rendering =
      engine::InstallSdlRendering(application, *platform, go.assetsDir, go.dataDir + "/raster");
  auto audio = engine::InstallSdlAudio(cl.headless);
  engine::Device::InstallLocal({go.dataDir, !cl.headless});
  // The share card's picture: a capture of the frame as drawn, into the data folder.
  auto capture = engine::InstallSdlScreenCapture(application, *platform);
  engine::Preferences::OpenFolder(go.dataDir);  // logs and falls back to memory on failure

  int exitCode = 0;
  try {
    if (cl.gallery)
      app::RegisterGalleryScene();
    else {
      game::InstallDevTools();
      game::RegisterScenes();
    }
    // A missing bundle or a missing or malformed table stops here with a message naming it.
    if (!cl.gallery) game::ResourceStation::VerifyInstallation();
    engine::SceneManager::LoadScene(0);
    application.Run();
  } catch (const std::exception& e) {
    exitCode = Fail(1, e.what());
  }

  if (cl.screenshot && exitCode == 0) {
    if (!platform->SaveScreenshot(*cl.screenshot, &error))
      exitCode = Fail(1, "cannot write the screenshot " + *cl.screenshot + ": " + error);
  }
  engine::SceneManager::Reset();
  engine::Preferences::Close();
  return exitCode;
}
