#include "engine/platform/sdl_install.h"

#include <SDL.h>

#include <cstdlib>
#include <thread>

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
  // The render system was built on a reference to the device, so it has to go first.
  renderSystem.reset();
  device.reset();
}

std::unique_ptr<SdlRendering> InstallSdlRendering(App& app, SdlPlatform& platform,
                                                  const std::string& assetsDir,
                                                  const std::string& rasterCacheDir,
                                                  const std::string& prebuiltRasterDir) {
  // The root has to be set before the icon lookup below.
  AssetPaths::SetRoot(assetsDir);
  SetSvgRasterCache(rasterCacheDir);
  SetSvgPrebuiltRasters(prebuiltRasterDir);
  platform.SetWindowIcon(AssetPaths::Find("icon", "AppIcon", AssetFileKind::Sprite));
  std::string error;
  // A font error is logged but does not stop the install; the manifest that Load returned is used
  // regardless.
  FontManifest fonts = FontManifest::Load(assetsDir + "/font/fonts.json", &error);
  if (!error.empty()) Log::Error("text: " + error);
  auto r = std::make_unique<SdlRendering>();
  r->device = std::make_unique<SdlRenderDevice>(platform.Renderer(), std::move(fonts));
  // Direct copies onto the target surface when the software renderer draws (headless, or a
  // window without a GPU).
  SdlPlatform* p = &platform;
  // The surface is asked for through the platform at each call, not stored, so the platform must
  // outlive the device.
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
  // The hook captures raw pointers to this object and its device. It is still registered only if
  // the second frame never came; otherwise `hook` is already -1.
  if (app && hook >= 0) app->RemoveHook(hook);
  // The global pointer is cleared before the device it points to is destroyed.
  AudioDevice::Set(nullptr);
  device.reset();
}

namespace {

void UseDummyDriver(bool headless) {
  if (headless) {
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
    // A normal-priority SDL hint yields to an environment variable that is already set, so the
    // variable is overwritten too.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
}

// SDL_mixer's device, or the silent one with the reason logged.
std::unique_ptr<IAudioDevice> OpenAudio(bool* silent) {
  std::string error;
  auto dev = SdlAudioDevice::Create(&error);
  *silent = !dev;
  if (dev) {
    Log::Info("audio: " + dev->DriverName());
    return dev;
  }
  Log::Warning("audio: " + error + "; running silent");
  return std::make_unique<NullAudioDevice>();
}

// Stands for the audio device until it is open: Start() opens it on a worker thread, and any
// call waits for that (or, before Start, opens it there and then).
class LateAudioDevice : public IAudioDevice {
 public:
  ~LateAudioDevice() override {
    // Destroying a joinable std::thread ends the program, and the worker writes to members of this
    // object.
    if (worker_.joinable()) worker_.join();
  }
  void Start() {
    // Does nothing if a call has already opened the device through Ready(), or if the worker is
    // already started.
    if (device_ || worker_.joinable()) return;
    worker_ = std::thread([this] { opened_ = OpenAudio(&silent_); });
  }
  int Play(const AudioClip& clip, float volume, bool loop) override {
    return Ready().Play(clip, volume, loop);
  }
  void Stop(int voice) override { Ready().Stop(voice); }
  bool IsPlaying(int voice) const override { return Ready().IsPlaying(voice); }
  void SetVolume(int voice, float volume) override { Ready().SetVolume(voice, volume); }
  void StopAll() override { Ready().StopAll(); }
  bool IsSilent() const override { return Ready().IsSilent(); }

 private:
  // The join makes the worker's write to `opened_` visible before it is moved into `device_`.
  // Later calls find `device_` set and go straight through.
  IAudioDevice& Ready() const {
    if (!device_) {
      if (worker_.joinable())
        worker_.join();
      else
        opened_ = OpenAudio(&silent_);
      device_ = std::move(opened_);
    }
    return *device_;
  }
  // Mutable because const calls such as IsPlaying() may be the ones that finish the opening.
  mutable std::thread worker_;
  mutable std::unique_ptr<IAudioDevice> opened_;  // written by the worker until joined
  mutable std::unique_ptr<IAudioDevice> device_;
  mutable bool silent_ = true;
};

}  // namespace

std::unique_ptr<SdlAudio> InstallSdlAudio(bool headless) {
  UseDummyDriver(headless);
  auto a = std::make_unique<SdlAudio>();
  a->device = OpenAudio(&a->silent);
  AudioDevice::Set(a->device.get());
  return a;
}

std::unique_ptr<SdlAudio> InstallSdlAudioAfterFirstFrame(App& app, bool headless) {
#ifdef __EMSCRIPTEN__
  (void)app;
  return InstallSdlAudio(headless);
#else
  UseDummyDriver(headless);
  auto a = std::make_unique<SdlAudio>();
  auto late = std::make_unique<LateAudioDevice>();
  // Taken before the move below empties `late`; the hook needs the concrete type to call Start().
  LateAudioDevice* device = late.get();
  a->device = std::move(late);
  a->app = &app;
  // Frame 1 draws without audio; the device opens while frame 2 runs.
  auto frames = std::make_shared<int>(0);
  SdlAudio* self = a.get();
  a->hook = app.AddHook(FramePhase::Input, [device, frames, self] {
    // The counter is 1 in the first frame, which returns, and 2 in the second, which starts the
    // worker and removes the hook.
    if (++*frames < 2) return;
    device->Start();
    self->app->RemoveHook(self->hook);
    self->hook = -1;
  });
  // Registered before the device is open: a sound played in frame 1 opens it on the calling thread
  // and waits.
  AudioDevice::Set(a->device.get());
  return a;
#endif
}

}  // namespace engine
