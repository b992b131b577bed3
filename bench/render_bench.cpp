// A synthetic busy frame, not the game (frame_bench draws the real game scene): the engine's
// drawing paths on the software renderer at 540 x 960 with 300 sprites, 60 texts of which 20
// change every frame, 20 trails, 4 particle systems and a canvas of 40 widgets. Reports the
// median frame time (update and draw) and its share of the 16.7 ms budget of 60 fps.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

#include "bench/widget_canvas.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/sdl_install.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_text.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"

using namespace engine;

namespace {

// Runs round an oval like a doge on its track, turning as it goes.
class Runner : public Component {
 public:
  // The centre, radii and phase describe an ellipse in the node's local space. The phase is in
  // radians and the speed in radians per second, so a lap takes 2 pi / speed seconds, about 6.3 at
  // speed 1.
  Vec2 center;
  float rx = 2, ry = 4, speed = 1, phase = 0;
  bool turn = true;
  void Update() override {
    phase += speed * Time::DeltaTime();
    node()->SetLocalPosition({center.x + rx * std::cos(phase), center.y + ry * std::sin(phase), 0});
    // 57.29578 is 180 / pi: the phase in degrees, so the node makes one full turn per lap.
    if (turn) node()->SetLocalRotation(phase * 57.29578f);
  }
};

// A money figure that counts up every frame.
class Counter : public Component {
 public:
  // Neither pointer is owned, and either may be null; a null one is skipped.
  WorldText* world = nullptr;
  Text* ui = nullptr;
  double value = 1000;
  void Update() override {
    // Growth by 1.37% adds at least 13 to a start of 1000, so the whole-number text differs on
    // every update. At 60 updates a second the value grows about 2.3 times per second; after 690
    // frames the largest start, 5819, is near 70 million, well inside long long.
    value *= 1.0137;
    std::string s = std::to_string(static_cast<long long>(value)) + " coins";
    if (world) world->text = s;
    if (ui) ui->text = s;
  }
};

void BuildBusyScene(Scene& scene) {
  bench::AddBenchCamera(scene);
  const char* const* bodies = bench::kDogeBodies;
  // Background and track pieces, then 300 sprites: runners that turn, and standing ones.
  for (int i = 0; i < 300; ++i) {
    Node* n = scene.CreateNode("Sprite" + std::to_string(i));
    auto* sr = n->AddComponent<SpriteRenderer>(Sprite("dogebody", bodies[i % 12]));
    sr->size = {0.9f, 0.9f};
    // Orders 0 to 4 repeat from sprite to sprite, so creation order and draw order differ.
    sr->sortingOrder = i % 5;
    sr->flipX = i % 7 == 0;
    // Multiples of 3 stand still, which gives 100 standing sprites and 200 runners.
    if (i % 3 == 0) {
      // Ten columns one unit apart and rows 0.6 apart: i = 123 is column 3, row 12, at (-1.5,
      // -1.3).
      n->SetLocalPosition({-4.5f + (i % 10) * 1.0f, -8.5f + (i / 10) * 0.6f, 0});
    } else {
      auto* r = n->AddComponent<Runner>();
      // Here i % 3 is only 1 or 2, so x is 0 or 2.5 and y is -1 or 1: the runners share four
      // ovals, and the differing phase and speed spread them along these.
      r->center = {-2.5f + (i % 3) * 2.5f, -1 + (i % 2) * 2.0f};
      r->phase = i * 0.37f;
      r->speed = 0.5f + (i % 5) * 0.1f;
      r->turn = i % 2 == 0;
    }
  }
  // 20 trails behind runners.
  for (int i = 0; i < 20; ++i) {
    Node* n = scene.CreateNode("Trail" + std::to_string(i));
    auto* r = n->AddComponent<Runner>();
    r->center = {0, 0};
    // Each trail has a larger oval than the one before, from 1.5 by 3 up to 4.35 by 6.8.
    r->rx = 1.5f + i * 0.15f;
    r->ry = 3 + i * 0.2f;
    r->phase = i * 0.5f;
    r->speed = 1.2f;
    r->turn = false;
    auto* tr = n->AddComponent<TrailRenderer>();
    tr->time = 0.6f;
    tr->startWidth = 0.25f;
    // Green runs from 50 to 240 for i = 19, within a byte; more than 21 trails would pass 255.
    tr->startColor = Color::FromBytes(255, 50 + i * 10, 50);
    tr->endColor = Color{1, 1, 1, 0};
  }
  // 4 particle systems.
  const char* fx[] = {"Coin", "Sparkle", "Puff", "Star"};
  for (int i = 0; i < 4; ++i) {
    Node* n = scene.CreateNode(std::string("Fx") + fx[i]);
    n->SetLocalPosition({-3.f + i * 2.f, 5, 0});
    auto* ps = n->AddComponent<ParticleSystem>();
    ps->sprite = Sprite("game", fx[i]);
    // The run lasts far longer than the one-second duration, so the effect has to loop to stay
    // busy through the measured frames.
    ps->loop = true;
    ps->duration = 1;
    ps->rateOverTime = 30;
    ps->bursts = {{0, 10}};
    ps->speed = {1, 3};
    ps->gravity = {0, -3};
    ps->lifetime = {0.8f, 1.2f};
    ps->startSize = {0.2f, 0.4f};
    ps->colorOverLife = {Color::White(), Color{1, 1, 1, 0}};
    ps->sortingOrder = 10;
    ps->Play();
  }
  // 30 world texts, 10 of them counting.
  for (int i = 0; i < 30; ++i) {
    Node* n = scene.CreateNode("Label" + std::to_string(i));
    n->SetLocalPosition({-4 + (i % 5) * 2.f, 7 + (i / 5) * 0.4f, 0});
    auto* t = n->AddComponent<WorldText>("Lv." + std::to_string(i + 1));
    t->fontSize = 0.3f;
    t->sortingOrder = 20;
    if (i < 10) {
      auto* c = n->AddComponent<Counter>();
      // The label and its counter sit on the same node, so the raw pointer needs no separate
      // owner.
      c->world = t;
      c->value = 1000 + 137 * i;
    }
  }

  // A canvas of 40 widgets, with 30 texts of which 10 count.
  Node* root = bench::AddWidgetCanvas(scene);
  for (int i = 0; i < 18; ++i) {
    // Three columns 400 apart and rows 60 apart: i = 17 is column 2, row 5, at (400, 580).
    Text* t = UiBuilder::CreateText(root, "Text" + std::to_string(i), "Doge " + std::to_string(i),
                                    34, {-400.f + (i % 3) * 400, 880.f - (i / 3) * 60}, {380, 56});
    if (i < 10) {
      auto* c = t->node()->AddComponent<Counter>();
      c->ui = t;
      c->value = 5000 + 91 * i;
    }
  }
}

void BM_BusyFrame(benchmark::State& state) {
  Log::SetConsoleFailuresOnly();
  SdlPlatform::Options o;
  o.headless = true;
  o.width = 540;
  o.height = 960;
  std::string error;
  auto platform = SdlPlatform::Create(o, &error);
  if (!platform) {
    // The return is needed because SkipWithError only marks the run as failed and does not leave
    // the function.
    state.SkipWithError(error.c_str());
    return;
  }
  AppConfig cfg;
  cfg.fixedDt = 1.0 / 60;
  {
    // The inner block destroys the app and its rendering before the platform they were built on.
    App app(*platform, cfg);
    auto rendering = InstallSdlRendering(app, *platform, std::string(DOGES_SOURCE_DIR) + "/assets");
    SceneManager::Register(0, "Busy", [](Scene& s) { BuildBusyScene(s); });
    SceneManager::LoadScene(0);
    // 90 frames are 1.5 s of game time, longer than the 1.2 s particle lifetime and the 0.6 s
    // trail time, so both have filled up before timing starts.
    for (int i = 0; i < 90; ++i) {  // fill the caches first
      app.RequestDraw();
      app.RunFrame();
    }
    std::vector<double> ms, cpu, draw;
    // The drawing alone: from the end of the tweens to the late phase.
    auto nowMs = [] {
      return std::chrono::duration<double, std::milli>(
                 std::chrono::steady_clock::now().time_since_epoch())
          .count();
    };
    double drawStart = 0;
    // The hooks are added after the warm-up, so draw holds samples of measured frames only. They
    // capture locals by reference, so frames may run only while those exist.
    app.AddHook(FramePhase::Tweens, [&] { drawStart = nowMs(); });
    app.AddHook(FramePhase::Late, [&] { draw.push_back(nowMs() - drawStart); });
    // CPU time of the calling thread alone: waiting and work on other threads don't count, so it
    // can differ from the wall-clock figure.
    auto threadMs = [] {
      timespec ts;
      clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
      return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    };
    for (auto _ : state) {
      // The request is made before either clock is read, so its cost stays out of both samples.
      app.RequestDraw();
      auto t0 = std::chrono::steady_clock::now();
      double c0 = threadMs();
      app.RunFrame();
      double c1 = threadMs();
      auto t1 = std::chrono::steady_clock::now();
      ms.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
      cpu.push_back(c1 - c0);
    }
    // Sorts the samples in place, losing their frame order. An even count gives the upper middle
    // one: index 300 of 600. No samples give 0.
    auto medianOf = [](std::vector<double>& v) {
      std::sort(v.begin(), v.end());
      return v.empty() ? 0.0 : v[v.size() / 2];
    };
    double median = medianOf(ms);
    state.counters["median_cpu_ms"] = medianOf(cpu);
    state.counters["median_draw_ms"] = medianOf(draw);
    // These counts describe the last frame alone, not an average, and are read before the scene is
    // reset.
    const auto& st = rendering->renderSystem->LastFrame();
    state.counters["median_ms"] = median;
    // A median of 4 ms gives 24 percent.
    state.counters["budget_pct"] = median / (1000.0 / 60.0) * 100.0;
    state.counters["draw_calls"] = st.device.drawCalls;
    state.counters["texts_rendered"] = st.device.textsRendered;
    state.counters["renderers"] = st.renderers;
    state.counters["scaled"] = st.device.scaledCopies;
    state.counters["triangles"] = st.device.triangleBatches;
    // Scenes and routines are static state that outlives this function, so they are cleared here
    // while the app and renderer still exist.
    SceneManager::Reset();
    Routines::Reset();
  }
}
// The fixed count makes each run cover the same 10 s of game time, which matters because the
// counters' texts grow longer as frames pass.
BENCHMARK(BM_BusyFrame)->Iterations(600)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
