/*
 * Walks the node trees of the root canvases to place rectangles, draw graphics and find what lies
 * under a point. Drawing and hit testing go down the tree in the same order, multiplying local
 * matrices on the way, and RaycastAll reverses the result so that the topmost graphic comes first.
 * Both rely on rectangles set by an earlier Layout. Masks and canvas groups act on whole subtrees,
 * and inactive nodes end each walk.
 */
#include "engine/ui/ui_system.h"

#include <algorithm>

#include "engine/core/app.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/draw_batcher.h"
#include "engine/render/render_system.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"

namespace engine {
namespace {

void LayoutNode(Node* n) {
  if (!n->ActiveSelf()) return;
  // A parent is placed before its children, since their anchors refer to its rectangle.
  if (auto* rt = n->GetComponent<RectTransform>()) rt->ApplyLayout();
  for (size_t i = 0; i < n->ChildCount(); ++i) LayoutNode(n->Child(i));
}

// Device-space box around a node's rectangle.
Rect DeviceBox(const Affine& m, const Rect& r) {
  // All four corners are needed because the matrix may rotate: a 100 x 100 rectangle turned by 45
  // degrees gives a box about 141 wide.
  Vec2 p[4] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}), m.Apply({r.x, r.y + r.h}),
               m.Apply({r.x + r.w, r.y + r.h})};
  Vec2 mn = p[0], mx = p[0];
  for (auto& q : p) {
    mn = {std::min(mn.x, q.x), std::min(mn.y, q.y)};
    mx = {std::max(mx.x, q.x), std::max(mx.y, q.y)};
  }
  return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y};
}

// Rectangles that do not meet give a zero size, not a negative one: spans 0..10 and 20..30 yield x
// = 20, w = 0. DrawNode tests for this to skip hidden subtrees.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

// Shared by the whole walk of one canvas. The clip counts only while clipped is true, and a node
// that changes it must put it back before returning.
struct DrawState {
  DrawBatcher& batch;
  float scale;
  Rect clip;
  bool clipped = false;
};

// Matrix and alpha are passed by value, so they reach the children and need no undoing; only the
// clip in st has to be restored.
void DrawNode(Node* n, const Affine& parent, float alpha, DrawState& st) {
  if (!n->ActiveSelf()) return;
  Affine m = parent * n->LocalMatrix();
  if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
    alpha *= g->alpha;
    // Leaves before the clip is touched, so there is nothing to restore.
    if (alpha <= 0.001f) return;
  }
  Rect savedClip = st.clip;
  bool savedClipped = st.clipped;
  bool maskHere = false;
  if (auto* mask = n->GetComponent<RectMask2D>(); mask && mask->Enabled()) {
    if (auto* rt = n->GetComponent<RectTransform>()) {
      Rect box = DeviceBox(m, rt->GetRect());
      st.clip = st.clipped ? Intersect(st.clip, box) : box;
      st.clipped = true;
      maskHere = true;
      // Quads queued so far belong to the old clip and must be drawn before the device gets the
      // new one. The same holds in reverse when the mask ends.
      st.batch.Flush();
      st.batch.Device().SetClip(&st.clip);
    }
  }
  // An empty clip skips the node and its children but still runs on to the restore below.
  if (!st.clipped || (st.clip.w > 0 && st.clip.h > 0)) {
    for (auto& c : n->Components()) {
      auto* g = dynamic_cast<Graphic*>(c.get());
      if (!g || !g->Enabled() || !g->rectTransform()) continue;
      UiDrawContext ctx{st.batch, m, st.scale, alpha};
      g->DrawUi(ctx);
    }
    for (size_t i = 0; i < n->ChildCount(); ++i) DrawNode(n->Child(i), m, alpha, st);
  }
  if (maskHere) {
    st.batch.Flush();
    st.clip = savedClip;
    st.clipped = savedClipped;
    st.batch.Device().SetClip(st.clipped ? &st.clip : nullptr);
  }
}

// Checks the masks from the node itself up to its root canvas. Each test is made in the mask's own
// space, so a rotated mask is judged by its true rectangle.
bool Masked(const Node* n, Vec2 screen) {
  for (const Node* p = n; p; p = p->Parent()) {
    if (auto* mask = p->GetComponent<RectMask2D>(); mask && mask->Enabled()) {
      auto* rt = p->GetComponent<RectTransform>();
      Vec2 local;
      if (rt && UiSystem::ScreenToLocal(p, screen, local) && !rt->GetRect().Contains(local))
        return true;
    }
    if (p->GetComponent<Canvas>() && p->GetComponent<Canvas>()->IsRootCanvas()) break;
  }
  return false;
}

// Appends hits in draw order, parents before children. The canvas point serves the graphics' own
// tests, the screen point the masks.
void CollectHits(Node* n, const Affine& parent, Vec2 canvasPoint, Vec2 screen, Canvas* canvas,
                 std::vector<UiSystem::Hit>& out) {
  if (!n->ActiveSelf()) return;
  // Turning blocksRaycasts off removes the whole subtree. Alpha plays no part here, so a fully
  // faded group still takes hits while the flag is on.
  if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->blocksRaycasts) return;
  Affine m = parent * n->LocalMatrix();
  Vec2 local{0, 0};
  bool haveLocal = false;
  for (auto& c : n->Components()) {
    auto* g = dynamic_cast<Graphic*>(c.get());
    if (!g || !g->Enabled() || !g->raycastTarget || !g->rectTransform()) continue;
    // The inverse is worked out once per node, and only if something there can be hit.
    if (!haveLocal) {
      local = m.Inverse().Apply(canvasPoint);
      haveLocal = true;
    }
    if (g->rectTransform()->GetRect().Contains(local) && !Masked(n, screen))
      out.push_back({g, canvas});
  }
  // A small button or tap listener also takes taps around its graphic, up to the least hit
  // size.
  if (Button::minHitSize.x > 0 || Button::minHitSize.y > 0) {
    auto* b = n->GetComponent<Button>();
    auto* l = n->GetComponent<PointerListener>();
    auto* rt = n->GetComponent<RectTransform>();
    Graphic* target = nullptr;
    if (((b && b->Enabled()) || (l && l->Enabled())) && rt)
      for (auto& c : n->Components())
        if (auto* g = dynamic_cast<Graphic*>(c.get()); g && g->Enabled() && g->raycastTarget) {
          target = g;
          break;
        }
    if (target) {
      if (!haveLocal) local = m.Inverse().Apply(canvasPoint);
      const Rect r = rt->GetRect();
      const float w = std::max(r.w, Button::minHitSize.x), h = std::max(r.h, Button::minHitSize.y);
      // Grows evenly about the centre: a 40 wide button with a least width of 100 starts 30
      // further left and ends 30 further right.
      const Rect grown{r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
      // Points inside the real rectangle were handled by the loop above; excluding them avoids a
      // second hit for the same graphic.
      if (!r.Contains(local) && grown.Contains(local) && !Masked(n, screen))
        out.push_back({target, canvas});
    }
  }
  for (size_t i = 0; i < n->ChildCount(); ++i)
    CollectHits(n->Child(i), m, canvasPoint, screen, canvas, out);
}

}  // namespace

void UiSystem::Layout(Scene& scene) {
  for (Canvas* c : Canvas::RootCanvases(scene)) {
    c->UpdateRootRect();
    // Starts at the children, because the canvas node's own rectangle has just been set by
    // UpdateRootRect.
    for (size_t i = 0; i < c->node()->ChildCount(); ++i) LayoutNode(c->node()->Child(i));
  }
}

void UiSystem::Draw(Scene& scene, IRenderDevice& device) {
  // The canvases cover the play area; beside a narrower one nothing of theirs is drawn.
  const Rect area = Screen::PlayAreaOf(device.Width(), device.Height());
  const bool narrower = area.w < static_cast<float>(device.Width());
  if (narrower) device.SetClip(&area);
  DrawBatcher batch(device);
  for (Canvas* c : Canvas::RootCanvases(scene)) {
    // A narrower play area enters as the starting clip, so masks are cut to it and it comes back
    // when they end.
    DrawState st{batch, c->ScaleFactor(), area, narrower};
    Affine base = c->CanvasToDevice(area.w, area.h);
    base.tx += area.x;
    base.ty += area.y;
    Node* cn = c->node();
    // The canvas node draws at the canvas origin whatever its own transform.
    Affine m = base * cn->LocalMatrix().Inverse();
    DrawNode(cn, m, 1.f, st);
  }
  batch.Flush();
  // Leaves no clip behind for whatever draws next.
  device.SetClip(nullptr);
}

void UiSystem::InstallScreenPass(RenderSystem& rs) {
  rs.AddScreenPass([](Scene& scene, IRenderDevice& device) {
    // Lays out again so that changes made after the Tweens phase show in this frame.
    Layout(scene);
    Draw(scene, device);
  });
}

// The hook keeps a reference to app, so app must outlive it.
int UiSystem::InstallLayout(App& app) {
  // A frame that is not drawn needs no layout: pointer hits and the screen pass lay out first.
  return app.AddHook(FramePhase::Tweens, [&app] {
    if (!app.WillDraw()) return;
    if (Scene* scene = SceneManager::Active()) Layout(*scene);
  });
}

// Runs no layout itself. Canvases are visited last to first and each one's hits are reversed: a
// panel drawn before its button is returned after it.
std::vector<UiSystem::Hit> UiSystem::RaycastAll(Scene& scene, Vec2 screen) {
  std::vector<Hit> out;
  auto canvases = Canvas::RootCanvases(scene);
  for (auto it = canvases.rbegin(); it != canvases.rend(); ++it) {
    Canvas* c = *it;
    Vec2 cp = c->ScreenToCanvas(screen);
    std::vector<Hit> hits;
    Node* cn = c->node();
    // The inverse cancels the canvas node's own transform, as Draw does, so hits match the
    // picture.
    CollectHits(cn, cn->LocalMatrix().Inverse(), cp, screen, c, hits);
    // Drawn last is on top.
    out.insert(out.end(), hits.rbegin(), hits.rend());
  }
  return out;
}

// Walks on to the top, so with nested canvases the outermost one is returned.
Canvas* UiSystem::CanvasOf(const Node* node) {
  Canvas* found = nullptr;
  for (const Node* n = node; n; n = n->Parent())
    if (auto* c = n->GetComponent<Canvas>()) found = c;
  return found;
}

Affine UiSystem::LocalToScreen(const Node* node) {
  Canvas* c = CanvasOf(node);
  if (!c) return {};
  float s = c->ScaleFactor();
  // The canvas origin is the middle of the screen: on a 540 x 960 screen at scale 0.5, canvas
  // point (100, 0) lands at (320, 480).
  Affine canvasToScreen{s, 0, 0, s, Screen::Width() * 0.5f, Screen::Height() * 0.5f};
  return canvasToScreen * c->node()->WorldMatrix().Inverse() * node->WorldMatrix();
}

// On false, local keeps the value it had.
bool UiSystem::ScreenToLocal(const Node* node, Vec2 screen, Vec2& local) {
  if (!CanvasOf(node)) return false;
  local = LocalToScreen(node).Inverse().Apply(screen);
  return true;
}

// True when no enabled group on the node or above it has interactable off; disabled groups are
// passed over.
bool UiSystem::GroupsAllowInteraction(const Node* node) {
  for (const Node* n = node; n; n = n->Parent())
    if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled() && !g->interactable)
      return false;
  return true;
}

}  // namespace engine
