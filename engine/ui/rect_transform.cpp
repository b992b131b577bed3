/*
 * Keeps the anchored position and the node's local position in step. SyncFromNode takes over a
 * local position that differs from the one written last, and ApplyLayout goes the other way, from
 * anchors to node. Sizes are worked out up the parent chain on each call, and a root's stored size
 * ends the walk.
 */
#include "engine/ui/rect_transform.h"

#include <cmath>

#include "engine/core/node.h"

namespace engine {

void RectTransform::Awake() {
  Vec3 p = node()->LocalPosition();
  written_ = p.xy();
  synced_ = false;
}

RectTransform* RectTransform::ParentRect() const {
  if (isRoot_) return nullptr;
  Node* p = node()->Parent();
  return p ? p->GetComponent<RectTransform>() : nullptr;
}

Vec2 RectTransform::Size() const {
  if (isRoot_) return rootSize_;
  RectTransform* parent = ParentRect();
  Vec2 ps = parent ? parent->Size() : Vec2{0, 0};
  // In a parent 1000 wide, anchors 0 to 1 with sizeDelta.x -40 give 960; equal anchors give
  // sizeDelta itself.
  return {sizeDelta.x + (anchorMax.x - anchorMin.x) * ps.x,
          sizeDelta.y + (anchorMax.y - anchorMin.y) * ps.y};
}

Rect RectTransform::GetRect() const {
  Vec2 s = Size();
  return {-pivot.x * s.x, -pivot.y * s.y, s.x, s.y};
}

// The point that anchored position (0, 0) stands for. In a parent 400 wide with its pivot in the
// middle, anchors 0 to 1 and pivot.x 0.25 give -200 + 400 * 0.25 = -100.
Vec2 RectTransform::AnchorReference() const {
  RectTransform* parent = ParentRect();
  if (!parent) return {0, 0};
  Rect pr = parent->GetRect();
  // The anchors' corners in the parent's space, blended by the pivot.
  float minX = pr.x + anchorMin.x * pr.w, maxX = pr.x + anchorMax.x * pr.w;
  float minY = pr.y + anchorMin.y * pr.h, maxY = pr.y + anchorMax.y * pr.h;
  return {minX + (maxX - minX) * pivot.x, minY + (maxY - minY) * pivot.y};
}

void RectTransform::SyncFromNode() const {
  Vec2 local = node()->LocalPosition().xy();
  if (!synced_ || std::fabs(local.x - written_.x) > 1e-4f ||
      std::fabs(local.y - written_.y) > 1e-4f) {
    // First use, or moved from outside (a tween, SetParent, code): the node is right.
    anchored_ = local - AnchorReference();
    written_ = local;
    synced_ = true;
  }
}

Vec2 RectTransform::AnchoredPosition() const {
  if (isRoot_) return {0, 0};
  SyncFromNode();
  return anchored_;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
  // Must come before the assignment: the sync inside ApplyLayout would otherwise take a first use
  // or an outside move as the truth and overwrite the new position.
  SyncFromNode();
  anchored_ = position;
  ApplyLayout();
}

void RectTransform::ApplyLayout() {
  if (isRoot_) return;
  SyncFromNode();
  Vec2 p = AnchorReference() + anchored_;
  Vec3 cur = node()->LocalPosition();
  if (cur.x != p.x || cur.y != p.y) node()->SetLocalPosition({p.x, p.y, cur.z});
  // Marks this position as our own, so the next sync does not mistake it for a move from outside.
  written_ = p;
}

void RectTransform::SetSizeWithCurrentAnchors(int axis, float size) {
  RectTransform* parent = ParentRect();
  Vec2 ps = parent ? parent->Size() : Vec2{0, 0};
  if (axis == 0)
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * ps.x;
  else
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * ps.y;
}

void RectTransform::SetSize(Vec2 size) {
  SetSizeWithCurrentAnchors(0, size.x);
  SetSizeWithCurrentAnchors(1, size.y);
}

void RectTransform::Stretch(float inset) {
  SyncFromNode();
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {-2 * inset, -2 * inset};
  anchored_ = {0, 0};
  ApplyLayout();
}

void RectTransform::GetWorldCorners(Vec2 out[4]) const {
  Rect r = GetRect();
  Affine m = node()->WorldMatrix();
  out[0] = m.Apply({r.x, r.y});
  out[1] = m.Apply({r.x, r.y + r.h});
  out[2] = m.Apply({r.x + r.w, r.y + r.h});
  out[3] = m.Apply({r.x + r.w, r.y});
}

}  // namespace engine
