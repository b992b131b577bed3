/*
 * Turns the text's settings into a request in device pixels, measures it, shrinks it for best fit
 * and draws it as a quad. Lengths become pixels by multiplying with ppl and come back to local
 * units through k. An outline, if there is one, is drawn first so that the fill covers its inner
 * part.
 */
#include "engine/ui/text.h"

#include <algorithm>
#include <cmath>

#include "engine/render/world_text.h"
#include "engine/ui/rect_transform.h"

namespace engine {

void Text::DrawUi(UiDrawContext& ctx) {
  if (text.empty()) return;
  Color c = DrawColor(ctx.alpha);
  if (c.a <= 0) return;
  Rect r = rect_->GetRect();
  float ppl = ctx.toDevice.Scale().y;  // device pixels per local unit
  if (ppl <= 1e-4f) return;
  TextRequest req;
  req.text = text;
  req.font = font;
  req.style = style;
  req.alignment = HorizontalOf(alignment);
  req.wrapWidth = wrap && r.w > 0 ? std::max(1, static_cast<int>(r.w * ppl)) : 0;
  int px = std::clamp(static_cast<int>(std::lround(fontSize * SizeScale * ppl)), 1, 400);
  req.pixelSize = px;
  Vec2 size = ctx.Device().MeasureText(req);
  if (bestFit && r.w > 0 && r.h > 0) {
    int minPx = std::max(1, static_cast<int>(std::lround(minFontSize * ppl)));
    // Rounds one to three divide by the overflow, later ones by 1.08, and each takes off at least
    // one pixel: 60 px that is 1.5 times too wide becomes 40.
    for (int i = 0; i < 6 && px > minPx; ++i) {
      float over = std::max(size.x / (r.w * ppl), size.y / (r.h * ppl));
      if (over <= 1.001f) break;
      int next = static_cast<int>(std::floor(px / (i < 3 ? over : 1.08f)));
      px = std::max(minPx, std::min(px - 1, next));
      req.pixelSize = px;
      size = ctx.Device().MeasureText(req);
    }
  }
  if (size.x <= 0 || size.y <= 0) return;
  float k = 1.f / ppl;  // local units per device pixel
  lastSize_ = px * k;
  int h = HorizontalOf(alignment), v = VerticalOf(alignment);
  // With y up, v = 0 puts the origin on the top edge and v = 2 on the bottom edge.
  Vec2 origin{r.x + r.w * 0.5f * static_cast<float>(h),
              r.y + r.h - r.h * 0.5f * static_cast<float>(v)};
  Quad q = TextBlockQuad(ctx.toDevice, origin, size.x * k, size.y * k, alignment);
  // Text bypasses the batch, so quads queued earlier must go out first or they would cover it.
  ctx.batch.Flush();
  int ring = outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(outlineWidth * ppl))) : 0;
  if (ring > 0) {
    TextRequest o = req;
    o.outline = ring;
    Quad oq = TextBlockQuad(ctx.toDevice, origin, size.x * k, size.y * k, alignment, ring * k);
    oq.color = outlineColor;
    oq.color.a *= c.a;
    ctx.Device().DrawText(o, oq);
  }
  q.color = c;
  ctx.Device().DrawText(req, q);
}

}  // namespace engine
