/*
 * Turns asset kinds into printable names and file names into kinds; neither function touches the
 * disk, and whatever they do not recognise comes out as Other.
 */
#include "engine/assets/asset.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace engine {

const char* AssetKindName(AssetKind kind) {
  switch (kind) {
    case AssetKind::Any:
      return "Any";
    case AssetKind::Text:
      return "Text";
    case AssetKind::Sprite:
      return "Sprite";
    case AssetKind::AudioClip:
      return "AudioClip";
    case AssetKind::Font:
      return "Font";
    case AssetKind::Curve:
      return "Curve";
    case AssetKind::Template:
      return "Template";
    case AssetKind::Other:
      return "Other";
  }
  return "Other";
}

AssetKind KindFromFileName(std::string_view fileName) {
  // Only the last extension counts: "a.curve.JSON" gives Text. A name without a dot, or ending in
  // one, comes out as Other.
  auto dot = fileName.rfind('.');
  if (dot == std::string_view::npos) return AssetKind::Other;
  std::string ext(fileName.substr(dot + 1));
  // The lambda takes unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == "json" || ext == "txt") return AssetKind::Text;
  if (ext == "svg" || ext == "png") return AssetKind::Sprite;
  if (ext == "wav" || ext == "ogg") return AssetKind::AudioClip;
  if (ext == "ttf" || ext == "otf" || ext == "font") return AssetKind::Font;
  if (ext == "curve") return AssetKind::Curve;
  return AssetKind::Other;
}

}  // namespace engine
