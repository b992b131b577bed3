// The camera watcher's subject/observer pair: cities register for a direction and are told
// the camera's position whenever it moved that way.
#pragma once

#include "engine/core/math.h"
#include "game/base/e_direction.h"

namespace game {

class iCameraObserver {
 public:
  virtual ~iCameraObserver() = default;
  virtual void ChekPosition(eDirection dir, engine::Vec3 cameraPos) = 0;
};

class iCameraSubject {
 public:
  virtual ~iCameraSubject() = default;
  virtual void Register(eDirection dir, iCameraObserver* observer) = 0;
  virtual void Remove(iCameraObserver* observer) = 0;
  virtual void CameraNotify(eDirection dir, engine::Vec3 pos) = 0;
};

}  // namespace game
