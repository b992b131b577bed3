#include "engine/platform/sdl_audio_device.h"

#include <SDL.h>
#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "engine/core/log.h"
#include "engine/platform/sdl_libraries.h"
#include "engine/platform/sdl_platform.h"

namespace engine {
namespace {

constexpr int kChannels = 32;
// Voice ids pack the channel and how many times it was started, so a finished and reused
// channel does not answer for an older voice.
constexpr int kChannelBits = 6;

int VolumeOf(float v) {
  return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * MIX_MAX_VOLUME));
}

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
// The ALSA library prints its own complaints (no sound card, an unknown PCM) to stderr while
// SDL probes it. It takes an error handler: ours writes them into the log. The library is the
// one SDL loads later by the same name; the handler is looked up, so no ALSA header is needed.
using AlsaErrorHandler = void (*)(const char* file, int line, const char* function, int err,
                                  const char* format, ...);
using AlsaSetErrorHandler = int (*)(AlsaErrorHandler handler);

void AlsaLogLine(const char* file, int line, const char*, int, const char* format, ...) {
  char text[512];
  va_list args;
  va_start(args, format);
  std::vsnprintf(text, sizeof text, format, args);
  va_end(args);
  Log::Info(std::string("ALSA (") + (file ? file : "?") + ":" + std::to_string(line) +
            "): " + text);
}

void RouteAlsaLog() {
  static bool done = false;
  if (done) return;
  done = true;
  void* alsa = dlopen("libasound.so.2", RTLD_LAZY);
  if (!alsa) return;  // SDL will not find it either; kept open for SDL otherwise
  if (auto set = reinterpret_cast<AlsaSetErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler")))
    set(AlsaLogLine);
}
#else
void RouteAlsaLog() {}
#endif

}  // namespace

std::unique_ptr<SdlAudioDevice> SdlAudioDevice::Create(std::string* error) {
  SdlPlatform::RouteSdlLog();
  RouteAlsaLog();
  const SdlMixerLibrary* mix = SdlMixer();
  if (!mix) {
    if (error) *error = "no audio: the SDL_mixer library cannot be loaded";
    return nullptr;
  }
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (error) *error = std::string("no audio: ") + SDL_GetError();
    return nullptr;
  }
  mix->Init(MIX_INIT_OGG);
  if (mix->OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (error) *error = std::string("no audio device: ") + SDL_GetError();
    mix->Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return nullptr;
  }
  std::unique_ptr<SdlAudioDevice> d(new SdlAudioDevice());
  d->mix_ = mix;
  mix->AllocateChannels(kChannels);
  d->generation_.assign(kChannels, 0);
  d->looping_.assign(kChannels, false);
  const char* drv = SDL_GetCurrentAudioDriver();
  d->driver_ = drv ? drv : "";
  return d;
}

SdlAudioDevice::~SdlAudioDevice() {
  mix_->HaltChannel(-1);
  mix_->CloseAudio();
  mix_->Quit();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

int SdlAudioDevice::Channel(int voice) const {
  if (voice < 0) return -1;
  int ch = voice & ((1 << kChannelBits) - 1);
  unsigned gen = static_cast<unsigned>(voice) >> kChannelBits;
  if (ch >= static_cast<int>(generation_.size()) || generation_[static_cast<size_t>(ch)] != gen)
    return -1;
  return ch;
}

int SdlAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  if (!clip.deviceData) {
    SDL_RWops* file = SDL_RWFromFile(clip.Path().c_str(), "rb");
    Mix_Chunk* chunk = file ? mix_->LoadWAV_RW(file, 1) : nullptr;
    if (!chunk) {
      Log::Warning("audio: cannot load " + clip.Path() + ": " + SDL_GetError());
      return -1;
    }
    auto freeChunk = mix_->FreeChunk;
    clip.deviceData = std::shared_ptr<void>(
        chunk, [freeChunk](void* p) { freeChunk(static_cast<Mix_Chunk*>(p)); });
  }
  auto* chunk = static_cast<Mix_Chunk*>(clip.deviceData.get());
  int ch = mix_->PlayChannelTimed(-1, chunk, loop ? -1 : 0, -1);
  if (ch < 0) {
    // Every channel busy: cut the first one-shot short (looping music and loops stay).
    for (int c = 0; c < kChannels && ch < 0; ++c) {
      if (looping_[static_cast<size_t>(c)]) continue;
      mix_->HaltChannel(c);
      ch = mix_->PlayChannelTimed(c, chunk, loop ? -1 : 0, -1);
    }
    if (ch < 0) return -1;
  }
  looping_[static_cast<size_t>(ch)] = loop;
  mix_->Volume(ch, VolumeOf(volume));
  unsigned gen = ++generation_[static_cast<size_t>(ch)] & 0x00FFFFFFu;
  generation_[static_cast<size_t>(ch)] = gen;
  return static_cast<int>((gen << kChannelBits) | static_cast<unsigned>(ch));
}

void SdlAudioDevice::Stop(int voice) {
  int ch = Channel(voice);
  if (ch >= 0) mix_->HaltChannel(ch);
}

bool SdlAudioDevice::IsPlaying(int voice) const {
  int ch = Channel(voice);
  return ch >= 0 && mix_->Playing(ch) != 0;
}

void SdlAudioDevice::SetVolume(int voice, float volume) {
  int ch = Channel(voice);
  if (ch >= 0) mix_->Volume(ch, VolumeOf(volume));
}

void SdlAudioDevice::StopAll() { mix_->HaltChannel(-1); }

}  // namespace engine
