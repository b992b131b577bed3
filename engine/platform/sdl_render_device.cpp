// SdlRenderDevice: frames, clipping, and quads sent to copies or triangles.
#include "engine/platform/sdl_render_device.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/sdl_render_helpers.h"

namespace engine {

using namespace sdl_render;

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, FontManifest fonts,
                                 SDL_Surface* directTarget)
    : renderer_(renderer),
      fonts_(std::move(fonts)),
      target_(directTarget),
      direct_(directTarget != nullptr) {
  // SDL_ttf counts its starts: every device starts it once and stops it once, so one device
  // going away leaves the others' fonts open.
  ttfOk_ = TTF_Init() == 0;
  if (!ttfOk_) Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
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
  ReleaseFontFiles(fontFiles_);
  if (backdrop_) SDL_FreeSurface(backdrop_);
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

void SdlRenderDevice::SetTargetSource(std::function<SDL_Surface*()> source) {
  targetSource_ = std::move(source);
  target_ = targetSource_ ? targetSource_() : nullptr;
  direct_ = target_ != nullptr;
}

void SdlRenderDevice::BeginFrame(Color c) {
  ++frame_;
  if (targetSource_) {
    // The renderer draws into the same surface; a resized window has a new one.
    SDL_Surface* now = targetSource_();
    if (now) target_ = now;
  }
  lastTarget_ = target_;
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
  SDL_Rect d = dst;
  int sw = src ? src->w : t.w, sh = src ? src->h : t.h;
  const bool stretched = sw != d.w || sh != d.h;
  if (!stretched && !t.spans.Empty() && t.surface && SpanTarget()) {
    // Our own copy: transparent runs skipped, opaque ones copied, the rest blended.
    if (SDL_MUSTLOCK(target_) && SDL_LockSurface(target_) != 0) return;
    SDL_Rect clip;
    SDL_GetClipRect(target_, &clip);
    pixels::Target out{static_cast<uint32_t*>(target_->pixels), target_->w, target_->h,
                       target_->pitch / 4};
    pixels::Box from =
        src ? pixels::Box{src->x, src->y, src->w, src->h} : pixels::Box{0, 0, t.w, t.h};
    // The part of the image that exists (SDL clips a source rectangle the same way).
    if (from.x < 0) {
      d.x -= from.x;
      from.w += from.x;
      from.x = 0;
    }
    if (from.y < 0) {
      d.y -= from.y;
      from.h += from.y;
      from.y = 0;
    }
    from.w = std::min(from.w, t.w - from.x);
    from.h = std::min(from.h, t.h - from.y);
    const bool plain = c.r == 255 && c.g == 255 && c.b == 255 && c.a == 255;
    const uint32_t tint = plain ? pixels::kNoTint
                                : (uint32_t{c.a} << 24) | (uint32_t{c.r} << 16) |
                                      (uint32_t{c.g} << 8) | uint32_t{c.b};
    if (from.w > 0 && from.h > 0)
      pixels::Blit(out, {clip.x, clip.y, clip.w, clip.h}, d.x, d.y,
                   static_cast<const uint32_t*>(t.surface->pixels), t.surface->pitch / 4, from,
                   t.spans, tint);
    if (SDL_MUSTLOCK(target_)) SDL_UnlockSurface(target_);
    return;
  }
  const int way =
      (c.r != 255 || c.g != 255 || c.b != 255 ? 1 : 0) | (c.a != 255 ? 2 : 0) | (stretched ? 4 : 0);
  SDL_Surface* s = SurfaceFor(t, way);
  if (!s) return;
  SDL_SetSurfaceColorMod(s, c.r, c.g, c.b);
  SDL_SetSurfaceAlphaMod(s, c.a);
  if (stretched)
    SDL_BlitScaled(s, src, target_, &d);
  else
    SDL_BlitSurface(s, src, target_, &d);
}

bool SdlRenderDevice::SpanTarget() const {
  if (!target_ || target_->format->BytesPerPixel != 4) return false;
  const Uint32 f = target_->format->format;
  return f == SDL_PIXELFORMAT_ARGB8888 || f == SDL_PIXELFORMAT_RGB888;
}

SDL_Surface* SdlRenderDevice::SurfaceFor(Tex& t, int way) {
  if (way == 0 || !t.surface) return t.surface;
  if (t.views[way]) return t.views[way];
  SDL_Surface* pixels = t.surface;
  if (t.rle) {
    // Tinting or stretching an encoded surface would decode it each time: a plain twin.
    if (!t.tinted) {
      t.tinted = SDL_ConvertSurfaceFormat(t.surface, SDL_PIXELFORMAT_ARGB8888, 0);
      if (!t.tinted) return t.surface;
      SDL_SetSurfaceBlendMode(t.tinted, SDL_BLENDMODE_BLEND);
    }
    pixels = t.tinted;
  }
  SDL_Surface* v = SDL_CreateRGBSurfaceWithFormatFrom(pixels->pixels, pixels->w, pixels->h, 32,
                                                      pixels->pitch, pixels->format->format);
  if (!v) return pixels;
  SDL_SetSurfaceBlendMode(v, SDL_BLENDMODE_BLEND);
  t.views[way] = v;
  return v;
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
        // A size rasterised exactly before stays exact, so a part of the window drawn again
        // shows an image exactly as the rest of it was drawn; so does a size kept on disk (a
        // first frame then reads each image once at its size instead of copying it scaled
        // from a stepped one and reading the exact one a frame later).
        // A size that need not be exact (a particle) always takes the stepped image: the same
        // few images serve all its sizes, whatever else was drawn before it.
        const bool steady = !q.approximateSize && ((needW == file->lastW && needH == file->lastH) ||
                                                   HasExactUpright(*file, needW, needH) ||
                                                   KeptExactUpright(*file, needW, needH));
        if (!q.approximateSize) {
          file->lastW = needW;
          file->lastH = needH;
        }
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
      // A size that need not be exact (a particle that grows or shrinks) turns at the stepped
      // image's own size: a handful of turned copies serve it instead of one per pixel of size.
      if (q.approximateSize) {
        lenX = static_cast<float>(t->w);
        lenY = static_cast<float>(t->h);
      }
      const int steps =
          AngleStepsFor(static_cast<int>(std::lround(lenX)), static_cast<int>(std::lround(lenY)));
      int step = static_cast<int>(std::lround(angle / 6.2831853f * steps));
      step = ((step % steps) + steps) % steps;
      const TexKey want = TurnedKey(key, lenX, lenY, step, mirror);
      if (!t->turns) t->turns = std::make_shared<Tex::Turns>();
      Tex::Turns& turns = *t->turns;
      if (turns.generation != texGeneration_ || turns.lx != want.lx || turns.ly != want.ly ||
          turns.byStep.size() != static_cast<size_t>(steps) * 2)
        turns = {want.lx, want.ly, texGeneration_, std::vector<void*>(steps * 2, nullptr)};
      void*& slot = turns.byStep[static_cast<size_t>(step) * 2 + (mirror ? 1 : 0)];
      Tex* turned = static_cast<Tex*>(slot);
      if (turned) {
        turned->lastUsed = frame_;
      } else {
        turned = Transformed(*t, key, lenX, lenY, step, mirror);
        slot = turned;
      }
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

bool SdlRenderDevice::SaveBackdrop() {
  if (!direct_ || !target_ || target_->format->BytesPerPixel != 4) return false;
  FinishRenderer();
  if (backdrop_ && (backdrop_->w != target_->w || backdrop_->h != target_->h)) {
    SDL_FreeSurface(backdrop_);
    backdrop_ = nullptr;
  }
  if (!backdrop_) {
    backdrop_ =
        SDL_CreateRGBSurfaceWithFormat(0, target_->w, target_->h, 32, target_->format->format);
    if (!backdrop_) return false;
    SDL_SetSurfaceBlendMode(backdrop_, SDL_BLENDMODE_NONE);
  }
  // Row by row: the pitches of the two surfaces may differ.
  if (SDL_LockSurface(target_) != 0) return false;
  const auto* src = static_cast<const uint8_t*>(target_->pixels);
  auto* dst = static_cast<uint8_t*>(backdrop_->pixels);
  const size_t row = static_cast<size_t>(target_->w) * 4;
  for (int y = 0; y < target_->h; ++y)
    std::memcpy(dst + static_cast<size_t>(y) * backdrop_->pitch,
                src + static_cast<size_t>(y) * target_->pitch, row);
  SDL_UnlockSurface(target_);
  return true;
}

bool SdlRenderDevice::RestoreBackdrop() {
  if (!direct_ || !target_ || !backdrop_ || backdrop_->w != target_->w ||
      backdrop_->h != target_->h)
    return false;
  FinishRenderer();
  if (SDL_LockSurface(target_) != 0) return false;
  const auto* src = static_cast<const uint8_t*>(backdrop_->pixels);
  auto* dst = static_cast<uint8_t*>(target_->pixels);
  const size_t row = static_cast<size_t>(target_->w) * 4;
  for (int y = 0; y < target_->h; ++y)
    std::memcpy(dst + static_cast<size_t>(y) * target_->pitch,
                src + static_cast<size_t>(y) * backdrop_->pitch, row);
  SDL_UnlockSurface(target_);
  ++stats_.backdrops;
  return true;
}

bool SdlRenderDevice::BeginKeptFrame() {
  if (!direct_ || !target_) return false;
  SDL_Surface* now = targetSource_ ? targetSource_() : target_;
  if (!now || now != lastTarget_) return false;  // a new surface holds no last frame
  ++frame_;
  stats_ = {};
  SDL_RenderSetClipRect(renderer_, nullptr);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  clipped_ = false;
  SDL_SetClipRect(target_, nullptr);
  return true;
}

void SdlRenderDevice::PrepareRegion(const Rect& region, Color clear, bool fromBackdrop) {
  FinishRenderer();
  int x0 = std::max(0, static_cast<int>(std::floor(region.x)));
  int y0 = std::max(0, static_cast<int>(std::floor(region.y)));
  int x1 = std::min(target_->w, static_cast<int>(std::ceil(region.x + region.w)));
  int y1 = std::min(target_->h, static_cast<int>(std::ceil(region.y + region.h)));
  if (x1 <= x0 || y1 <= y0) return;
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_SetClipRect(target_, nullptr);
  if (fromBackdrop && backdrop_ && backdrop_->w == target_->w && backdrop_->h == target_->h &&
      SDL_LockSurface(target_) == 0) {
    const auto* src = static_cast<const uint8_t*>(backdrop_->pixels);
    auto* dst = static_cast<uint8_t*>(target_->pixels);
    for (int y = y0; y < y1; ++y)
      std::memcpy(dst + static_cast<size_t>(y) * target_->pitch + static_cast<size_t>(x0) * 4,
                  src + static_cast<size_t>(y) * backdrop_->pitch + static_cast<size_t>(x0) * 4,
                  static_cast<size_t>(r.w) * 4);
    SDL_UnlockSurface(target_);
  } else {
    SDL_FillRect(
        target_, &r,
        SDL_MapRGBA(target_->format, Byte(clear.r), Byte(clear.g), Byte(clear.b), Byte(clear.a)));
  }
  ++stats_.regions;
  stats_.regionPixels += r.w * r.h;
  Rect clip{static_cast<float>(x0), static_cast<float>(y0), static_cast<float>(r.w),
            static_cast<float>(r.h)};
  SetClip(&clip);
}

}  // namespace engine
