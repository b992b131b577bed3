/*
 * Turns queued platform events into calls on pointer handler components. Install adds a listener
 * that only queues, an Input phase hook that passes each event to Process, and a Late hook that
 * ends Input's frame. Process shifts the event into the play area, feeds Input and dispatches by
 * type. Down opens a record in pointers_, Move updates it and Up removes it. Handlers may change
 * the tree or pointers_, so nodes are kept in Weak handles and Move looks its record up again
 * after callbacks.
 */
#include "engine/input/event_system.h"

#include "engine/core/app.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/collider2d.h"
#include "engine/input/input.h"
#include "engine/input/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/ui_system.h"

namespace engine {
namespace {

EventSystem* g_current = nullptr;

// The nearest handler of T from n up the tree: an enabled component on an active node.
template <class T>
T* FindHandler(Node* n, Node** where = nullptr) {
  // The search starts at n itself. An inactive node is passed over but its parents are still
  // tried, and where is left untouched when nothing is found.
  for (; n; n = n->Parent()) {
    if (!n->ActiveInHierarchy()) continue;
    for (auto& c : n->Components()) {
      if (!c->Enabled()) continue;
      if (auto* t = dynamic_cast<T*>(c.get())) {
        if (where) *where = n;
        return t;
      }
    }
  }
  return nullptr;
}

Vec3 WorldAt(Vec2 screen) {
  // Without a main camera the screen point is returned unchanged; RaycastAll then skips the world
  // colliders.
  if (Camera* cam = Camera::Main()) return cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  return {screen.x, screen.y, 0};
}

}  // namespace

EventSystem::~EventSystem() {
  Uninstall();
  // A system installed later may have taken over, so only its own registration is cleared.
  if (g_current == this) g_current = nullptr;
}

EventSystem* EventSystem::Current() { return g_current; }

void EventSystem::Install(App& app) {
  // Drops earlier registrations, so installing twice does not queue each event twice.
  Uninstall();
  app_ = &app;
  g_current = this;
  listener_ = app.AddEventListener([this](const PlatformEvent& e) { queue_.push_back(e); });
  inputHook_ = app.AddHook(FramePhase::Input, [this] {
    std::vector<PlatformEvent> q;
    // Emptying queue_ before dispatch keeps the loop valid if a handler causes new events; those
    // wait for the next Input phase.
    q.swap(queue_);
    for (auto& e : q) Process(e);
  });
  lateHook_ = app.AddHook(FramePhase::Late, [] { Input::EndFrame(); });
}

void EventSystem::Uninstall() {
  // A null app_ means nothing is registered, which lets Install and the destructor call this at
  // any time.
  if (app_) {
    app_->RemoveEventListener(listener_);
    app_->RemoveHook(inputHook_);
    app_->RemoveHook(lateHook_);
  }
  app_ = nullptr;
  listener_ = inputHook_ = lateHook_ = 0;
  queue_.clear();
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screen) const {
  std::vector<RaycastResult> out;
  Scene* scene = SceneManager::Active();
  if (!scene) return out;
  Vec3 world = WorldAt(screen);
  // UI hits must be added before world hits, because TopHit takes the first one that qualifies.
  for (auto& h : UiSystem::RaycastAll(*scene, screen))
    out.push_back({h.graphic->node(), h.graphic->node()->Tag(), true, h.graphic, nullptr, world});
  if (Camera::Main())
    for (auto& h : Physics2D::OverlapPointAll(*scene, world.xy()))
      out.push_back({h.node, h.tag, false, nullptr, h.collider, world});
  return out;
}

RaycastResult EventSystem::TopHit(Vec2 screen, bool uiOnly) const {
  // UI hits come first, so the first hit that may take the pointer is the top one.
  for (auto& hit : RaycastAll(screen))
    if (hit.ui || (routeToWorld && !uiOnly)) return hit;
  return {};
}

bool EventSystem::IsPointerOverUI(Vec2 screen) const {
  Scene* scene = SceneManager::Active();
  return scene && !UiSystem::RaycastAll(*scene, screen).empty();
}

// Copies the Weak handles into the plain pointers that handlers see and clears used, so one
// handler's mark does not reach the next. Call it before handing data to a handler, as an earlier
// callback may have changed the nodes.
void EventSystem::Refresh(PointerState& s) {
  s.data.pointerEnter = s.enter.Get();
  s.data.pointerPress = s.press.Get();
  s.data.rawPointerPress = s.raw.Get();
  s.data.pointerDrag = s.drag.Get();
  s.data.used = false;
}

void EventSystem::Process(const PlatformEvent& window) {
  using T = PlatformEvent::Type;
  // Window pixels to the play area's: a press beside a narrower play area touches nothing
  // (moves and releases still arrive, so a drag that leaves it ends).
  const Rect area = Screen::PlayArea();
  PlatformEvent e = window;
  e.x -= area.x;
  e.y -= area.y;
  const bool pointer = e.type == T::PointerDown || e.type == T::Wheel;
  // With a play area starting at x 100, a press at window x 50 becomes -50 and is dropped before
  // Input or any handler sees it.
  if (pointer && (e.x < 0 || e.y < 0 || e.x > area.w || e.y > area.h)) return;
  int h = static_cast<int>(area.h);
  Input::Feed(e, h);
  // Flips y to point up: in an area 600 high, an event at y 10 becomes 590.
  Vec2 pos{e.x, static_cast<float>(h) - e.y};
  switch (e.type) {
    case T::PointerDown:
      Down(e.pointerId, pos);
      break;
    case T::PointerMove:
      Move(e.pointerId, pos, e.key != 0);
      break;
    case T::PointerUp:
      Up(e.pointerId, pos);
      break;
    case T::Wheel:
      Wheel(pos, e.wheel);
      break;
    default:
      break;
  }
}

void EventSystem::Down(int id, Vec2 pos) {
  Scene* scene = SceneManager::Active();
  if (!scene) return;
  if (pointers_.count(id)) Up(id, pos);  // a lost release: finish the old press first
  UiSystem::Layout(*scene);
  PointerState& s = pointers_[id];
  s = PointerState{};
  s.data.pointerId = id;
  s.data.position = s.data.pressPosition = pos;
  s.data.worldPosition = WorldAt(pos);
  s.data.eligibleForClick = true;
  s.data.clickTime = Time::UnscaledTimeSinceStart();
  s.data.clickCount = 1;
  RaycastResult hit = TopHit(pos);
  Node* top = hit.node;
  s.data.ui = hit.ui;
  s.enter = top;
  s.raw = top;
  Refresh(s);
  // A press on nothing still keeps its record, so IsPointerDown is true until the release.
  if (!top) return;
  Node* pressNode = nullptr;
  if (auto* down = FindHandler<IPointerDownHandler>(top, &pressNode)) {
    s.press = pressNode;
    Refresh(s);
    down->OnPointerDown(s.data);
  } else if (FindHandler<IPointerClickHandler>(top, &pressNode)) {
    // With no down handler the click handler's node counts as pressed, which gives Up something to
    // compare the release with.
    s.press = pressNode;
  }
  // The handler may have destroyed or replaced the state's nodes.
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Node* dragNode = nullptr;
  if (FindHandler<IDragHandler>(top, &dragNode)) {
    it->second.drag = dragNode;
    Refresh(it->second);
    if (auto* init = FindHandler<IInitializePotentialDragHandler>(dragNode))
      init->OnInitializePotentialDrag(it->second.data);
  }
}

void EventSystem::Move(int id, Vec2 pos, bool held) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) {
    // Only pointer 0 with no button held can hover. Other moves without a record, such as those
    // after a press outside the play area, end here.
    if (id == 0 && !held) Hover(pos);
    return;
  }
  PointerState& s = it->second;
  // Must come before position is overwritten, as it measures from the previous event.
  s.data.delta = pos - s.data.position;
  s.data.position = pos;
  s.data.worldPosition = WorldAt(pos);
  Refresh(s);
  Node* drag = s.drag.Get();
  if (!drag) return;
  // Distance is taken from the press point, not the last move: with a threshold of 10, three moves
  // of 4 pixels in one direction start the drag at 12.
  if (!s.data.dragging && Vec2::Distance(pos, s.data.pressPosition) >= dragThreshold) {
    s.data.dragging = true;
    if (auto* begin = FindHandler<IBeginDragHandler>(drag)) begin->OnBeginDrag(s.data);
    it = pointers_.find(id);
    if (it == pointers_.end()) return;
    PointerState& st = it->second;
    Refresh(st);
    // The press becomes a drag: release the pressed widget without a click.
    if (Node* press = st.press.Get(); press && press != drag) {
      // A node that is both pressed and dragged skips this and gets its pointer-up from Up.
      if (auto* up = FindHandler<IPointerUpHandler>(press)) up->OnPointerUp(st.data);
      st.press = nullptr;
      st.data.eligibleForClick = false;
    }
  }
  it = pointers_.find(id);
  if (it == pointers_.end()) return;
  Refresh(it->second);
  // The move that starts a drag also delivers its first OnDrag.
  if (it->second.data.dragging)
    if (Node* d = it->second.drag.Get())
      if (auto* handler = FindHandler<IDragHandler>(d)) handler->OnDrag(it->second.data);
}

void EventSystem::Up(int id, Vec2 pos) {
  auto it = pointers_.find(id);
  if (it == pointers_.end()) return;
  // Copied and erased before any handler runs, so IsPointerDown is already false in OnPointerUp
  // and a handler can't invalidate the state in use here.
  PointerState s = it->second;
  pointers_.erase(it);
  s.data.delta = pos - s.data.position;
  s.data.position = pos;
  s.data.worldPosition = WorldAt(pos);
  Refresh(s);
  Node* press = s.press.Get();
  if (press)
    if (auto* up = FindHandler<IPointerUpHandler>(press)) up->OnPointerUp(s.data);
  Refresh(s);
  press = s.press.Get();
  if (press && s.data.eligibleForClick) {
    // A click needs the release over the pressed object.
    Node* clickNode = nullptr;
    Node* over = TopHit(pos).node;
    auto* click = over ? FindHandler<IPointerClickHandler>(over, &clickNode) : nullptr;
    // Compares handler nodes, not the things hit, so pressing a button's label and releasing on
    // its background still clicks.
    if (click && clickNode == press) click->OnPointerClick(s.data);
  }
  Refresh(s);
  // A drag ends last, after the pointer-up and the click.
  if (s.data.dragging)
    if (Node* d = s.drag.Get())
      if (auto* end = FindHandler<IEndDragHandler>(d)) end->OnEndDrag(s.data);
}

void EventSystem::Wheel(Vec2 pos, float lines) {
  Scene* scene = SceneManager::Active();
  if (!scene) return;
  UiSystem::Layout(*scene);
  RaycastResult hit = TopHit(pos);
  if (!hit.node) return;
  // The wheel needs no press, so its event data is built on the spot and pointers_ is not touched.
  PointerEventData d;
  d.position = pos;
  d.scrollDelta = {0, lines};
  d.worldPosition = hit.worldPosition;
  d.pointerEnter = hit.node;
  d.ui = hit.ui;
  if (auto* sh = FindHandler<IScrollHandler>(hit.node)) sh->OnScroll(d);
}

void EventSystem::Hover(Vec2 pos) {
  Scene* scene = SceneManager::Active();
  if (!scene) return;
  Node* top = TopHit(pos, /*uiOnly=*/true).node;  // hovering is for the UI only
  Node* enterNode = nullptr;
  if (top) FindHandler<IPointerEnterHandler>(top, &enterNode);
  Node* old = hovered_.Get();
  // The nodes compared are those with the enter handler, so moving between children of one widget
  // raises nothing.
  if (old == enterNode) return;
  PointerEventData d;
  d.position = pos;
  d.pointerEnter = top;
  if (old)
    if (auto* ex = FindHandler<IPointerExitHandler>(old)) ex->OnPointerExit(d);
  hovered_ = enterNode;
  if (enterNode)
    if (auto* en = FindHandler<IPointerEnterHandler>(enterNode)) en->OnPointerEnter(d);
}

}  // namespace engine
