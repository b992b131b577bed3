// The direct-drag camera movers: MoveCamera is the strategy base, MobileInputMove follows one
// finger and MouseInputMove the held left mouse button (and the wheel). Both move the camera
// by -0.01 world units per pixel of vertical movement, so the map follows the pointer, and
// refuse a move whose result would leave the open interval (LowerLimit, UpperLimit).
#pragma once

#include "engine/core/math.h"

namespace engine {
class Node;
}

namespace game {

class MoveCamera {
 public:
  MoveCamera() = default;
  MoveCamera(engine::Node* camera, float upperLimit, float lowerLimit)
      : mainCamera(camera), UpperLimit(upperLimit), LowerLimit(lowerLimit) {}
  virtual ~MoveCamera() = default;

  // World units per pixel of pointer movement.
  static constexpr float RATIO = 0.01f;

  // The per-frame step.
  virtual void Tick() {}

  engine::Node* mainCamera = nullptr;
  float UpperLimit = 0;
  float LowerLimit = 0;

  // Whether moving by `deltaPixels` of vertical pointer movement keeps the camera strictly
  // inside the limits.
  bool CanMove(float deltaPixels) const;
  // Moves the camera by deltaPixels x -0.01 when allowed; answers whether it moved.
  bool TryMove(float deltaPixels);
};

class MobileInputMove : public MoveCamera {
 public:
  using MoveCamera::MoveCamera;
  // Only while exactly one touch is down.
  void Tick() override;
  engine::Vec2 m_screenPos;
};

class MouseInputMove : public MoveCamera {
 public:
  // Pixels of movement one wheel line stands for.
  static constexpr float WHEEL_PIXELS = 120.f;
  using MoveCamera::MoveCamera;
  // A refused move leaves m_screenPos where it was, so the refused distance is carried into
  // the next frame.
  void Tick() override;
  engine::Vec2 m_screenPos;
};

}  // namespace game
