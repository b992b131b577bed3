// Rasterises SVG documents at an exact pixel size through SDL_image.
#include "engine/platform/sdl_svg_raster.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cctype>
#include <cstring>

namespace engine {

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

}  // namespace engine
