// PopupAdsReward: the offer of an event (the cat, the unicorn or one of the turtle's gifts):
// what the player would get, a button to watch an advert for it and one to decline. It grants
// nothing itself: each button runs the callback the offering event gave, then closes the popup
// and releases the popup queue. Queued as eUI::AdsReward with
//   {eRewardStyle, std::function<void()> watch, std::function<void()> decline[, BigNumber]}.
#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/base/big_number.h"
#include "game/services/e_reward_style.h"
#include "game/ui/gui_base.h"

namespace game {

class PopupAdsReward : public GUIBase {
 public:
  engine::RectTransform* PanelGroup = nullptr;
  engine::Button* ButtonAds = nullptr;
  engine::Button* ButtonClose = nullptr;
  engine::Text* TextInfo = nullptr;
  engine::Node* GroupCatUnicorn = nullptr;
  engine::Image* ImageHead = nullptr;
  engine::Text* TextDescription = nullptr;
  engine::Node* GroupTurtleNX = nullptr;
  engine::Image* ImageNX = nullptr;
  engine::Text* TextNX = nullptr;
  engine::Node* GroupDogeProfit = nullptr;
  engine::Text* TextDogeProfit = nullptr;
  engine::Node* GroupOfflineProfit = nullptr;
  engine::Image* ImageOfflineProfit = nullptr;
  engine::Text* TextOfflineProfit = nullptr;
  std::function<void()> AdsCallBack;
  std::function<void()> CloseCallBack;

  // The queue's entry: [style, watch, decline] or [style, watch, decline, amount]. Any other
  // list shows nothing and releases the queue at once.
  static void PopShow(const std::vector<std::any>& parameters);
  static void PopupShow(eRewardStyle rewardStyle, std::function<void()> adsCallBack,
                        std::function<void()> closeCallBack, const BigNumber& profit);

  void Awake() override;
  // First frame: the buttons are wired and the texts get the default font.
  void Start() override;
  using GUIBase::Show;
  void Show(eRewardStyle rewardStyle, std::function<void()> adsCallBack,
            std::function<void()> closeCallBack, const BigNumber& profit);
  // The watch button.
  void Ads();
  // The decline button.
  void Close();
  void Hide() override;
  void SetupUI(eRewardStyle rewardStyle, const BigNumber& profit);

  // Registers the "PopupAdsReward" template of bundle ui (again after a registry reset).
  static void RegisterTemplate();
};

}  // namespace game
