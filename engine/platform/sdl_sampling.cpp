// SdlRenderDevice: turned and mirrored copies resampled from upright images, pixel probes.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/platform/sdl_libraries.h"
#include "engine/platform/sdl_render_device.h"
#include "engine/platform/sdl_render_helpers.h"
#include "engine/platform/sdl_svg_raster.h"

namespace engine {

using namespace sdl_render;

namespace {
// ceil(2^24 / a) for a in 1..255: (n * kInverse[a]) >> 24 is n / a rounded down, exactly, for
// every n below 2^16 (a premultiplied channel times 255 and a half), without a division.
struct Inverses {
  uint32_t of[256] = {};
  Inverses() {
    for (uint32_t a = 1; a < 256; ++a) of[a] = ((1u << 24) + a - 1) / a;
  }
};
const Inverses kInverse;
}  // namespace

SdlRenderDevice::TexKey SdlRenderDevice::TurnedKey(const TexKey& srcKey, float lenX, float lenY,
                                                   int angleStep, bool mirror) {
  TexKey key = srcKey;
  key.lx =
      static_cast<uint16_t>(std::clamp(static_cast<int>(std::lround(lenX)), 1, 4 * kMaxRaster));
  key.ly =
      static_cast<uint16_t>(std::clamp(static_cast<int>(std::lround(lenY)), 1, 4 * kMaxRaster));
  key.angle = static_cast<int16_t>(angleStep);
  key.mirror = mirror;
  return key;
}

SdlRenderDevice::Tex* SdlRenderDevice::Transformed(Tex& src, const TexKey& srcKey, float lenX,
                                                   float lenY, int angleStep, bool mirror) {
  const TexKey key = TurnedKey(srcKey, lenX, lenY, angleStep, mirror);
  const int lx = key.lx, ly = key.ly;
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  if (!src.surface) return nullptr;
  // Image axes on the device: x along the angle, y at right angles (mirrored: the other way).
  float a = static_cast<float>(angleStep) * (6.2831853f / AngleStepsFor(lx, ly));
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
  // The source premultiplied, with a clear border of one pixel: bilinear samples need no
  // bounds checks and blend colour by coverage. Made once per image, kept for its other angles.
  const int pw = src.w + 2, ph = src.h + 2;
  if (!src.premultiplied) {
    // An encoded surface is decoded while locked.
    if (SDL_LockSurface(src.surface) != 0) {
      SDL_FreeSurface(out);
      return nullptr;
    }
    auto pm = std::make_shared<std::vector<uint32_t>>(static_cast<size_t>(pw) * ph, 0);
    const uint32_t* sp = static_cast<const uint32_t*>(src.surface->pixels);
    const int spitch = src.surface->pitch / 4;
    for (int y = 0; y < src.h; ++y)
      for (int x = 0; x < src.w; ++x) {
        uint32_t p = sp[static_cast<size_t>(y) * spitch + x];
        uint32_t a = p >> 24;
        if (a == 0) continue;
        if (a != 255) {
          auto mul = [a](uint32_t c) { return (c * a + 127) / 255; };
          p = (a << 24) | (mul((p >> 16) & 255) << 16) | (mul((p >> 8) & 255) << 8) | mul(p & 255);
        }
        (*pm)[static_cast<size_t>(y + 1) * pw + x + 1] = p;
      }
    SDL_UnlockSurface(src.surface);
    src.premultiplied = std::move(pm);
  }
  const std::vector<uint32_t>& pm = *src.premultiplied;
  uint32_t* dp = static_cast<uint32_t*>(out->pixels);
  int dpitch = out->pitch / 4;
  float cx = W * 0.5f, cy = H * 0.5f;
  for (int y = 0; y < H; ++y) {
    float dy = y + 0.5f - cy;
    // Source coordinates of the row's first pixel centre, and their step along the row.
    float u = i00 * (0.5f - cx) + i01 * dy + sw * 0.5f - 0.5f;
    float v = i10 * (0.5f - cx) + i11 * dy + sh * 0.5f - 0.5f;
    uint32_t* row = dp + static_cast<size_t>(y) * dpitch;
    for (int x = 0; x < W; ++x, u += i00, v += i10) {
      uint32_t result = 0;
      if (u > -1 && v > -1 && u < sw && v < sh) {
        int x0 = static_cast<int>(std::floor(u)), y0 = static_cast<int>(std::floor(v));
        uint32_t fx = static_cast<uint32_t>((u - x0) * 256.f),
                 fy = static_cast<uint32_t>((v - y0) * 256.f);
        fx = std::min(fx, 256u);
        fy = std::min(fy, 256u);
        const uint32_t* p0 = &pm[static_cast<size_t>(y0 + 1) * pw + x0 + 1];
        const uint32_t* p1 = p0 + pw;
        // Weights in 1/256ths; two channels at a time in each half of a 32-bit word.
        uint32_t w00 = (256 - fx) * (256 - fy) >> 8, w10 = fx * (256 - fy) >> 8,
                 w01 = (256 - fx) * fy >> 8, w11 = fx * fy >> 8;
        uint32_t rb = (p0[0] & 0xFF00FF) * w00 + (p0[1] & 0xFF00FF) * w10 +
                      (p1[0] & 0xFF00FF) * w01 + (p1[1] & 0xFF00FF) * w11;
        uint32_t ag = ((p0[0] >> 8) & 0xFF00FF) * w00 + ((p0[1] >> 8) & 0xFF00FF) * w10 +
                      ((p1[0] >> 8) & 0xFF00FF) * w01 + ((p1[1] >> 8) & 0xFF00FF) * w11;
        uint32_t a = (ag >> 24) & 255;
        if (a > 0) {
          // Back to straight alpha.
          const uint64_t inv = kInverse.of[a];
          auto ch = [a, inv](uint32_t premul) {
            return std::min<uint32_t>(255,
                                      static_cast<uint32_t>(((premul * 255 + a / 2) * inv) >> 24));
          };
          result = (a << 24) | (ch((rb >> 24) & 255) << 16) | (ch((ag >> 8) & 255) << 8) |
                   ch((rb >> 8) & 255);
        }
      }
      row[x] = result;
    }
  }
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
