#include "engine/platform/pixel_spans.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#include <immintrin.h>
#endif

namespace engine::pixels {
namespace {

inline uint32_t Div255(uint32_t v) {  // v / 255 rounded, for v up to 255 * 255
  v += 128;
  return (v + (v >> 8)) >> 8;
}

// One pixel: `s` already tinted.
inline uint32_t BlendPixel(uint32_t d, uint32_t s) {
  const uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const uint32_t ia = 255 - a;
  const uint32_t r = Div255(((s >> 16) & 255) * a + ((d >> 16) & 255) * ia);
  const uint32_t g = Div255(((s >> 8) & 255) * a + ((d >> 8) & 255) * ia);
  const uint32_t b = Div255((s & 255) * a + (d & 255) * ia);
  const uint32_t da = a + Div255((d >> 24) * ia);
  return (da << 24) | (r << 16) | (g << 8) | b;
}

inline uint32_t TintPixel(uint32_t s, uint32_t t) {
  const uint32_t a = Div255((s >> 24) * (t >> 24));
  const uint32_t r = Div255(((s >> 16) & 255) * ((t >> 16) & 255));
  const uint32_t g = Div255(((s >> 8) & 255) * ((t >> 8) & 255));
  const uint32_t b = Div255((s & 255) * (t & 255));
  return (a << 24) | (r << 16) | (g << 8) | b;
}

#if defined(__SSE2__)

inline __m128i Div255x8(__m128i v) {  // eight 16-bit lanes, each up to 255 * 255
  v = _mm_add_epi16(v, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(v, _mm_srli_epi16(v, 8)), 8);
}

// Two pixels widened to 16-bit lanes (B G R A B G R A): blended over two target pixels.
inline __m128i Blend2(__m128i s, __m128i d) {
  // Each pixel's alpha in all four of its lanes.
  __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(s, 0xFF), 0xFF);
  // The alpha lane blends 255 over the target's alpha: a + da * (1 - a).
  s = _mm_or_si128(s, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  __m128i ia = _mm_sub_epi16(_mm_set1_epi16(255), a);
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, ia)));
}

inline __m128i Blend4(__m128i s, __m128i d, bool tinted, __m128i tint16) {
  const __m128i zero = _mm_setzero_si128();
  __m128i sl = _mm_unpacklo_epi8(s, zero), sh = _mm_unpackhi_epi8(s, zero);
  if (tinted) {
    sl = Div255x8(_mm_mullo_epi16(sl, tint16));
    sh = Div255x8(_mm_mullo_epi16(sh, tint16));
  }
  __m128i dl = _mm_unpacklo_epi8(d, zero), dh = _mm_unpackhi_epi8(d, zero);
  return _mm_packus_epi16(Blend2(sl, dl), Blend2(sh, dh));
}

#endif

#if defined(__x86_64__) && (defined(__GNUC__) || defined(__clang__)) && !defined(__EMSCRIPTEN__)
#define DOGES_PIXELS_AVX2 1
// The same blends eight pixels at a time, where the processor has AVX2 (asked once at start):
// the same arithmetic in each 128-bit half, so the results are the same to the bit.
const bool kHasAvx2 = __builtin_cpu_supports("avx2");

__attribute__((target("avx2"))) inline __m256i Div255x16(__m256i v) {
  v = _mm256_add_epi16(v, _mm256_set1_epi16(128));
  return _mm256_srli_epi16(_mm256_add_epi16(v, _mm256_srli_epi16(v, 8)), 8);
}

__attribute__((target("avx2"))) inline __m256i Blend2x2(__m256i s, __m256i d) {
  __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
  s = _mm256_or_si256(s, _mm256_set_epi16(255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0));
  __m256i ia = _mm256_sub_epi16(_mm256_set1_epi16(255), a);
  return Div255x16(_mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, ia)));
}

// Eight pixels of `src` over eight of `d` (tinted first when `tinted`).
__attribute__((target("avx2"))) inline __m256i Blend8(__m256i s, __m256i d, bool tinted,
                                                      __m256i tint16) {
  const __m256i zero = _mm256_setzero_si256();
  __m256i sl = _mm256_unpacklo_epi8(s, zero), sh = _mm256_unpackhi_epi8(s, zero);
  if (tinted) {
    sl = Div255x16(_mm256_mullo_epi16(sl, tint16));
    sh = Div255x16(_mm256_mullo_epi16(sh, tint16));
  }
  __m256i dl = _mm256_unpacklo_epi8(d, zero), dh = _mm256_unpackhi_epi8(d, zero);
  return _mm256_packus_epi16(Blend2x2(sl, dl), Blend2x2(sh, dh));
}

// Blends dst[0, n) rounded down to eight; returns how many it did.
__attribute__((target("avx2"))) int BlendRowAvx2(uint32_t* dst, const uint32_t* src, int n,
                                                 uint32_t tint) {
  const bool tinted = tint != kNoTint;
  const __m128i t8 = _mm_cvtsi32_si128(static_cast<int>(tint));
  const __m256i tint16 = _mm256_broadcastsi128_si256(
      _mm_unpacklo_epi8(_mm_unpacklo_epi32(t8, t8), _mm_setzero_si128()));
  const __m256i alphaBits = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
    __m256i al = _mm256_and_si256(s, alphaBits);
    if (!tinted) {
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(al, _mm256_setzero_si256())) == -1) continue;
      if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(al, alphaBits)) == -1) {
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
        continue;
      }
    }
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), Blend8(s, d, tinted, tint16));
  }
  return i;
}

// One colour over row[0, n) rounded down to eight; returns how many it did.
__attribute__((target("avx2"))) int BlendSolidAvx2(uint32_t* row, int n, uint32_t argb) {
  const __m256i zero = _mm256_setzero_si256();
  const __m256i c = _mm256_unpacklo_epi8(_mm256_set1_epi32(static_cast<int>(argb)), zero);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(row + i));
    __m256i lo = Blend2x2(c, _mm256_unpacklo_epi8(d, zero));
    __m256i hi = Blend2x2(c, _mm256_unpackhi_epi8(d, zero));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(row + i), _mm256_packus_epi16(lo, hi));
  }
  return i;
}
#endif

void BlendRow(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
  const bool tinted = tint != kNoTint;
  int i = 0;
#if defined(DOGES_PIXELS_AVX2)
  if (kHasAvx2 && n >= 8) i = BlendRowAvx2(dst, src, n, tint);
#endif
#if defined(__SSE2__)
  const __m128i t8 = _mm_cvtsi32_si128(static_cast<int>(tint));
  const __m128i tint16 = _mm_unpacklo_epi8(_mm_unpacklo_epi32(t8, t8), _mm_setzero_si128());
  const __m128i alphaBits = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i al = _mm_and_si128(s, alphaBits);
    if (!tinted) {
      // Whole groups of clear or solid pixels: nothing to blend.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(al, _mm_setzero_si128())) == 0xFFFF) continue;
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(al, alphaBits)) == 0xFFFF) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
        continue;
      }
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), Blend4(s, d, tinted, tint16));
  }
#endif
  for (; i < n; ++i) dst[i] = BlendPixel(dst[i], tinted ? TintPixel(src[i], tint) : src[i]);
}

}  // namespace

SpanTable BuildSpans(const uint32_t* px, int w, int h, int pitch) {
  SpanTable t;
  if (w <= 0 || h <= 0 || w > 65535) return t;
  t.rowFirst.reserve(static_cast<size_t>(h) + 1);
  // Clear gaps shorter than this are blended through rather than split on; opaque stretches
  // shorter than this are blended as part of their neighbours.
  constexpr int kMinGap = 4, kMinOpaque = 8;
  for (int y = 0; y < h; ++y) {
    t.rowFirst.push_back(static_cast<uint32_t>(t.spans.size()));
    const uint32_t* row = px + static_cast<size_t>(y) * pitch;
    int x = 0;
    while (x < w) {
      while (x < w && (row[x] >> 24) == 0) ++x;
      if (x >= w) break;
      // A run of drawn pixels, up to a clear gap of kMinGap or more.
      int start = x, end = x;
      while (end < w) {
        if ((row[end] >> 24) != 0) {
          ++end;
          continue;
        }
        int gap = end;
        while (gap < w && (row[gap] >> 24) == 0 && gap - end < kMinGap) ++gap;
        if (gap >= w || gap - end >= kMinGap) break;
        end = gap;
      }
      // Split it into opaque stretches and the rest.
      int p = start;
      while (p < end) {
        int q = p;
        while (q < end && (row[q] >> 24) == 255) ++q;
        if (q - p >= kMinOpaque) {
          t.spans.push_back({static_cast<uint16_t>(p), static_cast<uint16_t>(q - p), true});
          p = q;
          continue;
        }
        // Blended up to the next long opaque stretch.
        int r = q;
        while (r < end) {
          int o = r;
          while (o < end && (row[o] >> 24) == 255) ++o;
          if (o - r >= kMinOpaque) break;
          r = o == r ? r + 1 : o;
        }
        if (!t.spans.empty() && t.rowFirst.back() < t.spans.size() && !t.spans.back().opaque &&
            t.spans.back().x + t.spans.back().len == p) {
          t.spans.back().len = static_cast<uint16_t>(t.spans.back().len + (r - p));
        } else {
          t.spans.push_back({static_cast<uint16_t>(p), static_cast<uint16_t>(r - p), false});
        }
        p = r;
      }
      x = end;
    }
  }
  t.rowFirst.push_back(static_cast<uint32_t>(t.spans.size()));
  return t;
}

void Blit(const Target& dst, const Box& clip, int dx, int dy, const uint32_t* src, int srcPitch,
          const Box& from, const SpanTable& spans, uint32_t tint) {
  // Target pixels [x0, x1) x [y0, y1) that the copy covers.
  const int x0 = std::max({dx, clip.x, 0}), y0 = std::max({dy, clip.y, 0});
  const int x1 = std::min({dx + from.w, clip.x + clip.w, dst.w});
  const int y1 = std::min({dy + from.h, clip.y + clip.h, dst.h});
  if (x1 <= x0 || y1 <= y0 || spans.Empty()) return;
  if ((tint >> 24) == 0) return;
  const bool plain = tint == kNoTint;
  // Image columns [u0, u1) land on the target at u + ox.
  const int ox = dx - from.x, u0 = x0 - ox, u1 = x1 - ox;
  const int rows = static_cast<int>(spans.rowFirst.size()) - 1;
  for (int y = y0; y < y1; ++y) {
    const int v = from.y + (y - dy);
    if (v < 0 || v >= rows) continue;
    const uint32_t* srow = src + static_cast<size_t>(v) * srcPitch;
    uint32_t* drow = dst.px + static_cast<size_t>(y) * dst.pitch;
    for (uint32_t k = spans.rowFirst[v]; k < spans.rowFirst[v + 1]; ++k) {
      const Span& s = spans.spans[k];
      const int a = std::max<int>(s.x, u0), b = std::min<int>(s.x + s.len, u1);
      if (b <= a) continue;
      if (s.opaque && plain)
        std::memcpy(drow + a + ox, srow + a, static_cast<size_t>(b - a) * 4);
      else
        BlendRow(drow + a + ox, srow + a, b - a, tint);
    }
  }
}

void BlendSolid(uint32_t* row, int n, uint32_t argb) {
  if (n <= 0 || (argb >> 24) == 0) return;
  if ((argb >> 24) == 255) {
    std::fill(row, row + n, argb);
    return;
  }
  int i = 0;
#if defined(DOGES_PIXELS_AVX2)
  if (kHasAvx2 && n >= 8) i = BlendSolidAvx2(row, n, argb);
#endif
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i c = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(argb)), zero);
  for (; i + 4 <= n; i += 4) {
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + i));
    __m128i lo = Blend2(c, _mm_unpacklo_epi8(d, zero));
    __m128i hi = Blend2(c, _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(row + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) row[i] = BlendPixel(row[i], argb);
}

void BlendRowReference(uint32_t* dst, const uint32_t* src, int n, uint32_t tint) {
  for (int i = 0; i < n; ++i)
    dst[i] = BlendPixel(dst[i], tint != kNoTint ? TintPixel(src[i], tint) : src[i]);
}

}  // namespace engine::pixels
