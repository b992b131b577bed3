/*
 * Runs the panel that offers a house's next reset for a rewarded video. The owner supplies the
 * house and badge name through SetData and the reset itself through SetAction. A click asks the
 * ads service for a video, and the service's callback runs the stored action, so this panel
 * changes no save data itself.
 */
#include "game/popups/house_reset_ui.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/common.h"
#include "game/base/game_session.h"
#include "game/data/localization_table.h"
#include "game/save/player_data_system.h"
#include "game/services/ads_system.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

void HouseResetUI::Awake() {
  engine::Node* n = node();
  if (!thisObject) thisObject = n;
  if (!badge) badge = UIStation::Find<engine::Image>(n, "Badge");
  if (!profitInfo) profitInfo = UIStation::Find<engine::Text>(n, "ProfitInfo");
  if (!btn) btn = UIStation::Find<engine::Button>(n, "Btn");
}

void HouseResetUI::Start() {
  engine::Weak<HouseResetUI> self(this);
  if (btn)
    btn->onClick.AddListener([self] {
      if (HouseResetUI* r = self.Get()) r->OnClick();
    });
  if (profitInfo) profitInfo->font = LocalizationTable::DefaultFont;
}

void HouseResetUI::SetData(const std::string& houseID, const std::string& icon) {
  if (badge) badge->sprite = engine::Sprite("icon", icon + "_L");
  const int n = PlayerDataSystem::Instance()->HouseResetTimes(houseID);
  // The percentage grows by 50 per reset already made, with 50 more at the third: n = 0 gives 50,
  // 1 gives 100, 2 gives 200, and 3 also gives 200.
  const int p = 50 * (n + 1) + (n == 2 ? 50 : 0);
  if (profitInfo)
    profitInfo->text = Common::Format(PopupWidgets::LocalizedOr("Profit_Plus", "Profit +{0}%"),
                                      {std::to_string(p)});
}

void HouseResetUI::Show(bool active) {
  if (thisObject) thisObject->SetActive(active);
}

void HouseResetUI::OnClick() {
  iGameSession::TryVibrate();
  // The advert's callback may come after the panel is gone, so it holds a weak reference.
  engine::Weak<HouseResetUI> self(this);
  AdsSystem::Instance()->ShowRewardVideo(AdsRewardVideoCallBack([self] {
    if (HouseResetUI* r = self.Get()) r->AdsCallBack();
  }));
}

void HouseResetUI::AdsCallBack() {
  if (reset) reset();
}

}  // namespace game
