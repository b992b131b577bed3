// RectTransform: the rectangle of a UI node inside its parent's rectangle. Anchors (0..1 of the
// parent) fix where the rectangle hangs; anchoredPosition places its pivot relative to the
// anchors; sizeDelta is its size beyond the anchors' span. The node's local position is the
// pivot's position in the parent's space (whose origin is the parent's pivot), and it follows
// both ways: moving the node (a tween) moves the anchored position, and a parent that changes
// size moves its children by their anchors. Units are canvas units, y up.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class RectTransform : public Component {
 public:
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 sizeDelta{100, 100};

  // The rectangle's parent (nullptr at a canvas root or without a parent rectangle).
  RectTransform* ParentRect() const;
  // The rectangle in its own space: origin at the pivot.
  Rect GetRect() const;
  Vec2 Size() const;
  float Width() const { return Size().x; }
  float Height() const { return Size().y; }

  Vec2 AnchoredPosition() const;
  void SetAnchoredPosition(Vec2 position);
  // Sets sizeDelta so that the rectangle has this size with its current anchors.
  void SetSize(Vec2 size);
  void SetSizeWithCurrentAnchors(int axis, float size);
  void SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }
  // Fills the parent: anchors at the corners, no size beyond them, centred.
  void Stretch(float inset = 0);

  // Corners in the space of the node's scene root (for canvases: canvas space), in the
  // order bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vec2 out[4]) const;
  // A point in the parent's space into this rectangle's own space, and back.
  bool Contains(Vec2 localPoint) const { return GetRect().Contains(localPoint); }

  // Writes the node's local position from the anchored position (the UI layout pass calls it
  // top-down each frame, so it may be called freely).
  void ApplyLayout();

  void Awake() override;

  // Set only by Canvas on a root rectangle: its size, independent of any parent.
  void SetRootSize(Vec2 size) {
    rootSize_ = size;
    isRoot_ = true;
  }
  bool IsRoot() const { return isRoot_; }

 private:
  Vec2 AnchorReference() const;
  void SyncFromNode() const;

  mutable Vec2 anchored_{0, 0};
  mutable Vec2 written_{0, 0};  // the local position written last
  mutable bool synced_ = false;
  Vec2 rootSize_{0, 0};
  bool isRoot_ = false;
};

}  // namespace engine
