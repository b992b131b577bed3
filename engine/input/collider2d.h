// Collider2D: the shape by which a world node is hit by pointers and scene raycasts: a box
// (size, offset) or a circle (radius, offset), in the node's own space (so it turns and scales
// with the node).
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Collider2D : public Component {
 public:
  enum class Shape { Box, Circle };
  Shape shape = Shape::Box;
  Vec2 size{1, 1};
  Vec2 offset{0, 0};
  float radius = 0.5f;

  static Collider2D* Box(Node* node, Vec2 size, Vec2 offset = {0, 0});
  static Collider2D* Circle(Node* node, float radius, Vec2 offset = {0, 0});

  // Whether a world point lies inside.
  bool OverlapPoint(Vec2 world) const;
};

}  // namespace engine
