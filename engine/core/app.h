// App: owns the frame loop. RunFrame() runs exactly one frame in the engine's fixed order:
// platform events -> fixed steps -> Start() -> Update() and the every-frame stream ->
// NextFrame/Seconds resumptions -> tweens -> render -> EndOfFrame resumptions ->
// deferred destruction and scene switch -> present and frame pacing.
#pragma once

#include <cstdint>
#include <exception>
#include <functional>
#include <vector>

#include "engine/core/platform.h"

namespace engine {

struct AppConfig {
  // Seconds each frame advances game time; 0 means real elapsed time.
  double fixedDt = 0;
  // Frames a second with real elapsed time (never more than the display shows).
  int targetFps = 60;
  // With a window: once this many drawn frames in a row showed nothing new (the render system
  // did not present them) and no input came, frames run only idleFps times a second and an
  // event starts the next one at once; a changed frame or input brings back targetFps.
  // idleFps 0 keeps targetFps always.
  int idleFps = 20;
  int idleAfterFrames = 30;
  // Stop after this many frames or seconds of game time (negative: no limit).
  int64_t maxFrames = -1;
  double maxSeconds = -1;
};

enum class FramePhase {
  Input,   // after platform events were read; input systems route pointer events here
  Tweens,  // after the NextFrame resumptions
  Render,  // draw the frame
  Late,    // after EndOfFrame resumptions, before destruction is applied
};

class App {
 public:
  App(IPlatform& platform, AppConfig config);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  static App* Current();

  // One whole frame; false once the app should quit.
  bool RunFrame();
  // Frames until quit; then delivers OnApplicationQuit.
  void Run();
  void RequestQuit() { quitRequested_ = true; }
  // Stops the program with `error` where no caller can take it (a routine): the frame under way
  // ends and RunFrame rethrows it to whoever runs the loop; no quit is delivered.
  void Fail(std::exception_ptr error) {
    if (!failure_) failure_ = std::move(error);
  }
  bool QuitRequested() const { return quitRequested_; }
  // Delivers OnApplicationQuit to the active scene once.
  void Shutdown();

  IPlatform& Platform() { return platform_; }
  const AppConfig& Config() const { return config_; }

  // Whether this frame is drawn: always with a window; headless only when someone reads it.
  bool ShouldDraw() const { return drawThisFrame_; }
  // Whether the frame under way will be drawn, as far as is known before its draw is decided:
  // frames nobody draws skip purely visual work (layout, button tints).
  bool WillDraw() const { return !platform_.IsHeadless() || drawRequested_ || IsLastFrame(); }
  // Asks for the next frame to be drawn (headless screenshot, tests).
  void RequestDraw() { drawRequested_ = true; }
  // Called while drawing: this frame shows exactly what the last presented one showed, so it
  // is not presented.
  void SkipPresent() { presentSkipped_ = true; }
  // Something moved that the screen does not show (off the window): the frame is not a still
  // one, so the loop keeps its full rate and game time its fine steps.
  void MarkMoving() { movingUnseen_ = true; }
  bool IsLastFrame() const;

  using Hook = std::function<void()>;
  // Registers a per-frame hook; returns an id for RemoveHook.
  int AddHook(FramePhase phase, Hook hook);
  void RemoveHook(int id);
  using EventListener = std::function<void(const PlatformEvent&)>;
  int AddEventListener(EventListener listener);
  void RemoveEventListener(int id);

  bool Paused() const { return paused_; }
  // Whether frames run at idleFps now (the screen stood still).
  bool Idling() const;

 private:
  void HandleEvent(const PlatformEvent& e);
  void RunHooks(FramePhase phase);
  // Waits for the start of the next frame (real elapsed time only).
  void Pace();

  IPlatform& platform_;
  AppConfig config_;
  bool quitRequested_ = false;
  std::exception_ptr failure_;
  bool quitDelivered_ = false;
  bool paused_ = false;
  bool drawRequested_ = false;
  bool drawThisFrame_ = false;
  bool presentSkipped_ = false;
  bool movingUnseen_ = false;
  double lastWall_ = -1;
  double fixedAccumulator_ = 0;
  double beat_ = -1;     // when the frame under way was due to start
  int stillFrames_ = 0;  // drawn frames in a row that showed nothing new, since the last input
  struct HookEntry {
    int id;
    FramePhase phase;
    Hook hook;
  };
  std::vector<HookEntry> hooks_;
  struct ListenerEntry {
    int id;
    EventListener listener;
  };
  std::vector<ListenerEntry> listeners_;
  int nextId_ = 1;
  std::vector<PlatformEvent> events_;
};

}  // namespace engine
