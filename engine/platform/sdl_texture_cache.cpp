// SdlRenderDevice: sprite files and the cache of their images at each drawn size.
#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "engine/platform/sdl_libraries.h"
#include "engine/platform/sdl_render_device.h"
#include "engine/platform/sdl_render_helpers.h"
#include "engine/platform/sdl_svg_raster.h"
#include "engine/render/asset_paths.h"
#include "engine/render/svg_size.h"

namespace engine {

using namespace sdl_render;

namespace sdl_render {

// Loads sprite files and keeps their images, for SVG one per drawn size. FileOf finds a sprite's
// file record and FileById reads the file the first time; Upright then returns an image,
// rasterising an SVG when textures_ has none of that size. Bucket rounds scales up to fixed steps,
// so that nearby sizes share an image. MakeTex takes over a surface and Release frees what an
// entry holds; EndFrame erases entries whose lastUsed is too old. Erasing sprite images must raise
// texGeneration_, because file records remember a pointer to their last image.
float Bucket(float scale) {
  if (scale <= 0) return 1;
  // The small subtraction keeps rounding noise from pushing a scale on a step up to the next one:
  // scale 1 gives ceil(-0.001) = 0 and so 1 again.
  return std::exp2(std::ceil(std::log2(scale) * kSizeStepsPerOctave - 1e-3f) / kSizeStepsPerOctave);
}

bool EndsWith(const std::string& s, const char* suffix) {
  size_t n = std::strlen(suffix);
  if (s.size() < n) return false;
  // Only s is lowered, so the suffix must be given in lower case.
  for (size_t i = 0; i < n; ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - n + i])) != suffix[i]) return false;
  return true;
}

}  // namespace sdl_render

void SdlRenderDevice::EndFrame() {
  // Text that changes every frame leaves a texture behind each time: keep recent ones only,
  // looked for every 16 frames (the walk over them all cost more than a text drawn).
  const bool crowded = texts_.size() > 600;
  const int64_t keepFrames = crowded ? 2 : 90;
  // A text last used in frame 100 is too old from frame 191 and goes in frame 192, the next
  // multiple of 16. When crowded, the walk runs on each call and spares only the last two frames.
  for (auto it = texts_.begin(); (crowded || frame_ % 16 == 0) && it != texts_.end();) {
    if (frame_ - it->second.lastUsed > keepFrames) {
      // Entries are copied as plain values and do not free their surfaces, so Release has to come
      // before erase.
      Release(it->second);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  // Sprite sizes nobody drew for a long while; looked for once a second, not every frame.
  if (textures_.size() > 1500 && frame_ % 60 == 0) {
    for (auto it = textures_.begin(); it != textures_.end();) {
      // PNG images (no raster size) stay: they are not made again.
      if (frame_ - it->second.lastUsed > 600 && (it->first.w != 0 || it->first.angle >= 0)) {
        Release(it->second);
        it = textures_.erase(it);
        // Makes the pointers remembered in SpriteFile::last count as stale, since one of them may
        // lead to the erased entry.
        ++texGeneration_;
      } else {
        ++it;
      }
    }
  }
}

// Takes ownership of the surface, also when conversion fails; the caller must not use or free it
// afterwards. A failure gives an empty Tex, which callers test with Drawable.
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
    if (!SDL_MUSTLOCK(t.surface)) {
      // Copied by our own span copies, which skip the transparent parts.
      t.spans = pixels::BuildSpans(static_cast<const uint32_t*>(t.surface->pixels), t.w, t.h,
                                   t.surface->pitch / 4);
    } else if (encode) {
      SDL_SetSurfaceRLE(t.surface, 1);
      t.rle = true;
    }
    return t;
  }
  TextureOf(t);
  return t;
}

void SdlRenderDevice::Release(Tex& t) {
  // Views first: they borrow the pixels of the surfaces below.
  for (SDL_Surface*& v : t.views) {
    if (v) SDL_FreeSurface(v);
    v = nullptr;
  }
  if (t.texture) SDL_DestroyTexture(t.texture);
  if (t.surface) SDL_FreeSurface(t.surface);
  if (t.tinted) SDL_FreeSurface(t.tinted);
  // Cleared pointers make a second Release of the same entry free nothing.
  t.texture = nullptr;
  t.surface = nullptr;
  t.tinted = nullptr;
}

SDL_Texture* SdlRenderDevice::TextureOf(Tex& t) {
  // If creating the texture fails, the surface is still there and the next call tries again.
  if (!t.texture && t.surface) {
    t.texture = SDL_CreateTextureFromSurface(renderer_, t.surface);
    if (t.texture) {
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
  }
  return t.texture;
}

namespace {
// A hash of Sprite::Id() and a comparison with it, without building it.
uint64_t SpriteIdHash(const Sprite& s) {
  const std::hash<std::string_view> hash;
  if (!s.path.empty()) return hash(s.path);
  const uint64_t b = hash(s.bundle);
  // The bundle's hash is scrambled before the sum; a plain sum would be the same for "a/b" and
  // "b/a".
  return (b ^ (b >> 29)) * 0x9E3779B97F4A7C15ull + hash(s.name);
}
bool IsIdOf(const std::string& id, const Sprite& s) {
  if (!s.path.empty()) return id == s.path;
  const size_t b = s.bundle.size();
  // The length is compared first, which also keeps id[b] in range. Bundle "ui" and name "star"
  // match only the 7 characters "ui/star".
  return id.size() == b + 1 + s.name.size() && id.compare(0, b, s.bundle) == 0 && id[b] == '/' &&
         id.compare(b + 1, std::string::npos, s.name) == 0;
}
}  // namespace

SdlRenderDevice::SpriteFile& SdlRenderDevice::FileOf(const Sprite& sprite) {
  const uint64_t hash = SpriteIdHash(sprite);
  auto known = fileByHash_.find(hash);
  // Different sprites can share a hash, so the id is checked as well. The first one keeps the
  // slot, and the others go through FileById on each call.
  if (known != fileByHash_.end() && IsIdOf(*known->second.first, sprite))
    return *known->second.second;
  SpriteFile& f = FileById(sprite);
  if (known == fileByHash_.end()) {
    auto it = files_.find(sprite.Id());
    // Holds addresses of a key and a value inside files_, so entries there must neither move nor
    // be erased while this table is in use.
    fileByHash_.emplace(hash, std::make_pair(&it->first, &f));
  }
  return f;
}

SdlRenderDevice::SpriteFile& SdlRenderDevice::FileById(const Sprite& sprite) {
  std::string id = sprite.Id();
  auto it = files_.find(id);
  if (it != files_.end()) return it->second;
  SpriteFile f;
  // Numbered from 1 by the table's size, which is unique only as long as no entry is removed.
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
    SDL_Surface* s = ImageLoad(f.path.c_str());
    if (!s) {
      f.missing = true;
      Log::Warning("sprite unreadable: " + f.path + ": " + SDL_GetError());
    } else {
      // Read before MakeTex, which may free the surface.
      f.natural = {static_cast<float>(s->w), static_cast<float>(s->h)};
      Tex t = MakeTex(s, true);
      // The key holds only the file's id: such an image exists once, and Upright returns it
      // whatever size is asked for.
      if (Drawable(&t)) textures_[TexKey{f.id}] = t;
    }
  }
  // Missing files are stored too, so the lookup and its warning happen once per id.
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
    // Each axis is rounded on its own, starting from the natural size.
    w = static_cast<int>(std::lround(f.natural.x * Bucket(static_cast<float>(w) / f.natural.x)));
    h = static_cast<int>(std::lround(f.natural.y * Bucket(static_cast<float>(h) / f.natural.y)));
  }
  // KeptExactUpright and HasExactUpright clamp in the same way; their answers would otherwise be
  // about a different image.
  w = std::clamp(w, 2, kMaxRaster);
  h = std::clamp(h, 2, kMaxRaster);
  TexKey k{f.id, static_cast<uint16_t>(w), static_cast<uint16_t>(h)};
  if (key) *key = k;
  // Skips the map lookup when the same size is drawn again. The pointer may be used only while the
  // generation is unchanged.
  if (f.last.generation == texGeneration_ && f.last.w == k.w && f.last.h == k.h) {
    Tex* t = static_cast<Tex*>(f.last.tex);
    t->lastUsed = frame_;
    return t;
  }
  auto it = textures_.find(k);
  if (it != textures_.end()) {
    it->second.lastUsed = frame_;
    f.last = {k.w, k.h, &it->second, texGeneration_};
    return &it->second;
  }
  SDL_Surface* s = RasteriseSvg(f.data, f.natural, w, h);
  if (!s) {
    Log::Warning("sprite cannot be rasterised: " + f.path + ": " + SDL_GetError());
    // From here on SpriteSize reports zero and KeptExactUpright false for this file.
    f.missing = true;
    return nullptr;
  }
  Tex t = MakeTex(s, true);
  if (!Drawable(&t)) return nullptr;
  ++stats_.texturesLoaded;
  Tex* made = &textures_.emplace(k, t).first->second;
  f.last = {k.w, k.h, made, texGeneration_};
  return made;
}

bool SdlRenderDevice::KeptExactUpright(SpriteFile& f, int w, int h) {
  if (!f.svg || f.missing) return false;
  // Hashed on first need and then remembered; zero counts as not hashed yet.
  if (!f.textHash) f.textHash = SvgTextHash(f.data);
  return SvgRasterKept(f.textHash, std::clamp(w, 2, kMaxRaster), std::clamp(h, 2, kMaxRaster));
}

// Asks about images in memory, not on disk, and leaves lastUsed alone, so asking does not keep an
// image from being dropped.
bool SdlRenderDevice::HasExactUpright(const SpriteFile& f, int w, int h) const {
  if (!f.svg) return false;
  TexKey k{f.id, static_cast<uint16_t>(std::clamp(w, 2, kMaxRaster)),
           static_cast<uint16_t>(std::clamp(h, 2, kMaxRaster))};
  if (f.last.generation == texGeneration_ && f.last.w == k.w && f.last.h == k.h) return true;
  return textures_.count(k) > 0;
}

}  // namespace engine
