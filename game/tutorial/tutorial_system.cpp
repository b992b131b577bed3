#include "game/tutorial/tutorial_system.h"

#include "engine/core/log.h"

namespace game {

void TutorialSystem::Initialize(eFeatureTip tip) {
  engine::Log::Error("FeatureTip = " + std::to_string(static_cast<int>(tip)));
  featureTip = tip;
}

void TutorialSystem::TouchTip(eFeatureTip tip) { featureTip = featureTip | tip; }

void TutorialSystem::DoneStep(const std::string& touchCondition) {
  // Without the step table every touch finishes the tip it names (the empty touch is Click).
  if (touchCondition.empty())
    TouchTip(eFeatureTip::Click);
  else if (touchCondition == "UnlockDoge")
    TouchTip(eFeatureTip::UnlockDoge);
}

}  // namespace game
