/*
 * Sizes a root canvas to the screen and converts between screen pixels and canvas units.
 * ScaleFactor, the pixels per canvas unit, is worked out anew on each call from the CanvasScaler
 * and the screen size, and the conversions all rest on it. Canvas coordinates have their origin at
 * the screen's centre.
 */
#include "engine/ui/canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/screen.h"
#include "engine/ui/rect_transform.h"

namespace engine {

float CanvasScaler::ScaleFactorFor(float w, float h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize) return scaleFactor > 0 ? scaleFactor : 1;
  if (referenceResolution.x <= 0 || referenceResolution.y <= 0 || w <= 0 || h <= 0) return 1;
  float m = std::clamp(matchWidthOrHeight, 0.f, 1.f);
  // Blend in log space so that a match of 0.5 treats width and height alike.
  float lw = std::log2(w / referenceResolution.x), lh = std::log2(h / referenceResolution.y);
  // With a reference of 1920x1080, a 3840x1080 screen and a match of 0.5, the logs are 1 and 0, so
  // the factor is 2^0.5, about 1.41.
  return std::exp2(lw + (lh - lw) * m);
}

void Canvas::Awake() {
  rect_ = node()->GetComponent<RectTransform>();
  // UpdateRootRect does nothing without a rect, so one is added first.
  if (!rect_) rect_ = node()->AddComponent<RectTransform>();
  UpdateRootRect();
}

float Canvas::ScaleFactor() const {
  auto* scaler = node()->GetComponent<CanvasScaler>();
  if (!scaler || !scaler->Enabled()) return 1;
  return scaler->ScaleFactorFor(static_cast<float>(Screen::Width()),
                                static_cast<float>(Screen::Height()));
}

Vec2 Canvas::Size() const {
  float s = ScaleFactor();
  return {static_cast<float>(Screen::Width()) / s, static_cast<float>(Screen::Height()) / s};
}

void Canvas::UpdateRootRect() {
  if (!rect_) return;
  if (IsRootCanvas()) {
    rect_->SetRootSize(Size());
    // A centred pivot agrees with the centred origin of the conversions below.
    rect_->pivot = {0.5f, 0.5f};
  }
}

bool Canvas::IsRootCanvas() const {
  for (Node* p = node()->Parent(); p; p = p->Parent())
    if (p->GetComponent<Canvas>()) return false;
  return true;
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  float s = ScaleFactor();
  // At scale 2 on a screen 800 wide, x = 600 becomes (600 - 400) / 2 = 100.
  return {(screen.x - Screen::Width() * 0.5f) / s, (screen.y - Screen::Height() * 0.5f) / s};
}

Vec2 Canvas::CanvasToScreen(Vec2 canvas) const {
  float s = ScaleFactor();
  return {canvas.x * s + Screen::Width() * 0.5f, canvas.y * s + Screen::Height() * 0.5f};
}

Affine Canvas::CanvasToDevice(float w, float h) const {
  float s = ScaleFactor();
  // Unlike CanvasToScreen this flips y. The centre comes from w and h, but the scale still comes
  // from the Screen size.
  return {s, 0, 0, -s, w * 0.5f, h * 0.5f};
}

std::vector<Canvas*> Canvas::RootCanvases(Scene& scene) {
  std::vector<Canvas*> all = scene.FindAll<Canvas>();
  std::vector<Canvas*> out;
  for (Canvas* c : all)
    if (c->Enabled() && c->IsRootCanvas()) out.push_back(c);
  // Stable, so canvases of equal sortingOrder keep the order in which FindAll returned them.
  std::stable_sort(out.begin(), out.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  return out;
}

}  // namespace engine
