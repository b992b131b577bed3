/*
 * Reads a JSON list of fonts into name-to-file entries, answers which file serves a name and
 * style, and holds the UTF-8 and CJK helpers for text. Load reads the file and hands its text to
 * Parse with the manifest's folder as the base for relative paths. Parse rejects bad input by
 * throwing, and Load turns that into an error message and an empty manifest.
 */
#include "engine/render/font_manifest.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

#include "engine/core/json_depth.h"

namespace engine {

FontManifest FontManifest::Load(const std::string& path, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    if (error) *error = "cannot read the font manifest " + path;
    return {};
  }
  std::stringstream ss;
  ss << in.rdbuf();
  try {
    return Parse(ss.str(), std::filesystem::path(path).parent_path().string());
  } catch (const std::exception& e) {
    if (error) *error = "font manifest " + path + ": " + e.what();
    return {};
  }
}

FontManifest FontManifest::Parse(std::string_view json, const std::string& baseDir) {
  nlohmann::json j;
  // Runs before the parser, so text nested too deeply is turned away without being parsed.
  if (std::string deep = engine::JsonDepthError(json); !deep.empty())
    throw std::invalid_argument("not JSON: " + deep);
  try {
    j = nlohmann::json::parse(json);
  } catch (const nlohmann::json::exception& e) {
    throw std::invalid_argument(std::string("not JSON: ") + e.what());
  }
  if (!j.is_object() || !j.contains("fonts") || !j["fonts"].is_object())
    throw std::invalid_argument("needs an object \"fonts\"");
  auto resolve = [&](const std::string& p) {
    if (p.empty() || p.front() == '/') return p;
    return (std::filesystem::path(baseDir) / p).string();
  };
  FontManifest m;
  for (auto& [name, v] : j["fonts"].items()) {
    Entry e;
    if (v.is_string()) {
      e.regular = resolve(v.get<std::string>());
    } else if (v.is_object() && v.contains("regular") && v["regular"].is_string()) {
      e.regular = resolve(v["regular"].get<std::string>());
      // A bold or package value that is not a string is ignored, while a missing regular file name
      // rejects the whole manifest.
      if (v.contains("bold") && v["bold"].is_string())
        e.bold = resolve(v["bold"].get<std::string>());
      if (v.contains("package") && v["package"].is_string())
        e.package = v["package"].get<std::string>();
    } else {
      throw std::invalid_argument("font \"" + name + "\" needs a file or {\"regular\": file}");
    }
    m.fonts_[name] = e;
  }
  if (j.contains("default") && j["default"].is_string())
    m.default_ = j["default"].get<std::string>();
  if (j.contains("fallback") && j["fallback"].is_string())
    m.fallback_ = j["fallback"].get<std::string>();
  // Without a stated default, the first entry of fonts_ takes the role; with no fonts at all it
  // stays empty.
  if (m.default_.empty() && !m.fonts_.empty()) m.default_ = m.fonts_.begin()->first;
  // FileFor relies on the default for unknown names, so it has to be a listed font.
  if (!m.default_.empty() && !m.Has(m.default_))
    throw std::invalid_argument("default font \"" + m.default_ + "\" is not listed");
  if (!m.fallback_.empty() && !m.Has(m.fallback_))
    throw std::invalid_argument("fallback font \"" + m.fallback_ + "\" is not listed");
  return m;
}

std::vector<std::string> FontManifest::Names() const {
  std::vector<std::string> out;
  for (auto& [n, _] : fonts_) out.push_back(n);
  return out;
}

std::optional<FontManifest::MissingFile> FontManifest::FirstMissingFile() const {
  for (auto& [name, e] : fonts_)
    for (const std::string* file : {&e.regular, &e.bold}) {
      std::error_code ec;
      // An empty bold path means the font has none and is not reported as missing. The regular
      // file is checked before the bold one.
      if (!file->empty() && !std::filesystem::is_regular_file(*file, ec))
        return MissingFile{name, *file, e.package};
    }
  return std::nullopt;
}

std::string FontManifest::FileFor(const std::string& name, FontStyle style) const {
  auto it = fonts_.find(name);
  // An unknown name gets the default font's file; fallback_ plays no part here. The result is
  // empty only if the default is not found either or its path is empty.
  if (it == fonts_.end()) it = fonts_.find(default_);
  if (it == fonts_.end()) return {};
  // A font without a bold file serves its regular one for bold text.
  if (style == FontStyle::Bold && !it->second.bold.empty()) return it->second.bold;
  return it->second.regular;
}

// Punctuation, Hangul and full-width forms count too, so a lone ideographic full stop (0x3002) is
// enough to give true.
bool IsCjkCodePoint(char32_t c) {
  return (c >= 0x1100 && c <= 0x11FF) ||  // Hangul Jamo
         (c >= 0x2E80 && c <= 0x2FDF) ||  // CJK radicals
         (c >= 0x3000 && c <= 0x303F) ||  // CJK symbols and punctuation
         (c >= 0x3040 && c <= 0x30FF) ||  // Hiragana, Katakana
         (c >= 0x3100 && c <= 0x31FF) ||  // Bopomofo, Hangul compatibility, Katakana ext.
         (c >= 0x3200 && c <= 0x33FF) ||  // enclosed CJK, compatibility
         (c >= 0x3400 && c <= 0x4DBF) ||  // CJK extension A
         (c >= 0x4E00 && c <= 0x9FFF) ||  // CJK unified ideographs
         (c >= 0xAC00 && c <= 0xD7AF) ||  // Hangul syllables
         (c >= 0xF900 && c <= 0xFAFF) ||  // CJK compatibility ideographs
         (c >= 0xFE30 && c <= 0xFE4F) ||  // CJK compatibility forms
         (c >= 0xFF00 && c <= 0xFFEF) ||  // half-width and full-width forms
         (c >= 0x20000 && c <= 0x2FA1F);  // supplementary ideographs
}

std::u32string DecodeUtf8(std::string_view s) {
  std::u32string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    // The lead byte's top bits give the length: 110 means two bytes, 1110 three and 11110 four.
    // Zero marks a byte that cannot start a character.
    int len = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 0;
    if (len == 0 || i + len > s.size()) {
      // One byte is skipped per replacement character, so E4 B8 cut off at the end of the text
      // yields two of them.
      out.push_back(0xFFFD);
      ++i;
      continue;
    }
    char32_t cp = len == 1 ? c : len == 2 ? (c & 0x1F) : len == 3 ? (c & 0x0F) : (c & 0x07);
    bool ok = true;
    for (int k = 1; k < len; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) {
        ok = false;
        break;
      }
      // Each continuation byte adds six bits: E4 BD A0 goes from 0x4 to 0x13D to 0x4F60.
      cp = (cp << 6) | (cc & 0x3F);
    }
    if (!ok) {
      out.push_back(0xFFFD);
      // Only the lead byte is dropped, so the byte that broke the sequence is decoded by itself:
      // E4 41 42 gives a replacement character, then "AB".
      ++i;
      continue;
    }
    out.push_back(cp);
    i += static_cast<size_t>(len);
  }
  return out;
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t c : text) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      // For 0xE9 the top bits give C3 and the low six give A9.
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      // Four bytes carry 21 bits, enough for the highest code point, 0x10FFFF.
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

bool ContainsCjk(std::string_view utf8) {
  // Cheap test first: pure ASCII has no CJK.
  bool ascii = true;
  for (char ch : utf8)
    if (static_cast<unsigned char>(ch) >= 0x80) {
      ascii = false;
      break;
    }
  if (ascii) return false;
  // Malformed bytes decode to 0xFFFD, which lies outside every range tested, so they do not count
  // as CJK.
  for (char32_t c : DecodeUtf8(utf8))
    if (IsCjkCodePoint(c)) return true;
  return false;
}

}  // namespace engine
