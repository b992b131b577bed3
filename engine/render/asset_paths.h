// AssetPaths: where the files behind sprites, sound clips and fonts live. A bundle is the folder
// assets/<bundle>/; an asset is <name> plus one of its kind's extensions. The asset layer may
// install its own resolver; the default looks in the folder set by SetRoot().
#pragma once

#include <functional>
#include <string>

#include "engine/render/sprite.h"

namespace engine {

enum class AssetFileKind { Sprite, Audio, Font, Other };

class AssetPaths {
 public:
  static void SetRoot(std::string assetsDir);
  static const std::string& Root();

  // The existing file of bundle/name for that kind, or "" when there is none.
  static std::string Find(const std::string& bundle, const std::string& name, AssetFileKind kind);
  // The file behind a sprite ("" when missing); a sprite's own path is taken relative to Root().
  static std::string SpriteFile(const Sprite& sprite);
  // A path relative to Root() made absolute (absolute paths are returned unchanged).
  static std::string Absolute(const std::string& path);

  // Replaces the default lookup (nullptr restores it). The result must be an existing file or "".
  using Resolver =
      std::function<std::string(const std::string& bundle, const std::string& name, AssetFileKind)>;
  static void SetResolver(Resolver resolver);
  // Forgets remembered lookups (after files were added or removed).
  static void ClearCache();
};

}  // namespace engine
