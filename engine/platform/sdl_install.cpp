#include "engine/platform/sdl_install.h"

#include <SDL.h>

#include <cstdlib>

#include "engine/audio/audio_device.h"
#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/input/event_system.h"
#include "engine/platform/sdl_audio_device.h"
#include "engine/platform/sdl_platform.h"
#include "engine/platform/sdl_render_device.h"
#include "engine/platform/sdl_svg_raster.h"
#include "engine/render/asset_paths.h"
#include "engine/render/font_manifest.h"
#include "engine/render/render_system.h"
#include "engine/ui/ui_system.h"

namespace engine {

SdlRendering::SdlRendering() = default;
SdlRendering::~SdlRendering() {
  // The render system and the event system unhook themselves from the App first.
  events.reset();
  renderSystem.reset();
  device.reset();
}

std::unique_ptr<SdlRendering> InstallSdlRendering(App& app, SdlPlatform& platform,
                                                  const std::string& assetsDir,
                                                  const std::string& rasterCacheDir) {
  AssetPaths::SetRoot(assetsDir);
  SetSvgRasterCache(rasterCacheDir);
  platform.SetWindowIcon(AssetPaths::Find("icon", "AppIcon", AssetFileKind::Sprite));
  std::string error;
  FontManifest fonts = FontManifest::Load(assetsDir + "/font/fonts.json", &error);
  if (!error.empty()) Log::Error("text: " + error);
  auto r = std::make_unique<SdlRendering>();
  r->device = std::make_unique<SdlRenderDevice>(platform.Renderer(), std::move(fonts));
  // Direct copies onto the target surface when the software renderer draws (headless, or a
  // window without a GPU).
  SdlPlatform* p = &platform;
  r->device->SetTargetSource([p] { return p->TargetSurface(); });
  r->renderSystem = std::make_unique<RenderSystem>(*r->device);
  r->renderSystem->reuseUnchanged = true;
  UiSystem::InstallScreenPass(*r->renderSystem);
  UiSystem::InstallLayout(app);
  r->renderSystem->Install(app);
  r->events = std::make_unique<EventSystem>();
  r->events->Install(app);
  return r;
}

SdlAudio::SdlAudio() = default;
SdlAudio::~SdlAudio() {
  AudioDevice::Set(nullptr);
  device.reset();
}

std::unique_ptr<SdlAudio> InstallSdlAudio(bool headless) {
  if (headless) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  auto a = std::make_unique<SdlAudio>();
  std::string error;
  auto dev = SdlAudioDevice::Create(&error);
  if (dev) {
    Log::Info("audio: " + dev->DriverName());
    a->device = std::move(dev);
    a->silent = false;
  } else {
    Log::Warning("audio: " + error + "; running silent");
    a->device = std::make_unique<NullAudioDevice>();
  }
  AudioDevice::Set(a->device.get());
  return a;
}

}  // namespace engine
