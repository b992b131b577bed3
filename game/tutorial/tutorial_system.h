// The feature-tip tutorial. For now it only keeps the set of completed tips; teaching steps
// with the pointing finger come with the tutorial screens.
#pragma once

#include <string>

#include "game/core/singleton.h"
#include "game/tutorial/e_feature_tip.h"

namespace game {

class TutorialSystem {
 public:
  static TutorialSystem* Instance() { return Singleton<TutorialSystem>::Instance(); }

  void Initialize(eFeatureTip tip);
  void ActiveTipTask() {}
  void ActiveTipTask(eFeatureTip) {}
  void ActiveTipTask(const std::string&) {}
  // Every bit of `tip` completed; HadTip(None) is true.
  bool HadTip(eFeatureTip tip) const {
    return (static_cast<int>(featureTip) & static_cast<int>(tip)) == static_cast<int>(tip);
  }
  // Records tips as completed (and saves them).
  void TouchTip(eFeatureTip tip);
  // A touch the current step waits for has happened: the tip it teaches is done.
  void DoneStep(const std::string& touchCondition);
  bool IsTeaching() const { return false; }
  eFeatureTip FeatureTip() const { return featureTip; }

 private:
  eFeatureTip featureTip = eFeatureTip::None;
};

}  // namespace game
