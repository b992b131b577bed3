// SdlRenderDevice: triangles, convex fills and ribbon strips.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/platform/pixel_spans.h"
#include "engine/platform/sdl_render_device.h"
#include "engine/platform/sdl_render_helpers.h"

namespace engine {

using namespace sdl_render;

// Draws all the quads in one SDL call: four vertices and two triangles per quad, sharing the
// diagonal from corner 0 to corner 2. Quad 2 starts at vertex 8, so its indices are 8, 9, 10, 8,
// 10, 11.
void SdlRenderDevice::Geometry(SDL_Texture* texture, const Quad* quads, size_t count) {
  std::vector<SDL_Vertex> verts;
  std::vector<int> idx;
  verts.reserve(count * 4);
  idx.reserve(count * 6);
  for (size_t i = 0; i < count; ++i) {
    const Quad& q = quads[i];
    SDL_Color col = ToSdl(q.color);
    int base = static_cast<int>(verts.size());
    const float us[4] = {q.u0, q.u1, q.u1, q.u0}, vs[4] = {q.v0, q.v0, q.v1, q.v1};
    for (int k = 0; k < 4; ++k) verts.push_back({{q.p[k].x, q.p[k].y}, col, {us[k], vs[k]}});
    const int tri[6] = {0, 1, 2, 0, 2, 3};
    for (int k : tri) idx.push_back(base + k);
  }
  // Colour and alpha travel in the vertices, so the texture's own modulation is put back to
  // neutral.
  if (texture) {
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
  }
  SDL_RenderGeometry(renderer_, texture, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
  RendererDrew();
  ++stats_.drawCalls;
  ++stats_.triangleBatches;
}

// Fills a convex polygon row by row, straight into the target's pixels. Convexity matters: each
// row is one run between its leftmost and rightmost edge crossing, so a notch would be filled
// over.
void SdlRenderDevice::FillConvex(const Vec2* pts, int n, const Color& color) {
  if (n < 3 || color.a <= 0) return;
  FinishRenderer();
  float ymin = pts[0].y, ymax = pts[0].y;
  for (int i = 1; i < n; ++i) {
    ymin = std::min(ymin, pts[i].y);
    ymax = std::max(ymax, pts[i].y);
  }
  int cx0 = 0, cy0 = 0, cx1 = target_->w, cy1 = target_->h;
  // The clip is rounded to whole pixels, and its size is added to the floored origin: x 10.6 with
  // width 5.2 gives columns 10 to 15.
  if (clipped_) {
    cx0 = std::max(cx0, static_cast<int>(std::floor(clip_.x)));
    cy0 = std::max(cy0, static_cast<int>(std::floor(clip_.y)));
    cx1 =
        std::min(cx1, static_cast<int>(std::floor(clip_.x)) + static_cast<int>(std::ceil(clip_.w)));
    cy1 =
        std::min(cy1, static_cast<int>(std::floor(clip_.y)) + static_cast<int>(std::ceil(clip_.h)));
  }
  // A row belongs when its centre lies in [ymin, ymax). From 2.5 to 5.5 that is rows 2 to 4; a
  // polygon starting at 5.5 takes row 5.
  int y0 = std::max(cy0, static_cast<int>(std::ceil(ymin - 0.5f)));
  int y1 = std::min(cy1 - 1, static_cast<int>(std::ceil(ymax - 0.5f)) - 1);
  const uint32_t argb = (uint32_t{Byte(color.a)} << 24) | (uint32_t{Byte(color.r)} << 16) |
                        (uint32_t{Byte(color.g)} << 8) | uint32_t{Byte(color.b)};
  // Edges are taken top to bottom so that neighbouring polygons meet without a seam; level
  // edges cross no row centre and are left out. Each edge's step is worked out once.
  struct Edge {
    // `x` is the crossing at `top`; `dxdy` is how far it moves per unit of y.
    float top, bottom, x, dxdy;
  };
  Edge few[8];
  std::vector<Edge> many;
  Edge* edges = few;
  if (n > 8) {
    many.resize(static_cast<size_t>(n));
    edges = many.data();
  }
  int ne = 0;
  for (int i = 0; i < n; ++i) {
    Vec2 a = pts[i], b = pts[(i + 1) % n];
    // A shared edge is walked in opposite directions by its two polygons. One fixed order gives
    // both the same arithmetic, hence the same crossings.
    if (a.y > b.y || (a.y == b.y && a.x > b.x)) std::swap(a, b);
    if (!(a.y < b.y)) continue;
    edges[ne++] = {a.y, b.y, a.x, (b.x - a.x) / (b.y - a.y)};
  }
  auto* base = static_cast<uint8_t*>(target_->pixels);
  for (int y = y0; y <= y1; ++y) {
    float yc = static_cast<float>(y) + 0.5f;
    float xl = 1e30f, xr = -1e30f;
    for (int i = 0; i < ne; ++i) {
      const Edge& e = edges[i];
      // The bottom end is excluded, so a vertex exactly on a row centre is not counted for the
      // edge that ends there.
      if (yc < e.top || yc >= e.bottom) continue;
      float x = e.x + (yc - e.top) * e.dxdy;
      xl = std::min(xl, x);
      xr = std::max(xr, x);
    }
    if (xl > xr) continue;
    // Columns follow the same centre rule: xl 3.2 and xr 7.5 fill 3 to 6. An empty run is left to
    // BlendSolid, which ignores counts of zero or less.
    int x0 = std::max(cx0, static_cast<int>(std::ceil(xl - 0.5f)));
    int x1 = std::min(cx1, static_cast<int>(std::ceil(xr - 0.5f)));
    // This pitch is in bytes, unlike the one in pixels::Target.
    auto* row = reinterpret_cast<uint32_t*>(base + static_cast<size_t>(y) * target_->pitch);
    pixels::BlendSolid(row + x0, x1 - x0, argb);
  }
}

void SdlRenderDevice::DrawStrip(const StripVertex* v, size_t count) {
  if (count < 3) return;
  if (direct_ && count % 2 == 0) {
    // A ribbon: one quad per step, each in the mean colour of its corners.
    for (size_t i = 0; i + 3 < count; i += 2) {
      // Strip vertices zigzag across the ribbon; swapping the last two walks the outline instead,
      // as FillConvex needs.
      Vec2 quad[4] = {v[i].position, v[i + 1].position, v[i + 3].position, v[i + 2].position};
      Color c = Color::Lerp(Color::Lerp(v[i].color, v[i + 1].color, 0.5f),
                            Color::Lerp(v[i + 2].color, v[i + 3].color, 0.5f), 0.5f);
      FillConvex(quad, 4, c);
    }
    ++stats_.drawCalls;
    ++stats_.triangleBatches;
    return;
  }
  std::vector<SDL_Vertex> verts;
  verts.reserve(count);
  for (size_t i = 0; i < count; ++i)
    verts.push_back({{v[i].position.x, v[i].position.y}, ToSdl(v[i].color), {0, 0}});
  std::vector<int> idx;
  idx.reserve((count - 2) * 3);
  // Each vertex from the third on closes a triangle with the two before it: 5 vertices give 3
  // triangles.
  for (size_t i = 0; i + 2 < count; ++i) {
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
    idx.push_back(static_cast<int>(i + 2));
  }
  SDL_RenderGeometry(renderer_, nullptr, verts.data(), static_cast<int>(verts.size()), idx.data(),
                     static_cast<int>(idx.size()));
  RendererDrew();
  ++stats_.drawCalls;
  ++stats_.triangleBatches;
}

}  // namespace engine
