// The development overlay: a frame-rate readout that the options popup shows or hides, and the
// test keys of a development run (--dev): D wipes preferences and the saved game, Escape quits,
// M grants a level's worth of money, S opens the share sheet.
#pragma once

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/base/singleton.h"

namespace engine {
class Node;
class Scene;
class Text;
}  // namespace engine

namespace game {

class DebugMode : public SingletonMono<DebugMode> {
 public:
  // The overlay's canvas node in `scene`, above the popups, with the component (the readout
  // starts hidden).
  static DebugMode* Create(engine::Scene& scene);

  // Toggles the readout's active flag (the options popup's frame-rate button).
  static void ShowFPS();
  // Whether the readout is showing.
  static bool IsFPSShown();

  // Sets the readout from the last frame's unscaled duration, every frame while alive.
  engine::Routine CalcFPS();
  // 1 / seconds, truncated toward zero (0 for a frame of no duration).
  static int FrameRateOf(float seconds);

  // Builds the readout when the scene gave it none.
  void Awake() override;
  void Start() override;
  // The test keys, checked every frame; they act only in a development run (--dev).
  void Update() override;
  void OnDestroy() override;

  // Whether the test keys act in this run.
  static bool KeysActive();

  engine::Weak<engine::Text> TextFPS;
  int avgFrameRate = 0;

 private:
  void BuildReadout();
  static void DeleteAllData();
  static void AddLevelMoney();

  engine::Handle fpsRoutine_;
  bool popupOpenLastFrame_ = false;
};

}  // namespace game
