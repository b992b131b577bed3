// GUIBase: the base of every popup. A popup is created once by UIStation and then opened and
// closed by moving it between the station's visible canvas and its hidden holder ("Disable").
//
// A popup class derives from GUIBase, is named in eUI's table, and its template is registered in
// bundle `ui` under the table's resource name (see ui_station.h for the whole recipe).
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

namespace engine {
class Button;
}  // namespace engine

namespace game {

// The named curve of a curve asset of bundle `animationcurve` (the asset is parsed once), or
// nothing (logged) when the asset or the curve is missing. A malformed asset throws DataError.
std::optional<engine::AnimationCurve> LoadAnimationCurve(
    std::string_view curveName, std::string_view assetName = "AnimationCurve");

class GUIBase : public engine::Component {
 public:
  // The creation hook: the popup's rectangle and its scale-in curve. Popups that override it
  // call this one first.
  void Awake() override;
  // Opens: the last child of the visible canvas, so it is drawn above the other open popups.
  virtual void Show();
  // Closes: a child of the hidden holder. Queued popups override it to also call
  // UIStation::Instance()->RemoveAction(their member) after this.
  virtual void Hide();
  // The back action (Escape key, phone back button): Hide().
  virtual void EscapeDo();

  void SetAbleCanvas(engine::Node* enable, engine::Node* disable);
  // Scales `rectangle` from 0 to 1 over 0.5 s along AnimationCurveScale, then runs `action`
  // (if any). A second call replaces a scale-in still running.
  engine::Tween ShowPopupScale(engine::Node* rectangle, std::function<void()> action = {});
  engine::Tween ShowPopupScale(engine::RectTransform* rectangle,
                               std::function<void()> action = {}) {
    return ShowPopupScale(rectangle ? rectangle->node() : nullptr, std::move(action));
  }
  // ShowPopupScale with the popup's `closeButton` hidden while it scales in: the button comes
  // back when the scale-in ends, then `action` (if any) runs.
  engine::Tween ShowPopupScaleThenClose(engine::RectTransform* rectangle,
                                        engine::Button* closeButton,
                                        std::function<void()> action = {});

  // The popup hangs under the visible canvas.
  bool IsOpen() const;

  engine::RectTransform* RectTrans() const { return thisRectTrans; }
  engine::Node* EnableCanvas() const { return enableCanvas.Get(); }
  engine::Node* DisableCanvas() const { return disableCanvas.Get(); }

  static constexpr float kPopupScaleSeconds = 0.5f;

 protected:
  // The popup's own rectangle (nullptr when its template gave it none).
  engine::RectTransform* thisRectTrans = nullptr;

 public:
  // The station's visible canvas and its hidden holder.
  engine::Weak<engine::Node> enableCanvas;
  engine::Weak<engine::Node> disableCanvas;
  // The "PopupScale" curve; empty when the curve asset lacks it (the scale-in then eases out-back).
  engine::AnimationCurve AnimationCurveScale;

 private:
  engine::Tween scaleTween_;
};

}  // namespace game
