/*
 * Finds sound files, measures the length of RIFF/WAVE ones and caches the clips by path. Load
 * resolves a bundle and name to a path, and LoadFile returns the cached clip or makes one, reading
 * only the file's headers for its length.
 */
#include "engine/audio/audio_clip.h"

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>

#include "engine/render/asset_paths.h"

namespace engine {
namespace {

std::map<std::string, AudioClipPtr>& Cache() {
  static std::map<std::string, AudioClipPtr> c;
  return c;
}

// Little-endian: 68, 172, 0, 0 gives 68 + 172 * 256 = 44100. The cast keeps a top byte of 128 or
// more from being shifted into the sign bit of an int.
uint32_t U32(const unsigned char* p) {
  return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

}  // namespace

double WavLengthSeconds(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return 0;
  unsigned char head[12];
  if (!in.read(reinterpret_cast<char*>(head), 12)) return 0;
  if (std::memcmp(head, "RIFF", 4) != 0 || std::memcmp(head + 8, "WAVE", 4) != 0) return 0;
  uint32_t byteRate = 0;
  for (int guard = 0; guard < 64; ++guard) {
    unsigned char ch[8];
    if (!in.read(reinterpret_cast<char*>(ch), 8)) return 0;
    uint32_t size = U32(ch + 4);
    if (std::memcmp(ch, "fmt ", 4) == 0) {
      unsigned char fmt[16];
      if (size < 16 || !in.read(reinterpret_cast<char*>(fmt), 16)) return 0;
      byteRate = U32(fmt + 8);
      // Chunks are padded to an even size, hence size & 1; an 18-byte fmt chunk leaves 2 bytes to
      // skip.
      in.seekg(static_cast<std::streamoff>(size - 16 + (size & 1)), std::ios::cur);
    } else if (std::memcmp(ch, "data", 4) == 0) {
      // 176400 bytes at 88200 bytes a second give 2 s. The fmt chunk must come first; without its
      // rate the length is 0.
      return byteRate ? static_cast<double>(size) / byteRate : 0;
    } else {
      in.seekg(static_cast<std::streamoff>(size + (size & 1)), std::ios::cur);
    }
  }
  return 0;
}

AudioClipPtr AudioClips::LoadFile(const std::string& path, const std::string& name) {
  auto& cache = Cache();
  // The name is not part of the key, so a cached clip keeps the name of its first load.
  std::string key = "file|" + path;
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(path, ec)) return nullptr;
  std::string n = name.empty() ? std::filesystem::path(path).stem().string() : name;
  auto clip = std::make_shared<AudioClip>(n, path, WavLengthSeconds(path));
  cache[key] = clip;
  return clip;
}

AudioClipPtr AudioClips::Load(const std::string& bundle, const std::string& name) {
  std::string path = AssetPaths::Find(bundle, name, AssetFileKind::Audio);
  if (path.empty()) return nullptr;
  return LoadFile(path, name);
}

void AudioClips::ClearCache() { Cache().clear(); }

}  // namespace engine
