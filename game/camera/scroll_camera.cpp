/*
 * Drives the camera's height from the position of a scroll rect's content. Create builds the view,
 * Start records where the content rests and subscribes to the scroll event, and from then on a
 * scroll ends in Onscroll, which writes the camera's local position. ScrollTo works the other way
 * round, from a wanted height to a content position, and finishes through the same Onscroll.
 * OnPointerDown does its own hit search at the touched point and passes the tap on.
 */
#include "game/camera/scroll_camera.h"

#include <algorithm>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/input/event_system.h"
#include "engine/input/physics2d.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_builder.h"
#include "game/camera/tappable.h"

namespace game {

namespace {

struct Hit {
  engine::Weak<engine::Node> node;
  std::string tag;
};

// Everything under a screen point: the interface first, then the world, topmost first.
std::vector<Hit> HitsAt(engine::Vec2 screen) {
  std::vector<Hit> out;
  // With an event system present its result is final, even when empty; the physics query runs only
  // when there is none.
  if (engine::EventSystem* es = engine::EventSystem::Current()) {
    for (const auto& r : es->RaycastAll(screen)) out.push_back({r.node, r.tag});
    return out;
  }
  engine::Camera* cam = engine::Camera::Main();
  if (!cam) return out;
  engine::Vec3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  for (const auto& h : engine::Physics2D::OverlapPointAll(world.xy()))
    out.push_back({h.node, h.tag});
  return out;
}

// What is logged when a hit runner has lost its tappable component.
const char* MissingRunnerText(const std::string& tag) {
  // The nullptr for other tags keeps OnPointerDown quiet about ordinary objects that simply take
  // no taps.
  if (tag == "DogeRun") return "dog == null";
  if (tag == "TurtleRun") return "turtle == null";
  if (tag == "RabbitRun") return "rabbit == null";
  return nullptr;
}

}  // namespace

ScrollCamera* ScrollCamera::Create(engine::Canvas* canvas, engine::Node* camera, float topHeight) {
  if (!canvas) return nullptr;
  engine::RectTransform* view = engine::UiBuilder::CreateStretched(canvas->node(), "ScrollCamera");
  auto* catcher = view->node()->AddComponent<engine::Image>();
  catcher->color = engine::Color::Clear();
  engine::RectTransform* content = engine::UiBuilder::CreateStretched(view->node(), "Content");
  // As tall as the view plus the scroll range, hanging from its top edge; it starts raised by
  // the whole range, its bottom on the view's bottom, where the camera is at height 0.
  const float extent = std::max(0.f, topHeight) / RATIO;
  // For topHeight 30 the extent is 3000 units: the content starts at y 3000 with the camera at 0,
  // and at y 0 the camera stands at 30.
  content->pivot = {0.5f, 1};
  content->sizeDelta = {0, extent};
  content->SetAnchoredPosition({0, extent});
  auto* scroll = view->node()->AddComponent<engine::ScrollRect>();
  scroll->content = content;
  scroll->vertical = true;
  scroll->horizontal = false;
  scroll->movementType = engine::ScrollRect::MovementType::Elastic;
  scroll->inertia = true;
  // A wheel line moves the map by a little over one world unit.
  scroll->scrollSensitivity = 120;
  auto* sc = view->node()->AddComponent<ScrollCamera>();
  sc->canvasTrans = canvas->Rect();
  sc->scrollRect = scroll;
  sc->cameraTrans = camera;
  return sc;
}

void ScrollCamera::Start() {
  if (!scrollRect) scrollRect = node()->GetComponent<engine::ScrollRect>();
  if (scrollRect)
    listener_ = scrollRect->onValueChanged.AddListener([this](engine::Vec2 v) { Onscroll(v); });
  // Heights are measured from wherever the content rests at this moment, so it must be in its
  // starting position by now.
  contentOrgPos = ContentPosition();
  started_ = true;
}

void ScrollCamera::OnDestroy() {
  // A listener_ of 0 means not subscribed, which covers a component destroyed before its Start.
  if (scrollRect && listener_) scrollRect->onValueChanged.RemoveListener(listener_);
  listener_ = 0;
}

engine::Vec2 ScrollCamera::ContentPosition() const {
  engine::RectTransform* content = scrollRect ? scrollRect->content.Get() : nullptr;
  return content ? content->AnchoredPosition() : engine::Vec2{};
}

float ScrollCamera::CameraHeight() const {
  return (ContentPosition().y - contentOrgPos.y) * -RATIO;
}

void ScrollCamera::Onscroll(engine::Vec2 /*normalized*/) {
  // Before Start contentOrgPos is still zero, so content resting at y 3000 would put the camera at
  // -30; scroll events that early are dropped.
  if (!cameraTrans || !started_) return;
  engine::Vec3 at = cameraTrans->LocalPosition();
  cameraTrans->SetLocalPosition({0, CameraHeight(), at.z});
}

float ScrollCamera::MinHeight() const { return 0; }

float ScrollCamera::MaxHeight() const {
  engine::RectTransform* content = scrollRect ? scrollRect->content.Get() : nullptr;
  engine::RectTransform* view = content ? content->ParentRect() : nullptr;
  if (!content || !view) return 0;
  // A content height of 4920 in a view of 1920 leaves 3000 units of travel, a top height of 30.
  // The floor at 0 also keeps the clamp in ScrollTo valid.
  return std::max(0.f, content->Height() - view->Height()) * RATIO;
}

void ScrollCamera::ScrollTo(float height) {
  engine::RectTransform* content = scrollRect ? scrollRect->content.Get() : nullptr;
  if (!content) return;
  height = std::clamp(height, MinHeight(), MaxHeight());
  // Leftover inertia has to end first, or it would carry the content away from the position set
  // below.
  scrollRect->StopMovement();
  engine::Vec2 p = content->AnchoredPosition();
  content->SetAnchoredPosition({p.x, contentOrgPos.y - height / RATIO});
  // Called directly so that the camera already stands at the new height on return; the argument is
  // not used by Onscroll.
  Onscroll(scrollRect->NormalizedPosition());
}

engine::Vec2 ScrollCamera::WorldToUI(engine::RectTransform* r, engine::Vec3 world) {
  engine::Camera* cam = engine::Camera::Main();
  if (!r || !cam) return {};
  engine::Vec3 v = cam->WorldToViewportPoint(world);
  const engine::Vec2 size = r->Size();
  // On a rectangle 1000 units wide with its pivot at 0.5, a viewport x of 0.75 gives 250.
  return {(v.x - r->pivot.x) * 2 * size.x * 0.5f, (v.y - r->pivot.y) * 2 * size.y * 0.5f};
}

engine::Vec3 ScrollCamera::UIToWorld(engine::RectTransform* r, engine::Vec3 p) {
  engine::Camera* cam = engine::Camera::Main();
  if (!r || !cam) return {};
  const engine::Vec2 size = r->Size();
  // An empty rectangle would make the divisions below divide by zero.
  if (size.x <= 0 || size.y <= 0) return {};
  // On a width of 1000, x 250 is half of the half-width, giving (0.5 + 1) * 0.5 = 0.75 of the
  // viewport.
  engine::Vec3 viewport{(p.x / (size.x * 0.5f) + 1) * 0.5f, (p.y / (size.y * 0.5f) + 1) * 0.5f,
                        p.z};
  return cam->ViewportToWorldPoint(viewport);
}

void ScrollCamera::OnPointerDown(engine::PointerEventData& e) {
  // Handlers may open popups or send runners back to the pool: hold the hits weakly.
  for (const Hit& hit : HitsAt(e.position)) {
    engine::Node* n = hit.node.Get();
    if (!n) continue;
    // The loop does not stop at the first taker, so overlapping targets all get the tap. A house
    // is served through its listener alone; other hits are asked for iTappable whatever their tag,
    // and the tag matters again only for the error text.
    if (hit.tag == "House") {
      if (auto* listener = n->GetComponent<engine::PointerListener>()) listener->OnPointerDown(e);
    } else if (auto* tappable = n->GetComponent<iTappable>()) {
      tappable->OnTap(e);
    } else if (const char* missing = MissingRunnerText(hit.tag)) {
      engine::Log::Error(missing);
    }
  }
}

}  // namespace game
