// The real game scene in the late game, drawn with the software renderer at 540 x 960. The
// game boots from bench/fixtures/late_game.json (three cities, fifteen houses, about fifty
// doges, boosts running, pay labels flying) through the loading scene into the game scene
// exactly as the executable does, headless. Reported, all in one run:
//   BM_GameFrame: the median whole frame (update and draw, main-thread CPU) and its draw part,
//     their share of the 16.7 ms budget of 60 fps, and the ratio of the frame to one
//     full-window texture copy on the same renderer;
//   BM_WindowCopy: that copy (an opaque 540 x 960 texture) and a blended one;
//   BM_FirstGameFrame: the longest frame among the game scene's first ones (the stall when the
//     scene's art is first drawn).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/platform/sdl_install.h"
#include "engine/platform/sdl_platform.h"
#include "engine/platform/sdl_reference_costs.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/render_system.h"
#include "engine/routine/routine.h"
#include "game/base/game_options.h"
#include "game/scene/game_boot.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

constexpr int kWidth = 540, kHeight = 960;

double ThreadMs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

double Median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[v.size() / 2];
}

// Rasters kept between runs of the benchmark (the game keeps them in its data folder): the
// first run after the art changed rasterises, later runs read them back.
std::string RasterCacheDir() {
  if (const char* x = std::getenv("XDG_CACHE_HOME"); x && *x)
    return std::string(x) + "/doges-frame-bench";
  if (const char* h = std::getenv("HOME"); h && *h)
    return std::string(h) + "/.cache/doges-frame-bench";
  return "";
}

// The game, booted headless from the late-game save in a fresh data folder.
struct LateGame {
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<App> app;
  std::unique_ptr<SdlRendering> rendering;
  std::string dataDir;
  std::vector<double> firstGameFrames;  // CPU ms of the game scene's first frames

  bool Boot(std::string* error) {
    Log::SetConsoleLevel(LogLevel::Error);
    dataDir =
        (fs::temp_directory_path() / ("doges-frame-bench-" + std::to_string(getpid()))).string();
    fs::remove_all(dataDir);
    fs::create_directories(dataDir);
    std::string fixture = std::string(DOGES_SOURCE_DIR) + "/bench/fixtures/late_game.json";
    for (const char* name : {"GameSave1.dat", "GameSave2.dat"})
      fs::copy_file(fixture, dataDir + "/" + name, fs::copy_options::overwrite_existing);
    Log::SetFile(dataDir + "/doges.log");
    game::GameOptions& go = game::GameOptions::Get();
    go.headless = true;
    go.dev = true;
    go.dataDir = dataDir;
    go.assetsDir = std::string(DOGES_SOURCE_DIR) + "/assets";
    go.seed = 1;
    Random::Seed(1);
    // Just after the save was closed, with the boosts it holds still running.
    Clock::SetStart(*DateTime::ParseIso("2026-12-25T09:00:01+00:00", 0));

    SdlPlatform::Options o;
    o.headless = true;
    o.width = kWidth;
    o.height = kHeight;
    platform = SdlPlatform::Create(o, error);
    if (!platform) return false;
    AppConfig cfg;
    cfg.fixedDt = 1.0 / 60;
    app = std::make_unique<App>(*platform, cfg);
    // The rasters the build made (raster/ in the build folder) are read as the game reads its
    // own; a fresh XDG_CACHE_HOME leaves only those, as on a first start.
    rendering = InstallSdlRendering(*app, *platform, go.assetsDir, RasterCacheDir(),
                                    std::string(DOGES_BINARY_DIR) + "/raster");
    Device::InstallLocal({dataDir, false});
    Preferences::OpenFolder(dataDir);
    game::RegisterScenes();
    SceneManager::LoadScene(0);
    // Through the loading scene, then a few seconds of the game scene so that doges are out
    // on their tracks; the game scene's first frames are timed on the way.
    int gameFrames = 0;
    for (int i = 0; i < 3000 && gameFrames < 240; ++i) {
      app->RequestDraw();
      double c0 = ThreadMs();
      app->RunFrame();
      double spent = ThreadMs() - c0;
      Scene* s = SceneManager::Active();
      if (s && s->BuildIndex() == 1) {
        if (gameFrames < 30) firstGameFrames.push_back(spent);
        ++gameFrames;
      }
    }
    if (gameFrames < 240) {
      *error = "the game scene did not start";
      return false;
    }
    return true;
  }

  ~LateGame() {
    SceneManager::Reset();
    Routines::Reset();
    rendering.reset();
    app.reset();
    Preferences::Close();
    platform.reset();
    if (!dataDir.empty()) fs::remove_all(dataDir);
  }
};

LateGame* g_game = nullptr;
double g_copyMs = 0, g_blendedCopyMs = 0;

LateGame* Game(benchmark::State& state) {
  if (!g_game) {
    g_game = new LateGame();
    std::string error;
    if (!g_game->Boot(&error)) {
      state.SkipWithError(error.c_str());
      return nullptr;
    }
    g_copyMs = FullWindowCopyMs(*g_game->platform, false, 200);
    g_blendedCopyMs = FullWindowCopyMs(*g_game->platform, true, 100);
  }
  return g_game;
}

void BM_GameFrame(benchmark::State& state) {
  LateGame* g = Game(state);
  if (!g) return;
  App& app = *g->app;
  std::vector<double> cpu, draw;
  double drawStart = 0;
  int h1 = app.AddHook(FramePhase::Tweens, [&] { drawStart = ThreadMs(); });
  int h2 = app.AddHook(FramePhase::Late, [&] { draw.push_back(ThreadMs() - drawStart); });
  int partial = 0, backdrop = 0;
  double regionPct = 0;
  // The copy is measured between frames all through the run, so that both figures of the
  // ratio see the same load on a shared machine.
  std::vector<double> copies;
  int n = 0;
  for (auto _ : state) {
    if (n++ % 20 == 10) {
      copies.push_back(FullWindowCopyMs(*g->platform, false, 5));
      g->rendering->renderSystem->Invalidate();  // the copy covered the kept frame
    }
    app.RequestDraw();
    double c0 = ThreadMs();
    app.RunFrame();
    cpu.push_back(ThreadMs() - c0);
    const auto& f = g->rendering->renderSystem->LastFrame();
    partial += f.partial;
    backdrop += f.reusedCalls > 0;
    regionPct += 100.0 * f.device.regionPixels / (kWidth * kHeight);
  }
  app.RemoveHook(h1);
  app.RemoveHook(h2);
  double frame = Median(cpu);
  const double copyMs = copies.empty() ? g_copyMs : Median(copies);
  const auto& st = g->rendering->renderSystem->LastFrame();
  state.counters["frame_ms"] = frame;
  // The mean as well: what a window's share of a core follows, rare slow frames included.
  double sum = 0;
  for (double c : cpu) sum += c;
  state.counters["mean_ms"] = cpu.empty() ? 0 : sum / static_cast<double>(cpu.size());
  state.counters["draw_ms"] = Median(draw);
  state.counters["budget_pct"] = frame / (1000.0 / 60.0) * 100.0;
  state.counters["copy_ms"] = copyMs;
  state.counters["x_copy"] = copyMs > 0 ? frame / copyMs : 0;
  state.counters["draw_calls"] = st.device.drawCalls;
  state.counters["renderers"] = st.renderers;
  state.counters["scaled"] = st.device.scaledCopies;
  state.counters["triangles"] = st.device.triangleBatches;
  state.counters["calls"] = st.calls;
  state.counters["reused_calls"] = st.reusedCalls;
  // Frames that drew only the regions that changed, and how much of the window they drew.
  // Frames that started from the saved backdrop.
  state.counters["backdrop_pct"] = 100.0 * backdrop / std::max<size_t>(1, cpu.size());
  state.counters["partial_pct"] = 100.0 * partial / std::max<size_t>(1, cpu.size());
  state.counters["region_pct"] = partial ? regionPct / partial : 0;
}
BENCHMARK(BM_GameFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

void BM_WindowCopy(benchmark::State& state) {
  if (!Game(state)) return;
  for (auto _ : state) {
  }
  state.counters["opaque_ms"] = g_copyMs;
  state.counters["blended_ms"] = g_blendedCopyMs;
}
BENCHMARK(BM_WindowCopy)->Iterations(1);

void BM_FirstGameFrame(benchmark::State& state) {
  LateGame* g = Game(state);
  if (!g) return;
  for (auto _ : state) {
  }
  const auto& f = g->firstGameFrames;
  state.counters["first_ms"] = f.empty() ? 0 : f.front();
  state.counters["longest_ms"] = f.empty() ? 0 : *std::max_element(f.begin(), f.end());
}
BENCHMARK(BM_FirstGameFrame)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  delete g_game;
  return 0;
}
