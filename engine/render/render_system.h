// RenderSystem: draws a frame. It clears the target with the main camera's background, draws
// every active world Renderer through the main camera (by sortingOrder, then z with the
// farthest first, then scene order), then runs the screen passes (the UI canvases) in the
// order they were added. Installed on an App, it draws in the Render phase of every frame the
// App draws (App::ShouldDraw).
#pragma once

#include <functional>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/render_device.h"

namespace engine {

class App;
class Scene;
class Renderer;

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

  // Draws the active scene (or only clears when there is none).
  void DrawFrame();
  void DrawScene(Scene& scene);

  // Registers the App's Render hook; Uninstall (or destruction) removes it.
  void Install(App& app);
  void Uninstall();

  struct FrameStats {
    int renderers = 0;  // world renderers drawn
    DeviceStats device;
  };
  const FrameStats& LastFrame() const { return stats_; }

 private:
  // Fills the window beside the play area with borderColor.
  void DrawBorder();
  IRenderDevice& device_;
  std::vector<ScreenPass> passes_;
  std::vector<Renderer*> list_;
  App* app_ = nullptr;
  int hook_ = 0;
  FrameStats stats_;
};

}  // namespace engine
