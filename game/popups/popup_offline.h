// PopupOffline: the offline earnings on return. It offers the amount the absence earned: the
// collect button (hidden for the first 3 seconds) pays it, the back key collects at once, and a
// rewarded advert pays twice the amount instead. It also says how long the player was away and
// that earnings stop at the cap. Queued as eUI::Offline with {BigNumber} or {BigNumber, int
// minutes away, int cap in minutes}.
#pragma once

#include <any>
#include <vector>

#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/base/big_number.h"
#include "game/ui/gui_base.h"

namespace game {

class PopupOffline : public GUIBase {
 public:
  // The panel that pops in.
  engine::RectTransform* PanelGroup = nullptr;
  // Watch an advert for twice the amount.
  engine::Button* ButtonDouble = nullptr;
  // Collect the amount.
  engine::Button* ButtonGet = nullptr;
  engine::Text* TextProfit = nullptr;
  // "You were away for 5 h 12 min" and "Doges earn for up to 2 hours while you are away".
  engine::Text* TextAway = nullptr;
  engine::Text* TextCap = nullptr;
  // The amount offered.
  BigNumber Profit = 0;

  // Seconds the collect button stays hidden, so the advert is seen first.
  static constexpr float GET_BUTTON_DELAY = 3.0f;

  // The queue's entry: [amount] or [amount, minutes away, cap in minutes]; an empty list offers
  // 0 (the popup then closes at once).
  static void PopShow(const std::vector<std::any>& parameters);
  static void PopShow(const BigNumber& profit, int awayMinutes = -1, int capMinutes = -1);
  // "2 h 5 min", "45 min" in the language of the texts.
  static std::string AwayText(int minutes);

  void Awake() override;
  // First frame: the buttons are wired and the amount gets the default font.
  void Start() override;
  void OnDestroy() override;
  using GUIBase::Show;
  // Minutes away and the cap are shown when not negative.
  void Show(const BigNumber& profit, int awayMinutes = -1, int capMinutes = -1);
  void Hide() override;
  // The back key: collects.
  void EscapeDo() override;
  void DoGet();
  void DoDouble();
  void PlayAds();
  // The advert's reward: twice the amount.
  void AdsAfterCall();

  // Registers the "PopupOffline" template of bundle ui (again after a registry reset).
  static void RegisterTemplate();

 private:
  engine::Handle showGet_;
  // The offer of this showing was paid (by the button, the back key or the advert): an advert
  // that ends after the player collected pays nothing more.
  bool paid_ = false;
};

}  // namespace game
