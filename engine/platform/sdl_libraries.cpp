/*
 * Fills one table of function pointers for SDL_image and one for SDL_mixer, through dlopen and
 * dlsym on desktop Linux and from the linked functions elsewhere. SdlImage() and SdlMixer() each
 * do this once, in the initialiser of a static local, and return the same pointer, or nullptr,
 * from then on. The Image helpers go through SdlImage() and turn an absent library into the
 * failure value of the call they wrap.
 */
#include "engine/platform/sdl_libraries.h"

#include <atomic>
#include <string>

#include "engine/core/log.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#define DOGES_LOAD_LATE 1
#endif

namespace engine {
namespace {

// Atomic because SdlImageLoaded() reads it without entering the static initialiser that sets it,
// perhaps while another thread is loading.
std::atomic<bool> g_imageLoaded{false};

#ifdef DOGES_LOAD_LATE
// Opens the first library of `names` that loads and fills `table` through `fill`; false (and
// one log line) when none loads or a function is missing.
template <typename Table, typename Fill>
bool Open(const char* what, std::initializer_list<const char*> names, Table& table, Fill fill) {
  void* lib = nullptr;
  std::string why;
  for (const char* name : names) {
    lib = dlopen(name, RTLD_NOW | RTLD_LOCAL);
    if (lib) break;
    // Only the first failure is kept, so the log names the versioned library and not the fallback
    // tried after it.
    if (const char* e = dlerror(); e && why.empty()) why = e;
  }
  if (!lib) {
    Log::Error(std::string(what) + " cannot be loaded: " + why);
    return false;
  }
  // Kept open for the rest of the process: its functions are used until exit.
  std::string missing;
  // Casts each symbol to the type of the field it fills; the first one missing is remembered for
  // the log.
  auto get = [&](auto& fn, const char* symbol) {
    fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(dlsym(lib, symbol));
    if (!fn && missing.empty()) missing = symbol;
  };
  fill(get);
  if (!missing.empty()) {
    Log::Error(std::string(what) + " has no " + missing);
    // Drops the pointers already found, so a failed load leaves no half-filled table.
    table = Table{};
    return false;
  }
  return true;
}
#endif

}  // namespace

const SdlImageLibrary* SdlImage() {
  // One thread runs this initialiser while others wait for it; a failed load is remembered too and
  // not tried again.
  static const SdlImageLibrary* lib = [] {
    static SdlImageLibrary t;
#ifdef DOGES_LOAD_LATE
    bool ok = Open("SDL_image", {"libSDL2_image-2.0.so.0", "libSDL2_image.so"}, t, [](auto get) {
      get(t.LoadSVG_RW, "IMG_LoadSVG_RW");
      get(t.Load, "IMG_Load");
      get(t.SavePNG, "IMG_SavePNG");
    });
#else
    t = {IMG_LoadSVG_RW, IMG_Load, IMG_SavePNG};
    bool ok = true;
#endif
    g_imageLoaded = ok;
    return ok ? &t : nullptr;
  }();
  return lib;
}

bool SdlImageLoaded() { return g_imageLoaded; }

namespace {
const SdlImageLibrary* ImageOrError() {
  const SdlImageLibrary* lib = SdlImage();
  if (!lib) SDL_SetError("the SDL_image library cannot be loaded");
  return lib;
}
}  // namespace

SDL_Surface* ImageLoad(const char* file) {
  const SdlImageLibrary* lib = ImageOrError();
  return lib ? lib->Load(file) : nullptr;
}

SDL_Surface* ImageLoadSvg(SDL_RWops* src) {
  const SdlImageLibrary* lib = ImageOrError();
  return lib ? lib->LoadSVG_RW(src) : nullptr;
}

int ImageSavePng(SDL_Surface* surface, const char* file) {
  const SdlImageLibrary* lib = ImageOrError();
  return lib ? lib->SavePNG(surface, file) : -1;
}

const SdlMixerLibrary* SdlMixer() {
  static const SdlMixerLibrary* lib = [] {
    static SdlMixerLibrary t;
#ifdef DOGES_LOAD_LATE
    bool ok = Open("SDL_mixer", {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so"}, t, [](auto get) {
      get(t.Init, "Mix_Init");
      get(t.Quit, "Mix_Quit");
      get(t.OpenAudio, "Mix_OpenAudio");
      get(t.CloseAudio, "Mix_CloseAudio");
      get(t.AllocateChannels, "Mix_AllocateChannels");
      get(t.LoadWAV_RW, "Mix_LoadWAV_RW");
      get(t.FreeChunk, "Mix_FreeChunk");
      get(t.PlayChannelTimed, "Mix_PlayChannelTimed");
      get(t.HaltChannel, "Mix_HaltChannel");
      get(t.Volume, "Mix_Volume");
      get(t.Playing, "Mix_Playing");
    });
#else
    t = {Mix_Init,       Mix_Quit,      Mix_OpenAudio,        Mix_CloseAudio,  Mix_AllocateChannels,
         Mix_LoadWAV_RW, Mix_FreeChunk, Mix_PlayChannelTimed, Mix_HaltChannel, Mix_Volume,
         Mix_Playing};
    bool ok = true;
#endif
    return ok ? &t : nullptr;
  }();
  return lib;
}

}  // namespace engine
