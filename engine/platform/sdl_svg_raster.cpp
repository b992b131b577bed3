// Rasterises SVG documents at an exact pixel size through SDL_image (loaded only when a
// document must be rasterised: a raster kept earlier is read back without it).
#include "engine/platform/sdl_svg_raster.h"

#include <SDL.h>
#include <sys/stat.h>

#include <cctype>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <system_error>
#include <unordered_map>
#include <vector>

#include "engine/core/log.h"
#include "engine/platform/sdl_libraries.h"

namespace engine {

// Turns SVG text into a surface of an exact pixel size and keeps the results as files, so that the
// same text at the same size need not be rasterised again. RasteriseSvg tries the prebuilt folder,
// then the cache folder, and only then lets SizedSvg rewrite the root tag and passes the result to
// SDL_image. Files are named by a hash of the untouched text plus the size. SvgRasterKept answers
// from a map of earlier lookups, which is emptied when either folder is set.
std::string SizedSvg(const std::string& svg, Vec2 natural, int w, int h) {
  size_t start = svg.find("<svg");
  if (start == std::string::npos) return svg;
  size_t end = svg.find('>', start);
  if (end == std::string::npos) return svg;
  std::string tag = svg.substr(start, end - start);
  // Removes an attribute with its quoted value. A match needs white space before the name and '='
  // after it, so "width" inside "stroke-width" is passed over because '-' precedes it.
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
      // The closing quote goes too. The position stays put, since the rest of the tag has moved up
      // to it.
      tag.erase(pos, close + 1 - pos);
    }
  };
  // Without a viewBox a new width and height would only resize the viewport and leave the art at
  // its old scale, so the natural size becomes the viewBox below.
  bool hasViewBox = tag.find("viewBox") != std::string::npos;
  drop("width");
  drop("height");
  drop("preserveAspectRatio");
  std::string attrs = " width=\"" + std::to_string(w) + "\" height=\"" + std::to_string(h) +
                      "\" preserveAspectRatio=\"none\"";
  if (!hasViewBox)
    attrs += " viewBox=\"0 0 " + std::to_string(natural.x) + " " + std::to_string(natural.y) + "\"";
  // Four is the length of "<svg", so the attributes land right after the element name. The tag
  // ends before '>', which comes back with the tail.
  tag.insert(4, attrs);
  return svg.substr(0, start) + tag + svg.substr(end);
}

namespace {

std::string g_cacheDir;
std::string g_prebuiltDir;
// Whether a raster file is on disk, by the SVG text's hash and the size, as last looked up or
// written: sizes that keep changing (a bouncing house) ask for the same few files every frame.
struct KeptKey {
  uint64_t hash;
  int w, h;
  bool operator==(const KeptKey&) const = default;
};
struct KeptKeyHash {
  size_t operator()(const KeptKey& k) const {
    // Width fills the upper half and height the lower. The casts to uint32_t keep a negative
    // height from spreading sign bits over the width.
    uint64_t x = k.hash ^ (static_cast<uint64_t>(static_cast<uint32_t>(k.w)) << 32 |
                           static_cast<uint32_t>(k.h));
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdull;
    return static_cast<size_t>(x ^ (x >> 33));
  }
};
// Guards g_kept only; the disk lookups in SvgRasterKept run without it.
std::mutex g_keptMutex;
// Misses are remembered as well: a false entry stands until NoteKept replaces it or a folder is
// set.
std::unordered_map<KeptKey, bool, KeptKeyHash> g_kept;

void NoteKept(const KeptKey& key, bool kept) {
  std::lock_guard<std::mutex> lock(g_keptMutex);
  g_kept[key] = kept;
}
constexpr uint32_t kMagic = 0x31525344;  // "DSR1": 32-bit ARGB rows, no padding

SDL_Surface* Rasterise(const std::string& svg, Vec2 natural, int w, int h) {
  // Must stay alive until the stream is closed, because SDL_RWFromConstMem reads this memory
  // without copying it.
  std::string sized = SizedSvg(svg, natural, w, h);
  SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  SDL_Surface* s = rw ? ImageLoadSvg(rw) : nullptr;
  if (rw) SDL_RWclose(rw);
  return s;
}

// A raster kept earlier, or nullptr when there is none or it is not whole.
SDL_Surface* ReadCached(const std::string& file, int w, int h) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return nullptr;
  uint32_t head[3] = {0, 0, 0};
  if (!in.read(reinterpret_cast<char*>(head), sizeof head)) return nullptr;
  if (head[0] != kMagic || head[1] != static_cast<uint32_t>(w) ||
      head[2] != static_cast<uint32_t>(h))
    return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  const std::streamsize row = static_cast<std::streamsize>(w) * 4;
  bool ok = true;
  if (s->pitch == row)  // rows without padding: one read for all of them
    ok = static_cast<bool>(in.read(static_cast<char*>(s->pixels), row * h));
  else
    for (int y = 0; y < h && ok; ++y)
      ok = static_cast<bool>(
          in.read(static_cast<char*>(s->pixels) + static_cast<size_t>(y) * s->pitch, row));
  // The file must end exactly after the last row: a 64x32 raster is 12 header bytes plus 64*32*4,
  // or 8204 in all. Shorter or longer files are refused and the document is looked for elsewhere
  // or rasterised.
  if (!ok || in.peek() != std::char_traits<char>::eof()) {
    SDL_FreeSurface(s);
    return nullptr;
  }
  return s;
}

// Writes through a temporary file, so a reader never sees half a raster; true once it is in place.
bool WriteCached(const std::string& file, SDL_Surface* s) {
  // A converted copy belongs to this function, while s stays the caller's; hence the comparison
  // before each free.
  SDL_Surface* argb = s->format->format == SDL_PIXELFORMAT_ARGB8888
                          ? s
                          : SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return false;
  std::error_code ec;
  std::filesystem::create_directories(g_cacheDir, ec);
  std::string tmp = file + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    uint32_t head[3] = {kMagic, static_cast<uint32_t>(argb->w), static_cast<uint32_t>(argb->h)};
    out.write(reinterpret_cast<const char*>(head), sizeof head);
    // Row by row, so that padding in the surface's pitch does not reach the file.
    for (int y = 0; y < argb->h; ++y)
      out.write(static_cast<const char*>(argb->pixels) + static_cast<size_t>(y) * argb->pitch,
                static_cast<std::streamsize>(argb->w) * 4);
    // Closed before the test, so that an error in the final flush shows in the stream state too.
    out.close();
    if (!out) {
      static bool logged = false;
      if (!logged) Log::Info("raster cache: cannot write in " + g_cacheDir);
      logged = true;
      std::filesystem::remove(tmp, ec);
      if (argb != s) SDL_FreeSurface(argb);
      return false;
    }
  }
  // The temporary file lies in the same folder, which keeps the rename within one file system.
  std::filesystem::rename(tmp, file, ec);
  if (ec) std::filesystem::remove(tmp, ec);
  if (argb != s) SDL_FreeSurface(argb);
  return !ec;
}

}  // namespace

void SetSvgRasterCache(const std::string& folder) {
  g_cacheDir = folder;
  std::lock_guard<std::mutex> lock(g_keptMutex);
  // The remembered answers were about the previous folder.
  g_kept.clear();
}
void SetSvgPrebuiltRasters(const std::string& folder) {
  g_prebuiltDir = folder;
  std::lock_guard<std::mutex> lock(g_keptMutex);
  g_kept.clear();
}

uint64_t SvgTextHash(const std::string& svg) {
  // The start value and the factor are part of the naming: changing either makes the prebuilt and
  // cached files unfindable. Bytes are taken unsigned so that non-ASCII text hashes alike on all
  // platforms.
  uint64_t x = 1469598103934665603ull;
  for (unsigned char c : svg) x = (x ^ c) * 1099511628211ull;
  return x;
}

namespace {
std::string FileName(uint64_t hash, int w, int h) {
  char name[64];
  // Hash 0x1f at 64x32 gives "000000000000001f-64x32.raster".
  std::snprintf(name, sizeof name, "%016llx-%dx%d.raster", static_cast<unsigned long long>(hash), w,
                h);
  return name;
}
}  // namespace

std::string SvgRasterFileName(const std::string& svg, int w, int h) {
  return FileName(SvgTextHash(svg), w, h);
}

bool SvgRasterKept(uint64_t textHash, int w, int h) {
  if (g_cacheDir.empty() && g_prebuiltDir.empty()) return false;
  const KeptKey key{textHash, w, h};
  {
    std::lock_guard<std::mutex> lock(g_keptMutex);
    auto it = g_kept.find(key);
    if (it != g_kept.end()) return it->second;
  }
  const std::string name = FileName(textHash, w, h);
  struct stat st;
  // Only existence is checked. ReadCached may still refuse the file, in which case RasteriseSvg
  // draws the document after all.
  const bool kept =
      (!g_prebuiltDir.empty() && stat((g_prebuiltDir + "/" + name).c_str(), &st) == 0) ||
      (!g_cacheDir.empty() && stat((g_cacheDir + "/" + name).c_str(), &st) == 0);
  NoteKept(key, kept);
  return kept;
}

std::string SvgRasterCacheFile(const std::string& svg, int w, int h) {
  if (g_cacheDir.empty()) return "";
  return g_cacheDir + "/" + SvgRasterFileName(svg, w, h);
}

SDL_Surface* RasteriseSvg(const std::string& svg, Vec2 natural, int w, int h) {
  if (g_cacheDir.empty() && g_prebuiltDir.empty()) return Rasterise(svg, natural, w, h);
  const uint64_t textHash = SvgTextHash(svg);
  const std::string name = FileName(textHash, w, h);
  if (!g_prebuiltDir.empty())
    if (SDL_Surface* s = ReadCached(g_prebuiltDir + "/" + name, w, h)) return s;
  const std::string file = g_cacheDir.empty() ? "" : g_cacheDir + "/" + name;
  if (!file.empty())
    if (SDL_Surface* s = ReadCached(file, w, h)) return s;
  SDL_Surface* s = Rasterise(svg, natural, w, h);
  // Replaces a miss that SvgRasterKept may have recorded before the file existed. A failed write
  // does not matter to the caller, who gets the surface either way.
  if (s && !file.empty() && WriteCached(file, s)) NoteKept({textHash, w, h}, true);
  return s;
}

}  // namespace engine
