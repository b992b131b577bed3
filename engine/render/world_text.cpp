/*
 * Renders text at the pixel size it will have on screen, then maps the measured pixel block back
 * to local units and places it by its anchor. The factor k links the two: it is local units per
 * texture pixel. Outline and fill are two separate device draws sharing one layout, outline first
 * so that the fill lies over it.
 */
#include "engine/render/world_text.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"

namespace engine {

Quad TextBlockQuad(const Affine& toDevice, Vec2 origin, float w, float h, TextAnchor anchor,
                   float expand) {
  // The anchor's value counts half widths to the left of the origin: with value 1, w = 4 and no
  // expansion, x0 is origin.x - 2.
  float x0 = origin.x - w * 0.5f * static_cast<float>(HorizontalOf(anchor)) - expand;
  // Upper anchors hang the block below the origin, lower ones stand it on the origin.
  float yTop = origin.y + h * 0.5f * static_cast<float>(VerticalOf(anchor)) + expand;
  w += 2 * expand;
  h += 2 * expand;
  Quad q;
  q.p[0] = toDevice.Apply({x0, yTop});
  q.p[1] = toDevice.Apply({x0 + w, yTop});
  q.p[2] = toDevice.Apply({x0 + w, yTop - h});
  q.p[3] = toDevice.Apply({x0, yTop - h});
  return q;
}

void WorldText::Draw(WorldDrawContext& ctx) {
  if (text.empty() || color.a <= 0) return;
  Affine world = node()->WorldMatrix();
  float sy = world.Scale().y;
  float pxPerLocal = ctx.pixelsPerUnit * sy;  // device pixels per local unit
  if (pxPerLocal <= 1e-4f) return;
  int px = static_cast<int>(std::lround(fontSize * pxPerLocal));
  if (px < 1) return;
  // The cap limits the texture, not the text: k grows to match, so text 1000 pixels high is made
  // at 400 and stretched 2.5 times.
  px = std::min(px, 400);
  TextRequest req;
  req.text = text;
  req.font = font;
  req.pixelSize = px;
  req.style = style;
  req.alignment = HorizontalOf(anchor);
  req.wrapWidth = wrapWidth > 0 ? static_cast<int>(wrapWidth * pxPerLocal) : 0;
  Vec2 size = ctx.Device().MeasureText(req);
  if (size.x <= 0 || size.y <= 0) return;
  // The texture is made at `px`, which may differ from the exact size by rounding.
  float k = fontSize / static_cast<float>(px);
  Affine toDevice = ctx.worldToDevice * world;
  Quad q = TextBlockQuad(toDevice, {0, 0}, size.x * k, size.y * k, anchor);
  if (!ctx.Shows(q)) return;
  ctx.batch.Flush();
  int ring = outline > 0 ? std::max(1, static_cast<int>(std::lround(outline * pxPerLocal))) : 0;
  if (ring > 0) {
    TextRequest o = req;
    o.outline = ring;
    // The block was measured without its outline, so it grows by the ring's pixels converted to
    // local units.
    Quad oq = TextBlockQuad(toDevice, {0, 0}, size.x * k, size.y * k, anchor, ring * k);
    oq.color = outlineColor;
    oq.color.a *= color.a;
    ctx.Device().DrawText(o, oq);
  }
  q.color = color;
  ctx.Device().DrawText(req, q);
}

}  // namespace engine
