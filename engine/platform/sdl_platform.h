// The desktop platform on SDL2: a portrait window (or, headless, an offscreen software
// surface), the event pump, frame presentation and screenshots.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/platform.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace engine {

class SdlPlatform : public IPlatform {
 public:
  struct Options {
    bool headless = false;
    int width = 540;
    int height = 960;
    std::string title;  // the window's title: the game's name, given by the app
  };
  // Null with a message in `error` when SDL cannot start; `noDisplay` tells when that is because
  // a window was asked for and there is no display to show it on.
  static std::unique_ptr<SdlPlatform> Create(const Options& options, std::string* error,
                                             bool* noDisplay = nullptr);
  // Sends SDL's own log messages into engine::Log (Create does this too).
  static void RouteSdlLog();
  ~SdlPlatform() override;

  void PollEvents(std::vector<PlatformEvent>& out) override;
  void WaitEvents(std::vector<PlatformEvent>& out) override;
  bool IsMinimised() const override { return minimised_; }
  double WallSeconds() const override;
  void SleepSeconds(double seconds) override;
  bool WaitEventsFor(double seconds) override;
  int RefreshRate() const override;
  int Width() const override;
  int Height() const override;
  void Present() override;
  bool IsHeadless() const override { return headless_; }

  SDL_Renderer* Renderer() const { return renderer_; }
  // The window's icon from an image file (SVG or PNG); nothing when headless or missing.
  void SetWindowIcon(const std::string& imagePath);
  // Writes what was drawn last as PNG.
  bool SaveScreenshot(const std::string& path, std::string* error) const;
  // What was drawn last, as 0xAARRGGBB pixels row by row from the top; false on failure.
  bool ReadPixels(std::vector<uint32_t>& argb, int& width, int& height) const;
  // The surface the software renderer draws into: the offscreen one, or the window's (which
  // changes when the window is resized); nullptr with a GPU renderer.
  SDL_Surface* TargetSurface() const;
  // Adds an event that the next PollEvents delivers (the web page's own events).
  void Queue(const PlatformEvent& e) { queued_.push_back(e); }

 private:
  SdlPlatform() = default;
  void Translate(const SDL_Event& e, std::vector<PlatformEvent>& out);
  void CheckSignals(std::vector<PlatformEvent>& out);

  bool headless_ = false;
  bool minimised_ = false;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  bool windowSurface_ = false;      // a window drawn by the software renderer
  std::vector<PlatformEvent> queued_;
  unsigned long long perfFreq_ = 1;
};

}  // namespace engine
