// SdlRenderDevice: fonts, line breaking with a fallback font, and the cache of text blocks.
#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/sdl_render_device.h"
#include "engine/platform/sdl_render_helpers.h"

#if defined(__linux__) && !defined(__EMSCRIPTEN__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
// Elsewhere MapFontFile returns a null address and Font opens the file by its path.
#define DOGES_MAP_FONTS 1
#endif

namespace engine {

using namespace sdl_render;

namespace {

// Turns text requests into cached images, used both for measuring and for drawing. TextTexture
// looks a request up in texts_; on a miss RenderTextSurface chooses fonts, breaks lines and draws
// white glyphs, and MakeTex wraps the surface. MeasureText and DrawText both go through it, so a
// measured text is ready to be drawn. Font keeps one open font per file, size and outline, reading
// from a memory mapping where there is one. Such a font reads the mapping for as long as it is
// open, so ReleaseFontFiles may only run after the fonts are closed.
std::string TextKey(const TextRequest& r) {
  std::string k;
  k.reserve(r.text.size() + r.font.size() + 24);
  k += r.text;
  // The separator keeps text and font apart: "ab" with "c" must not give the same key as "a" with
  // "bc".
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
  // A new request field that changes the picture has to join the key, or a request would get
  // another one's image.
  k += std::to_string(r.outline);
  return k;
}

}  // namespace

namespace sdl_render {

std::pair<void*, size_t> MapFontFile(const std::string& file) {
#ifdef DOGES_MAP_FONTS
  int fd = open(file.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return {nullptr, 0};
  struct stat st;
  void* at = MAP_FAILED;
  // mmap refuses an empty file, and the upper limit keeps the length within the int that Font
  // passes to SDL_RWFromConstMem.
  if (fstat(fd, &st) == 0 && st.st_size > 0 && st.st_size < (1 << 30))
    at = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
  // The mapping stays valid after its descriptor is closed.
  close(fd);
  if (at == MAP_FAILED) return {nullptr, 0};
  return {at, static_cast<size_t>(st.st_size)};
#else
  (void)file;
  return {nullptr, 0};
#endif
}

void ReleaseFontFiles(std::unordered_map<std::string, std::pair<void*, size_t>>& files) {
#ifdef DOGES_MAP_FONTS
  for (auto& [_, m] : files)
    if (m.first) munmap(m.first, m.second);
#endif
  files.clear();
}

}  // namespace sdl_render

TTF_Font* SdlRenderDevice::Font(const std::string& file, int px, int outline) {
  if (!ttfOk_ || file.empty()) return nullptr;
  // The outline is part of the key because it is a setting of the TTF_Font itself; sharing one
  // font would change the plain text as well.
  std::string key = file + "|" + std::to_string(px) + "|" + std::to_string(outline);
  auto it = fontCache_.find(key);
  if (it != fontCache_.end()) return it->second;
  // From the file mapped into memory: FreeType then reads it without a seek and a read
  // per glyph (thousands of calls to draw the first screen's texts).
  TTF_Font* f = nullptr;
  auto at = fontFiles_.find(file);
  // A failed mapping is stored too, so other sizes of the file do not try it again. All sizes
  // share one mapping.
  if (at == fontFiles_.end()) at = fontFiles_.emplace(file, MapFontFile(file)).first;
  if (at->second.first)
    f = TTF_OpenFontRW(SDL_RWFromConstMem(at->second.first, static_cast<int>(at->second.second)), 1,
                       px);
  else
    f = TTF_OpenFont(file.c_str(), px);
  if (!f) {
    if (!missingFontLogged_[file]) {
      missingFontLogged_[file] = true;
      Log::Error("text: cannot open the font " + file + ": " + TTF_GetError());
    }
  } else {
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    if (outline > 0) TTF_SetFontOutline(f, outline);
  }
  // Null is stored as well, so a font that failed to open is not tried again on later calls.
  fontCache_[key] = f;
  return f;
}

// Tries a short path for one line in one font, then falls back to splitting the text into tokens,
// filling lines and blitting runs of one font. The caller owns the surface; the result is null
// when neither font opens.
SDL_Surface* SdlRenderDevice::RenderTextSurface(const TextRequest& r) {
  std::string primaryFile = fonts_.FileFor(r.font, r.style);
  std::string fallbackFile = fonts_.FallbackFile(r.style);
  TTF_Font* fonts[2] = {Font(primaryFile, r.pixelSize, 0),
                        fallbackFile.empty() ? nullptr : Font(fallbackFile, r.pixelSize, 0)};
  // With no primary font the fallback fills both slots. The equal pointers then tell the outline
  // code below to open the fallback file for slot 0 too.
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
    // Measured only when wrapping is on. A text exactly as wide as the limit still counts as one
    // line.
    if (simple && r.wrapWidth > 0 && TTF_SizeUTF8(fonts[0], r.text.c_str(), &w, &h) == 0 &&
        w > r.wrapWidth)
      simple = false;
    if (simple) {
      TTF_Font* f = r.outline > 0 ? outlined[0] : fonts[0];
      if (!f) return nullptr;
      return TTF_RenderUTF8_Blended(f, r.text.c_str(), SDL_Color{255, 255, 255, 255});
    }
  }
  // Blanks and characters that neither font has go to font 0, so the index is 1 only when fonts[1]
  // is open.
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
    // Going one step past the end closes the last run; the size test comes first, so fi is never
    // read out of range. Fonts 0,0,1 give a run of two characters and a run of one.
    for (size_t i = 1; i <= s.size(); ++i)
      if (i == s.size() || fi[i] != fi[start]) {
        w += width(s.substr(start, i - start), fi[start]);
        start = i;
      }
    return w;
  };

  // Both members have the same length, one font index per character, and must be changed together.
  struct Line {
    std::u32string text;
    std::vector<int> font;
  };
  std::vector<Line> lines;
  bool usesFallback = false;
  size_t p = 0;
  // One pass per paragraph. An empty paragraph still commits a line, so "a\n" gives two lines.
  while (true) {
    size_t nl = text.find(U'\n', p);
    std::u32string para =
        text.substr(p, nl == std::u32string::npos ? std::u32string::npos : nl - p);
    // Tokens: a run of spaces, a word, or one CJK character (which may break anywhere).
    std::vector<std::u32string> tokens;
    // "go  to" becomes "go", two spaces as one token, and "to".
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
    // Trailing spaces are dropped so that centring and right alignment go by the visible text.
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
      // With a limit of 100 and 70 used, a word of 40 starts a new line and one of 30 still fits.
      // A word wider than the limit is not split: on an empty line it is placed whole and sticks
      // out.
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
  // The fallback's metrics count only when one of its glyphs is used, so having a fallback does
  // not by itself make lines taller.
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
  // The last line counts with its full height, the others with the line skip: three lines with
  // skip 20 and height 18 need 2*20+18 = 58.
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
    // Alignment 0, 1 and 2 mean left, centre and right: a 60 pixel line in a width of 100 starts
    // at 0, 20 or 40.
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
            // Puts both fonts on one baseline: with a common ascent of 20, a run whose font has 16
            // is moved down by 4.
            SDL_Rect dst{x, y + ascent - TTF_FontAscent(fonts[fi]), s->w, s->h};
            SDL_BlitSurface(s, nullptr, out, &dst);
            SDL_FreeSurface(s);
          }
        }
      }
      // Advances by the plain font's width, also for blank runs and for runs whose outlined font
      // did not open.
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
    // Marks the entry as in use, or EndFrame would drop it.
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
  // Stored even when rendering failed, so the same request is not rendered again on the next call.
  // The returned pointer leads into the cache and must not be kept past EndFrame, which may erase
  // the entry.
  auto& slot = texts_[key] = t;
  return Drawable(&slot) ? &slot : nullptr;
}

// Checks the same two fonts as RenderTextSurface. A character is listed as often as it occurs, and
// with no font open that goes for all but blanks and newlines.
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

// Measuring renders the text on a miss. The size is that of the image, including any outline.
Vec2 SdlRenderDevice::MeasureText(const TextRequest& r) {
  Tex* t = TextTexture(r);
  return t ? Vec2{static_cast<float>(t->w), static_cast<float>(t->h)} : Vec2{0, 0};
}

void SdlRenderDevice::DrawText(const TextRequest& r, const Quad& quad) {
  Tex* t = TextTexture(r);
  if (!t) return;
  DrawQuads(nullptr, t, &quad, 1);
}

}  // namespace engine
