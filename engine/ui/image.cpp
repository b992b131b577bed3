/*
 * Draws a sprite or a plain colour as one quad: DrawUi fits the rectangle to the sprite's shape,
 * cuts it to the fill, then maps its corners to device pixels. The fit comes before the cut so
 * that the fill is a share of the visible sprite, not of the empty margin.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/render/render_system.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Image::SetNativeSize() {
  RenderSystem* rs = RenderSystem::Current();
  if (!rs || sprite.Empty()) return;
  Vec2 s = rs->Device().SpriteSize(sprite);
  if (s.x > 0 && s.y > 0) rect_->SetSize(s);
}

void Image::DrawUi(UiDrawContext& ctx) {
  Color c = DrawColor(ctx.alpha);
  if (c.a <= 0) return;
  Rect r = rect_->GetRect();
  if (r.w <= 0 || r.h <= 0) return;
  if (!sprite.Empty()) {
    if (!(measured_ == sprite)) {
      measured_ = sprite;
      natural_ = ctx.Device().SpriteSize(sprite);
    }
    if (natural_.x <= 0 || natural_.y <= 0) return;  // missing art: nothing, not a white box
    if (preserveAspect) {
      float aspect = natural_.x / natural_.y;
      // A 200x100 sprite in a 300x100 rectangle (3 > 2) becomes 200 wide, and a pivot.x of 0.5
      // moves it 50 to the right.
      if (r.w / r.h > aspect) {
        float w = r.h * aspect;
        r.x += (r.w - w) * rect_->pivot.x;
        r.w = w;
      } else {
        float h = r.w / aspect;
        r.y += (r.h - h) * rect_->pivot.y;
        r.h = h;
      }
    }
  }
  float u0 = 0, u1 = 1;
  if (type == Type::Filled) {
    float f = std::clamp(fillAmount, 0.f, 1.f);
    if (f <= 0) return;
    if (fillOrigin == FillOrigin::Left) {
      r.w *= f;
      u1 = f;
    } else {
      // Rectangle and texture lose the same share, so the sprite is not squeezed: a fill of 0.25
      // on a width of 200 starts 150 in, with u0 at 0.75.
      r.x += r.w * (1 - f);
      r.w *= f;
      u0 = 1 - f;
    }
  }
  Quad q;
  q.p[0] = ctx.toDevice.Apply({r.x, r.y + r.h});
  q.p[1] = ctx.toDevice.Apply({r.x + r.w, r.y + r.h});
  q.p[2] = ctx.toDevice.Apply({r.x + r.w, r.y});
  q.p[3] = ctx.toDevice.Apply({r.x, r.y});
  q.u0 = u0;
  q.u1 = u1;
  if (flipX) std::swap(q.u0, q.u1);
  q.color = c;
  ctx.batch.Sprite(sprite, q);
}

}  // namespace engine
