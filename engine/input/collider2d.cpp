/*
 * Adds box or circle colliders to nodes and tests a world point by moving it into the node's own
 * space.
 */
#include "engine/input/collider2d.h"

#include <cmath>

#include "engine/core/node.h"

namespace engine {

Collider2D* Collider2D::Box(Node* node, Vec2 size, Vec2 offset) {
  auto* c = node->AddComponent<Collider2D>();
  c->shape = Shape::Box;
  c->size = size;
  c->offset = offset;
  return c;
}

Collider2D* Collider2D::Circle(Node* node, float radius, Vec2 offset) {
  auto* c = node->AddComponent<Collider2D>();
  c->shape = Shape::Circle;
  c->radius = radius;
  c->offset = offset;
  return c;
}

bool Collider2D::OverlapPoint(Vec2 world) const {
  Affine m = node()->WorldMatrix();
  float det = m.a * m.d - m.b * m.c;
  // Such a matrix has no usable inverse.
  if (std::fabs(det) < 1e-12f) return false;  // scaled to nothing
  Vec2 p = m.Inverse().Apply(world) - offset;
  // Edges count as inside: a size of 2 by 1 reaches 1 sideways and 0.5 up and down from the
  // offset.
  if (shape == Shape::Box)
    return std::fabs(p.x) <= size.x * 0.5f && std::fabs(p.y) <= size.y * 0.5f;
  return p.x * p.x + p.y * p.y <= radius * radius;
}

}  // namespace engine
