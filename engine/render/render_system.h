// RenderSystem: draws a frame. It clears the target with the main camera's background, draws
// every active world Renderer through the main camera (by sortingOrder, then z with the
// farthest first, then scene order), then runs the screen passes (the UI canvases) in the
// order they were added. Installed on an App, it draws in the Render phase of every frame the
// App draws (App::ShouldDraw).
//
// With `reuseUnchanged`, a frame is first recorded (FrameRecorder) and compared with the last
// one drawn: a frame that draws exactly the same is neither drawn nor presented, and a frame
// whose first calls are the same as before (the backdrop under everything that moves) starts
// from the device's saved copy of them instead of drawing them again.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_device.h"

namespace engine {

class App;
class Scene;
class Renderer;
class FrameRecorder;

class RenderSystem {
 public:
  explicit RenderSystem(IRenderDevice& device);
  ~RenderSystem();
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The installed system (nullptr when none).
  static RenderSystem* Current();
  IRenderDevice& Device() { return device_; }

  // Background when the scene has no camera.
  Color clearColor = Color::FromBytes(0x20, 0x24, 0x30);
  // The window beside a play area narrower than the window (Screen::PlayArea).
  Color borderColor = Color::FromBytes(0x20, 0x24, 0x30);

  using ScreenPass = std::function<void(Scene&, IRenderDevice&)>;
  void AddScreenPass(ScreenPass pass) { passes_.push_back(std::move(pass)); }

  // Skip unchanged frames and keep the unchanged start of a frame (see above).
  bool reuseUnchanged = false;
  // Draws the next frame whole, even if it looks unchanged (the window lost its picture).
  void Invalidate() { invalidated_ = true; }

  // Draws the active scene (or only clears when there is none).
  void DrawFrame();
  void DrawScene(Scene& scene);

  // Registers the App's Render hook; Uninstall (or destruction) removes it.
  void Install(App& app);
  void Uninstall();

  struct FrameStats {
    int renderers = 0;  // world renderers drawn
    DeviceStats device;
    bool unchanged = false;  // reuseUnchanged: same as the last frame, nothing drawn
    int calls = 0;           // reuseUnchanged: draw calls recorded
    int reusedCalls = 0;     // reuseUnchanged: of which the saved backdrop stood in for
    bool partial = false;    // reuseUnchanged: only the changed regions were drawn
  };
  const FrameStats& LastFrame() const { return stats_; }

 private:
  // Fills the window beside the play area with borderColor.
  void DrawBorder(IRenderDevice& device);
  IRenderDevice& device_;
  std::vector<ScreenPass> passes_;
  std::vector<Renderer*> list_;
  App* app_ = nullptr;
  int hook_ = 0;
  FrameStats stats_;
  int listener_ = 0;
  // reuseUnchanged: what the last drawn frame was, and how much of it the backdrop holds.
  void DrawRecorded(Scene& scene);
  void DrawCalls(Scene& scene, IRenderDevice& device);
  std::unique_ptr<FrameRecorder> recorder_;
  std::vector<uint64_t> lastHashes_;
  bool invalidated_ = true;
  uint64_t lastOffTarget_ = 0;  // the recorder's hash of calls off the window, last frame
  size_t backdropCalls_ = 0;
  uint64_t backdropHash_ = 0;
  // A longer unchanged start than the backdrop's: how many calls, for how many frames running.
  static constexpr int kBackdropSettleFrames = 30;
  // Frames drawn whole without working out the changed regions, after frames that changed
  // most of the window or moved a clip (regionsNotWorth_): doubles while that goes on, up to
  // kMaxRegionBackoff.
  static constexpr int kMaxRegionBackoff = 16;
  int regionSkip_ = 0;
  int regionBackoff_ = 0;
  bool regionsNotWorth_ = false;
  size_t longerCalls_ = 0;
  int longerFrames_ = 0;
  // The last frame's calls one by one (what each drew and where), for drawing again only the
  // regions where calls came, went or changed.
  bool DrawChangedRegions(size_t same);
  void DrawWhole(size_t same);
  std::vector<uint64_t> lastContent_;
  std::vector<Rect> lastParts_;                          // every call's parts, one after another
  std::vector<std::pair<uint32_t, uint32_t>> lastPart_;  // each call's first part and count
  std::vector<bool> lastClip_;
  uint64_t lastStart_ = 0;  // the last frame's size and clear colour
  bool kept_ = false;       // the target still holds the last frame drawn here
};

}  // namespace engine
