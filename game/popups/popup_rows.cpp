/*
 * Ties each listed popup kind to its entry point, its template registration and, for the loading
 * popup alone, a closing function. RegisterPopupRows() hands these rows to UIStation one by one.
 * Two small adapters give the loading popup and the share card the parameter-list signature that a
 * row expects.
 */
#include "game/popups/popup_rows.h"

#include <any>
#include <vector>

#include "game/popups/house_popup_templates.h"
#include "game/popups/popup_ads_reward.h"
#include "game/popups/popup_album.h"
#include "game/popups/popup_house.h"
#include "game/popups/popup_level_up_reward.h"
#include "game/popups/popup_loading.h"
#include "game/popups/popup_offline.h"
#include "game/popups/popup_option.h"
#include "game/popups/popup_rate.h"
#include "game/popups/popup_share.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

void ShowLoading(const std::vector<std::any>& parameters) {
  // The empty test must come first, as it guards the read of element 0. No parameters means not
  // dimmed and {true} means dimmed; a first value of another type, such as an int, makes any_cast
  // throw.
  const bool dimmed = !parameters.empty() && std::any_cast<bool>(parameters[0]);
  PopupLoading::Open(dimmed);
}

// PopupShare::Open() takes no list and returns the card, so it needs this wrapper. The card gets
// its doge separately, through Show(id).
void OpenShare(const std::vector<std::any>& /*parameters*/) { PopupShare::Open(); }

}  // namespace

void RegisterPopupRows(bool registerTemplates) {
  using Row = UIStation::Row;
  const std::pair<eUI, Row> rows[] = {
      {eUI::House, {&PopupHouse::PopShow, &RegisterHousePopupTemplates, nullptr}},
      {eUI::Option, {&PopupOption::PopShow, &PopupOption::RegisterTemplate, nullptr}},
      {eUI::Offline, {&PopupOffline::PopShow, &PopupOffline::RegisterTemplate, nullptr}},
      {eUI::LevelUpReward, {&PopupLevelUpReward::PopShow, &RegisterLevelUpRewardTemplate, nullptr}},
      {eUI::Rate, {&PopupRate::PopShow, &PopupRate::RegisterTemplate, nullptr}},
      {eUI::Album, {&PopupAlbum::PopShow, &PopupAlbum::RegisterTemplate, nullptr}},
      {eUI::Share, {&OpenShare, &PopupShare::RegisterTemplate, nullptr}},
      {eUI::AdsReward, {&PopupAdsReward::PopShow, &PopupAdsReward::RegisterTemplate, nullptr}},
      {eUI::Loading, {&ShowLoading, &PopupLoading::RegisterTemplate, &PopupLoading::Close}},
  };
  for (const auto& [ui, row] : rows) {
    UIStation::SetRow(ui, row);
    // Rows are set even when templates are not wanted, so a caller passing false still gets the
    // entry points.
    if (registerTemplates && row.RegisterTemplate) row.RegisterTemplate();
  }
}

}  // namespace game
