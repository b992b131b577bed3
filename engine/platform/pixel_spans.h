// Pixel copies of the software path: images (32-bit ARGB, straight alpha) put onto a 32-bit
// target by their alpha, optionally tinted, skipping their transparent parts by a table of the
// runs each row holds. Four pixels at a time where the processor has SSE2.
#pragma once

#include <cstdint>
#include <vector>

namespace engine::pixels {

// A run of one row: `len` pixels from `x` that are not transparent; `opaque` when all of them
// are fully opaque (copied without blending).
struct Span {
  uint16_t x = 0, len = 0;
  bool opaque = false;
};

// The runs of every row of an image.
struct SpanTable {
  std::vector<uint32_t>
      rowFirst;  // rows + 1 entries: row y's runs are [rowFirst[y], rowFirst[y+1])
  std::vector<Span> spans;
  bool Empty() const { return rowFirst.empty(); }
};

// `pitch` in pixels.
SpanTable BuildSpans(const uint32_t* px, int w, int h, int pitch);

struct Target {
  uint32_t* px = nullptr;
  int w = 0, h = 0, pitch = 0;  // pitch in pixels
};

struct Box {
  int x = 0, y = 0, w = 0, h = 0;
};

constexpr uint32_t kNoTint = 0xFFFFFFFFu;

// Copies the part `from` of an image onto `dst` with its top left at (dx, dy), within `clip`
// (already inside the target): dst = src * a + dst * (1 - a), the alpha channel likewise, where
// `tint` (ARGB) scales the image's colour and alpha first.
void Blit(const Target& dst, const Box& clip, int dx, int dy, const uint32_t* src, int srcPitch,
          const Box& from, const SpanTable& spans, uint32_t tint);

// Blends one colour (ARGB, straight alpha) over `n` pixels.
void BlendSolid(uint32_t* row, int n, uint32_t argb);

// The same over any pixels, image pixel by pixel, for tests against the fast paths.
void BlendRowReference(uint32_t* dst, const uint32_t* src, int n, uint32_t tint);

}  // namespace engine::pixels
