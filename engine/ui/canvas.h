// Canvas: the root of a screen-space UI tree. Its rectangle covers the screen in canvas units
// (screen pixels divided by the scale factor of its CanvasScaler), with the origin at the
// screen's centre and y up. Canvases are drawn after the world in sortingOrder (then scene
// order); a later canvas is drawn above and receives pointers first.
// CanvasScaler fixes the scale factor: with ScaleWithScreenSize the canvas keeps a reference
// resolution, matching the screen's width (match 0), height (match 1) or a blend.
// CanvasGroup fades and blocks its subtree as one.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Scene;
class RectTransform;

class CanvasScaler : public Component {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;  // 0: match width, 1: match height
  float scaleFactor = 1;         // ConstantPixelSize only

  // Screen pixels per canvas unit for a screen of that size.
  float ScaleFactorFor(float screenWidth, float screenHeight) const;
};

class Canvas : public Component {
 public:
  int sortingOrder = 0;

  void Awake() override;

  // Screen pixels per canvas unit.
  float ScaleFactor() const;
  // The canvas size in canvas units.
  Vec2 Size() const;
  RectTransform* Rect() const { return rect_; }

  // Screen points (pixels, y up, origin bottom-left) to canvas space and back.
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 canvas) const;
  // Canvas space to device pixels (y down) for drawing.
  Affine CanvasToDevice(float deviceWidth, float deviceHeight) const;

  // Sizes the root rectangle to the screen (the layout pass calls it every frame).
  void UpdateRootRect();
  // Whether no ancestor holds a canvas.
  bool IsRootCanvas() const;

  // The root canvases of a scene that are active, in drawing order (bottom first).
  static std::vector<Canvas*> RootCanvases(Scene& scene);

 private:
  RectTransform* rect_ = nullptr;
};

class CanvasGroup : public Component {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};

}  // namespace engine
