/*
 * Subscribes to DpiSystem while the component lives and copies the Resolutions of each value it is
 * sent into the scaler; registered_ pairs every removal with a registration.
 */
#include "game/hud/canvas_main.h"

#include "engine/core/node.h"
#include "engine/ui/canvas.h"

namespace game {

void CanvasMain::Awake() {
  canvasScaler = node()->GetComponent<engine::CanvasScaler>();
  DpiSystem::Instance()->Register(this);
  registered_ = true;
}

void CanvasMain::OnDestroy() {
  if (registered_) DpiSystem::Instance()->UnRegister(this);
  registered_ = false;
}

void CanvasMain::UpdateDPI(DpiValue value) {
  if (canvasScaler) canvasScaler->referenceResolution = value.Resolutions;
}

}  // namespace game
