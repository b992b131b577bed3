/*
 * Times repeated copies of a window-sized texture in the calling thread's CPU time and returns the
 * median, so sleeping and work on other threads do not count. The result is 0 when the texture
 * cannot be created or no copies are asked for.
 */
#include "engine/platform/sdl_reference_costs.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <ctime>
#include <vector>

#include "engine/platform/sdl_platform.h"

namespace engine {
namespace {

double ThreadMs() {
  timespec ts;
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) * 1e3 + static_cast<double>(ts.tv_nsec) / 1e6;
}

}  // namespace

double FullWindowCopyMs(SdlPlatform& platform, bool blended, int copies) {
  SDL_Renderer* renderer = platform.Renderer();
  int w = platform.Width(), h = platform.Height();
  SDL_Texture* tex =
      SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
  if (!tex) return 0;
  std::vector<uint32_t> pixels(static_cast<size_t>(w) * static_cast<size_t>(h));
  // The shift clears the top byte for the alpha: pixel 1 hashes to 0x9E3779B1 and becomes
  // 0x809E3779 when blended.
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] =
        (blended ? 0x80000000u : 0xFF000000u) | (static_cast<uint32_t>(i * 2654435761u) >> 8);
  SDL_UpdateTexture(tex, nullptr, pixels.data(), w * 4);
  SDL_SetTextureBlendMode(tex, blended ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  std::vector<double> ms;
  for (int i = 0; i < copies; ++i) {
    double c0 = ThreadMs();
    SDL_RenderCopy(renderer, tex, nullptr, nullptr);
    // SDL may only queue the copy; flushing makes its drawing fall inside the timed span.
    SDL_RenderFlush(renderer);
    ms.push_back(ThreadMs() - c0);
  }
  SDL_DestroyTexture(tex);
  std::sort(ms.begin(), ms.end());
  return ms.empty() ? 0 : ms[ms.size() / 2];
}

}  // namespace engine
