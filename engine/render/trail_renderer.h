// TrailRenderer: a ribbon behind a moving node. It keeps the node's positions over the last
// `time` seconds and draws them as a strip that narrows and fades from start to end colour.
// Disabling the component stops recording; Clear() forgets the points.
#pragma once

#include <deque>

#include "engine/render/renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
 public:
  float time = 0.5f;        // seconds a point stays
  float startWidth = 0.3f;  // world units at the head
  float endWidth = 0.f;     // world units at the tail
  Color startColor = Color::White();
  Color endColor{1, 1, 1, 0};
  float minVertexDistance = 0.1f;  // world units between recorded points
  bool emitting = true;            // records new points
  bool useUnscaledTime = false;

  void Clear() { points_.clear(); }
  int PositionCount() const { return static_cast<int>(points_.size()); }

  void OnEnable() override;
  void Update() override;
  void Draw(WorldDrawContext& ctx) override;

 private:
  struct Point {
    Vec2 position;
    double born;
  };
  double Now() const;
  std::deque<Point> points_;
  std::vector<StripVertex> strip_;
};

}  // namespace engine
