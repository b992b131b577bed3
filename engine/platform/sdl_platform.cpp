#include "engine/platform/sdl_platform.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>

#include "engine/core/log.h"
#include "engine/platform/sdl_libraries.h"
#include "engine/platform/sdl_svg_raster.h"
#include "engine/render/svg_size.h"

namespace engine {
namespace {

std::atomic<bool> g_signalQuit{false};

void OnSignal(int) { g_signalQuit = true; }

int MapKey(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK:
      return Key::Escape;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_F1:
      return Key::F1;
    case SDLK_F2:
      return Key::F2;
    case SDLK_F3:
      return Key::F3;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_PAGEUP:
      return Key::PageUp;
    case SDLK_PAGEDOWN:
      return Key::PageDown;
    default:
      return (k >= 32 && k < 127) ? static_cast<int>(k) : 0;
  }
}

// SDL's own messages go into our log, never straight to the terminal.
void SdlLogLine(void*, int category, SDL_LogPriority priority, const char* message) {
  LogLevel level = priority >= SDL_LOG_PRIORITY_ERROR  ? LogLevel::Error
                   : priority >= SDL_LOG_PRIORITY_WARN ? LogLevel::Warning
                                                       : LogLevel::Info;
  Log::Write(level, std::string("SDL (") + std::to_string(category) + "): " + message);
}

bool EnvSet(const char* name) {
  const char* v = std::getenv(name);
  return v && *v;
}

// Drivers that draw nowhere: a window on one of them is invisible.
bool InvisibleDriver(const char* driver) {
  return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

// Whether an OpenGL renderer runs on a rasteriser in software rather than on a GPU.
bool OnSoftwareOpenGl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  std::string name = info.name;
  if (name.rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* text = getString(kGlRenderer);
  if (!text) return false;
  std::string gl = reinterpret_cast<const char*>(text);
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (gl.find(soft) != std::string::npos) return true;
  return false;
}

}  // namespace

void SdlPlatform::RouteSdlLog() { SDL_LogSetOutputFunction(SdlLogLine, nullptr); }

std::unique_ptr<SdlPlatform> SdlPlatform::Create(const Options& o, std::string* error,
                                                 bool* noDisplay) {
  std::unique_ptr<SdlPlatform> p(new SdlPlatform());
  p->headless_ = o.headless;
  if (noDisplay) *noDisplay = false;
  RouteSdlLog();
  // Touch comes as touch only; SIGINT/SIGTERM are ours so quit goes through the game's handler.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  if (o.headless) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      if (error) *error = std::string("cannot start SDL: ") + SDL_GetError();
      return nullptr;
    }
    p->surface_ =
        SDL_CreateRGBSurfaceWithFormat(0, o.width, o.height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (p->surface_) p->renderer_ = SDL_CreateSoftwareRenderer(p->surface_);
  } else {
    // A driver named in SDL_VIDEODRIVER is the user's choice; otherwise a window on Linux needs
    // an X11 or Wayland display, and SDL falling back to a driver that shows nothing is no window.
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
    const bool driverChosen = EnvSet("SDL_VIDEODRIVER");
#else
    const bool driverChosen = true;  // a browser or another desktop always has its screen
#endif
    auto noWindow = [&](const std::string& why) {
      if (noDisplay) *noDisplay = true;
      if (error) *error = why;
      return nullptr;
    };
    if (!driverChosen && !EnvSet("DISPLAY") && !EnvSet("WAYLAND_DISPLAY"))
      return noWindow("no display (neither DISPLAY nor WAYLAND_DISPLAY is set)");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
      if (!driverChosen) return noWindow(std::string("no display: ") + SDL_GetError());
      if (error) *error = std::string("cannot start SDL video: ") + SDL_GetError();
      return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driverChosen && InvisibleDriver(driver))
      return noWindow(std::string("no display (SDL fell back to its ") + driver + " driver)");
    Log::Info(std::string("video: ") + (driver ? driver : "?"));
    p->window_ =
        SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width,
                         o.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!p->window_) {
      if (error) *error = std::string("cannot open a window: ") + SDL_GetError();
      return nullptr;
    }
    p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_ACCELERATED);
    // OpenGL drawn on the processor (no GPU: llvmpipe and its kin) costs several times what
    // the software renderer does; take the software one then, unless a driver was asked for.
    if (p->renderer_ && !SDL_GetHint(SDL_HINT_RENDER_DRIVER) && OnSoftwareOpenGl(p->renderer_)) {
      SDL_DestroyRenderer(p->renderer_);
      p->renderer_ = nullptr;
    }
    if (!p->renderer_) {
      // The software renderer draws into the window's surface; left to itself SDL would show
      // that surface through an OpenGL texture, the processor rasteriser again, every frame.
      if (!SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION))
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      p->renderer_ = SDL_CreateRenderer(p->window_, -1, SDL_RENDERER_SOFTWARE);
    }
    SDL_RendererInfo info;
    p->windowSurface_ = p->renderer_ && SDL_GetRendererInfo(p->renderer_, &info) == 0 &&
                        (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  }
  if (!p->renderer_) {
    if (error) *error = std::string("cannot create a renderer: ") + SDL_GetError();
    return nullptr;
  }
  SDL_SetRenderDrawBlendMode(p->renderer_, SDL_BLENDMODE_BLEND);
  p->perfFreq_ = SDL_GetPerformanceFrequency();
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  return p;
}

SdlPlatform::~SdlPlatform() {
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_Quit();
}

void SdlPlatform::CheckSignals(std::vector<PlatformEvent>& out) {
  if (g_signalQuit.exchange(false)) {
    PlatformEvent e;
    e.type = PlatformEvent::Type::Quit;
    out.push_back(e);
  }
}

void SdlPlatform::Translate(const SDL_Event& ev, std::vector<PlatformEvent>& out) {
  PlatformEvent e;
  using T = PlatformEvent::Type;
  // Window coordinates to drawable pixels (high-DPI windows differ).
  auto scale = [&](float& x, float& y) {
    if (!window_) return;
    int ww, wh, dw, dh;
    SDL_GetWindowSize(window_, &ww, &wh);
    SDL_GetRendererOutputSize(renderer_, &dw, &dh);
    if (ww > 0 && wh > 0) {
      x *= static_cast<float>(dw) / ww;
      y *= static_cast<float>(dh) / wh;
    }
  };
  switch (ev.type) {
    case SDL_QUIT:
      e.type = T::Quit;
      out.push_back(e);
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      e.type = T::Pause;
      out.push_back(e);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      e.type = T::Resume;
      out.push_back(e);
      break;
    case SDL_WINDOWEVENT:
      switch (ev.window.event) {
        // A page is never minimised: a hidden page gets no frames at all, and the page's
        // visibility arrives as Pause and Resume through Queue (engine/platform/web).
#ifndef __EMSCRIPTEN__
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
          if (!minimised_) {
            minimised_ = true;
            e.type = T::Pause;
            out.push_back(e);
          }
          break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_EXPOSED:
          if (minimised_) {
            minimised_ = false;
            e.type = T::Resume;
            out.push_back(e);
          }
          e.type = T::Expose;
          out.push_back(e);
          break;
#endif
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          e.type = T::FocusGained;
          out.push_back(e);
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          e.type = T::FocusLost;
          out.push_back(e);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          e.type = T::Resize;
          e.width = Width();
          e.height = Height();
          out.push_back(e);
          break;
        case SDL_WINDOWEVENT_CLOSE:
          e.type = T::Quit;
          out.push_back(e);
          break;
        default:
          break;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT) break;
      e.type = ev.type == SDL_MOUSEBUTTONDOWN ? T::PointerDown : T::PointerUp;
      e.x = static_cast<float>(ev.button.x);
      e.y = static_cast<float>(ev.button.y);
      scale(e.x, e.y);
      out.push_back(e);
      break;
    case SDL_MOUSEMOTION:
      if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
      e.type = T::PointerMove;
      e.x = static_cast<float>(ev.motion.x);
      e.y = static_cast<float>(ev.motion.y);
      e.key = (ev.motion.state & SDL_BUTTON_LMASK) ? 1 : 0;  // pressed while moving
      scale(e.x, e.y);
      out.push_back(e);
      break;
    case SDL_MOUSEWHEEL:
      e.type = T::Wheel;
      e.wheel = ev.wheel.preciseY;
      {
        int mx, my;
        SDL_GetMouseState(&mx, &my);
        e.x = static_cast<float>(mx);
        e.y = static_cast<float>(my);
        scale(e.x, e.y);
      }
      out.push_back(e);
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      e.type = ev.type == SDL_FINGERDOWN ? T::PointerDown
               : ev.type == SDL_FINGERUP ? T::PointerUp
                                         : T::PointerMove;
      e.pointerId = static_cast<int>(ev.tfinger.fingerId % 1000) + 1;
      e.x = ev.tfinger.x * static_cast<float>(Width());
      e.y = ev.tfinger.y * static_cast<float>(Height());
      e.key = 1;
      out.push_back(e);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (ev.key.repeat) break;
      e.type = ev.type == SDL_KEYDOWN ? T::KeyDown : T::KeyUp;
      e.key = MapKey(ev.key.keysym.sym);
      if (e.key) out.push_back(e);
      break;
    default:
      break;
  }
}

void SdlPlatform::PollEvents(std::vector<PlatformEvent>& out) {
  out.insert(out.end(), queued_.begin(), queued_.end());
  queued_.clear();
  SDL_Event ev;
  while (SDL_PollEvent(&ev)) Translate(ev, out);
  CheckSignals(out);
}

void SdlPlatform::WaitEvents(std::vector<PlatformEvent>& out) {
  SDL_Event ev;
  // Wake now and then so a signal is noticed while minimised.
  if (SDL_WaitEventTimeout(&ev, 250)) {
    Translate(ev, out);
    while (SDL_PollEvent(&ev)) Translate(ev, out);
  }
  CheckSignals(out);
}

double SdlPlatform::WallSeconds() const {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(perfFreq_);
}

void SdlPlatform::SleepSeconds(double seconds) {
#ifdef __EMSCRIPTEN__
  // The browser paces the frames (one per display refresh); a page must never block.
  (void)seconds;
#else
  if (seconds <= 0) return;
  // To the tenth of a millisecond or so, not whole milliseconds: the frames' time steps stay
  // even.
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
#endif
}

bool SdlPlatform::WaitEventsFor(double seconds) {
#ifdef __EMSCRIPTEN__
  (void)seconds;  // a page must never block
  return false;
#else
  if (seconds <= 0) return false;
  // Whole milliseconds, rounded up so the wait does not end just before it is due.
  SDL_Event ev;
  if (!SDL_WaitEventTimeout(&ev, static_cast<int>(std::ceil(seconds * 1000)))) return false;
  Translate(ev, queued_);  // the next PollEvents delivers it, before the events after it
  return true;
#endif
}

int SdlPlatform::RefreshRate() const {
  if (!window_) return 0;
  SDL_DisplayMode mode;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0) return 0;
  return mode.refresh_rate;
}

int SdlPlatform::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlPlatform::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlPlatform::Present() {
  if (!headless_) SDL_RenderPresent(renderer_);
}

void SdlPlatform::SetWindowIcon(const std::string& imagePath) {
  if (!window_ || imagePath.empty()) return;
  SDL_Surface* icon = nullptr;
  if (imagePath.size() > 4 && imagePath.substr(imagePath.size() - 4) == ".svg") {
    // Through the raster cache like any art: a start with the icon kept needs no SDL_image.
    std::ifstream in(imagePath, std::ios::binary);
    std::string svg((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (auto natural = SvgSizeFromText(svg)) icon = RasteriseSvg(svg, *natural, 128, 128);
  } else {
    icon = ImageLoad(imagePath.c_str());
  }
  if (!icon) return;
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

SDL_Surface* SdlPlatform::TargetSurface() const {
  if (surface_) return surface_;
  if (!windowSurface_ || !window_) return nullptr;
  // Direct copies write 32-bit pixels with red in the third byte.
  SDL_Surface* s = SDL_GetWindowSurface(window_);
  return s && s->format->BytesPerPixel == 4 && s->format->Rmask == 0x00FF0000u ? s : nullptr;
}

bool SdlPlatform::SaveScreenshot(const std::string& path, std::string* error) const {
  int w = Width(), h = Height();
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) {
    if (error) *error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels,
                                 shot->pitch) == 0;
  if (ok) ok = ImageSavePng(shot, path.c_str()) == 0;
  if (!ok && error) *error = SDL_GetError();
  SDL_FreeSurface(shot);
  return ok;
}

bool SdlPlatform::ReadPixels(std::vector<uint32_t>& argb, int& width, int& height) const {
  width = Width();
  height = Height();
  if (width <= 0 || height <= 0) return false;
  argb.assign(static_cast<size_t>(width) * static_cast<size_t>(height), 0);
  return SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, argb.data(),
                              width * 4) == 0;
}

}  // namespace engine
