#include "engine/platform/sdl_render_device.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/log.h"
#include "engine/render/asset_paths.h"
#include "engine/render/svg_size.h"

namespace engine {
namespace {

constexpr int kMaxRaster = 2048;
// Raster sizes step by this factor, so a sprite animating its size reuses a few textures.
constexpr float kSizeStepsPerOctave = 6.f;

Uint8 Byte(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }
SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

float Bucket(float scale) {
  if (scale <= 0) return 1;
  return std::exp2(std::ceil(std::log2(scale) * kSizeStepsPerOctave - 1e-3f) / kSizeStepsPerOctave);
}

bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

// The document with its root element sized to w x h and told to stretch, so that the
// rasteriser fills exactly that size whatever the art's own shape.
std::string SizedSvg(const std::string& svg, Vec2 natural, int w, int h) {
  size_t start = svg.find("<svg");
  if (start == std::string::npos) return svg;
  size_t end = svg.find('>', start);
  if (end == std::string::npos) return svg;
  std::string tag = svg.substr(start, end - start);
  auto drop = [&](const char* name) {
    size_t n = std::strlen(name);
    for (size_t pos = 0; (pos = tag.find(name, pos)) != std::string::npos;) {
      bool startsAttr = pos > 0 && std::isspace(static_cast<unsigned char>(tag[pos - 1]));
      size_t eq = pos + n;
      while (eq < tag.size() && tag[eq] == ' ') ++eq;
      if (!startsAttr || eq >= tag.size() || tag[eq] != '=') {
        pos += n;
        continue;
      }
      size_t q = eq + 1;
      while (q < tag.size() && tag[q] == ' ') ++q;
      if (q >= tag.size() || (tag[q] != '"' && tag[q] != '\'')) break;
      size_t close = tag.find(tag[q], q + 1);
      if (close == std::string::npos) break;
      tag.erase(pos, close + 1 - pos);
    }
  };
  bool hasViewBox = tag.find("viewBox") != std::string::npos;
  drop("width");
  drop("height");
  drop("preserveAspectRatio");
  std::string attrs = " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                      "\" preserveAspectRatio=\"none\"";
  if (!hasViewBox)
    attrs += " viewBox=\"0 0 " + std::to_string(natural.x) + " " + std::to_string(natural.y) + "\"";
  tag.insert(4, attrs);
  return svg.substr(0, start) + tag + svg.substr(end);
}

SDL_Surface* RasteriseSvg(const std::string& svg, Vec2 natural, int w, int h) {
  std::string sized = SizedSvg(svg, natural, w, h);
  SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  SDL_Surface* s = rw ? IMG_LoadSVG_RW(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  return s;
}

std::string TextKey(const TextRequest& r) {
  std::string k;
  k.reserve(r.text.size() + r.font.size() + 24);
  k += r.text;
  k += '\x1f';
  k += r.font;
  k += '\x1f';
  k += std::to_string(r.pixelSize);
  k += '|';
  k += std::to_string(static_cast<int>(r.style));
  k += '|';
  k += std::to_string(r.wrapWidth);
  k += '|';
  k += std::to_string(r.alignment);
  k += '|';
  k += std::to_string(r.outline);
  return k;
}

}  // namespace

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, FontManifest fonts,
                                 SDL_Surface* directTarget)
    : renderer_(renderer),
      fonts_(std::move(fonts)),
      target_(directTarget),
      direct_(directTarget != nullptr) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0)
    Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
  ttfOk_ = TTF_WasInit() > 0;
  SDL_RendererInfo info;
  software_ =
      SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  if (fonts_.Empty()) Log::Error("text: the font manifest lists no fonts; texts will not show");
}

SdlRenderDevice::~SdlRenderDevice() {
  for (auto& [_, t] : textures_) Release(t);
  for (auto& [_, t] : texts_) Release(t);
  for (auto& [_, f] : fontCache_)
    if (f) TTF_CloseFont(f);
  if (ttfOk_) TTF_Quit();
}

int SdlRenderDevice::Width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return w;
}

int SdlRenderDevice::Height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return h;
}

void SdlRenderDevice::BeginFrame(Color c) {
  ++frame_;
  stats_ = {};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a));
  SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  RendererDrew();
  clipped_ = false;
  if (target_) SDL_SetClipRect(target_, nullptr);
}

void SdlRenderDevice::EndFrame() {
  // Text that changes every frame leaves a texture behind each time: keep recent ones only.
  const int64_t keepFrames = texts_.size() > 600 ? 2 : 90;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > keepFrames) {
      Release(it->second);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  // Sprite sizes nobody drew for a long while.
  if (textures_.size() > 1500) {
    for (auto it = textures_.begin(); it != textures_.end();) {
      // PNG images (no raster size) stay: they are not made again.
      if (frame_ - it->second.lastUsed > 600 && (it->first.w != 0 || it->first.angle >= 0)) {
        Release(it->second);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

SdlRenderDevice::Tex SdlRenderDevice::MakeTex(SDL_Surface* surface, bool encode) {
  Tex t;
  t.surface = surface->format->format == SDL_PIXELFORMAT_ARGB8888
                  ? surface
                  : SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ARGB8888, 0);
  if (t.surface != surface) SDL_FreeSurface(surface);
  if (!t.surface) return {};
  t.w = t.surface->w;
  t.h = t.surface->h;
  t.lastUsed = frame_;
  if (direct_) {
    SDL_SetSurfaceBlendMode(t.surface, SDL_BLENDMODE_BLEND);
    if (encode) {
      SDL_SetSurfaceRLE(t.surface, 1);
      t.rle = true;
    }
    return t;
  }
  TextureOf(t);
  return t;
}

void SdlRenderDevice::Release(Tex& t) {
  if (t.texture) SDL_DestroyTexture(t.texture);
  if (t.surface) SDL_FreeSurface(t.surface);
  if (t.tinted) SDL_FreeSurface(t.tinted);
  t.texture = nullptr;
  t.surface = nullptr;
  t.tinted = nullptr;
}

SDL_Texture* SdlRenderDevice::TextureOf(Tex& t) {
  if (!t.texture && t.surface) {
    t.texture = SDL_CreateTextureFromSurface(renderer_, t.surface);
    if (t.texture) {
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
  }
  return t.texture;
}

void SdlRenderDevice::FinishRenderer() {
  if (!rendererDirty_) return;
  SDL_RenderFlush(renderer_);
  rendererDirty_ = false;
}

void SdlRenderDevice::Copy(Tex& t, const SDL_Rect* src, const SDL_Rect& dst, const SDL_Color& c) {
  ++stats_.drawCalls;
  if (!direct_) {
    SDL_SetTextureColorMod(t.texture, c.r, c.g, c.b);
    SDL_SetTextureAlphaMod(t.texture, c.a);
    SDL_RenderCopy(renderer_, t.texture, src, &dst);
    return;
  }
  FinishRenderer();
  SDL_Surface* s = t.surface;
  bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
  if (t.rle && !plain) {
    // Tinting an encoded surface would decode it each time: tint a plain twin instead.
    if (!t.tinted) {
      t.tinted = SDL_ConvertSurfaceFormat(t.surface, SDL_PIXELFORMAT_ARGB8888, 0);
      if (t.tinted) SDL_SetSurfaceBlendMode(t.tinted, SDL_BLENDMODE_BLEND);
    }
    if (t.tinted) s = t.tinted;
  }
  SDL_SetSurfaceColorMod(s, c.r, c.g, c.b);
  SDL_SetSurfaceAlphaMod(s, c.a);
  SDL_Rect d = dst;
  int sw = src ? src->w : t.w, sh = src ? src->h : t.h;
  if (sw == d.w && sh == d.h)
    SDL_BlitSurface(s, src, target_, &d);
  else
    SDL_BlitScaled(s, src, target_, &d);
}

SdlRenderDevice::SpriteFile& SdlRenderDevice::FileOf(const Sprite& sprite) {
  std::string id = sprite.Id();
  auto it = files_.find(id);
  if (it != files_.end()) return it->second;
  SpriteFile f;
  f.id = static_cast<uint32_t>(files_.size() + 1);
  f.path = AssetPaths::SpriteFile(sprite);
  if (f.path.empty()) {
    f.missing = true;
    Log::Warning("sprite not found: " + id);
  } else if (EndsWith(f.path, ".svg")) {
    f.svg = true;
    std::ifstream in(f.path, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    f.data = ss.str();
    if (auto s = SvgSizeFromText(f.data)) {
      f.natural = *s;
    } else {
      f.missing = true;
      Log::Warning("sprite has no size (not an SVG?): " + f.path);
    }
  } else {
    SDL_Surface* s = IMG_Load(f.path.c_str());
    if (!s) {
      f.missing = true;
      Log::Warning("sprite unreadable: " + f.path + ": " + IMG_GetError());
    } else {
      f.natural = {static_cast<float>(s->w), static_cast<float>(s->h)};
      Tex t = MakeTex(s, true);
      if (Drawable(&t)) textures_[TexKey{f.id}] = t;
    }
  }
  return files_.emplace(id, std::move(f)).first->second;
}

Vec2 SdlRenderDevice::SpriteSize(const Sprite& sprite) {
  if (sprite.Empty()) return {0, 0};
  SpriteFile& f = FileOf(sprite);
  return f.missing ? Vec2{0, 0} : f.natural;
}

SdlRenderDevice::Tex* SdlRenderDevice::Upright(SpriteFile& f, int w, int h, bool exact,
                                               TexKey* key) {
  if (!f.svg) {
    auto it = textures_.find(TexKey{f.id});
    if (it == textures_.end()) return nullptr;
    it->second.lastUsed = frame_;
    if (key) *key = TexKey{f.id};
    return &it->second;
  }
  if (!exact) {
    w = static_cast<int>(std::lround(f.natural.x * Bucket(static_cast<float>(w) / f.natural.x)));
    h = static_cast<int>(std::lround(f.natural.y * Bucket(static_cast<float>(h) / f.natural.y)));
  }
  w = std::clamp(w, 2, kMaxRaster);
  h = std::clamp(h, 2, kMaxRaster);
  TexKey k{f.id, static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
  if (key) *key = k;
  auto it = textures_.find(k);
  if (it != textures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  SDL_Surface* s = RasteriseSvg(f.data, f.natural, w, h);
  if (!s) {
    Log::Warning("sprite cannot be rasterised: " + f.path + ": " + IMG_GetError());
    f.missing = true;
    return nullptr;
  }
  Tex t = MakeTex(s, true);
  if (!Drawable(&t)) return nullptr;
  ++stats_.texturesLoaded;
  return &textures_.emplace(k, t).first->second;
}

namespace {

constexpr int kAngleSteps = 120;  // turned copies every 3 degrees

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

void SdlRenderDevice::Geometry(SDL_Texture* texture, const Quad* quads, size_t count) {
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  verts.reserve(count * 4);
  idx.reserve(count * 6);
  for (size_t i = 0; i < count; ++i) {
    const Quad& q = quads[i];
    SDL_Color col = ToSdl(q.color);
    int base = static_cast<int>(verts.size());
    const float us[4] = {q.u0, q.u1, q.u1, q.u0}, vs[4] = {q.v0, q.v0, q.v1, q.v1};
    for (int k = 0; k < 4; ++k) verts.push_back({{q.p[k].x, q.p[k].y}, col, {us[k], vs[k]}});
    const int tri[6] = {0, 1, 2, 0, 2, 3};
    for (int k : tri) idx.push_back(base + k);
  }
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
  RendererDrew();
  ++stats_.drawCalls;
  ++stats_.triangleBatches;
}

void SdlRenderDevice::DrawQuads(SpriteFile* file, Tex* fixed, const Quad* quads, size_t count) {
  // Quads that need the triangle path wait here so that draw order is kept.
  std::vector<Quad> pending;
  SDL_Texture* pendingTex = nullptr;
  auto flush = [&] {
    if (!pending.empty()) Geometry(pendingTex, pending.data(), pending.size());
    pending.clear();
  };
  auto queue = [&](SDL_Texture* tex, const Quad& q) {
    if (!pending.empty() && tex != pendingTex) flush();
    pendingTex = tex;
    pending.push_back(q);
  };
  for (size_t i = 0; i < count; ++i) {
    const Quad& q = quads[i];
    ++stats_.quads;
    Vec2 ex = q.p[1] - q.p[0], ey = q.p[3] - q.p[0];
    bool upright = std::fabs(ex.y) < 0.01f && std::fabs(ey.x) < 0.01f && ex.x > 0 && ey.y > 0 &&
                   std::fabs(q.p[2].x - q.p[1].x) < 0.01f && q.u1 > q.u0 && q.v1 > q.v0;
    SDL_Color col = ToSdl(q.color);
    if (col.a == 0) continue;
    if (!file && !fixed) {  // solid colour
      if (direct_) {
        flush();
        FillConvex(q.p, 4, q.color);
        ++stats_.drawCalls;
      } else if (upright) {
        flush();
        SDL_FRect dst{q.p[0].x, q.p[0].y, ex.x, ey.y};
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(renderer_, &dst);
        RendererDrew();
        ++stats_.drawCalls;
      } else {
        queue(nullptr, q);
      }
      continue;
    }
    float du = std::fabs(q.u1 - q.u0), dv = std::fabs(q.v1 - q.v0);
    float lenX = ex.Length(), lenY = ey.Length();
    if (upright) {
      int x0 = static_cast<int>(std::lround(q.p[0].x)),
          y0 = static_cast<int>(std::lround(q.p[0].y));
      int x1 = static_cast<int>(std::lround(q.p[2].x)),
          y1 = static_cast<int>(std::lround(q.p[2].y));
      if (x1 <= x0 || y1 <= y0) continue;
      Tex* t = fixed;
      if (!t) {
        // The whole image at the drawn size; exact when the size holds still (1:1 copies are
        // fast and sharp), stepped while it keeps changing.
        int needW = static_cast<int>(std::lround((x1 - x0) / std::max(du, 1e-3f)));
        int needH = static_cast<int>(std::lround((y1 - y0) / std::max(dv, 1e-3f)));
        bool steady = needW == file->lastW && needH == file->lastH;
        file->lastW = needW;
        file->lastH = needH;
        t = Upright(*file, needW, needH, steady, nullptr);
        if (t && q.approximateSize && !steady && du > 0.999f && dv > 0.999f) {
          // Close enough: the stepped image 1:1 about the same centre.
          int cx = (x0 + x1) / 2, cy = (y0 + y1) / 2;
          x0 = cx - t->w / 2;
          y0 = cy - t->h / 2;
          x1 = x0 + t->w;
          y1 = y0 + t->h;
        }
      }
      if (!Drawable(t)) continue;
      flush();
      SDL_Rect src{static_cast<int>(std::lround(q.u0 * t->w)),
                   static_cast<int>(std::lround(q.v0 * t->h)),
                   std::max(1, static_cast<int>(std::lround(du * t->w))),
                   std::max(1, static_cast<int>(std::lround(dv * t->h)))};
      SDL_Rect dst{x0, y0, x1 - x0, y1 - y0};
      // Within a pixel of the image's own size: copy 1:1 (text, steady sprites).
      if (std::abs(dst.w - src.w) <= 1 && std::abs(dst.h - src.h) <= 1 &&
          std::fabs(ex.x - src.w) < 1.01f && std::fabs(ey.y - src.h) < 1.01f) {
        dst.w = src.w;
        dst.h = src.h;
      }
      if (dst.w != src.w || dst.h != src.h) ++stats_.scaledCopies;
      Copy(*t, &src, dst, col);
      continue;
    }
    // Turned, mirrored or flipped.
    TexKey key;
    Tex* t = fixed;
    if (!t) {
      int needW = static_cast<int>(std::lround(lenX / std::max(du, 1e-3f)));
      int needH = static_cast<int>(std::lround(lenY / std::max(dv, 1e-3f)));
      t = Upright(*file, needW, needH, false, &key);
    }
    if (!Drawable(t)) continue;
    bool full = du > 0.999f && dv > 0.999f;
    if (software_ && full && t->surface) {
      // The software renderer draws triangles slowly: copy a cached turned image instead.
      Vec2 ox = ex, oy = ey;
      if (q.u0 > q.u1) ox = ox * -1.f;
      if (q.v0 > q.v1) oy = oy * -1.f;
      bool mirror = ox.x * oy.y - ox.y * oy.x < 0;
      float angle = std::atan2(ox.y, ox.x);
      int step = static_cast<int>(std::lround(angle / 6.2831853f * kAngleSteps));
      step = ((step % kAngleSteps) + kAngleSteps) % kAngleSteps;
      Tex* turned = Transformed(*t, key, lenX, lenY, step, mirror);
      if (Drawable(turned)) {
        flush();
        Vec2 c = (q.p[0] + q.p[2]) * 0.5f;
        SDL_Rect dst{static_cast<int>(std::lround(c.x - turned->w * 0.5f)),
                     static_cast<int>(std::lround(c.y - turned->h * 0.5f)), turned->w, turned->h};
        Copy(*turned, nullptr, dst, col);
        continue;
      }
    }
    queue(TextureOf(*t), q);
  }
  flush();
}

void SdlRenderDevice::DrawSprite(const Sprite& sprite, const Quad* quads, size_t count) {
  if (count == 0) return;
  if (sprite.Empty()) {
    DrawQuads(nullptr, nullptr, quads, count);
    return;
  }
  SpriteFile& f = FileOf(sprite);
  if (f.missing) return;
  if (!software_ && count > 1) {
    // A GPU takes a whole batch (a particle effect) as one draw of triangles.
    float needW = 1, needH = 1;
    for (size_t i = 0; i < count; ++i) {
      const Quad& q = quads[i];
      float du = std::max(1e-3f, std::fabs(q.u1 - q.u0)),
            dv = std::max(1e-3f, std::fabs(q.v1 - q.v0));
      needW = std::max(needW, Vec2::Distance(q.p[0], q.p[1]) / du);
      needH = std::max(needH, Vec2::Distance(q.p[0], q.p[3]) / dv);
    }
    Tex* t = Upright(f, static_cast<int>(std::ceil(needW)), static_cast<int>(std::ceil(needH)),
                     false, nullptr);
    if (t && TextureOf(*t)) {
      stats_.quads += static_cast<int>(count);
      Geometry(t->texture, quads, count);
    }
    return;
  }
  DrawQuads(&f, nullptr, quads, count);
}

void SdlRenderDevice::FillConvex(const Vec2* pts, int n, const Color& color) {
  if (n < 3 || color.a <= 0) return;
  FinishRenderer();
  float ymin = pts[0].y, ymax = pts[0].y;
  for (int i = 1; i < n; ++i) {
    ymin = std::min(ymin, pts[i].y);
    ymax = std::max(ymax, pts[i].y);
  }
  int cx0 = 0, cy0 = 0, cx1 = target_->w, cy1 = target_->h;
  if (clipped_) {
    cx0 = std::max(cx0, static_cast<int>(std::floor(clip_.x)));
    cy0 = std::max(cy0, static_cast<int>(std::floor(clip_.y)));
    cx1 =
        std::min(cx1, static_cast<int>(std::floor(clip_.x)) + static_cast<int>(std::ceil(clip_.w)));
    cy1 =
        std::min(cy1, static_cast<int>(std::floor(clip_.y)) + static_cast<int>(std::ceil(clip_.h)));
  }
  int y0 = std::max(cy0, static_cast<int>(std::ceil(ymin - 0.5f)));
  int y1 = std::min(cy1 - 1, static_cast<int>(std::ceil(ymax - 0.5f)) - 1);
  const uint32_t sa = Byte(color.a), ia = 255 - sa;
  const uint32_t pr = Byte(color.r) * sa, pg = Byte(color.g) * sa, pb = Byte(color.b) * sa;
  auto div255 = [](uint32_t v) { return (v + 128 + ((v + 128) >> 8)) >> 8; };
  auto* base = static_cast<uint8_t*>(target_->pixels);
  for (int y = y0; y <= y1; ++y) {
    float yc = static_cast<float>(y) + 0.5f;
    float xl = 1e30f, xr = -1e30f;
    for (int i = 0; i < n; ++i) {
      // Edges are taken top to bottom so that neighbouring polygons meet without a seam.
      Vec2 a = pts[i], b = pts[(i + 1) % n];
      if (a.y > b.y || (a.y == b.y && a.x > b.x)) std::swap(a, b);
      if (yc < a.y || yc >= b.y) continue;
      float x = a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y);
      xl = std::min(xl, x);
      xr = std::max(xr, x);
    }
    if (xl > xr) continue;
    int x0 = std::max(cx0, static_cast<int>(std::ceil(xl - 0.5f)));
    int x1 = std::min(cx1, static_cast<int>(std::ceil(xr - 0.5f)));
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * target_->pitch);
    for (int x = x0; x < x1; ++x) {
      uint32_t d = row[x];
      uint32_t r = div255(pr + ((d >> 16) & 255) * ia), g = div255(pg + ((d >> 8) & 255) * ia),
               b = div255(pb + (d & 255) * ia), a = sa + div255((d >> 24) * ia);
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
}

void SdlRenderDevice::DrawStrip(const StripVertex* v, size_t count) {
  if (count < 3) return;
  if (direct_ && count % 2 == 0) {
    // A ribbon: one quad per step, each in the mean colour of its corners.
    for (size_t i = 0; i + 3 < count; i += 2) {
      Vec2 quad[4] = {v[i].position, v[i + 1].position, v[i + 3].position, v[i + 2].position};
      Color c = Color::Lerp(Color::Lerp(v[i].color, v[i + 1].color, 0.5f),
                            Color::Lerp(v[i + 2].color, v[i + 3].color, 0.5f), 0.5f);
      FillConvex(quad, 4, c);
    }
    ++stats_.drawCalls;
    ++stats_.triangleBatches;
    return;
  }
  std::vector<SDL_Vertex> verts;
  verts.reserve(count);
  for (size_t i = 0; i < count; ++i)
    verts.push_back({{v[i].position.x, v[i].position.y}, ToSdl(v[i].color), {0, 0}});
  std::vector<int> idx;
  idx.reserve((count - 2) * 3);
  for (size_t i = 0; i + 2 < count; ++i) {
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
    idx.push_back(static_cast<int>(i + 2));
  }
  SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
  RendererDrew();
  ++stats_.drawCalls;
  ++stats_.triangleBatches;
}

TTF_Font* SdlRenderDevice::Font(const std::string& file, int px, int outline) {
  if (!ttfOk_ || file.empty()) return nullptr;
  std::string key = file + "|" + std::to_string(px) + "|" + std::to_string(outline);
  auto it = fontCache_.find(key);
  if (it != fontCache_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(file.c_str(), px);
  if (!f) {
    if (!missingFontLogged_[file]) {
      missingFontLogged_[file] = true;
      Log::Error("text: cannot open the font " + file + ": " + TTF_GetError());
    }
  } else {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
  }
  fontCache_[key] = f;
  return f;
}

SDL_Surface* SdlRenderDevice::RenderTextSurface(const TextRequest& r) {
  std::string primaryFile = fonts_.FileFor(r.font, r.style);
  std::string fallbackFile = fonts_.FallbackFile(r.style);
  TTF_Font* fonts[2] = {Font(primaryFile, r.pixelSize, 0),
                        fallbackFile.empty() ? nullptr : Font(fallbackFile, r.pixelSize, 0)};
  if (!fonts[0]) fonts[0] = fonts[1];
  if (!fonts[0]) return nullptr;
  TTF_Font* outlined[2] = {nullptr, nullptr};
  if (r.outline > 0) {
    outlined[0] = Font(fonts[0] == fonts[1] ? fallbackFile : primaryFile, r.pixelSize, r.outline);
    outlined[1] = fonts[1] ? Font(fallbackFile, r.pixelSize, r.outline) : nullptr;
  }

  // Each character goes to the first font that has its glyph.
  std::u32string text = DecodeUtf8(r.text);
  {
    // The common case (a label, a number): one line in the text's own font.
    bool simple = text.find(U'\n') == std::u32string::npos;
    for (char32_t c : text)
      if (!simple || (c != ' ' && !TTF_GlyphIsProvided32(fonts[0], c))) {
        simple = false;
        break;
      }
    int w = 0, h = 0;
    if (simple && r.wrapWidth > 0 && TTF_SizeUTF8(fonts[0], r.text.c_str(), &w, &h) == 0 &&
        w > r.wrapWidth)
      simple = false;
    if (simple) {
      TTF_Font* f = r.outline > 0 ? outlined[0] : fonts[0];
      if (!f) return nullptr;
      return TTF_RenderUTF8_Blended(f, r.text.c_str(), SDL_Color{255, 255, 255, 255});
    }
  }
  auto fontOf = [&](char32_t c) -> int {
    if (c == ' ' || c == '\t') return 0;
    if (TTF_GlyphIsProvided32(fonts[0], c)) return 0;
    if (fonts[1] && TTF_GlyphIsProvided32(fonts[1], c)) return 1;
    return 0;
  };
  auto width = [&](const std::u32string& s, int fi) {
    int w = 0, h = 0;
    std::string u = EncodeUtf8(s);
    if (!u.empty()) TTF_SizeUTF8(fonts[fi], u.c_str(), &w, &h);
    return w;
  };
  // Width of a piece of mixed text: sum of its single-font runs.
  auto mixedWidth = [&](const std::u32string& s, const std::vector<int>& fi) {
    int w = 0;
    size_t start = 0;
    for (size_t i = 1; i <= s.size(); ++i)
      if (i == s.size() || fi[i] != fi[start]) {
        w += width(s.substr(start, i - start), fi[start]);
        start = i;
      }
    return w;
  };

  struct Line {
    std::u32string text;
    std::vector<int> font;
  };
  std::vector<Line> lines;
  bool usesFallback = false;
  size_t p = 0;
  while (true) {
    size_t nl = text.find(U'\n', p);
    std::u32string para =
        text.substr(p, nl == std::u32string::npos ? std::u32string::npos : nl - p);
    // Tokens: a run of spaces, a word, or one CJK character (which may break anywhere).
    std::vector<std::u32string> tokens;
    for (size_t i = 0; i < para.size();) {
      char32_t c = para[i];
      size_t j = i + 1;
      if (c == ' ') {
        while (j < para.size() && para[j] == ' ') ++j;
      } else if (!IsCjkCodePoint(c)) {
        while (j < para.size() && para[j] != ' ' && !IsCjkCodePoint(para[j])) ++j;
      } else {
        // Closing punctuation stays with the character before it.
        while (j < para.size() &&
               (para[j] == U'\u3002' || para[j] == U'\u3001' || para[j] == U'\uFF01' ||
                para[j] == U'\uFF0C' || para[j] == U'\uFF1F' || para[j] == U'\u300D'))
          ++j;
      }
      tokens.push_back(para.substr(i, j - i));
      i = j;
    }
    Line cur;
    int curW = 0;
    auto commit = [&] {
      while (!cur.text.empty() && cur.text.back() == ' ') {
        cur.text.pop_back();
        cur.font.pop_back();
      }
      lines.push_back(cur);
      cur = Line{};
      curW = 0;
    };
    for (auto& tok : tokens) {
      std::vector<int> fi;
      for (char32_t c : tok) {
        fi.push_back(fontOf(c));
        if (fi.back() == 1) usesFallback = true;
      }
      bool space = tok[0] == ' ';
      int w = mixedWidth(tok, fi);
      if (!space && r.wrapWidth > 0 && !cur.text.empty() && curW + w > r.wrapWidth) {
        commit();
      }
      if (space && cur.text.empty() && !lines.empty() && r.wrapWidth > 0)
        continue;  // no leading space after a wrap
      cur.text += tok;
      cur.font.insert(cur.font.end(), fi.begin(), fi.end());
      curW += w;
    }
    commit();
    if (nl == std::u32string::npos) break;
    p = nl + 1;
  }

  int ascent = TTF_FontAscent(fonts[0]);
  int lineH = TTF_FontLineSkip(fonts[0]);
  int height1 = TTF_FontHeight(fonts[0]);
  if (usesFallback && fonts[1]) {
    ascent = std::max(ascent, TTF_FontAscent(fonts[1]));
    lineH = std::max(lineH, TTF_FontLineSkip(fonts[1]));
    height1 = std::max(height1, TTF_FontHeight(fonts[1]));
  }
  std::vector<int> widths;
  int W = 1;
  for (auto& l : lines) {
    widths.push_back(mixedWidth(l.text, l.font));
    W = std::max(W, widths.back());
  }
  int H = std::max(1, static_cast<int>(lines.size() - 1) * lineH + height1);
  int o = r.outline;
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, W + 2 * o, H + 2 * o, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  // White with no coverage: blending white glyphs onto it keeps the colour white at the edges.
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 255, 255, 255, 0));
  SDL_Color white{255, 255, 255, 255};
  for (size_t li = 0; li < lines.size(); ++li) {
    const Line& l = lines[li];
    int x = (W - widths[li]) * std::clamp(r.alignment, 0, 2) / 2;
    int y = static_cast<int>(li) * lineH;
    size_t start = 0;
    for (size_t i = 1; i <= l.text.size(); ++i) {
      if (i < l.text.size() && l.font[i] == l.font[start]) continue;
      int fi = l.font[start];
      std::u32string seg = l.text.substr(start, i - start);
      start = i;
      int segW = width(seg, fi);
      std::string u = EncodeUtf8(seg);
      bool blank = u.find_first_not_of(' ') == std::string::npos;
      if (!blank) {
        TTF_Font* f = o > 0 ? outlined[fi] : fonts[fi];
        if (f) {
          if (SDL_Surface* s = TTF_RenderUTF8_Blended(f, u.c_str(), white)) {
            SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
            SDL_Rect dst{x, y + ascent - TTF_FontAscent(fonts[fi]), s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &dst);
            SDL_FreeSurface(s);
          }
        }
      }
      x += segW;
    }
  }
  return out;
}

SdlRenderDevice::Tex* SdlRenderDevice::TextTexture(const TextRequest& r) {
  if (r.text.empty() || r.pixelSize <= 0) return nullptr;
  std::string key = TextKey(r);
  auto it = texts_.find(key);
  if (it != texts_.end()) {
    it->second.lastUsed = frame_;
    return Drawable(&it->second) ? &it->second : nullptr;
  }
  Tex t;
  t.lastUsed = frame_;
  if (SDL_Surface* s = RenderTextSurface(r)) {
    // Text is mostly tinted, so it is not encoded.
    t = MakeTex(s, false);
    if (!direct_ && t.surface) {
      // Text is drawn upright; with a texture its pixels are not needed again.
      SDL_FreeSurface(t.surface);
      t.surface = nullptr;
    }
  }
  ++stats_.textsRendered;
  auto& slot = texts_[key] = t;
  return Drawable(&slot) ? &slot : nullptr;
}

std::u32string SdlRenderDevice::MissingGlyphs(const TextRequest& r) {
  std::u32string missing;
  TTF_Font* primary = Font(fonts_.FileFor(r.font, r.style), r.pixelSize, 0);
  std::string fb = fonts_.FallbackFile(r.style);
  TTF_Font* fallback = fb.empty() ? nullptr : Font(fb, r.pixelSize, 0);
  for (char32_t c : DecodeUtf8(r.text)) {
    if (c == ' ' || c == '\n' || c == '\t') continue;
    bool ok = (primary && TTF_GlyphIsProvided32(primary, c)) ||
              (fallback && TTF_GlyphIsProvided32(fallback, c));
    if (!ok) missing.push_back(c);
  }
  return missing;
}

bool SdlRenderDevice::SamplePixel(const Sprite& sprite, int w, int h, float u, float v,
                                  uint32_t& argb) {
  SpriteFile& f = FileOf(sprite);
  if (f.missing) return false;
  SDL_Surface* s = nullptr;
  if (f.svg) {
    s = RasteriseSvg(f.data, f.natural, w, h);
  } else {
    s = IMG_Load(f.path.c_str());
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

Vec2 SdlRenderDevice::MeasureText(const TextRequest& r) {
  Tex* t = TextTexture(r);
  return t ? Vec2{static_cast<float>(t->w), static_cast<float>(t->h)} : Vec2{0, 0};
}

void SdlRenderDevice::DrawText(const TextRequest& r, const Quad& quad) {
  Tex* t = TextTexture(r);
  if (!t) return;
  DrawQuads(nullptr, t, &quad, 1);
}

void SdlRenderDevice::SetClip(const Rect* rect) {
  if (direct_) FinishRenderer();
  clipped_ = rect != nullptr;
  if (rect) clip_ = *rect;
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    if (target_) SDL_SetClipRect(target_, nullptr);
    return;
  }
  SDL_Rect r{static_cast<int>(std::floor(rect->x)), static_cast<int>(std::floor(rect->y)),
             static_cast<int>(std::ceil(rect->w)), static_cast<int>(std::ceil(rect->h))};
  if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
  SDL_RenderSetClipRect(renderer_, &r);
  if (target_) SDL_SetClipRect(target_, &r);
}

}  // namespace engine
