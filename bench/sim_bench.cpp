// The real game fast-forwarded headless, as `doges --headless --dev --autoplay --fixed-dt DT`
// runs it: the loading scene, the game scene and the built-in player, from the late save
// bench/fixtures/late_game.json (3 cities, 15 houses, 50 doges, level 44, a boost running), on
// the headless SDL platform with nothing drawn. Each run starts from a fresh copy of the save
// in a temporary data folder; start-up is not timed.
//
//   cmake --preset release && cmake --build --preset release -j 6 --target sim_bench
//   build/release/bench/sim_bench
//
// BM_FastForward/<frames per second>: game seconds per second of the game thread's CPU time
// (and per wall-clock second) when frames of 1/fps run back to back (targets: at least 2,000
// at 2 fps, 500 at 60 fps); meets_target is 1 there.
// BM_HugeMoney: game runs with 10^10 money and with 10^1000000 money, otherwise the same save
// and seed, without the built-in player (which would spend the huge sum and make the two games
// differ), at 1/60 s frames: five pairs in one run, alternating which goes first, so that the
// load of a shared machine falls on both alike. cost_ratio is the huge runs' CPU time per frame
// on the game thread over the small ones' (target: at most 1.2); pair_ratio_median the median of
// the five pairs' ratios; process_ratio the same as cost_ratio with every thread counted (the
// autosave's worker writes the million digits off the frame). BM_HugeMoney/1 gives the huge
// runs as much experience as money too (a player at the last level, or one who never levels up).
#include <benchmark/benchmark.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/platform/sdl_install.h"
#include "engine/platform/sdl_platform.h"
#include "engine/prefs/preference_store.h"
#include "engine/routine/routine.h"
#include "game/base/game_options.h"
#include "game/base/singleton.h"
#include "game/base/update_system.h"
#include "game/data/pre_load_system.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/scene/game_boot.h"
#include "game/scene/game_system.h"
#include "game/services/ads_system.h"
#include "game/tutorial/tutorial_system.h"

namespace fs = std::filesystem;

namespace {

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

double CpuClock(clockid_t clock) {
  timespec ts;
  clock_gettime(clock, &ts);
  return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}
double ThreadCpu() { return CpuClock(CLOCK_THREAD_CPUTIME_ID); }
double ProcessCpu() { return CpuClock(CLOCK_PROCESS_CPUTIME_ID); }

engine::SdlPlatform& Platform() {
  static std::unique_ptr<engine::SdlPlatform> platform = [] {
    engine::SdlPlatform::Options po;
    po.headless = true;
    po.width = 540;
    po.height = 960;
    std::string error;
    auto p = engine::SdlPlatform::Create(po, &error);
    if (!p) throw std::runtime_error(error);
    return p;
  }();
  return *platform;
}

// The text of the first `key` member of a saved game's text, whatever the spacing, made `value`.
void ReplaceFirst(std::string& save, const char* key, const std::string& value) {
  const size_t at = save.find('"', save.find(':', save.find(key))) + 1;
  save.replace(at, save.find('"', at) - at, value);
}

// One run of the game from the late save; `money` replaces the saved money when not empty, and
// the saved experience too when `expToo`.
class GameRun {
 public:
  GameRun(double dt, const std::string& money, bool autoplay = true, bool expToo = false) {
    dir_ = (fs::temp_directory_path() / ("doges_sim_bench_" + std::to_string(::getpid()))).string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    engine::Log::SetConsoleEnabled(false);
    engine::Log::SetFile(dir_ + "/doges.log");
    std::string save = ReadFile(std::string(DOGES_SOURCE_DIR) + "/bench/fixtures/late_game.json");
    if (!money.empty()) ReplaceFirst(save, "\"Money\"", money);
    if (!money.empty() && expToo) ReplaceFirst(save, "\"Exp\"", money);
    for (const char* name : {"/GameSave1.dat", "/GameSave2.dat"})
      std::ofstream(dir_ + name) << save;

    game::GameOptions& o = game::GameOptions::Get();
    o.headless = true;
    o.dev = true;
    o.autoplay = autoplay;
    o.seed = 1;
    o.dataDir = dir_;
    o.assetsDir = std::string(DOGES_SOURCE_DIR) + "/assets";
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    game::Singleton<game::ValueSystem>::ResetInstance();
    game::Singleton<game::UpdateSystem>::ResetInstance();
    game::Singleton<game::TutorialSystem>::ResetInstance();
    game::Singleton<game::AdsSystem>::ResetInstance();
    game::PreferenceSystem::IsLoading = false;
    game::PreLoadSystem::SetPreloaded(false);
    engine::Routines::Reset();
    engine::SceneManager::Reset();
    engine::Time::Reset();
    engine::Random::Seed(1);
    engine::Clock::SetStart(*engine::DateTime::ParseIso("2026-12-25T09:00:00+00:00", 0));

    engine::AppConfig config;
    config.fixedDt = dt;
    app_ = std::make_unique<engine::App>(Platform(), config);
    rendering_ = engine::InstallSdlRendering(*app_, Platform(), o.assetsDir);
    engine::Device::Reset();
    engine::Device::InstallLocal({dir_, false});
    engine::Preferences::OpenFolder(dir_);
    game::RegisterScenes();
    engine::SceneManager::LoadScene(0);
    for (int i = 0; i < 2000 && !Started(); ++i) app_->RunFrame();
    if (!Started()) throw std::runtime_error("the game scene did not start");
  }
  ~GameRun() {
    app_->Shutdown();
    engine::SceneManager::Reset();
    engine::Routines::Reset();
    rendering_.reset();
    app_.reset();
    engine::Preferences::Close();
    engine::Device::Reset();
    engine::Log::SetFile("");
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  // Seconds that n frames take: wall-clock and on this (the game's) thread's CPU. The machine
  // is shared, so the CPU time is the steadier figure; with a core to itself they agree.
  // `process` counts every thread of the process (the autosave's worker too).
  struct Spent {
    double wall = 0, cpu = 0, process = 0;
  };
  Spent Frames(int n) {
    const auto t0 = std::chrono::steady_clock::now();
    const double c0 = ThreadCpu();
    const double p0 = ProcessCpu();
    for (int i = 0; i < n; ++i) app_->RunFrame();
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
            ThreadCpu() - c0, ProcessCpu() - p0};
  }
  // Milliseconds of this thread's CPU on the longest frame from buying an upgrade (a speed
  // level, saved at once or on a worker) until its save is stored, the purchase included.
  double UpgradeMs() {
    game::PlayerDataSystem* pd = game::PlayerDataSystem::Instance();
    double c0 = ThreadCpu();
    pd->SetSpeedLevel(1, pd->SpeedLevel(1));
    app_->RunFrame();
    double longest = ThreadCpu() - c0;
    // Frames here take microseconds: as many as the worker needs, up to ten seconds.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (pd->BackgroundSaveUnderWay() && std::chrono::steady_clock::now() < until) {
      c0 = ThreadCpu();
      app_->RunFrame();
      longest = std::max(longest, ThreadCpu() - c0);
    }
    return longest * 1000;
  }
  // The same for a save made at once (pausing, quitting, a city bought).
  double SaveAtOnceMs() {
    const double c0 = ThreadCpu();
    game::PlayerDataSystem::Instance()->Save();
    return (ThreadCpu() - c0) * 1000;
  }

 private:
  static bool Started() {
    engine::Scene* scene = engine::SceneManager::Active();
    game::GameSystem* g = scene ? scene->FindFirst<game::GameSystem>() : nullptr;
    return g && g->Startup() == game::GameSystem::StartupState::Ended;
  }

  std::string dir_;
  std::unique_ptr<engine::App> app_;
  std::unique_ptr<engine::SdlRendering> rendering_;
};

void BM_FastForward(benchmark::State& state) {
  const int fps = static_cast<int>(state.range(0));
  const double dt = 1.0 / fps;
  // Ten minutes of game time at 2 fps, two at 60 fps.
  const int frames = fps <= 2 ? 1200 : 7200;
  double wall = 0, cpu = 0, game = 0;
  for (auto _ : state) {
    GameRun run(dt, "");
    const GameRun::Spent spent = run.Frames(frames);
    state.SetIterationTime(spent.wall);
    wall += spent.wall;
    cpu += spent.cpu;
    game += frames * dt;
  }
  const double rate = game / cpu;
  state.counters["sim_s_per_cpu_s"] = rate;
  state.counters["sim_s_per_wall_s"] = game / wall;
  state.counters["cpu_us_per_frame"] = cpu / (game / dt) * 1e6;
  state.counters["meets_target"] = rate >= (fps <= 2 ? 2000 : 500) ? 1 : 0;
}
BENCHMARK(BM_FastForward)
    ->Arg(2)
    ->Arg(60)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void BM_HugeMoney(benchmark::State& state) {
  constexpr int kFrames = 3600;  // a minute of play at 60 fps
  constexpr int kPairs = 5;
  const bool expToo = state.range(0) != 0;
  const std::string money[2] = {"1" + std::string(10, '0'), "1" + std::string(1000000, '0')};
  GameRun::Spent spent[2];
  std::vector<double> ratios;
  std::vector<double> upgradeMs[2], atOnceMs[2];
  for (auto _ : state) {
    double wall = 0;
    for (int pair = 0; pair < kPairs; ++pair) {
      GameRun::Spent one[2];
      for (int k = 0; k < 2; ++k) {
        const int which = pair % 2 == 0 ? k : 1 - k;
        GameRun run(1.0 / 60, money[which], false, expToo);
        one[which] = run.Frames(kFrames);
        upgradeMs[which].push_back(run.UpgradeMs());
        atOnceMs[which].push_back(run.SaveAtOnceMs());
      }
      for (int which = 0; which < 2; ++which) {
        spent[which].cpu += one[which].cpu;
        spent[which].process += one[which].process;
        wall += one[which].wall;
      }
      ratios.push_back(one[1].cpu / one[0].cpu);
    }
    state.SetIterationTime(wall);
  }
  std::sort(ratios.begin(), ratios.end());
  const double n = static_cast<double>(kFrames) * kPairs * static_cast<double>(state.iterations());
  const double ratio = spent[1].cpu / spent[0].cpu;
  state.counters["small_cpu_us_per_frame"] = spent[0].cpu / n * 1e6;
  state.counters["huge_cpu_us_per_frame"] = spent[1].cpu / n * 1e6;
  state.counters["cost_ratio"] = ratio;
  state.counters["pair_ratio_median"] = ratios[ratios.size() / 2];
  state.counters["process_ratio"] = spent[1].process / spent[0].process;
  state.counters["meets_target"] = ratio <= 1.2 ? 1 : 0;
  // An upgrade bought, and a save at once: the longest frame (median of the runs).
  for (int which = 0; which < 2; ++which) {
    std::sort(upgradeMs[which].begin(), upgradeMs[which].end());
    std::sort(atOnceMs[which].begin(), atOnceMs[which].end());
    state.counters[which ? "huge_upgrade_ms" : "small_upgrade_ms"] =
        upgradeMs[which][upgradeMs[which].size() / 2];
    state.counters[which ? "huge_save_ms" : "small_save_ms"] =
        atOnceMs[which][atOnceMs[which].size() / 2];
  }
}
BENCHMARK(BM_HugeMoney)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
