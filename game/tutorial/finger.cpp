#include "game/tutorial/finger.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/template_registry.h"
#include "engine/core/node.h"
#include "engine/render/animator.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "game/camera/dpi_system.h"
#include "game/data/localization_table.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

// The plate is the ribbon picture (600 x 140) at its own shape; the text fills its band.
constexpr engine::Vec2 kCaptionSize{760, 178};
constexpr engine::Vec2 kCaptionTextSize{590, 92};
// From the fingertip down to the caption's centre: clear of the hand, which hangs below and to
// the right of its tip.
constexpr float kCaptionDrop = 215;
constexpr float kCaptionMargin = 24;
// The bottom bar and the city's name above it: a caption that would fall there goes above the
// point instead, by kCaptionRise.
constexpr float kBottomReserve = 340;
constexpr float kCaptionRise = 200;
// The top bar and the level bar under it: a caption placed under them starts this far down.
constexpr float kTopReserve = 260;

std::unique_ptr<engine::Node> BuildFinger(const std::string& /*bundle*/, const std::string& name) {
  auto root = std::make_unique<engine::Node>(name);
  auto* canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = Finger::SORTING_ORDER;
  auto* scaler = root->AddComponent<engine::CanvasScaler>();
  scaler->referenceResolution = DpiSystem::GetDpiValue().Resolutions;
  scaler->matchWidthOrHeight = 0;

  // The caption first, so the hand is drawn over it.
  engine::RectTransform* plate =
      engine::UiBuilder::CreateRect(root.get(), "Caption", {0, 0}, kCaptionSize);
  auto* back = plate->node()->AddComponent<engine::Image>(engine::Sprite("ui", "Ribbon"));
  back->raycastTarget = false;
  engine::Text* text =
      engine::UiBuilder::CreateText(plate->node(), "Text", "", 44, {0, 12}, kCaptionTextSize);
  text->font = LocalizationTable::DefaultFont;
  text->style = engine::FontStyle::Bold;
  text->outlineWidth = 3;
  text->outlineColor = {0.45f, 0.08f, 0.08f, 0.9f};
  text->bestFit = true;
  text->minFontSize = 24;
  text->raycastTarget = false;

  engine::RectTransform* anchor =
      engine::UiBuilder::CreateRect(root.get(), "Anchor", {0, 0}, {1, 1});
  engine::Image* handImage = engine::UiBuilder::CreateImage(
      anchor->node(), "Hand", engine::Sprite("tutorial", "FingerClick"), {0, 0},
      {Finger::HAND_SIZE, Finger::HAND_SIZE});
  handImage->raycastTarget = false;

  // A gentle tap: lift off down and to the right, press onto the point, rest, lift again.
  auto* animator = handImage->node()->AddComponent<engine::Animator>();
  engine::AnimationClip tap(Finger::CLIP_TAP, Finger::TAP_SECONDS, true);
  tap.Offset("", {{0.f, {26, -26}}, {0.35f, {0, 0}}, {0.55f, {0, 0}}, {1.f, {26, -26}}});
  tap.Scale("",
            {{0.f, {1.f, 1.f}}, {0.35f, {0.9f, 0.9f}}, {0.55f, {0.9f, 0.9f}}, {1.f, {1.f, 1.f}}});
  animator->AddClip(tap);
  animator->defaultClip = Finger::CLIP_TAP;

  root->AddComponent<Finger>();
  return root;
}

}  // namespace

void Finger::RegisterTemplate() {
  engine::TemplateRegistry::Register("tutorial", TEMPLATE, BuildFinger);
}

void Finger::Awake() {
  engine::Node* n = node();
  if (!canvas) canvas = n->GetComponent<engine::Canvas>();
  if (!anchor) anchor = n->Find("Anchor");
  if (!hand) hand = n->Find("Anchor/Hand");
  if (!caption) caption = n->Find("Caption");
  if (!captionText)
    if (engine::Node* t = n->Find("Caption/Text")) captionText = t->GetComponent<engine::Text>();
}

void Finger::Set(bool active, engine::Vec3 position) {
  worldTarget_ = position;
  captionOffset_ = {0, 0, 0};
  pointsAtUi_ = false;
  uiTarget_ = nullptr;
  Set(active);
}

void Finger::Set(bool active) {
  node()->SetActive(active);
  if (active) Follow();
}

void Finger::PointAt(engine::Node* uiTarget, engine::Vec2 point) {
  pointsAtUi_ = true;
  uiTarget_ = uiTarget;
  uiPoint_ = point;
  Set(true);
}

void Finger::SetText(const std::string& text) {
  text_ = text;
  if (captionText) captionText->text = text;
  if (caption) caption->SetActive(visible_ && !text_.empty());
}

bool Finger::IsShown() const { return node()->ActiveSelf(); }

bool Finger::IsVisible() const { return IsShown() && visible_; }

engine::Vec2 Finger::TipPosition() const {
  if (!anchor) return {0, 0};
  const engine::Vec3 p = anchor->LocalPosition();
  return {p.x, p.y};
}

void Finger::Update() { Follow(); }

void Finger::Follow() {
  // The screen's class may change with the window's shape (a resize while playing).
  if (auto* scaler = node()->GetComponent<engine::CanvasScaler>())
    scaler->referenceResolution = DpiSystem::GetDpiValue().Resolutions;
  bool visible = false;
  engine::Vec2 screen{0, 0};
  engine::Vec2 captionScreen{0, 0};
  if (pointsAtUi_) {
    // A button of a popup, as the popup lays it out now.
    engine::Node* target = uiTarget_.Get();
    auto* rect = target ? target->GetComponent<engine::RectTransform>() : nullptr;
    if (target && rect && target->ActiveInHierarchy()) {
      const engine::Rect r = rect->GetRect();
      screen = engine::UiSystem::LocalToScreen(target).Apply(
          {r.x + r.w * uiPoint_.x, r.y + r.h * uiPoint_.y});
      captionScreen = screen;
      visible = true;
    }
  } else if (engine::Camera* camera = engine::Camera::Main()) {
    // A point of the map; a popup over the map covers it.
    const engine::Vec3 s = camera->WorldToScreenPoint(worldTarget_);
    const engine::Vec3 c = camera->WorldToScreenPoint(worldTarget_ + captionOffset_);
    screen = {s.x, s.y};
    captionScreen = {c.x, c.y};
    visible = !UIStation::HaveAnyPopupOpen();
  }
  visible_ = visible;
  if (anchor) anchor->SetActive(visible);
  if (!visible) {
    if (caption) caption->SetActive(false);
    return;
  }
  // What the caption keeps clear of, in the canvas's units; on the map only.
  clearBoxes_.clear();
  if (!pointsAtUi_ && keepClear_ && canvas)
    if (engine::Camera* camera = engine::Camera::Main())
      for (const engine::Rect& box : keepClear_()) {
        const engine::Vec3 a = camera->WorldToScreenPoint({box.x, box.y, 0});
        const engine::Vec3 b = camera->WorldToScreenPoint({box.x + box.w, box.y + box.h, 0});
        const engine::Vec2 lo = canvas->ScreenToCanvas({std::min(a.x, b.x), std::min(a.y, b.y)});
        const engine::Vec2 hi = canvas->ScreenToCanvas({std::max(a.x, b.x), std::max(a.y, b.y)});
        clearBoxes_.push_back({lo.x, lo.y, hi.x - lo.x, hi.y - lo.y});
      }
  const engine::Vec2 tip = canvas ? canvas->ScreenToCanvas(screen) : screen;
  if (auto* rect = anchor ? anchor->GetComponent<engine::RectTransform>() : nullptr)
    rect->SetAnchoredPosition(tip);
  PlaceCaption(canvas ? canvas->ScreenToCanvas(captionScreen) : captionScreen);
}

float Finger::CoveredArea(engine::Vec2 at) const {
  const float x0 = at.x - kCaptionSize.x * 0.5f, x1 = at.x + kCaptionSize.x * 0.5f;
  const float y0 = at.y - kCaptionSize.y * 0.5f, y1 = at.y + kCaptionSize.y * 0.5f;
  float area = 0;
  for (const engine::Rect& b : clearBoxes_) {
    const float w = std::min(x1, b.x + b.w) - std::max(x0, b.x);
    const float h = std::min(y1, b.y + b.h) - std::max(y0, b.y);
    if (w > 0 && h > 0) area += w * h;
  }
  return area;
}

void Finger::PlaceCaption(engine::Vec2 under) {
  if (!caption) return;
  bool show = !text_.empty();
  // A target scrolled off the screen takes its caption with it.
  if (show && canvas) {
    const engine::Vec2 half = canvas->Size() * 0.5f;
    show = std::abs(under.x) <= half.x && std::abs(under.y) <= half.y;
  }
  caption->SetActive(show);
  if (!show) return;
  auto* rect = caption->GetComponent<engine::RectTransform>();
  if (!rect) return;
  // Below the point (clear of the hand), kept inside the screen.
  engine::Vec2 at{under.x, under.y - kCaptionDrop};
  if (canvas) {
    const engine::Vec2 half = canvas->Size() * 0.5f;
    const float maxX = std::max(0.f, half.x - kCaptionSize.x * 0.5f - kCaptionMargin);
    const float maxY = std::max(0.f, half.y - kCaptionSize.y * 0.5f - kCaptionMargin);
    auto inside = [&](engine::Vec2 p) {
      return engine::Vec2{std::clamp(p.x, -maxX, maxX), std::clamp(p.y, -maxY, maxY)};
    };
    // Below the point unless the bottom bar is there, then above it, then under the top bar:
    // the first that hides nothing to keep clear, else the one that hides least.
    std::vector<engine::Vec2> places;
    if (at.y - kCaptionSize.y * 0.5f >= -half.y + kBottomReserve) places.push_back(inside(at));
    places.push_back(inside({under.x, under.y + kCaptionRise}));
    places.push_back(inside({under.x, half.y - kTopReserve - kCaptionSize.y * 0.5f}));
    at = places.front();
    float least = CoveredArea(at);
    for (size_t i = 1; i < places.size() && least > 0; ++i) {
      const float covered = CoveredArea(places[i]);
      if (covered < least) {
        least = covered;
        at = places[i];
      }
    }
  }
  rect->SetAnchoredPosition(at);
}

}  // namespace game
