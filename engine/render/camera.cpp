/*
 * Picks the camera the world is drawn through and converts points between world, screen, viewport
 * and device space. The conversions build on WorldToScreenPoint and ScreenToWorldPoint, which are
 * inverses sharing one scale for both axes, so a change to either needs its counterpart in the
 * other.
 */
#include "engine/render/camera.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/screen.h"

namespace engine {

Camera* Camera::Main() {
  Scene* scene = SceneManager::Active();
  if (!scene) return nullptr;
  // Asked for many times a frame (drawing, every pointer event): look once per frame.
  static Weak<Camera> cached;
  static Scene* cachedScene = nullptr;
  static int64_t cachedFrame = -1;
  // The weak pointer covers a camera destroyed within the frame. A null result is not reused, so
  // without a camera each call searches again.
  if (Camera* c = cached.Get();
      c && cachedScene == scene && cachedFrame == Time::FrameCount() && c->IsActiveAndEnabled())
    return c;
  Camera* found = nullptr;
  for (Camera* c : scene->FindAll<Camera>()) {
    if (!c->IsActiveAndEnabled()) continue;
    if (c->node()->Tag() == "MainCamera") {
      found = c;
      break;
    }
    // The first active camera is only a fallback; the loop goes on because a tagged one may
    // follow.
    if (!found) found = c;
  }
  cached = found;
  cachedScene = scene;
  cachedFrame = Time::FrameCount();
  return found;
}

float Camera::Aspect() const {
  int h = Screen::Height();
  return h > 0 ? static_cast<float>(Screen::Width()) / static_cast<float>(h) : 1.f;
}

float Camera::PixelsPerUnit() const {
  // The lower bound avoids dividing by a zero or negative size.
  float size = orthographicSize > 1e-6f ? orthographicSize : 1e-6f;
  return static_cast<float>(Screen::Height()) / (2.f * size);
}

Rect Camera::WorldRect() const {
  Vec3 c = node()->Position();
  float h = orthographicSize * 2;
  float w = h * Aspect();
  return {c.x - w / 2, c.y - h / 2, w, h};
}

Vec3 Camera::WorldToScreenPoint(Vec3 world) const {
  Vec3 c = node()->Position();
  float ppu = PixelsPerUnit();
  // With size 5 on a 1600 by 1000 screen the scale is 100, so a point 2 units right of the camera
  // lands at x = 1000.
  return {(world.x - c.x) * ppu + Screen::Width() * 0.5f,
          (world.y - c.y) * ppu + Screen::Height() * 0.5f, world.z - c.z};
}

Vec3 Camera::ScreenToWorldPoint(Vec3 screen) const {
  Vec3 c = node()->Position();
  float ppu = PixelsPerUnit();
  return {(screen.x - Screen::Width() * 0.5f) / ppu + c.x,
          (screen.y - Screen::Height() * 0.5f) / ppu + c.y, c.z + screen.z};
}

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec3 s = WorldToScreenPoint(world);
  float w = static_cast<float>(Screen::Width()), h = static_cast<float>(Screen::Height());
  return {w > 0 ? s.x / w : 0, h > 0 ? s.y / h : 0, s.z};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 v) const {
  return ScreenToWorldPoint({v.x * Screen::Width(), v.y * Screen::Height(), v.z});
}

Vec2 Camera::WorldToDevice(Vec2 world) const {
  Vec3 s = WorldToScreenPoint(world);
  return {s.x, Screen::Height() - s.y};
}

}  // namespace engine
