// The track under load, headless and without drawing: 3 cities, 18 houses with their spawners
// and 150 doges on their laps (kept at 150 by extra departures from the houses), every lap
// paying through ValueSystem.
//
//   cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
//   cmake --build build/release --target track_bench
//   build/release/bench/track_bench --benchmark_repetitions=5
//   --benchmark_report_aggregates_only=true
//
// BM_TrackFrame: one whole frame of 1/60 s (engine phases, spawners, runners, tweens, pay);
// its counter budget_pct is the frame's share of the 16.7 ms budget (target: at most 5).
// BM_TrackSimulation/<dt in microseconds>: game seconds simulated per wall-clock second when frames
// of dt run back to back (target: at least 2,000), as the game's --fixed-dt runs them. A frame
// costs a fixed part (every runner, animator and tween steps once) plus a part per lap paid,
// so the figure grows with the frame length: 2,000 is for a coarse headless frame (a quarter
// to half a second), out of reach at 1/60 s, where it would leave 8 us for 150 doges.
// meets_target is 1 where sim_s_per_s reaches 2,000. laps_per_game_s shows what a coarse frame
// costs in faithfulness: runners overshoot their turns a little and lap a few percent slower.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/core/app.h"
#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/prefs/preference_store.h"
#include "engine/routine/routine.h"
#include "game/base/game_options.h"
#include "game/base/singleton.h"
#include "game/base/update_system.h"
#include "game/city/cloner.h"
#include "game/city/house.h"
#include "game/data/chd_index_table.h"
#include "game/data/pool_system.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/scene/game_system.h"
#include "game/track/doge_run.h"
#include "game/track/track_templates.h"
#include "game/tutorial/tutorial_system.h"

namespace {

constexpr int kDoges = 150;
constexpr int kCities = 3;
constexpr float kCitySpacing = 26;
// Six houses inside each oval (city-local positions).
const engine::Vec2 kHouses[6] = {{1.4f, -4},     {-1.4f, -4}, {1.4f, -0.5f},
                                 {-1.4f, -0.5f}, {1.4f, 3},   {-1.4f, 3}};

// Keeps kDoges on the track: when laps end faster than the spawners send doges out, a house
// picked in turn sends one more of its doges.
class TopUp : public engine::Component {
 public:
  struct HouseAt {
    std::string houseID;
    engine::Vec2 pos;
    float cityY;
    std::vector<std::string> doges;
  };
  std::vector<HouseAt> houses;
  size_t spawners = 0;
  size_t next = 0;
  int extra = 0;

  int Running() const {
    return static_cast<int>(game::UpdateSystem::Instance()->Updates().size() - spawners);
  }
  void Update() override {
    for (int running = Running(); running < kDoges; ++running) {
      HouseAt& h = houses[next++ % houses.size()];
      auto* run =
          game::PoolSystem::Instance()->Get<game::DogeRun>(game::eBundle::game, "DogeRun", nullptr);
      const std::string& id = h.doges[static_cast<size_t>(extra++) % h.doges.size()];
      const int city = h.houseID[0] - '0';
      run->SetData(*game::BundleFromName("dogerun1_" + std::to_string(city)), id, h.cityY, h.pos.y,
                   "259BFF");
      run->Departure(h.pos);
    }
  }
};

// Counts the laps paid (every lap adds money once).
struct LapCounter : game::IMoneyObserver {
  int64_t laps = 0;
  void OnMoneyChange(const game::BigNumber&) override { ++laps; }
};

class TrackWorld {
 public:
  explicit TrackWorld(double dt) {
    engine::Log::SetConsoleFailuresOnly();
    game::GameOptions::Get().assetsDir = std::string(DOGES_SOURCE_DIR) + "/assets";
    game::GameOptions::Get().headless = true;
    engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Clock::SetStart(engine::DateTime::FromParts(2026, 12, 23, 10, 0, 0, 0, 480));
    engine::Routines::Reset();
    engine::SceneManager::Reset();
    engine::Time::Reset();
    engine::Random::Seed(1);
    game::Singleton<game::UpdateSystem>::ResetInstance();
    game::Singleton<game::ValueSystem>::ResetInstance();
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    game::Singleton<game::TutorialSystem>::ResetInstance();
    engine::TemplateRegistry::Clear();
    game::RegisterTrackTemplates();

    engine::AppConfig cfg;
    cfg.fixedDt = dt;
    app = std::make_unique<engine::App>(platform, cfg);
    engine::SceneManager::Register(0, "TrackBench", [](engine::Scene&) {});
    engine::SceneManager::LoadScene(0);
    engine::Scene& scene = *engine::SceneManager::Active();
    game::UpdateSystem::Instance()->Initialize();
    scene.CreateNode("GameSystem")->AddComponent<game::GameSystem>();
    auto* pd = game::PlayerDataSystem::Instance();
    pd->Load();
    game::TutorialSystem::Instance()->Initialize(game::eFeatureTip::Click);
    const auto& index = game::ResourceStation::LoadJson<game::CHDIndexTable>();
    topUp = scene.CreateNode("TopUp")->AddComponent<TopUp>();
    for (int c = 1; c <= kCities; ++c) {
      pd->UnLockCity(c);
      pd->SetCountLevel(c, 30);
      const float cityY = kCitySpacing * static_cast<float>(c - 1);
      engine::Node* city = scene.CreateNode("City" + std::to_string(c));
      city->SetPosition({0, cityY, 0});
      std::vector<std::string> houses = index.Houses(c);
      for (size_t h = 0; h < houses.size() && h < 6; ++h) {
        pd->UnlockHouse(houses[h]);
        for (const std::string& doge : index.Doges(houses[h])) pd->AddDogeLevel(doge);
        engine::Node* slot = city->CreateChild("Slot" + houses[h]);
        engine::Vec2 at{kHouses[h].x, kHouses[h].y + cityY};
        slot->SetPosition({at.x, at.y, 0});
        auto node = std::make_unique<engine::Node>("House" + houses[h]);
        node->CreateChild("WaitPoint");
        node->AddComponent<game::House>()->houseID = houses[h];
        node->AddComponent<game::Cloner>()->city = city;
        slot->AddChild(std::move(node));
        topUp->houses.push_back({houses[h], at, cityY, index.Doges(houses[h])});
        ++topUp->spawners;
      }
    }
    game::ValueSystem::Instance()->Init();
    game::ValueSystem::Instance()->RegisterMoney(&laps);
  }
  ~TrackWorld() {
    engine::SceneManager::Reset();
    engine::Routines::Reset();
    app.reset();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->RunFrame();
  }

  engine::NullPlatform platform;
  std::unique_ptr<engine::App> app;
  TopUp* topUp = nullptr;
  LapCounter laps;
};

double Since(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
}

void BM_TrackFrame(benchmark::State& state) {
  TrackWorld world(1.0 / 60.0);
  world.Frames(60 * 40);  // every lap position filled, pools warm
  if (world.laps.laps == 0) state.SkipWithError("no lap was paid");
  const int64_t laps0 = world.laps.laps;
  double running = 0, wall = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    world.app->RunFrame();
    wall += Since(t0);
    running += world.topUp->Running();
    ++frames;
  }
  const double n = static_cast<double>(frames);
  state.counters["doges"] = running / n;
  // Wall time per frame as a share of the 1/60 s budget, in percent.
  state.counters["budget_pct"] = wall / n * 60.0 * 100.0;
  state.counters["laps_per_game_s"] = static_cast<double>(world.laps.laps - laps0) / (n / 60.0);
}
BENCHMARK(BM_TrackFrame)->Unit(benchmark::kMicrosecond);

void BM_TrackSimulation(benchmark::State& state) {
  const double dt = static_cast<double>(state.range(0)) / 1e6;
  TrackWorld world(dt);
  world.Frames(static_cast<int>(40 / dt));
  if (world.laps.laps == 0) state.SkipWithError("no lap was paid");
  const int64_t laps0 = world.laps.laps;
  double simulated = 0, running = 0, wall = 0;
  int64_t frames = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    world.app->RunFrame();
    wall += Since(t0);
    simulated += dt;
    running += world.topUp->Running();
    ++frames;
  }
  state.counters["doges"] = running / static_cast<double>(frames);
  state.counters["sim_s_per_s"] = simulated / wall;
  state.counters["meets_target"] = simulated / wall >= 2000 ? 1 : 0;
  state.counters["laps_per_game_s"] = static_cast<double>(world.laps.laps - laps0) / simulated;
}
// Frames of 1/60 s, 1/20 s, 1/10 s, 1/4 s and 1/2 s.
BENCHMARK(BM_TrackSimulation)
    ->Arg(16667)
    ->Arg(50000)
    ->Arg(100000)
    ->Arg(250000)
    ->Arg(500000)
    ->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
