// What the frame loop costs in a real window when nothing on screen changes, and when one small
// sprite moves: the engine's own loop (App::RunFrame at 60 fps, real elapsed time) on the SDL
// platform with a window (run it under Xvfb: xvfb-run -a build/release/bench/idle_window),
// over a scene of standing sprites, world texts and a canvas of widgets. Each phase prints the
// whole process's CPU time (all threads, getrusage) over its wall time, the frames run, drawn
// and presented, and for the moving phase how much of the window was drawn again per frame.
//
//   idle_window [--seconds S] [--size WxH] [--idle-fps N]   (N 0: still frames at the full rate)
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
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
#include "engine/render/render_system.h"
#include "engine/render/sprite_renderer.h"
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

// The window's platform, counting the frames it presents.
class CountingPlatform : public ForwardingPlatform {
 public:
  using ForwardingPlatform::ForwardingPlatform;
  void Present() override {
    ++presented;
    inner_.Present();
  }
  long presented = 0;
};

// Circles round a point: the one thing that moves in the second phase.
class Circler : public Component {
 public:
  bool moving = false;
  float phase = 0;
  void Update() override {
    if (!moving) return;
    phase += 1.5f * Time::DeltaTime();
    node()->SetLocalPosition({2.5f * std::cos(phase), 2.5f * std::sin(phase), 0});
  }
};

Circler* g_mover = nullptr;

void BuildStillScene(Scene& scene) {
  bench::AddBenchCamera(scene);
  const char* const* bodies = bench::kDogeBodies;
  for (int i = 0; i < 200; ++i) {
    Node* n = scene.CreateNode("Sprite" + std::to_string(i));
    auto* sr = n->AddComponent<SpriteRenderer>(Sprite("dogebody", bodies[i % 12]));
    sr->size = {0.9f, 0.9f};
    sr->sortingOrder = i % 5;
    sr->flipX = i % 7 == 0;
    n->SetLocalPosition({-4.5f + (i % 10) * 1.0f, -8.5f + (i / 10) * 0.8f, 0});
    if (i % 4 == 1) n->SetLocalRotation(static_cast<float>(i * 17 % 360));
  }
  for (int i = 0; i < 30; ++i) {
    Node* n = scene.CreateNode("Label" + std::to_string(i));
    n->SetLocalPosition({-4 + (i % 5) * 2.f, 7 + (i / 5) * 0.4f, 0});
    auto* t = n->AddComponent<WorldText>("Lv." + std::to_string(i + 1));
    t->fontSize = 0.3f;
    t->sortingOrder = 20;
  }
  // The mover: a small sprite that stands still until the second phase.
  Node* m = scene.CreateNode("Mover");
  auto* msr = m->AddComponent<SpriteRenderer>(Sprite("game", "Coin"));
  msr->size = {0.5f, 0.5f};
  msr->sortingOrder = 30;
  m->SetLocalPosition({2.5f, 0, 0});
  g_mover = m->AddComponent<Circler>();

  Node* root = bench::AddWidgetCanvas(scene);
  for (int i = 0; i < 18; ++i)
    UiBuilder::CreateText(root, "Text" + std::to_string(i), "Doge " + std::to_string(i), 34,
                          {-400.f + (i % 3) * 400, 880.f - (i / 3) * 60}, {380, 56});
}

double ProcessCpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double WallNow() {
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

struct PhaseFigures {
  double wall = 0, cpu = 0;
  long frames = 0, drawn = 0, partial = 0, presented = 0;
  long long regions = 0, regionPixels = 0, wholePixels = 0;
  std::vector<double> steps;  // the frames' time steps, seconds
};

// Runs the loop for `seconds` of wall time and counts what it did.
bool RunPhase(App& app, CountingPlatform& platform, RenderSystem& rs, double seconds,
              PhaseFigures& f) {
  const long presented0 = platform.presented;
  const double cpu0 = ProcessCpuSeconds(), wall0 = WallNow();
  const long long windowPixels =
      static_cast<long long>(platform.Width()) * static_cast<long long>(platform.Height());
  bool running = true;
  while (running && WallNow() - wall0 < seconds) {
    running = app.RunFrame();
    ++f.frames;
    f.steps.push_back(Time::UnscaledDeltaTime());
    const auto& st = rs.LastFrame();
    if (st.unchanged) continue;
    ++f.drawn;
    if (st.partial) {
      ++f.partial;
      f.regions += st.device.regions;
      f.regionPixels += st.device.regionPixels;
    } else {
      f.wholePixels += windowPixels;
    }
  }
  f.wall = WallNow() - wall0;
  f.cpu = ProcessCpuSeconds() - cpu0;
  f.presented = platform.presented - presented0;
  return running;
}

void Print(const char* name, PhaseFigures& f, long long windowPixels) {
  std::printf("%-7s %.2f s wall, %.3f s CPU: %.1f%% of a core; %ld frames (%.1f fps), %ld drawn",
              name, f.wall, f.cpu, 100.0 * f.cpu / f.wall, f.frames, f.frames / f.wall, f.drawn);
  std::printf(" (%ld by regions), %ld presented", f.partial, f.presented);
  if (f.steps.size() > 20) {
    std::sort(f.steps.begin(), f.steps.end());
    std::printf("; time steps %.1f to %.1f ms (5th to 95th percentile)",
                1e3 * f.steps[f.steps.size() / 20], 1e3 * f.steps[f.steps.size() * 19 / 20]);
  }
  if (f.drawn > 0) {
    const double pixels = static_cast<double>(f.regionPixels + f.wholePixels) / f.drawn;
    std::printf("; per drawn frame %.0f pixels (%.1f%% of the window)", pixels,
                100.0 * pixels / static_cast<double>(windowPixels));
    if (f.partial > 0)
      std::printf(", %.1f regions",
                  static_cast<double>(f.regions) / static_cast<double>(f.partial));
  }
  std::printf("\n");
}

}  // namespace

int main(int argc, char** argv) {
  double seconds = 10;
  int width = 540, height = 960;
  int idleFps = AppConfig{}.idleFps;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seconds") == 0 && i + 1 < argc) {
      seconds = std::atof(argv[++i]);
    } else if (std::strcmp(argv[i], "--idle-fps") == 0 && i + 1 < argc) {
      idleFps = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--size") == 0 && i + 1 < argc &&
               std::sscanf(argv[i + 1], "%dx%d", &width, &height) == 2) {
      ++i;
    } else {
      std::fprintf(stderr, "usage: idle_window [--seconds S] [--size WxH] [--idle-fps N]\n");
      return 2;
    }
  }
  if (seconds <= 0 || width <= 0 || height <= 0 || idleFps < 0) {
    std::fprintf(stderr, "idle_window: seconds and size must be positive, idle fps not negative\n");
    return 2;
  }
  Log::SetConsoleFailuresOnly();
  // A real window on X (Xvfb when there is no screen), unless a driver is asked for.
  setenv("SDL_VIDEODRIVER", "x11", 0);
  SdlPlatform::Options o;
  o.width = width;
  o.height = height;
  o.title = "idle_window";
  std::string error;
  auto sdl = SdlPlatform::Create(o, &error);
  if (!sdl) {
    std::fprintf(stderr, "idle_window: %s (run it under xvfb-run -a)\n", error.c_str());
    return 1;
  }
  CountingPlatform platform(*sdl);
  AppConfig cfg;  // real elapsed time at 60 fps, as the game runs
  cfg.idleFps = idleFps;
  int code = 0;
  {
    App app(platform, cfg);
    auto rendering = InstallSdlRendering(app, *sdl, std::string(DOGES_SOURCE_DIR) + "/assets");
    SceneManager::Register(0, "Still", [](Scene& s) { BuildStillScene(s); });
    SceneManager::LoadScene(0);
    const long long windowPixels = static_cast<long long>(platform.Width()) * platform.Height();
    PhaseFigures warm, still, moving;
    // Art rasterised, the window mapped and drawn once.
    bool ok = RunPhase(app, platform, *rendering->renderSystem, 1.0, warm);
    ok = ok && RunPhase(app, platform, *rendering->renderSystem, seconds, still);
    if (ok && g_mover) g_mover->moving = true;
    ok = ok && RunPhase(app, platform, *rendering->renderSystem, seconds, moving);
    std::printf("window %dx%d, %d draw calls a frame, idle fps %d\n", platform.Width(),
                platform.Height(), rendering->renderSystem->LastFrame().calls, idleFps);
    Print("still", still, windowPixels);
    Print("moving", moving, windowPixels);
    if (!ok) {
      std::fprintf(stderr, "idle_window: the window was closed\n");
      code = 1;
    }
    app.Shutdown();
    SceneManager::Reset();
    Routines::Reset();
  }
  return code;
}
