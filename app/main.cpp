// doges: the game's executable. Parses the command line, sets up the engine services and runs
// the frame loop until quit.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/gallery.h"
#include "app/save_commands.h"
#include "app/script.h"
#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/platform/sdl_install.h"
#include "engine/platform/sdl_platform.h"
#include "engine/platform/sdl_screen_capture.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/font_manifest.h"
#ifdef __EMSCRIPTEN__
#include "engine/platform/web/web_page.h"
#endif
#include "game/base/data_error.h"
#include "game/base/game_options.h"
#include "game/data/resource_station.h"
#include "game/dev/dev_tools.h"
#include "game/scene/game_boot.h"

#ifndef DOGES_VERSION
#define DOGES_VERSION "0.0.0"
#endif

namespace fs = std::filesystem;

namespace {

std::string ExecutableDir(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (ec) self = fs::absolute(argv0, ec);
  return self.parent_path().string();
}

// One line on the terminal, and the same in the log when it is open.
int Fail(int code, const std::string& message) {
  engine::Log::Record(engine::LogLevel::Error, message);
  std::fprintf(stderr, "doges: %s\n", message.c_str());
  return code;
}

// The command line as typed, each argument quoted when it needs to be.
std::string CommandLineText(int argc, char** argv) {
  std::string out;
  for (int i = 0; i < argc; ++i) {
    std::string a = argv[i];
    if (i) out += ' ';
    if (!a.empty() && a.find_first_of(" \t\n'\"\\$`*?;&|<>()") == std::string::npos) {
      out += a;
      continue;
    }
    out += '\'';
    for (char c : a) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    out += '\'';
  }
  return out;
}

// The fonts the texts are drawn with are files of Debian packages: a missing one is a broken
// installation, not a game without text.
std::string CheckFonts(const std::string& assetsDir) {
  std::string error;
  const std::string path = assetsDir + "/font/fonts.json";
  engine::FontManifest fonts = engine::FontManifest::Load(path, &error);
  if (!error.empty()) return "broken installation: " + error;
  if (fonts.Empty()) return "broken installation: the font manifest " + path + " lists no fonts";
  if (auto missing = fonts.FirstMissingFile()) {
    std::string message = "broken installation: the font file " + missing->file + " (font " +
                          missing->font + ") is missing";
    if (!missing->package.empty())
      message += "; install the Debian package " + missing->package + " (apt-get install " +
                 missing->package + ")";
    return message;
  }
  return {};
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

  // A bad script is a bad argument: it stops before anything starts.
  std::vector<app::ScriptEvent> script;
  if (cl.script) {
    std::ifstream in(*cl.script);
    if (!in) return Fail(2, "cannot read the script " + *cl.script);
    std::stringstream text;
    text << in.rdbuf();
    std::string why;
    auto parsed = app::ParseScript(text.str(), &why);
    if (!parsed) return Fail(2, "script " + *cl.script + ", " + why);
    script = std::move(*parsed);
  }

  game::GameOptions& go = game::GameOptions::Get();
  go.headless = cl.headless;
  go.dev = cl.dev;
  go.autoplay = cl.autoplay;
  go.autoplayProfile = cl.autoplayProfile;
  go.gallery = cl.gallery;
  go.lang = cl.lang;
  go.ads = cl.ads;
  go.seed = cl.seed;
  go.appVersion = DOGES_VERSION;
  go.dataDir = cl.dataDir.value_or(app::DefaultDataDir());
  go.assetsDir = cl.assetsDir.value_or(ExecutableDir(argv[0]) + "/assets");

  std::error_code ec;
  fs::create_directories(go.dataDir, ec);
  if (ec || !fs::is_directory(go.dataDir))
    return Fail(1, "cannot use the data folder " + go.dataDir + ": " +
                       (ec ? ec.message() : "not a folder"));
  // The terminal shows only what the player must act on; the log has every line.
  if (cl.verbose) engine::Log::SetConsoleLevel(engine::LogLevel::Info);
  std::string absoluteData = fs::absolute(go.dataDir, ec).string();
  if (ec) absoluteData = go.dataDir;
  if (!engine::Log::SetFile(go.dataDir + "/doges.log",
                            "doges " DOGES_VERSION " run started; command line: " +
                                CommandLineText(argc, argv) + "; data folder: " + absoluteData))
    return Fail(1, "cannot write the log file in " + go.dataDir);
  if (!fs::is_directory(go.assetsDir))
    return Fail(1, "the assets folder " + go.assetsDir + " is missing (broken installation)");
  if (std::string fonts = CheckFonts(go.assetsDir); !fonts.empty()) return Fail(1, fonts);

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

  if (cl.exportSave || cl.importSave) {
    engine::Preferences::OpenFolder(go.dataDir);
    std::string why;
    const int code = cl.exportSave ? app::ExportSave(*cl.exportSave, &why)
                                   : app::ImportSave(*cl.importSave, &why);
    engine::Preferences::Close();
    return code == 0 ? 0 : Fail(code, why);
  }

  engine::SdlPlatform::Options po;
  po.headless = cl.headless;
  po.width = cl.width;
  po.height = cl.height;
  po.title = "Doges";
  std::string error;
  bool noDisplay = false;
  auto platform = engine::SdlPlatform::Create(po, &error, &noDisplay);
  if (!platform && noDisplay) {
    engine::Log::Record(engine::LogLevel::Error, error);
    return Fail(1, "no display; use --headless, or run it under xvfb-run");
  }
  if (!platform) return Fail(1, error);

  engine::AppConfig config;
  if (cl.fixedDt) config.fixedDt = *cl.fixedDt;
  if (cl.frames) config.maxFrames = *cl.frames;
  if (cl.seconds) config.maxSeconds = *cl.seconds;
  // A headless gallery shot needs no flags beyond --screenshot: a second and a half of motion.
  if (cl.gallery && cl.headless && !cl.frames && !cl.seconds) config.maxFrames = 90;
  if (cl.gallery && cl.headless && !cl.fixedDt) config.fixedDt = 1.0 / 60;
  // Scripted input joins the window's own events.
  std::optional<app::ScriptedPlatform> scripted;
  if (cl.script)
    scripted.emplace(*platform, std::move(script),
                     [&platform](const std::string& path, std::string* why) {
                       return platform->SaveScreenshot(path, why);
                     });
  engine::App application(scripted ? static_cast<engine::IPlatform&>(*scripted) : *platform,
                          config);
  // Rasterised art is kept in the data folder, so later starts need not rasterise it again
  // (not on a page: its storage is small and slow to write); the build rasterised the art of
  // the usual screens at the default size next to the executable (raster/), so even a first
  // start finds those.
#ifdef __EMSCRIPTEN__
  const std::string rasterCache, prebuiltRasters;
#else
  const std::string rasterCache = go.dataDir + "/raster";
  const std::string prebuiltRasters = ExecutableDir(argv[0]) + "/raster";
#endif
  auto rendering = engine::InstallSdlRendering(application, *platform, go.assetsDir, rasterCache,
                                               prebuiltRasters);
  auto audio = engine::InstallSdlAudioAfterFirstFrame(application, cl.headless);
  engine::Device::InstallLocal({go.dataDir, !cl.headless});
#ifdef __EMSCRIPTEN__
  // The page's visibility, back action and device services (before the capture joins share).
  auto page = engine::WebPage::Install(application, *platform, go.dataDir);
#endif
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

  if (scripted && !scripted->Error().empty() && exitCode == 0)
    exitCode = Fail(1, scripted->Error());
  if (cl.screenshot && exitCode == 0) {
    if (!platform->SaveScreenshot(*cl.screenshot, &error))
      exitCode = Fail(1, "cannot write the screenshot " + *cl.screenshot + ": " + error);
  }
  engine::SceneManager::Reset();
  engine::Preferences::Close();
  return exitCode;
}
