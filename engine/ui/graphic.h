// Graphic: base of every drawn UI element (Image, Text). It has a colour, may be a raycast
// target (what pointers hit), and draws into its node's RectTransform. Selectables tint their
// target graphic through a transition colour that multiplies `color` without changing it.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/draw_batcher.h"
#include "engine/render/renderer.h"

namespace engine {

class RectTransform;

struct UiDrawContext {
  DrawBatcher& batch;
  Affine toDevice;      // the graphic's own space to device pixels
  float pixelsPerUnit;  // device pixels per canvas unit
  float alpha;          // product of the canvas groups above
  IRenderDevice& Device() { return batch.Device(); }
};

class Graphic : public Component, public ITintTarget {
 public:
  Color color = Color::White();
  bool raycastTarget = true;

  void Awake() override;
  RectTransform* rectTransform() const { return rect_; }

  // The colour drawn: color × transition tint × the given alpha.
  Color DrawColor(float alpha) const;
  void SetTransitionTint(Color tint) { tint_ = tint; }
  Color TransitionTint() const { return tint_; }

  virtual void DrawUi(UiDrawContext& ctx) = 0;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }

 protected:
  RectTransform* rect_ = nullptr;
  Color tint_ = Color::White();
};

// Clips the drawing and the pointer hits of its subtree to its rectangle (scroll views).
class RectMask2D : public Component {};

}  // namespace engine
