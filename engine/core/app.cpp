#include "engine/core/app.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <algorithm>
#include <utility>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/routine/routine.h"

namespace engine {
namespace {
App* g_current = nullptr;
}

App::App(IPlatform& platform, AppConfig config) : platform_(platform), config_(config) {
  g_current = this;
}

App::~App() {
  if (g_current == this) g_current = nullptr;
}

App* App::Current() { return g_current; }

int App::AddHook(FramePhase phase, Hook hook) {
  int id = nextId_++;
  hooks_.push_back({id, phase, std::move(hook)});
  return id;
}

void App::RemoveHook(int id) {
  hooks_.erase(
      std::remove_if(hooks_.begin(), hooks_.end(), [id](const HookEntry& h) { return h.id == id; }),
      hooks_.end());
}

int App::AddEventListener(EventListener listener) {
  int id = nextId_++;
  listeners_.push_back({id, std::move(listener)});
  return id;
}

void App::RemoveEventListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(),
                                  [id](const ListenerEntry& l) { return l.id == id; }),
                   listeners_.end());
}

void App::RunHooks(FramePhase phase) {
  // Copy: a hook may add or remove hooks.
  std::vector<Hook> run;
  for (auto& h : hooks_)
    if (h.phase == phase) run.push_back(h.hook);
  for (auto& h : run) h();
}

bool App::IsLastFrame() const {
  if (config_.maxFrames >= 0 && Time::FrameCount() >= config_.maxFrames) return true;
  if (config_.maxSeconds >= 0 && Time::UnscaledTimeSinceStart() + 1e-9 >= config_.maxSeconds)
    return true;
  return false;
}

void App::HandleEvent(const PlatformEvent& e) {
  Scene* scene = SceneManager::Active();
  switch (e.type) {
    case PlatformEvent::Type::Quit:
      quitRequested_ = true;
      break;
    case PlatformEvent::Type::Pause:
      if (!paused_) {
        paused_ = true;
        if (scene) scene->Broadcast([](Component& c) { c.OnApplicationPause(true); });
      }
      break;
    case PlatformEvent::Type::Resume:
      if (paused_) {
        paused_ = false;
        if (scene) scene->Broadcast([](Component& c) { c.OnApplicationPause(false); });
      }
      break;
    case PlatformEvent::Type::FocusGained:
      if (scene) scene->Broadcast([](Component& c) { c.OnApplicationFocus(true); });
      break;
    case PlatformEvent::Type::FocusLost:
      if (scene) scene->Broadcast([](Component& c) { c.OnApplicationFocus(false); });
      break;
    default:
      break;
  }
  // Input (not a pointer merely passing over) runs frames at the full rate again.
  if (e.type != PlatformEvent::Type::PointerMove || e.key != 0) stillFrames_ = 0;
  std::vector<EventListener> ls;
  for (auto& l : listeners_) ls.push_back(l.listener);
  for (auto& l : ls) l(e);
}

bool App::RunFrame() {
  if (quitRequested_) return false;
  g_current = this;

  // Minimised: block on events, draw nothing, advance no game time.
  events_.clear();
  platform_.PollEvents(events_);
  while (platform_.IsMinimised() && !quitRequested_) {
    for (auto& e : events_) HandleEvent(e);
    events_.clear();
    if (quitRequested_) break;
    platform_.WaitEvents(events_);
    lastWall_ = -1;
  }
  for (auto& e : events_) HandleEvent(e);
  events_.clear();
  if (quitRequested_) return false;

  double now = platform_.WallSeconds();
  double dt;
  if (config_.fixedDt > 0) {
    dt = config_.fixedDt;
  } else {
    dt = lastWall_ < 0 ? 1.0 / std::max(1, config_.targetFps) : now - lastWall_;
    dt = std::clamp(dt, 0.0, 0.25);  // a long stall is not a long frame
  }
  lastWall_ = now;
  if (beat_ < 0) beat_ = now;
  Time::BeginFrame(dt);

  RunHooks(FramePhase::Input);

  fixedAccumulator_ += Time::DeltaTime();
  const double step = Time::FixedDeltaTime();
  while (fixedAccumulator_ + 1e-9 >= step) {
    fixedAccumulator_ -= step;
    Routines::RunFixedStep();
  }

  if (Scene* scene = SceneManager::Active()) {
    scene->RunStarts();
    scene->RunUpdates();
  }
  Routines::RunEveryFrame();
  Routines::RunNextFrame();
  RunHooks(FramePhase::Tweens);

  drawThisFrame_ = WillDraw();
  drawRequested_ = false;
  presentSkipped_ = false;
  movingUnseen_ = false;
  RunHooks(FramePhase::Render);
  Routines::RunEndOfFrame();
  RunHooks(FramePhase::Late);

  if (Scene* scene = SceneManager::Active()) scene->FlushDestroyed();
  SceneManager::ApplyPending();

  if (drawThisFrame_ && !presentSkipped_) platform_.Present();
  // A frame that was drawn and found to show what the screen already shows.
  const bool still = drawThisFrame_ && presentSkipped_ && !movingUnseen_ && !platform_.IsHeadless();
  stillFrames_ = still ? stillFrames_ + 1 : 0;
  if (config_.fixedDt <= 0 && config_.targetFps > 0) Pace();
  if (failure_) {
    quitRequested_ = true;
    std::rethrow_exception(std::exchange(failure_, nullptr));
  }
  if (IsLastFrame()) quitRequested_ = true;
  return !quitRequested_;
}

bool App::Idling() const {
  return config_.fixedDt <= 0 && config_.idleFps > 0 && config_.idleFps < config_.targetFps &&
         stillFrames_ >= config_.idleAfterFrames;
}

void App::Pace() {
  int fps = config_.targetFps;
  const int hz = platform_.RefreshRate();
  if (hz > 0 && hz < fps) fps = hz;  // frames the display never shows are not worth drawing
  const double frame = 1.0 / fps;
  // Frames are due on a steady beat, so a sleep that ends a little early or late does not
  // change the rate; more than a frame behind (a slow frame, a stall), the beat starts again
  // rather than hurrying frames to catch up.
  double now = platform_.WallSeconds();
  double next = std::min(beat_ + frame, now + frame);  // where sleeps return at once (a page)
  if (next + frame < now) next = now;
  if (next > now) platform_.SleepSeconds(next - now);
  if (Idling()) {
    // The screen stands still: the next frame is due later, unless an event comes first.
    const double idleNext = std::max(next, beat_ + 1.0 / config_.idleFps);
    now = platform_.WallSeconds();
    if (idleNext > now)
      next = platform_.WaitEventsFor(idleNext - now) ? std::max(next, platform_.WallSeconds())
                                                     : idleNext;
  }
  beat_ = next;
}

void App::Run() {
#ifdef __EMSCRIPTEN__
  // A page cannot loop: the browser calls one frame per display refresh. This call does not
  // return (main's objects stay alive); the page never quits by itself.
  emscripten_set_main_loop_arg(
      [](void* self) {
        auto* app = static_cast<App*>(self);
        if (!app->RunFrame()) {
          app->Shutdown();
          emscripten_cancel_main_loop();
        }
      },
      this, 0, 1);
#else
  while (RunFrame()) {
  }
  Shutdown();
#endif
}

void App::Shutdown() {
  if (quitDelivered_) return;
  quitDelivered_ = true;
  if (Scene* scene = SceneManager::Active())
    scene->Broadcast([](Component& c) { c.OnApplicationQuit(); });
}

}  // namespace engine
