// Sprite: a reference to a piece of art by resource bundle and name (assets/<bundle>/<name>.svg
// or .png). It is a plain value: the render device loads and caches the texture when the sprite
// is first drawn, rasterising vector art at the size it is drawn.
#pragma once

#include <string>
#include <utility>

namespace engine {

struct Sprite {
  std::string bundle;  // resource bundle folder, e.g. "dogesprite"
  std::string name;    // asset name without extension, e.g. "Doge1_1_1"
  // A file path used instead of bundle/name when set (absolute, or relative to the assets
  // folder); for art that lives outside the bundles.
  std::string path;

  Sprite() = default;
  Sprite(std::string bundle_, std::string name_)
      : bundle(std::move(bundle_)), name(std::move(name_)) {}
  static Sprite FromPath(std::string file) {
    Sprite s;
    s.path = std::move(file);
    return s;
  }

  bool Empty() const { return name.empty() && path.empty(); }
  explicit operator bool() const { return !Empty(); }
  bool operator==(const Sprite&) const = default;
  // "bundle/name" (or the path), for logs and cache keys.
  std::string Id() const { return path.empty() ? bundle + "/" + name : path; }
};

}  // namespace engine
