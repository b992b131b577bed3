// The floor under the game's start-up: a bare SDL program on the path the game takes headless
// (offscreen video, a 540 x 960 surface, the software renderer), which draws and reads back one
// frame and quits. Compare `doges --headless --frames 1` with it (docs/performance.md).
#include <SDL.h>

#include <cstdio>
#include <vector>

int main(int, char**) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
  if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = target ? SDL_CreateSoftwareRenderer(target) : nullptr;
  if (!renderer) {
    std::fprintf(stderr, "bare_sdl: %s\n", SDL_GetError());
    return 1;
  }
  SDL_SetRenderDrawColor(renderer, 0x20, 0x24, 0x30, 255);
  SDL_RenderClear(renderer);
  SDL_Rect box{100, 200, 340, 560};
  SDL_SetRenderDrawColor(renderer, 0xf0, 0xc0, 0x40, 255);
  SDL_RenderFillRect(renderer, &box);
  std::vector<Uint32> pixels(540 * 960);
  SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), 540 * 4);
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(target);
  SDL_Quit();
  return pixels[960 / 2 * 540 + 270] == 0xFFF0C040u ? 0 : 1;
}
