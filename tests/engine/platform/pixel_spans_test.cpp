/*
 * Compares the fast pixel routines with a plain reference that blends one pixel at a time. Both
 * start from the same image and must end with equal buffers, so a wrong pixel anywhere fails the
 * test, including one written outside the allowed area.
 */
#include "engine/platform/pixel_spans.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

using namespace engine::pixels;

namespace {

// An image with clear, solid and half-clear areas, and noise at their edges.
std::vector<uint32_t> MixedImage(int w, int h, uint32_t seed) {
  // The standard fixes what this generator produces, so a seed gives the same image on every
  // platform.
  std::mt19937 rng(seed);
  std::vector<uint32_t> px(static_cast<size_t>(w) * h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint32_t rgb = rng() & 0xFFFFFF;
      uint32_t a;
      // Tiles 7 pixels wide and 5 high run through four kinds of alpha: x 14, y 0 gives 2, the
      // fully random kind.
      int band = (x / 7 + y / 5) % 4;
      if (band == 0)
        a = 0;
      else if (band == 1)
        a = 255;
      else if (band == 2)
        a = rng() % 256;
      else
        a = (rng() % 3 == 0) ? 0 : 255;
      px[static_cast<size_t>(y) * w + x] = (a << 24) | rgb;
    }
  return px;
}

}  // namespace

// The span copy (transparent runs skipped, opaque runs copied, four pixels at a time) gives
// exactly the pixel-by-pixel blend, tinted or not, clipped, and with the image half off the
// target.
TEST(PixelSpans, CopiesEqualThePixelByPixelBlend) {
  const int w = 45, h = 23, W = 64, H = 40;
  std::vector<uint32_t> img = MixedImage(w, h, 7);
  SpanTable spans = BuildSpans(img.data(), w, h, w);
  struct Case {
    int dx, dy;
    Box from, clip;
    uint32_t tint;
  } cases[] = {
      {3, 4, {0, 0, w, h}, {0, 0, W, H}, kNoTint},
      {-10, 30, {0, 0, w, h}, {0, 0, W, H}, kNoTint},
      {5, 2, {6, 3, 30, 15}, {8, 5, 20, 9}, kNoTint},
      {3, 4, {0, 0, w, h}, {0, 0, W, H}, 0x80FF8040},
      {30, -5, {1, 1, w - 1, h - 1}, {10, 0, 50, 30}, 0xFF2060A0},
  };
  for (const Case& c : cases) {
    std::vector<uint32_t> base = MixedImage(W, H, 11);
    // Makes the target opaque but keeps its random colours.
    for (uint32_t& p : base) p |= 0xFF000000u;
    std::vector<uint32_t> fast = base, slow = base;
    Blit({fast.data(), W, H, W}, c.clip, c.dx, c.dy, img.data(), w, c.from, spans, c.tint);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x) {
        // Finds the source pixel for a target pixel. In the third case x 8, y 5 gives u = 6 + 8 -
        // 5 = 9 and v = 3 + 5 - 2 = 6.
        int u = c.from.x + x - c.dx, v = c.from.y + y - c.dy;
        bool inside = x >= c.clip.x && x < c.clip.x + c.clip.w && y >= c.clip.y &&
                      y < c.clip.y + c.clip.h && u >= c.from.x && u < c.from.x + c.from.w &&
                      v >= c.from.y && v < c.from.y + c.from.h;
        if (inside)
          BlendRowReference(&slow[static_cast<size_t>(y) * W + x],
                            &img[static_cast<size_t>(v) * w + u], 1, c.tint);
      }
    EXPECT_EQ(fast, slow) << "copy at " << c.dx << "," << c.dy << " tint " << std::hex << c.tint;
  }
}

TEST(PixelSpans, SolidBlendEqualsThePixelByPixelBlend) {
  // The alphas are none, half, full and a quarter. A width of 37 is no multiple of four, so code
  // working in fours has one pixel left over.
  for (uint32_t color : {0x00123456u, 0x80FF0000u, 0xFF00FF00u, 0x3F7F7F7Fu}) {
    std::vector<uint32_t> fast = MixedImage(37, 1, 3), slow = fast;
    BlendSolid(fast.data(), 37, color);
    std::vector<uint32_t> src(37, color);
    BlendRowReference(slow.data(), src.data(), 37, kNoTint);
    EXPECT_EQ(fast, slow) << std::hex << color;
  }
}
