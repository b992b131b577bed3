/*
 * Passes the per-frame call on to an input mover that is given the camera and its height limits.
 */
#include "game/camera/hand_move_camera.h"

#include "engine/core/node.h"
#include "game/data/content_counts.h"

namespace game {

void HandMoveCamera::Awake() {
  if (!thisObject) thisObject = node();
  LowerLimit = -5.5f;
  UpperLimit = ContentCounts::LastCityPosY() + 2;
  // The limits must be set before this line, which passes them on. A mover chosen with Use()
  // before Awake is replaced here.
  moveCamera = std::make_unique<MobileInputMove>(cameraTran, UpperLimit, LowerLimit);
}

bool HandMoveCamera::IsActive() const { return thisObject && thisObject->ActiveSelf(); }

void HandMoveCamera::UpdateDo() {
  if (!moveCamera) return;
  // The camera may be set after the component was created.
  if (!moveCamera->mainCamera) moveCamera->mainCamera = cameraTran;
  moveCamera->Tick();
}

}  // namespace game
