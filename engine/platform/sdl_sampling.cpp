// SdlRenderDevice: turned and mirrored copies resampled from upright images, pixel probes.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/platform/sdl_libraries.h"
#include "engine/platform/sdl_render_device.h"
#include "engine/platform/sdl_render_helpers.h"
#include "engine/platform/sdl_svg_raster.h"

namespace engine {

using namespace sdl_render;

namespace {

// The source pixel at (x, y) with premultiplied colour, zero outside.
inline void Fetch(const uint32_t* px, int pitch, int w, int h, int x, int y, float out[4]) {
  if (x < 0 || y < 0 || x >= w || y >= h) {
    out[0] = out[1] = out[2] = out[3] = 0;
    return;
  }
  uint32_t p = px[static_cast<size_t>(y) * pitch + x];
  float a = static_cast<float>(p >> 24) / 255.f;
  out[0] = static_cast<float>((p >> 16) & 255) * a;
  out[1] = static_cast<float>((p >> 8) & 255) * a;
  out[2] = static_cast<float>(p & 255) * a;
  out[3] = a;
}

}  // namespace

SdlRenderDevice::Tex* SdlRenderDevice::Transformed(Tex& src, const TexKey& srcKey, float lenX,
                                                   float lenY, int angleStep, bool mirror) {
  int lx = std::clamp(static_cast<int>(std::lround(lenX)), 1, 4 * kMaxRaster);
  int ly = std::clamp(static_cast<int>(std::lround(lenY)), 1, 4 * kMaxRaster);
  TexKey key = srcKey;
  key.lx = static_cast<uint16_t>(lx);
  key.ly = static_cast<uint16_t>(ly);
  key.angle = static_cast<int16_t>(angleStep);
  key.mirror = mirror;
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  if (!src.surface) return nullptr;
  // Image axes on the device: x along the angle, y at right angles (mirrored: the other way).
  float a = static_cast<float>(angleStep) * (6.2831853f / kAngleSteps);
  float cs = std::cos(a), sn = std::sin(a);
  Vec2 ex{cs * lx, sn * lx}, ey{-sn * ly, cs * ly};
  if (mirror) ey = ey * -1.f;
  float bw = std::fabs(ex.x) + std::fabs(ey.x), bh = std::fabs(ex.y) + std::fabs(ey.y);
  int W = static_cast<int>(std::ceil(bw)) + 2, H = static_cast<int>(std::ceil(bh)) + 2;
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W, H, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  // Device offset from the image's centre -> image pixel: invert [ex/w ey/h].
  float sw = static_cast<float>(src.w), sh = static_cast<float>(src.h);
  float m00 = ex.x / sw, m01 = ey.x / sh, m10 = ex.y / sw, m11 = ey.y / sh;
  float det = m00 * m11 - m01 * m10;
  if (std::fabs(det) < 1e-9f) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  float i00 = m11 / det, i01 = -m01 / det, i10 = -m10 / det, i11 = m00 / det;
  // An encoded surface is decoded while locked.
  if (SDL_LockSurface(src.surface) != 0) {
    SDL_FreeSurface(out);
    return nullptr;
  }
  const uint32_t* sp = static_cast<const uint32_t*>(src.surface->pixels);
  int spitch = src.surface->pitch / 4;
  uint32_t* dp = static_cast<uint32_t*>(out->pixels);
  int dpitch = out->pitch / 4;
  float cx = W * 0.5f, cy = H * 0.5f;
  for (int y = 0; y < H; ++y) {
    for (int x = 0; x < W; ++x) {
      float dx = x + 0.5f - cx, dy = y + 0.5f - cy;
      float u = i00 * dx + i01 * dy + sw * 0.5f - 0.5f;
      float v = i10 * dx + i11 * dy + sh * 0.5f - 0.5f;
      uint32_t result = 0;
      if (u > -1 && v > -1 && u < sw && v < sh) {
        int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        float fx = u - x0, fy = v - y0;
        float c00[4], c10[4], c01[4], c11[4];
        Fetch(sp, spitch, src.w, src.h, x0, y0, c00);
        Fetch(sp, spitch, src.w, src.h, x0 + 1, y0, c10);
        Fetch(sp, spitch, src.w, src.h, x0, y0 + 1, c01);
        Fetch(sp, spitch, src.w, src.h, x0 + 1, y0 + 1, c11);
        float c[4];
        for (int k = 0; k < 4; ++k)
          c[k] =
              (c00[k] * (1 - fx) + c10[k] * fx) * (1 - fy) + (c01[k] * (1 - fx) + c11[k] * fx) * fy;
        if (c[3] > 0.002f) {
          auto ch = [&](float premul) {
            return static_cast<uint32_t>(std::clamp(premul / c[3], 0.f, 255.f) + 0.5f);
          };
          result = (static_cast<uint32_t>(c[3] * 255.f + 0.5f) << 24) | (ch(c[0]) << 16) |
                   (ch(c[1]) << 8) | ch(c[2]);
        }
      }
      dp[static_cast<size_t>(y) * dpitch + x] = result;
    }
  }
  SDL_UnlockSurface(src.surface);
  Tex t = MakeTex(out, true);
  if (!Drawable(&t)) return nullptr;
  if (!direct_) {
    // Turned copies are drawn, never turned again: the texture is enough.
    SDL_FreeSurface(t.surface);
    t.surface = nullptr;
  }
  return &textures_.emplace(key, t).first->second;
}

bool SdlRenderDevice::SamplePixel(const Sprite& sprite, int w, int h, float u, float v,
                                  uint32_t& argb) {
  SpriteFile& f = FileOf(sprite);
  if (f.missing) return false;
  SDL_Surface* s = nullptr;
  if (f.svg) {
    s = RasteriseSvg(f.data, f.natural, w, h);
  } else {
    s = ImageLoad(f.path.c_str());
  }
  if (!s) return false;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!c) return false;
  int x = std::clamp(static_cast<int>(u * c->w), 0, c->w - 1),
      y = std::clamp(static_cast<int>(v * c->h), 0, c->h - 1);
  argb = static_cast<const uint32_t*>(
      c->pixels)[static_cast<size_t>(y) * (c->pitch / 4) + static_cast<size_t>(x)];
  SDL_FreeSurface(c);
  return true;
}

}  // namespace engine
