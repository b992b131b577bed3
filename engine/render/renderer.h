// Renderer: base of every component drawn in the world through the main camera
// (SpriteRenderer, WorldText, ParticleSystem, TrailRenderer). The render system sorts them by
// sortingOrder, then by z (farther first), then by scene order, and asks each to draw.
// ITintTarget and ISpriteTarget let animators colour and re-sprite any visual, world or UI.
#pragma once

#include <algorithm>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_batcher.h"
#include "engine/render/sprite.h"

namespace engine {

class ITintTarget {
 public:
  virtual ~ITintTarget() = default;
  virtual Color GetColor() const = 0;
  virtual void SetColor(Color color) = 0;
};

class ISpriteTarget {
 public:
  virtual ~ISpriteTarget() = default;
  virtual const Sprite& GetSprite() const = 0;
  virtual void SetSprite(const Sprite& sprite) = 0;
};

struct WorldDrawContext {
  DrawBatcher& batch;
  Affine worldToDevice;  // world units to device pixels (y down)
  float pixelsPerUnit;   // device pixels per world unit
  Rect deviceRect;       // the target in device pixels, for culling
  IRenderDevice& Device() { return batch.Device(); }
  Vec2 ToDevice(Vec2 world) const { return worldToDevice.Apply(world); }
  // Whether a device-space box (min/max corners) touches the target.
  bool Visible(Vec2 mn, Vec2 mx) const {
    return mx.x >= deviceRect.x && mn.x <= deviceRect.x + deviceRect.w && mx.y >= deviceRect.y &&
           mn.y <= deviceRect.y + deviceRect.h;
  }
  // Whether any part of a device-space quad touches the target.
  bool Visible(const Quad& q) const {
    Vec2 mn = q.p[0], mx = q.p[0];
    for (const Vec2& p : q.p) {
      mn = {std::min(mn.x, p.x), std::min(mn.y, p.y)};
      mx = {std::max(mx.x, p.x), std::max(mx.y, p.y)};
    }
    return Visible(mn, mx);
  }
  // Visible(q), telling the device of a quad left out (see IRenderDevice::NoteHidden).
  bool Shows(const Quad& q) {
    if (Visible(q)) return true;
    Device().NoteHidden(q);
    return false;
  }
};

class Renderer : public Component {
 public:
  int sortingOrder = 0;

  // Draws this renderer; called once per drawn frame while active and enabled.
  virtual void Draw(WorldDrawContext& ctx) = 0;
};

}  // namespace engine
