// FontManifest: maps the game's font names to font files (the fonts of the Debian font
// packages; a font file is never copied or renamed). The manifest is JSON:
//   { "default": "Baloo-Regular", "fallback": "DroidSansFallback",
//     "fonts": { "Baloo-Regular": { "regular": "/usr/share/.../Comfortaa-Regular.ttf",
//                                   "bold": "/usr/share/.../Comfortaa-Bold.ttf",
//                                   "package": "fonts-comfortaa" }, ... } }
// A relative path is taken from the manifest's folder; "package" names the Debian package that
// installs the files, for the message when one is missing. The fallback font supplies every glyph
// that a text's own font lacks (Chinese and Japanese in a Latin font).
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/render_device.h"

namespace engine {

class FontManifest {
 public:
  // Reads a manifest file; on failure returns an empty manifest and fills `error`.
  static FontManifest Load(const std::string& path, std::string* error);
  // Reads manifest text; relative font paths are taken from `baseDir`. Throws
  // std::invalid_argument with the reason for malformed text.
  static FontManifest Parse(std::string_view json, const std::string& baseDir);

  bool Empty() const { return fonts_.empty(); }
  bool Has(const std::string& name) const { return fonts_.count(name) > 0; }
  std::vector<std::string> Names() const;
  const std::string& DefaultName() const { return default_; }
  const std::string& FallbackName() const { return fallback_; }

  // The file of a font in a style: the named font ("" or unknown: the default font); a font
  // without a bold file uses its regular one. "" when the manifest has no usable font.
  std::string FileFor(const std::string& name, FontStyle style) const;
  std::string FallbackFile(FontStyle style) const { return FileFor(fallback_, style); }

  // The first listed font file that is not on disk, with its font and package.
  struct MissingFile {
    std::string font, file, package;
  };
  std::optional<MissingFile> FirstMissingFile() const;

 private:
  struct Entry {
    std::string regular, bold, package;
  };
  std::map<std::string, Entry> fonts_;
  std::string default_, fallback_;
};

// Whether a code point belongs to a script set in the CJK font (Han, kana, Hangul, CJK
// punctuation and full-width forms).
bool IsCjkCodePoint(char32_t c);
// Whether any character of UTF-8 text is such a code point.
bool ContainsCjk(std::string_view utf8);
// Decodes UTF-8 (malformed bytes become U+FFFD).
std::u32string DecodeUtf8(std::string_view utf8);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace engine
