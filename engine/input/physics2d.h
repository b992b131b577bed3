// Physics2D: scene queries against Collider2D shapes. Every collider under a point is
// reported, topmost first: by the sorting order of the node's renderer (higher first), then
// nearer the camera (smaller z) first, then later in the scene first; equal cases keep that
// order from frame to frame.
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"

namespace engine {

class Collider2D;
class Node;
class Scene;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Node* node = nullptr;
  std::string tag;  // the hit node's tag
  Vec2 point;       // the world point asked about
};

class Physics2D {
 public:
  // Colliders of the active scene under a world point.
  static std::vector<RaycastHit2D> OverlapPointAll(Vec2 worldPoint);
  static std::vector<RaycastHit2D> OverlapPointAll(Scene& scene, Vec2 worldPoint);
};

}  // namespace engine
