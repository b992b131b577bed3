// A loaded asset of a resource bundle: where it came from, what kind it is and, for texts, its
// contents. Sprites, clips and fonts are only located here; the render and audio layers turn them
// into textures and sounds when they first need them and may keep the result in `resource`.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace engine {

class Template;

enum class AssetKind {
  Any,        // in a request: whatever kind the asset has
  Text,       // .json, .txt
  Sprite,     // .svg, .png
  AudioClip,  // .wav, .ogg
  Font,       // .ttf, .otf, or a .font manifest naming an installed font file
  Curve,      // .curve
  Template,   // a registered factory, not a file
  Other,      // any other file
};

// "Text", "Sprite", ... for messages.
const char* AssetKindName(AssetKind kind);
// The kind a file of this name has, by its extension (case-insensitive).
AssetKind KindFromFileName(std::string_view fileName);
// True when an asset of `kind` satisfies a request for `wanted`.
inline bool KindMatches(AssetKind kind, AssetKind wanted) {
  return wanted == AssetKind::Any || kind == wanted;
}

struct Asset {
  std::string bundle;  // the bundle's folder name
  std::string name;    // the file name without extension, or the template name
  std::string path;    // the file on disk; empty for templates
  AssetKind kind = AssetKind::Other;
  std::string text;                      // Text and Curve assets: the file's contents
  std::shared_ptr<const Template> tmpl;  // Template assets: the factory handle
  // Slot for the live object a layer builds from the file (texture, sound, font face).
  mutable std::shared_ptr<void> resource;
};

using AssetPtr = std::shared_ptr<const Asset>;

}  // namespace engine
