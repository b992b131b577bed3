// CanvasMain: keeps a canvas's reference resolution on the screen class (DpiSystem), so the
// interface is drawn at the size the class asks for on every screen shape.
#pragma once

#include "engine/core/component.h"
#include "game/camera/dpi_system.h"

namespace engine {
class CanvasScaler;
}

namespace game {

class CanvasMain : public engine::Component, public IDpiObserver {
 public:
  // The scaler of this object's canvas, taken when the component is created.
  engine::CanvasScaler* canvasScaler = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void UpdateDPI(DpiValue value) override;

 private:
  bool registered_ = false;
};

}  // namespace game
