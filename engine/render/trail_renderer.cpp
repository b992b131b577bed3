/*
 * Records where the node has been and draws those points as a triangle strip, oldest first. Update
 * drops expired points from the front of points_ and appends new ones at the back, so the deque
 * stays in time order. Draw adds the node's current position as a temporary head without storing
 * it. Both use the clock chosen in Now().
 */
#include "engine/render/trail_renderer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"

namespace engine {

double TrailRenderer::Now() const {
  return useUnscaledTime ? Time::UnscaledTimeSinceStart() : Time::TimeSinceStart();
}

void TrailRenderer::OnEnable() { points_.clear(); }

void TrailRenderer::Update() {
  double now = Now();
  while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
  if (!emitting) return;
  Vec2 p = node()->Position().xy();
  // A node that stands still adds no points, so the old ones expire and the trail shrinks away.
  if (points_.empty() || Vec2::Distance(points_.back().position, p) >= minVertexDistance)
    points_.push_back({p, now});
}

void TrailRenderer::Draw(WorldDrawContext& ctx) {
  if (time <= 0) return;
  double now = Now();
  // The head follows the node as it is now, even if it moved after this frame's Update.
  struct P {
    Vec2 pos;
    float t;
  };
  std::vector<P> pts;
  pts.reserve(points_.size() + 1);
  for (auto& p : points_) {
    float age = static_cast<float>((now - p.born) / time);
    if (age <= 1) pts.push_back({p.position, age});
  }
  Vec2 head = node()->Position().xy();
  if (emitting && (pts.empty() || Vec2::Distance(pts.back().pos, head) > 1e-4f))
    pts.push_back({head, 0});
  if (pts.size() < 2) return;
  // Points closer than a few pixels add triangles nobody can see.
  const float minStep = 5.f / std::max(ctx.pixelsPerUnit, 1e-3f);
  size_t kept = 1;
  // Thins the list in place, comparing with the last point kept. The final point is kept
  // regardless of distance so the ribbon reaches its head.
  for (size_t i = 1; i < pts.size(); ++i)
    if (i + 1 == pts.size() || Vec2::Distance(pts[i].pos, pts[kept - 1].pos) >= minStep)
      pts[kept++] = pts[i];
  pts.resize(kept);
  if (pts.size() < 2) return;
  strip_.clear();
  strip_.reserve(pts.size() * 2);
  for (size_t i = 0; i < pts.size(); ++i) {
    Vec2 a = pts[i == 0 ? 0 : i - 1].pos, b = pts[i + 1 < pts.size() ? i + 1 : i].pos;
    Vec2 d = b - a;
    float len = d.Length();
    Vec2 n = len > 1e-6f ? Vec2{-d.y / len, d.x / len} : Vec2{0, 1};
    float t = std::clamp(pts[i].t, 0.f, 1.f);
    // Half the width, as the strip extends to both sides: widths 0.3 to 0 at t = 0.5 give 0.075.
    float w = (startWidth + (endWidth - startWidth) * t) * 0.5f;
    Color c = Color::Lerp(startColor, endColor, t);
    strip_.push_back({ctx.ToDevice(pts[i].pos + n * w), c});
    strip_.push_back({ctx.ToDevice(pts[i].pos - n * w), c});
  }
  // The strip bypasses the batch, so quads queued earlier must be drawn first to keep the order.
  ctx.batch.Flush();
  ctx.Device().DrawStrip(strip_.data(), strip_.size());
}

}  // namespace engine
