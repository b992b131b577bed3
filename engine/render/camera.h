// Camera: an orthographic camera looking down +z at the xy plane. Its node's position is the
// centre of the view; orthographicSize is half the visible height in world units.
// Screen points are in pixels with the origin at the bottom-left and y up; viewport points
// run from (0, 0) bottom-left to (1, 1) top-right. The z of a screen or viewport point is the
// distance from the camera along its view.
#pragma once

#include "engine/core/component.h"
#include "engine/core/math.h"

namespace engine {

class Camera : public Component {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color::FromBytes(0x8c, 0xd8, 0x6a);

  // The camera the world is drawn through: the first active camera tagged "MainCamera" in the
  // active scene, else its first active camera; nullptr when there is none.
  static Camera* Main();

  // Width over height of the screen.
  float Aspect() const;
  // Screen pixels per world unit.
  float PixelsPerUnit() const;
  // The visible world rectangle.
  Rect WorldRect() const;

  Vec3 WorldToScreenPoint(Vec3 world) const;
  Vec3 ScreenToWorldPoint(Vec3 screen) const;
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  // World point to device pixels (origin top-left, y down), for drawing.
  Vec2 WorldToDevice(Vec2 world) const;
};

}  // namespace engine
