// SDL_image and SDL_mixer, loaded when first needed instead of when the process starts.
//
// Together they bring some thirty shared libraries (image codecs, sound decoders and synths,
// sound servers) whose loading and start-up code cost more than a bare SDL program's whole
// start. The first frame needs neither when its art is already rasterised, so on the desktop
// they are opened with dlopen on first use; elsewhere (a page, where everything is linked in)
// the tables hold the linked functions.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_mixer.h>

namespace engine {

struct SdlImageLibrary {
  decltype(&IMG_LoadSVG_RW) LoadSVG_RW = nullptr;
  decltype(&IMG_Load) Load = nullptr;
  decltype(&IMG_SavePNG) SavePNG = nullptr;
};

struct SdlMixerLibrary {
  decltype(&Mix_Init) Init = nullptr;
  decltype(&Mix_Quit) Quit = nullptr;
  decltype(&Mix_OpenAudio) OpenAudio = nullptr;
  decltype(&Mix_CloseAudio) CloseAudio = nullptr;
  decltype(&Mix_AllocateChannels) AllocateChannels = nullptr;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW = nullptr;
  decltype(&Mix_FreeChunk) FreeChunk = nullptr;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed = nullptr;
  decltype(&Mix_HaltChannel) HaltChannel = nullptr;
  decltype(&Mix_Volume) Volume = nullptr;
  decltype(&Mix_Playing) Playing = nullptr;
};

// The library's functions, loaded on the first call (from any thread), or nullptr when it
// cannot be loaded; the reason is logged once.
const SdlImageLibrary* SdlImage();
const SdlMixerLibrary* SdlMixer();
// Whether SdlImage() has loaded its library already (nothing is loaded by asking).
bool SdlImageLoaded();

// SDL_image's calls through SdlImage(); without the library they fail with SDL's error set.
SDL_Surface* ImageLoad(const char* file);
SDL_Surface* ImageLoadSvg(SDL_RWops* src);  // the document at its own size; src stays open
int ImageSavePng(SDL_Surface* surface, const char* file);

}  // namespace engine
