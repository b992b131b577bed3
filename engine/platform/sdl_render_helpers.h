// Small shared pieces of the SDL render device's files: colour bytes, raster size steps.
#pragma once

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>
#include <unordered_map>
#include <utility>

#include "engine/core/math.h"

namespace engine::sdl_render {

constexpr int kMaxRaster = 2048;
// Raster sizes step by this factor, so a sprite animating its size reuses a few textures.
constexpr float kSizeStepsPerOctave = 6.f;
constexpr int kAngleSteps = 120;  // turned copies every 3 degrees
// Small images turn in steps of 6 degrees: their edge moves under two pixels a step, and half
// as many turned copies are made and kept.
inline int AngleStepsFor(int lx, int ly) {
  return lx <= 64 && ly <= 64 ? kAngleSteps / 2 : kAngleSteps;
}

inline Uint8 Byte(float v) {
  return static_cast<Uint8>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f));
}
inline SDL_Color ToSdl(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }

// The raster scale step at or above `scale`.
float Bucket(float scale);
// Case-insensitive suffix test; `suffix` is lower case.
bool EndsWith(const std::string& s, const char* suffix);
// A whole file mapped read-only into memory ({address, length}), or {nullptr, 0} where it
// cannot be (or on a page); unmapped by ReleaseFontFiles.
std::pair<void*, size_t> MapFontFile(const std::string& file);
void ReleaseFontFiles(std::unordered_map<std::string, std::pair<void*, size_t>>& files);

}  // namespace engine::sdl_render
