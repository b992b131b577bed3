// HandMoveCamera: the direct-drag camera mover. It moves the camera only while it is
// registered with the frame loop; the game scene scrolls through ScrollCamera instead and does
// not register it.
#pragma once

#include <memory>

#include "engine/core/component.h"
#include "game/base/update_system.h"
#include "game/camera/move_camera.h"

namespace engine {
class Node;
}

namespace game {

class HandMoveCamera : public engine::Component, public iUpdate {
 public:
  // The camera's node and the object whose own active flag is IsActive (this object when not
  // set).
  engine::Node* cameraTran = nullptr;
  engine::Node* thisObject = nullptr;
  float UpperLimit = 0;
  float LowerLimit = 0;
  std::unique_ptr<game::MoveCamera> moveCamera;

  // Limits -5.5 and the top city's height + 2; a touch mover over cameraTran.
  void Awake() override;

  bool IsEnable() const override { return Enabled(); }
  bool IsActive() const override;
  void UpdateDo() override;

  // Replaces the input strategy (the mouse mover on the desktop), keeping the limits.
  template <class T>
  void Use() {
    moveCamera = std::make_unique<T>(cameraTran, UpperLimit, LowerLimit);
  }
};

}  // namespace game
