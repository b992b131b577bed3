/*
 * Derives a size from the attributes of the first "<svg" tag by plain text search, without an XML
 * parser. The tag is cut out first, so attributes of later elements can't match. Width and height
 * win when both are usable lengths; otherwise the viewBox supplies the size or the missing
 * dimension.
 */
#include "engine/render/svg_size.h"

#include <cstdlib>
#include <fstream>

namespace engine {
namespace {

// Value of attribute `name` inside the tag text, or "".
std::string_view Attribute(std::string_view tag, std::string_view name) {
  size_t pos = 0;
  // A match inside a longer name is skipped: in "stroke-width" the "width" follows a '-', so the
  // search moves on past it.
  while ((pos = tag.find(name, pos)) != std::string_view::npos) {
    // Must start an attribute: preceded by whitespace, followed by optional spaces and '='.
    bool startOk = pos > 0 && (tag[pos - 1] == ' ' || tag[pos - 1] == '\n' ||
                               tag[pos - 1] == '\t' || tag[pos - 1] == '\r');
    size_t i = pos + name.size();
    while (i < tag.size() && tag[i] == ' ') ++i;
    if (startOk && i < tag.size() && tag[i] == '=') {
      ++i;
      while (i < tag.size() && tag[i] == ' ') ++i;
      if (i < tag.size() && (tag[i] == '"' || tag[i] == '\'')) {
        char q = tag[i];
        size_t end = tag.find(q, i + 1);
        if (end == std::string_view::npos) return {};
        return tag.substr(i + 1, end - i - 1);
      }
    }
    pos += name.size();
  }
  return {};
}

// A length such as "120", "120px" or "12.5"; percentages and empty text give nothing.
std::optional<float> Length(std::string_view v) {
  if (v.empty() || v.find('%') != std::string_view::npos) return std::nullopt;
  std::string s(v);
  char* end = nullptr;
  float f = std::strtof(s.c_str(), &end);
  // Text without a leading number, zero, negatives and NaN are all rejected here. An unlisted unit
  // leaves the number unchanged, while "12pt" becomes 16.
  if (end == s.c_str() || !(f > 0)) return std::nullopt;
  std::string_view unit(end);
  if (unit == "pt")
    f *= 96.f / 72.f;
  else if (unit == "mm")
    f *= 96.f / 25.4f;
  else if (unit == "cm")
    f *= 96.f / 2.54f;
  else if (unit == "in")
    f *= 96.f;
  return f;
}

}  // namespace

std::optional<Vec2> SvgSizeFromText(std::string_view text) {
  size_t start = text.find("<svg");
  if (start == std::string_view::npos) return std::nullopt;
  size_t end = text.find('>', start);
  if (end == std::string_view::npos) return std::nullopt;
  std::string_view tag = text.substr(start, end - start);
  auto w = Length(Attribute(tag, "width"));
  auto h = Length(Attribute(tag, "height"));
  if (w && h) return Vec2{*w, *h};
  std::string vb(Attribute(tag, "viewBox"));
  if (!vb.empty()) {
    for (char& c : vb)
      if (c == ',') c = ' ';
    float box[4] = {0, 0, 0, 0};  // min-x, min-y, width, height
    char* p = vb.data();
    // When no number can be read, strtof returns 0 and leaves p in place, so a short or malformed
    // viewBox ends with a zero size and is rejected below.
    for (float& v : box) v = std::strtof(p, &p);
    float vw = box[2], vh = box[3];
    // A viewBox of "0 0 200 100" with only width 50 gives {50, 25}.
    if (vw > 0 && vh > 0) {
      // One given dimension keeps the viewBox's aspect.
      if (w) return Vec2{*w, *w * vh / vw};
      if (h) return Vec2{*h * vw / vh, *h};
      return Vec2{vw, vh};
    }
  }
  return std::nullopt;
}

std::optional<Vec2> SvgSizeFromFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::string head(4096, '\0');
  in.read(head.data(), static_cast<std::streamsize>(head.size()));
  // A short file ends the read early; trimming to the bytes read drops the zero padding.
  head.resize(static_cast<size_t>(in.gcount()));
  return SvgSizeFromText(head);
}

}  // namespace engine
