/*
 * Opens and closes a popup by moving its node between two parents, an enabled canvas and a holder
 * for closed popups, without creating or destroying it. Canvases given through SetAbleCanvas come
 * first, and UIStation supplies those not set. The opening animation scales a rectangle up along a
 * curve that Awake loads from a shared asset.
 */
#include "game/ui/gui_base.h"

#include <stdexcept>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "game/base/data_error.h"
#include "game/data/resource_station.h"
#include "game/ui/ui_station.h"

namespace game {

std::optional<engine::AnimationCurve> LoadAnimationCurve(std::string_view curveName,
                                                         std::string_view assetName) {
  engine::AssetPtr asset =
      ResourceStation::LoadAsset(eBundle::animationcurve, assetName, engine::AssetKind::Any);
  // The asset was requested as any kind, so its kind is checked before its text is parsed. A
  // missing asset or curve is logged and gives nullopt, while malformed text throws DataError.
  if (!asset ||
      (asset->kind != engine::AssetKind::Curve && asset->kind != engine::AssetKind::Text)) {
    engine::Log::Error(
        fmt::format("curve asset {} is missing from bundle animationcurve", assetName));
    return std::nullopt;
  }
  // Parsed once; the set lives in the asset's slot, next to the text it came from.
  if (!asset->resource) {
    try {
      asset->resource = std::make_shared<engine::AnimationCurveSet>(
          engine::AnimationCurveSet::Parse(asset->text));
    } catch (const std::invalid_argument& e) {
      throw DataError("malformed curve asset " + asset->path + ": " + e.what());
    }
  }
  // The cast is unchecked: the slot of a curve asset must hold nothing but an AnimationCurveSet.
  // The caller gets a copy of the curve, so the shared set stays unchanged.
  const auto& set = *std::static_pointer_cast<const engine::AnimationCurveSet>(asset->resource);
  if (const engine::AnimationCurve* c = set.Find(curveName)) return *c;
  engine::Log::Error(fmt::format("curve {} is missing from curve asset {}", curveName, assetName));
  return std::nullopt;
}

void GUIBase::Awake() {
  thisRectTrans = node()->GetComponent<engine::RectTransform>();
  // When the curve is missing, AnimationCurveScale is left as it was, and an empty one makes
  // ShowPopupScale use OutBack.
  if (auto curve = LoadAnimationCurve("PopupScale")) AnimationCurveScale = std::move(*curve);
}

void GUIBase::Show() {
  engine::Node* enable = enableCanvas.Get();
  if (!enable) enable = UIStation::EnableCanvas();
  if (!enable) {
    engine::Log::Error(fmt::format("{} has no canvas to open on", node()->Name()));
    return;
  }
  if (node()->Parent() != enable) node()->SetParent(enable);
  // Done even when the parent is already right, so showing an open popup again moves it behind no
  // other sibling.
  node()->SetAsLastSibling();
}

void GUIBase::Hide() {
  engine::Node* disable = disableCanvas.Get();
  if (!disable) disable = UIStation::DisableCanvas();
  if (!disable) {
    engine::Log::Error(fmt::format("{} has no holder to close into", node()->Name()));
    return;
  }
  node()->SetParent(disable);
}

void GUIBase::EscapeDo() { Hide(); }

void GUIBase::SetAbleCanvas(engine::Node* enable, engine::Node* disable) {
  enableCanvas = enable;
  disableCanvas = disable;
}

engine::Tween GUIBase::ShowPopupScale(engine::Node* rectangle, std::function<void()> action) {
  if (!rectangle) return {};
  // An earlier scaling is stopped first, or two tweens would write the same scale. The new one
  // starts from 0, and action runs only on completion.
  scaleTween_.Kill();
  rectangle->SetLocalScale(0.f);
  scaleTween_ = engine::Tweens::Scale(rectangle, 1.f, kPopupScaleSeconds).SetLink(this);
  if (AnimationCurveScale.Empty())
    scaleTween_.SetEase(engine::Ease::OutBack);
  else
    scaleTween_.SetEase(AnimationCurveScale);
  if (action) scaleTween_.OnComplete(std::move(action));
  return scaleTween_;
}

engine::Tween GUIBase::ShowPopupScaleThenClose(engine::RectTransform* rectangle,
                                               engine::Button* closeButton,
                                               std::function<void()> action) {
  if (closeButton) closeButton->node()->SetActive(false);
  // Held weakly because the button may be destroyed while the popup is still scaling. It is shown
  // again before action runs, so action finds it active.
  engine::Weak<engine::Button> close(closeButton);
  return ShowPopupScale(rectangle, [close, action = std::move(action)] {
    if (engine::Button* b = close.Get()) b->node()->SetActive(true);
    if (action) action();
  });
}

bool GUIBase::IsOpen() const {
  engine::Node* enable = enableCanvas.Get();
  return enable && node()->Parent() == enable;
}

}  // namespace game
