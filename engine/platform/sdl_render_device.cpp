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

SdlRenderDevice::SdlRenderDevice(SDL_Renderer* renderer, FontManifest fonts)
    : renderer_(renderer), fonts_(std::move(fonts)) {
  if (TTF_WasInit() == 0 && TTF_Init() != 0)
    Log::Error(std::string("text: cannot start SDL_ttf: ") + TTF_GetError());
  ttfOk_ = TTF_WasInit() > 0;
  if (fonts_.Empty()) Log::Error("text: the font manifest lists no fonts; texts will not show");
}

SdlRenderDevice::~SdlRenderDevice() {
  for (auto& [_, t] : textures_) SDL_DestroyTexture(t.texture);
  for (auto& [_, t] : texts_) SDL_DestroyTexture(t.texture);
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
}

void SdlRenderDevice::EndFrame() {
  // Text that changes every frame leaves a texture behind each time: keep recent ones only.
  const int64_t keepFrames = texts_.size() > 600 ? 2 : 90;
  for (auto it = texts_.begin(); it != texts_.end();) {
    if (frame_ - it->second.lastUsed > keepFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = texts_.erase(it);
    } else {
      ++it;
    }
  }
  // Sprite sizes nobody drew for a long while.
  if (textures_.size() > 400) {
    for (auto it = textures_.begin(); it != textures_.end();) {
      if (frame_ - it->second.lastUsed > 600) {
        SDL_DestroyTexture(it->second.texture);
        it = textures_.erase(it);
      } else {
        ++it;
      }
    }
  }
}

SdlRenderDevice::SpriteFile& SdlRenderDevice::FileOf(const Sprite& sprite) {
  std::string id = sprite.Id();
  auto it = files_.find(id);
  if (it != files_.end()) return it->second;
  SpriteFile f;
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
      Tex t;
      t.texture = SDL_CreateTextureFromSurface(renderer_, s);
      t.w = s->w;
      t.h = s->h;
      SDL_FreeSurface(s);
      if (t.texture) {
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
        textures_[f.path] = t;
      }
    }
  }
  return files_.emplace(id, std::move(f)).first->second;
}

Vec2 SdlRenderDevice::SpriteSize(const Sprite& sprite) {
  if (sprite.Empty()) return {0, 0};
  SpriteFile& f = FileOf(sprite);
  return f.missing ? Vec2{0, 0} : f.natural;
}

SdlRenderDevice::Tex* SdlRenderDevice::TextureFor(const Sprite& sprite, const Quad* quads, size_t count) {
  SpriteFile& f = FileOf(sprite);
  if (f.missing) return nullptr;
  if (!f.svg) {
    auto it = textures_.find(f.path);
    if (it == textures_.end()) return nullptr;
    it->second.lastUsed = frame_;
    return &it->second;
  }
  // The largest size any quad shows the image at.
  float needW = 1, needH = 1;
  for (size_t i = 0; i < count; ++i) {
    const Quad& q = quads[i];
    float du = std::max(1e-3f, std::fabs(q.u1 - q.u0)), dv = std::max(1e-3f, std::fabs(q.v1 - q.v0));
    needW = std::max(needW, Vec2::Distance(q.p[0], q.p[1]) / du);
    needH = std::max(needH, Vec2::Distance(q.p[0], q.p[3]) / dv);
  }
  int w = static_cast<int>(std::lround(f.natural.x * Bucket(needW / f.natural.x)));
  int h = static_cast<int>(std::lround(f.natural.y * Bucket(needH / f.natural.y)));
  w = std::clamp(w, 2, kMaxRaster);
  h = std::clamp(h, 2, kMaxRaster);
  std::string key = f.path + "|" + std::to_string(w) + "x" + std::to_string(h);
  auto it = textures_.find(key);
  if (it != textures_.end()) {
    it->second.lastUsed = frame_;
    return &it->second;
  }
  SDL_RWops* rw = SDL_RWFromConstMem(f.data.data(), static_cast<int>(f.data.size()));
  SDL_Surface* s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
  if (rw) SDL_RWclose(rw);
  if (!s) {
    Log::Warning("sprite cannot be rasterised: " + f.path + ": " + IMG_GetError());
    f.missing = true;
    return nullptr;
  }
  Tex t;
  t.texture = SDL_CreateTextureFromSurface(renderer_, s);
  t.w = s->w;
  t.h = s->h;
  SDL_FreeSurface(s);
  if (!t.texture) return nullptr;
  SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
  t.lastUsed = frame_;
  ++stats_.texturesLoaded;
  return &textures_.emplace(key, t).first->second;
}

void SdlRenderDevice::DrawQuads(SDL_Texture* texture, int tw, int th, const Quad* quads, size_t count) {
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  auto flush = [&] {
    if (verts.empty()) return;
    if (texture) {
      SDL_SetTextureColorMod(texture, 255, 255, 255);
      SDL_SetTextureAlphaMod(texture, 255);
    }
    SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()), idx.data(),
                       static_cast<int>(idx.size()));
    ++stats_.drawCalls;
    verts.clear();
    idx.clear();
  };
  for (size_t i = 0; i < count; ++i) {
    const Quad& q = quads[i];
    stats_.quads++;
    bool axis = std::fabs(q.p[0].y - q.p[1].y) < 0.01f && std::fabs(q.p[1].x - q.p[2].x) < 0.01f &&
                std::fabs(q.p[0].x - q.p[3].x) < 0.01f && q.p[1].x > q.p[0].x && q.p[3].y > q.p[0].y &&
                q.u1 > q.u0 && q.v1 > q.v0;
    SDL_Color col{Byte(q.color.r), Byte(q.color.g), Byte(q.color.b), Byte(q.color.a)};
    if (axis) {
      flush();
      SDL_FRect dst{q.p[0].x, q.p[0].y, q.p[1].x - q.p[0].x, q.p[3].y - q.p[0].y};
      if (texture) {
        SDL_Rect src{static_cast<int>(std::lround(q.u0 * tw)), static_cast<int>(std::lround(q.v0 * th)),
                     std::max(1, static_cast<int>(std::lround((q.u1 - q.u0) * tw))),
                     std::max(1, static_cast<int>(std::lround((q.v1 - q.v0) * th)))};
        SDL_SetTextureColorMod(texture, col.r, col.g, col.b);
        SDL_SetTextureAlphaMod(texture, col.a);
        SDL_RenderCopyF(renderer_, texture, &src, &dst);
      } else {
        SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
        SDL_RenderFillRectF(renderer_, &dst);
      }
      ++stats_.drawCalls;
      continue;
    }
    int base = static_cast<int>(verts.size());
    const float us[4] = {q.u0, q.u1, q.u1, q.u0}, vs[4] = {q.v0, q.v0, q.v1, q.v1};
    for (int k = 0; k < 4; ++k) verts.push_back({{q.p[k].x, q.p[k].y}, col, {us[k], vs[k]}});
    const int tri[6] = {0, 1, 2, 0, 2, 3};
    for (int k : tri) idx.push_back(base + k);
  }
  flush();
}

void SdlRenderDevice::DrawSprite(const Sprite& sprite, const Quad* quads, size_t count) {
  if (count == 0) return;
  if (sprite.Empty()) {
    DrawQuads(nullptr, 0, 0, quads, count);
    return;
  }
  Tex* t = TextureFor(sprite, quads, count);
  if (!t) return;
  DrawQuads(t->texture, t->w, t->h, quads, count);
}

void SdlRenderDevice::DrawStrip(const StripVertex* v, size_t count) {
  if (count < 3) return;
  std::vector<SDL_Vertex> verts;
  verts.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const Color& c = v[i].color;
    verts.push_back({{v[i].position.x, v[i].position.y}, {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}, {0, 0}});
  }
  std::vector<int> idx;
  idx.reserve((count - 2) * 3);
  for (size_t i = 0; i + 2 < count; ++i) {
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
    idx.push_back(static_cast<int>(i + 2));
  }
  SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
  ++stats_.drawCalls;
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
    std::u32string para = text.substr(p, nl == std::u32string::npos ? std::u32string::npos : nl - p);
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
        while (j < para.size() && (para[j] == U'\u3002' || para[j] == U'\u3001' || para[j] == U'\uFF01' ||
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
      if (space && cur.text.empty() && !lines.empty() && r.wrapWidth > 0) continue;  // no leading space after a wrap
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
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, W + 2 * o, H + 2 * o, 32, SDL_PIXELFORMAT_ARGB8888);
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
    return it->second.texture ? &it->second : nullptr;
  }
  Tex t;
  t.lastUsed = frame_;
  if (SDL_Surface* s = RenderTextSurface(r)) {
    t.texture = SDL_CreateTextureFromSurface(renderer_, s);
    t.w = s->w;
    t.h = s->h;
    SDL_FreeSurface(s);
    if (t.texture) {
      SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t.texture, SDL_ScaleModeLinear);
    }
  }
  ++stats_.textsRendered;
  auto& slot = texts_[key] = t;
  return slot.texture ? &slot : nullptr;
}

std::u32string SdlRenderDevice::MissingGlyphs(const TextRequest& r) {
  std::u32string missing;
  TTF_Font* primary = Font(fonts_.FileFor(r.font, r.style), r.pixelSize, 0);
  std::string fb = fonts_.FallbackFile(r.style);
  TTF_Font* fallback = fb.empty() ? nullptr : Font(fb, r.pixelSize, 0);
  for (char32_t c : DecodeUtf8(r.text)) {
    if (c == ' ' || c == '\n' || c == '\t') continue;
    bool ok = (primary && TTF_GlyphIsProvided32(primary, c)) || (fallback && TTF_GlyphIsProvided32(fallback, c));
    if (!ok) missing.push_back(c);
  }
  return missing;
}

bool SdlRenderDevice::SamplePixel(const Sprite& sprite, int w, int h, float u, float v, uint32_t& argb) {
  SpriteFile& f = FileOf(sprite);
  if (f.missing) return false;
  SDL_Surface* s = nullptr;
  if (f.svg) {
    SDL_RWops* rw = SDL_RWFromConstMem(f.data.data(), static_cast<int>(f.data.size()));
    s = rw ? IMG_LoadSizedSVG_RW(rw, w, h) : nullptr;
    if (rw) SDL_RWclose(rw);
  } else {
    s = IMG_Load(f.path.c_str());
  }
  if (!s) return false;
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(s);
  if (!c) return false;
  int x = std::clamp(static_cast<int>(u * c->w), 0, c->w - 1), y = std::clamp(static_cast<int>(v * c->h), 0, c->h - 1);
  argb = static_cast<const uint32_t*>(c->pixels)[static_cast<size_t>(y) * (c->pitch / 4) + static_cast<size_t>(x)];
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
  DrawQuads(t->texture, t->w, t->h, &quad, 1);
}

void SdlRenderDevice::SetClip(const Rect* rect) {
  if (!rect) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  SDL_Rect r{static_cast<int>(std::floor(rect->x)), static_cast<int>(std::floor(rect->y)),
             static_cast<int>(std::ceil(rect->w)), static_cast<int>(std::ceil(rect->h))};
  if (r.w <= 0 || r.h <= 0) r = {0, 0, 0, 0};
  SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace engine
