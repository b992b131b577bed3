// MainCamera: the watcher on the map's camera. In every frame in which the camera's height
// changed it tells the cities registered for that direction (the city above watches upward
// moves, the city below downward ones), which is how the current city follows the scrolling.
// It also applies the screen class's orthographic size.
#pragma once

#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/base/update_system.h"
#include "game/camera/camera_observers.h"
#include "game/camera/dpi_system.h"

namespace engine {
class Camera;
class Node;
}  // namespace engine

namespace game {

class MainCamera : public engine::Component,
                   public iUpdate,
                   public iCameraSubject,
                   public IDpiObserver {
 public:
  // The camera component (may be empty: the one on this object is used) and the camera's node
  // (this object when not set).
  engine::Camera* Camera = nullptr;
  engine::Node* cameraTran = nullptr;
  engine::Node* thisObject = nullptr;
  // The camera position at the end of the last frame in which it moved.
  engine::Vec3 cameraPos;
  std::vector<iCameraObserver*> downObs;
  std::vector<iCameraObserver*> upObs;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  bool IsEnable() const override { return Enabled(); }
  bool IsActive() const override;
  // Up when the camera stands above the last seen height, Down below it, None level with it.
  eDirection MoveDirection() const;
  void UpdateDo() override;

  // Up and Down only; other directions are ignored.
  void Register(eDirection dir, iCameraObserver* observer) override;
  void Remove(iCameraObserver* observer) override;
  // The direction's observers, the last registered first. An observer may remove itself or
  // others while being told; one removed before its turn is not told.
  void CameraNotify(eDirection dir, engine::Vec3 pos) override;

  void UpdateDPI(DpiValue value) override;

  // The camera component the size goes to.
  engine::Camera* CameraComponent() const;

 private:
  engine::Vec3 CurrentPosition() const;
  // upObs or downObs; nullptr for any other direction.
  std::vector<iCameraObserver*>* ObserversOf(eDirection dir);
  bool registeredUpdate_ = false;
  bool registeredDpi_ = false;
};

}  // namespace game
