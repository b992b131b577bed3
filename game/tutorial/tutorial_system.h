// TutorialSystem: the feature tips that teach the first actions. It keeps the set of tips the
// player has completed (saved in the game), walks the steps of the tutorial table one at a
// time, shows the pointing finger for the steps that ask for a touch, and records a step's
// tips as completed when the touch it waits for is reported (DoneStep).
//
// Steps by their Event: "Click" points at the first house (the spawner's taps, Cloner);
// "Shop" points at the doge shop: at the house to open while the map shows, then at the
// button of the doge to buy in the open house popup (ItemRunner reports the purchase).
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/base/e_feature_tip.h"
#include "game/base/observer_list.h"
#include "game/base/singleton.h"
#include "game/data/tutorial_table.h"
#include "game/tutorial/finger.h"
#include "game/ui/ui_observers.h"

namespace engine {
class Node;
}

namespace game {

class Finger;
class Finger;

// Where the "Shop" step points: the doge-shop button in the open house popup, else the marker of
// the house to open. The tutorial knows neither; the scene hands it a guide that does.
class iShopGuide {
 public:
  virtual ~iShopGuide() = default;
  // Points `finger` (captioned `caption` on the map) at the purchase to make now, or hides it.
  virtual void PointAt(Finger& finger, const std::string& caption) = 0;
  // The step ended: forget what was found.
  virtual void Reset() = 0;
};

class TutorialSystem : public IUIControllingSubject {
 public:
  // Where the "Click" step points: the first house of the first city.
  static constexpr engine::Vec3 CLICK_POSITION{1.4f, -4.f, 0.f};
  // From a house marker's foot to the middle of its tappable area.
  static constexpr float MARKER_TAP_Y = 0.45f;
  // Where on a shop button the fingertip goes: right of centre, so that the price stays
  // readable beside the hand.
  static constexpr engine::Vec2 SHOP_BUTTON_POINT{0.78f, 0.42f};
  // Step events.
  static constexpr const char* EVENT_CLICK = "Click";
  static constexpr const char* EVENT_SHOP = "Shop";

  static TutorialSystem* Instance() { return Singleton<TutorialSystem>::Instance(); }

  TutorialSystem() = default;
  ~TutorialSystem() override;
  TutorialSystem(const TutorialSystem&) = delete;
  TutorialSystem& operator=(const TutorialSystem&) = delete;

  // Start-up with the saved tips: logs "FeatureTip = {0}"; the steps come from the tutorial
  // table when a tip is first looked for. Anything taught before is dropped.
  void Initialize(eFeatureTip tip);
  // Starts the first tip that is not completed and whose entry step may start; its step is
  // shown at the end of the next frame.
  void ActiveTipTask();
  // Starts the given tip unless it is completed, missing or already taught.
  void ActiveTipTask(eFeatureTip tip);
  // The same by member name ("Click", "UnlockDoge"); other text is ignored.
  void ActiveTipTask(const std::string& tip);

  // Every bit of `tip` completed; HadTip(None) is true.
  bool HadTip(eFeatureTip tip) const {
    return (static_cast<int>(featureTip) & static_cast<int>(tip)) == static_cast<int>(tip);
  }
  // Records tips as completed and saves them; already completed tips change nothing.
  void TouchTip(eFeatureTip tip);
  // The touch a step waits for has happened ("" for the spawner's taps, "UnlockDoge" for the
  // first doge bought): completes the current step and moves on. Any other touch is ignored.
  void DoneStep(const std::string& touchCondition);
  // Whether touchCondition is what the current step waits for.
  bool CheckDone(const std::string& touchCondition) const;
  // A step is being taught.
  bool IsTeaching() const { return !currStep.ID.empty(); }
  eFeatureTip FeatureTip() const { return featureTip; }
  const TutorialData& CurrentStep() const { return currStep; }
  // Teaches from this table instead of the installed one (nullptr: the installed one again).
  void UseTable(const TutorialTable* table);

  // The step may start: its required tips are completed and the player's level is reached.
  bool CheckPreCondition(const TutorialData& step) const;
  // Shows what the step asks for (logs "DoTask({0}), Event = {1}, {2}").
  void DoTask(const TutorialData& step);
  // The step named nextStep becomes current (an empty name ends the chain).
  void NextStep(const std::string& nextStep);
  // Decimal parse of a tip number; logs "tip id : {0} Try Parse error !!!" on failure.
  static bool ConverToIntValue(const std::string& id, int& tip);

  // The finger, created on first use (nullptr without a scene).
  game::Finger* Finger();
  bool IsFingerExist() const { return finger.Get() != nullptr; }
  bool IsNotFingerExist() const { return !IsFingerExist(); }
  void CheckFinger();
  void HideFinger();

  // ---- IUIControllingSubject: nobody in the game listens ----
  void RegisterUIControlling(IUIControllingObserver* observer) override;
  void UnRegisterUIControlling(IUIControllingObserver* observer) override;
  void NotifyUIControlling(bool controlling) override;

  // The "Shop" step's pointing, run every frame while it is taught (through the shop guide).
  void PointAtShop();
  // Who knows where the "Shop" step points: the map and the house popup (set by the scene).
  void SetShopGuide(std::unique_ptr<iShopGuide> guide) { shopGuide_ = std::move(guide); }
  // What the finger's caption keeps clear of on the map (the houses and signs; set by the
  // scene, which knows them).
  void SetCaptionKeepClear(Finger::KeepClear boxes);

 private:
  const TutorialTable& Table();
  // Runs DoTask of the current step at the end of the next frame, unless the step changed.
  void ScheduleTask();
  void StopShop();
  // The localised caption of the step's tip ("Tutorial_Click"), or "".
  static std::string TipText(const TutorialData& step);

  eFeatureTip featureTip = eFeatureTip::None;
  const TutorialTable* tutorialTable = nullptr;
  engine::Weak<game::Finger> finger;
  TutorialData currStep;
  ObserverList<IUIControllingObserver> ctrlObservers;

  engine::Handle pendingTask_;
  engine::Handle shopFollow_;
  std::unique_ptr<iShopGuide> shopGuide_;
  Finger::KeepClear keepClear_;
  std::string shopText_;  // the "Shop" step's caption on the map
};

}  // namespace game
