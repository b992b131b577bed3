// One-call set-up of the SDL back ends for main(): rendering (the render device, the render
// system drawing the world and the UI canvases each drawn frame, pointer routing) and audio
// (SDL_mixer, or silence when no device can be opened). Keep the returned objects alive for
// as long as the App runs.
#pragma once

#include <memory>
#include <string>

namespace engine {

class App;
class SdlPlatform;
class SdlRenderDevice;
class RenderSystem;
class EventSystem;
class IAudioDevice;

struct SdlRendering {
  std::unique_ptr<SdlRenderDevice> device;
  std::unique_ptr<RenderSystem> renderSystem;
  std::unique_ptr<EventSystem> events;
  SdlRendering();
  ~SdlRendering();
};

// Sprites and sounds are looked up under assetsDir; fonts from assetsDir/font/fonts.json.
// `rasterCacheDir`: where rasterised art is kept between runs ("" keeps it in memory only);
// `prebuiltRasterDir`: the rasters the build made, read before any is made ("" for none).
std::unique_ptr<SdlRendering> InstallSdlRendering(App& app, SdlPlatform& platform,
                                                  const std::string& assetsDir,
                                                  const std::string& rasterCacheDir = "",
                                                  const std::string& prebuiltRasterDir = "");

struct SdlAudio {
  std::unique_ptr<IAudioDevice> device;  // SDL_mixer, or the silent device
  bool silent = true;
  App* app = nullptr;  // with the hook that opens the device late
  int hook = -1;
  SdlAudio();
  ~SdlAudio();
};

// Opens audio (headless runs use SDL's dummy driver); without a device logs why and runs
// silent.
std::unique_ptr<SdlAudio> InstallSdlAudio(bool headless);

// The same, opened after the App's first frame: SDL_mixer, its decoders and the sound server's
// libraries load on a worker thread (on a page, at once) while the second frame runs, so they
// do not hold back the first picture. A call to the device before it is open waits for it, so
// no sound is lost; `silent` is not known then and stays true.
std::unique_ptr<SdlAudio> InstallSdlAudioAfterFirstFrame(App& app, bool headless);

}  // namespace engine
