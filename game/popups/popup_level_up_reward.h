// PopupLevelUpReward: the reward of a level-up. Collected plainly, or tripled by watching a
// rewarded video; either way it is paid once and the pending reward is cleared. Queued as
// eUI::LevelUpReward with {BigNumber reward}.
#pragma once

#include <any>
#include <vector>

#include "game/base/big_number.h"
#include "game/ui/gui_base.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine

namespace game {

class PopupLevelUpReward : public GUIBase {
 public:
  // Scene references, found by name when the popup is created ("PanelPopupGroup",
  // "PanelPopupGroup/TextReward", "PanelPopupGroup/ButtonAds", "PanelPopupGroup/ButtonClose").
  engine::Node* PanelPopupGroup = nullptr;
  engine::Text* TextReward = nullptr;
  engine::Button* ButtonAds = nullptr;
  engine::Button* ButtonClose = nullptr;
  BigNumber Reward;

  // The queue's entry: [] releases the queue; [reward] shows it.
  static void PopShow(const std::vector<std::any>& parameters);
  static void PopupShow(const BigNumber& reward);

  void Awake() override;
  void Start() override;

  using GUIBase::Show;
  void Show(const BigNumber& reward);
  // Collects the reward plainly.
  void Close();
  // Asks for the tripling video.
  void Ads();
  void AdsCallBack();
  void Hide() override;
  // The back key collects the reward as the close button does.
  void EscapeDo() override { Close(); }
  // A tripling video was asked for and its request has not ended yet: collecting waits.
  bool WaitingForVideo() const { return waitingForVideo_; }

 private:
  bool paid_ = true;
  bool waitingForVideo_ = false;
};

}  // namespace game
