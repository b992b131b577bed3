/*
 * Turns touch and mouse input into vertical camera steps: a Tick measures the pointer's travel in
 * pixels and hands it to TryMove, which applies it when CanMove accepts the resulting height.
 */
#include "game/camera/move_camera.h"

#include "engine/core/node.h"
#include "engine/input/input.h"

namespace game {

bool MoveCamera::CanMove(float deltaPixels) const {
  if (!mainCamera) return false;
  // An upward drag of 50 pixels lowers the camera by 0.5 world units; landing exactly on a limit
  // counts as outside.
  const float to = mainCamera->Position().y + deltaPixels * -RATIO;
  return LowerLimit < to && to < UpperLimit;
}

bool MoveCamera::TryMove(float deltaPixels) {
  if (!CanMove(deltaPixels)) return false;
  engine::Vec3 p = mainCamera->LocalPosition();
  mainCamera->SetLocalPosition({p.x, p.y + deltaPixels * -RATIO, p.z});
  return true;
}

void MobileInputMove::Tick() {
  if (engine::Input::TouchCount() != 1) return;
  const engine::Touch t = engine::Input::GetTouch(0);
  if (t.phase == engine::Touch::Phase::Began) {
    m_screenPos = t.position;
  } else if (t.phase == engine::Touch::Phase::Moved) {
    TryMove(t.deltaPosition.y);
    m_screenPos = t.position;
  }
}

void MouseInputMove::Tick() {
  if (engine::Input::GetMouseButtonDown(0)) m_screenPos = engine::Input::MousePosition();
  if (engine::Input::GetMouseButton(0)) {
    const engine::Vec2 now = engine::Input::MousePosition();
    if (TryMove(now.y - m_screenPos.y)) m_screenPos = now;
  }
  // Wheel away from the user shows what is above, as a drag downwards does.
  const float lines = engine::Input::MouseScrollDelta().y;
  // One line away from the user becomes -120 pixels, which raises the camera by 1.2 world units.
  if (lines != 0) TryMove(-lines * WHEEL_PIXELS);
}

}  // namespace game
