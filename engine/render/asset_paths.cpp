/*
 * Turns bundle and asset names into file paths, through an installed resolver or by trying the
 * kind's extensions in the bundle's folder. Answers are remembered in one static state, and
 * changing the root or the resolver clears them because they may no longer hold.
 */
#include "engine/render/asset_paths.h"

#include <filesystem>
#include <unordered_map>

namespace engine {
namespace {

struct State {
  std::string root = "assets";
  AssetPaths::Resolver resolver;
  // Lookups hit the file system; sprites are resolved every frame, so remember the answers.
  std::unordered_map<std::string, std::string> cache;
};

State& S() {
  static State s;
  return s;
}

// The order is the preference: when both files exist, the .svg is used.
const char* const kSpriteExt[] = {".svg", ".png"};
const char* const kAudioExt[] = {".wav", ".ogg"};
const char* const kFontExt[] = {".ttf", ".otf", ".json"};
const char* const kOtherExt[] = {".json", ".txt", ""};

}  // namespace

void AssetPaths::SetRoot(std::string assetsDir) {
  S().root = std::move(assetsDir);
  S().cache.clear();
}

const std::string& AssetPaths::Root() { return S().root; }

void AssetPaths::SetResolver(Resolver resolver) {
  S().resolver = std::move(resolver);
  S().cache.clear();
}

void AssetPaths::ClearCache() { S().cache.clear(); }

std::string AssetPaths::Absolute(const std::string& path) {
  if (path.empty() || path.front() == '/') return path;
  return (std::filesystem::path(S().root) / path).string();
}

std::string AssetPaths::Find(const std::string& bundle, const std::string& name,
                             AssetFileKind kind) {
  if (name.empty()) return {};
  // The kind is part of the key, so a sprite and a sound of the same name do not share an answer;
  // sprite "coin" in "ui" gives "0|ui/coin".
  std::string key = std::to_string(static_cast<int>(kind)) + "|" + bundle + "/" + name;
  auto& cache = S().cache;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::string found;
  if (S().resolver) {
    found = S().resolver(bundle, name, kind);
  } else {
    std::filesystem::path base = std::filesystem::path(S().root) / bundle;
    auto tryExt = [&](const auto& exts) {
      for (const char* ext : exts) {
        std::filesystem::path p = base / (name + ext);
        // With an error code, a file system error counts as no file instead of throwing.
        std::error_code ec;
        if (std::filesystem::is_regular_file(p, ec)) {
          found = p.string();
          return;
        }
      }
    };
    switch (kind) {
      case AssetFileKind::Sprite:
        tryExt(kSpriteExt);
        break;
      case AssetFileKind::Audio:
        tryExt(kAudioExt);
        break;
      case AssetFileKind::Font:
        tryExt(kFontExt);
        break;
      case AssetFileKind::Other:
        tryExt(kOtherExt);
        break;
    }
  }
  // Misses are remembered as well, so a file added later is found only after the cache is cleared.
  cache.emplace(std::move(key), found);
  return found;
}

std::string AssetPaths::SpriteFile(const Sprite& sprite) {
  // A sprite's own path bypasses the resolver and the cache, and is checked on disk at each call.
  if (!sprite.path.empty()) {
    std::string p = Absolute(sprite.path);
    std::error_code ec;
    return std::filesystem::is_regular_file(p, ec) ? p : std::string();
  }
  return Find(sprite.bundle, sprite.name, AssetFileKind::Sprite);
}

}  // namespace engine
