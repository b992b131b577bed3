/*
 * Turns the node's transform, the pivot and the sprite's size into a device-space quad for the
 * batch, or into a world rectangle for Bounds. Draw asks the device for the art's size and caches
 * it beside the sprite it belongs to. WorldSize only reads that cache, so after a sprite change it
 * falls back to {1, 1} until a Draw measures the new art.
 */
#include "engine/render/sprite_renderer.h"

#include <algorithm>

#include "engine/core/node.h"

namespace engine {

Vec2 SpriteRenderer::WorldSize() const {
  if (size.x > 0 && size.y > 0) return size;
  if (natural_.x > 0 && measured_ == sprite) {
    float ppu = pixelsPerUnit > 0 ? pixelsPerUnit : 100;
    return natural_ / ppu;
  }
  return {1, 1};
}

Rect SpriteRenderer::Bounds() const {
  Vec2 s = WorldSize();
  Affine m = node()->WorldMatrix();
  Vec2 c[4] = {m.Apply({-pivot.x * s.x, -pivot.y * s.y}),
               m.Apply({(1 - pivot.x) * s.x, -pivot.y * s.y}),
               m.Apply({(1 - pivot.x) * s.x, (1 - pivot.y) * s.y}),
               m.Apply({-pivot.x * s.x, (1 - pivot.y) * s.y})};
  Vec2 mn = c[0], mx = c[0];
  for (auto& p : c) {
    mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
    mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
  }
  return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

void SpriteRenderer::Draw(WorldDrawContext& ctx) {
  if (sprite.Empty() || color.a <= 0) return;
  // Measured once per sprite value; a zero result is cached too, so missing art isn't queried
  // again on each frame.
  if (!(measured_ == sprite)) {
    measured_ = sprite;
    natural_ = ctx.Device().SpriteSize(sprite);
  }
  if (natural_.x <= 0 && !(size.x > 0 && size.y > 0)) return;  // missing art draws nothing
  Vec2 s = WorldSize();
  Affine m = ctx.worldToDevice * node()->WorldMatrix();
  float l = -pivot.x * s.x, r = (1 - pivot.x) * s.x, b = -pivot.y * s.y, t = (1 - pivot.y) * s.y;
  Quad q;
  q.p[0] = m.Apply({l, t});
  q.p[1] = m.Apply({r, t});
  q.p[2] = m.Apply({r, b});
  q.p[3] = m.Apply({l, b});
  if (!ctx.Shows(q)) return;
  if (flipX) std::swap(q.u0, q.u1);
  if (flipY) std::swap(q.v0, q.v1);
  q.color = color;
  ctx.batch.Sprite(sprite, q);
}

}  // namespace engine
