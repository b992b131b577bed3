// PopupLoading: the waiting screen of the ads service. It blocks every touch while an advert is
// fetched, either dimmed with a turning spinner (Show) or fully transparent (ShowClear). Not
// queued; the back action does not dismiss it.
#pragma once

#include "engine/ui/image.h"
#include "game/ui/gui_base.h"

namespace game {

class PopupLoading : public GUIBase {
 public:
  // Full-screen image that takes the touches.
  engine::Image* RawImageBlock = nullptr;
  // The spinner.
  engine::Image* ImageLoading = nullptr;

  void Awake() override;
  void Update() override;
  // Dimmed (black at alpha 128 of 255) with a white spinner.
  void Show() override;
  // Both fully transparent: only blocks touches.
  void ShowClear();
  // The back action does nothing here.
  void EscapeDo() override {}

  // Spinner turn in degrees per second.
  static constexpr float kSpinDegreesPerSecond = 270.0f;

  // Registers the "PopupLoading" template of bundle ui (again after a registry reset).
  static void RegisterTemplate();
  // The ads service's waiting screen: opens or closes the scene's loading popup; does nothing
  // in a scene without a UI station.
  static void Open(bool dimmed);
  static void Close();
};

}  // namespace game
