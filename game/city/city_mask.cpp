/*
 * Takes the cover of a locked city from its lock picture, with or without the video offer, to the
 * unlock button as the player's level, money and watched videos change. Initialize stores the
 * city's data and pushes the current level and money through the two observer methods, which then
 * follow later changes. Level and video count decide when the button appears; money alone decides
 * whether it reacts. A press goes through Unlock to Unlocked, which stops the observing and hides
 * the mask. PreferenceSystem holds the video count, one for the game rather than one per city.
 */
#include "game/city/city_mask.h"

#include "engine/core/node.h"
#include "engine/input/collider2d.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/pointer_listener.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/base/game_session.h"
#include "game/city/city.h"
#include "game/city/city_controller.h"
#include "game/data/chd_index_table.h"
#include "game/data/house_table.h"
#include "game/data/localization_table.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/events/profit2x_system.h"
#include "game/events/timed_events.h"
#include "game/events/unicorn_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/services/ads_system.h"
#include "game/services/analytics_system.h"
#include "game/ui/popup_widgets.h"

namespace game {

namespace {

std::string Times(int watched) {
  return Common::Format("{0} / {1}",
                        {std::to_string(watched), std::to_string(CityMask::UnlockCondition)});
}

}  // namespace

void CityMask::Awake() {
  engine::Node* n = node();
  if (!locked) locked = n->Find("Locked");
  PopupWidgets::FindInto(level, n, "Locked/Level");
  if (!playAds) playAds = n->Find("PlayAds");
  PopupWidgets::FindInto(playTimes, n, "PlayAds/PlayTimes");
  if (!unlock) unlock = n->Find("Unlock");
  PopupWidgets::FindInto(unlockSdfText, n, "Unlock/Text");
  PopupWidgets::FindInto(unlockCost, n, "Unlock/Cost");
  // The collider is read from the resolved unlock node, so this must follow the lookups above. The
  // mask's template puts it there with MakeTappable.
  boxCollider = unlock ? unlock->GetComponent<engine::Collider2D>() : nullptr;
}

void CityMask::Start() {
  for (engine::WorldText* t : {level, playTimes, unlockSdfText, unlockCost})
    if (t) t->font = LocalizationTable::SdfDefaultFont;
  if (unlockSdfText) unlockSdfText->text = PopupWidgets::LocalizedOr("Unlock", "Unlock");
  // The listeners hold only a weak reference, so a press that arrives after the mask is gone does
  // nothing.
  engine::Weak<CityMask> self(this);
  auto listen = [&](engine::Node* target, void (CityMask::*action)()) {
    if (!target) return;
    PopupWidgets::Listener(target)->onDown.AddListener([self, action](engine::PointerEventData&) {
      if (CityMask* m = self.Get()) (m->*action)();
    });
  };
  listen(unlock, &CityMask::Unlock);
  listen(playAds, &CityMask::PlayClick);
  // A mask already unlocked by now never registers; observing_ records that there is a
  // registration to undo.
  if (!unlocked_) {
    ValueSystem::Instance()->RegisterLevel(this);
    ValueSystem::Instance()->RegisterMoney(this);
    observing_ = true;
  }
}

void CityMask::OnDestroy() { StopObserving(); }

// Reached from both Unlocked and OnDestroy; clearing observing_ first turns the second call into a
// no-op.
void CityMask::StopObserving() {
  if (!observing_) return;
  observing_ = false;
  // At shutdown the ValueSystem may go before the mask, and then there is nothing to unregister
  // from.
  if (!Singleton<ValueSystem>::HasInstance()) return;
  ValueSystem::Instance()->UnRegisterLevel(this);
  ValueSystem::Instance()->UnRegisterMoney(this);
}

void CityMask::Initialize(int id, const sCityData& data) {
  cityID = id;
  cityData = data;
  if (level)
    level->text = Common::Format(PopupWidgets::LocalizedOr("City_Level", "Level {0}"),
                                 {std::to_string(data.UnlockLevel)});
  if (unlockCost) unlockCost->text = Common::BigNumberString(data.Cost());
  if (engine::Node* flag = unlock ? unlock->Find("Flag") : nullptr)
    if (auto* sr = flag->GetComponent<engine::SpriteRenderer>())
      sr->sprite = engine::Sprite("icon", data.Flag);
  if (playTimes) playTimes->text = Times(PreferenceSystem::PlayAdsTimes());
  // Applies the present values at once instead of waiting for a change. cityData must be set by
  // now, since both methods compare against it.
  OnLevelChange(ValueSystem::Instance()->Level());
  OnMoneyChange(ValueSystem::Instance()->Money());
}

// With UnlockLevel 10, levels 7 to 9 weigh the video offer, or open the button if two videos are
// already counted, and level 10 opens it outright. Level 6 and below change nothing, so the lock
// stays as the template built it.
void CityMask::OnLevelChange(int lv) {
  const int u = cityData.UnlockLevel;
  if (lv >= u) {
    CanUnlockLayout();
  } else if (lv >= u - 3) {
    if (PreferenceSystem::PlayAdsTimes() >= UnlockCondition)
      CanUnlockLayout();
    else
      RefreshVideoOffer(lv, ValueSystem::Instance()->Money());
  }
}

// The first house is the first in the city's list, whatever the others cost. With a base income of
// 1000 a minute and a price of 5000, the answer turns true at 2000 money, since 2000 + 3 * 1000 =
// 5000. A level below the house's own gives false however much money there is.
bool CityMask::FirstHouseSoon(int lv, const BigNumber& money) const {
  const std::vector<std::string> houses = ResourceStation::LoadJson<CHDIndexTable>().Houses(cityID);
  // A city without houses counts as ready, and returning here keeps front() off an empty list.
  if (houses.empty()) return true;
  const sHouseData first = ResourceStation::LoadJson<HouseTable>()[houses.front()];
  if (lv < first.UnlockLevel) return false;
  // The reward base is the income per minute at the base profit: a cautious estimate.
  ValueSystem* vs = ValueSystem::Instance();
  const BigNumber soon = vs->TotalRewardBase() * BigNumber(int64_t{FIRST_HOUSE_SOON_MINUTES});
  return money + soon >= first.Cost();
}

// Works in both directions: until a video has been watched, spending money can take the offer down
// again.
void CityMask::RefreshVideoOffer(int lv, const BigNumber& money) {
  if (!playAds || unlocked_) return;
  // A video already watched keeps the offer up, so the count is never stranded.
  playAds->SetActive(PreferenceSystem::PlayAdsTimes() > 0 || FirstHouseSoon(lv, money));
}

void CityMask::OnMoneyChange(const BigNumber& money) {
  const int lv = ValueSystem::Instance()->Level();
  // Money moves the offer only inside the window OnLevelChange uses. Without these checks a money
  // change could bring the video button back after CanUnlockLayout had hidden it.
  if (lv < cityData.UnlockLevel && lv >= cityData.UnlockLevel - 3 &&
      PreferenceSystem::PlayAdsTimes() < UnlockCondition)
    RefreshVideoOffer(lv, money);
  // Having exactly the price is enough. The collider state set from this is also what Unlock
  // tests.
  const bool enough = money >= cityData.Cost();
  if (boxCollider) boxCollider->SetEnabled(enough);
  // The button looks as it reacts.
  if (engine::Node* b = unlock ? unlock->Find("Button") : nullptr)
    if (auto* sr = b->GetComponent<engine::SpriteRenderer>())
      sr->color = enough ? engine::Color::White() : engine::Color(0.62f, 0.62f, 0.66f);
}

void CityMask::CanUnlockLayout() {
  if (locked) locked->SetActive(false);
  if (playAds) playAds->SetActive(false);
  if (unlock) unlock->SetActive(true);
}

void CityMask::PlayClick() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  AnalyticsSystem::SendAnalytics(AnalyticsSystem::WatchAds_UnlockCity);
  engine::Weak<CityMask> self(this);
  AdsSystem::Instance()->ShowRewardVideo(AdsRewardVideoCallBack([self] {
    if (CityMask* m = self.Get()) m->AdsCallBack();
  }));
}

void CityMask::AdsCallBack() {
  AnalyticsSystem::SendAnalytics(AnalyticsSystem::FinishAds_UnlockCity);
  const int a = PreferenceSystem::PlayAdsTimes() + 1;
  PreferenceSystem::SetPlayAdsTimes(a);
  if (playTimes) playTimes->text = Times(a);
  // The first video only changes the text to "1 / 2"; the second makes a equal 2 and opens the
  // button even below the city's level.
  if (a > 1) CanUnlockLayout();
}

void CityMask::Unlock() {
  if (unlocked_) return;
  // The button only reacts while it is offered and the money suffices (its collider is off
  // otherwise); a call that reaches it anyway does nothing.
  if (boxCollider && !boxCollider->Enabled()) return;
  if (unlock && !unlock->ActiveSelf()) return;
  MusicSystem::Instance()->PlaySound(SoundName::ShopMoneyBuy);
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  // The mask stays up until UnLockCity runs this callback. Saving comes first, so the city is
  // stored before Unlocked clears the video count.
  pd->UnLockCity(cityID, [this, pd] {
    // The unlock is kept at once: the video counter it clears is stored at once too.
    pd->Save();
    Unlocked();
  });
  AnalyticsSystem::SendAnalytics([id = cityID] { AnalyticsSystem::UnlockCity(id); });
}

// The flag is set first, so from here on Unlock and RefreshVideoOffer return at once.
void CityMask::Unlocked() {
  unlocked_ = true;
  // Without this reset the next locked city would open its button three levels early with no video
  // watched for it.
  PreferenceSystem::SetPlayAdsTimes(0);
  StopObserving();
  if (iGameSession::Current()) {
    if (auto* s = TimedEvents::Unicorn()) s->NotifyCDChange();
    if (auto* s = TimedEvents::Profit2X()) s->NotifyCDChange();
  }
  // The node is hidden but not destroyed, so its parent can still be looked up below.
  node()->SetActive(false);
  // The bottom bar shows the city's upgrades as unlocked when it is the city on screen.
  if (engine::Node* parent = node()->Parent())
    if (auto* ctrl = parent->GetComponentInParent<CityController>())
      if (ctrl->CurrCityID() == cityID)
        if (iGameSession* g = iGameSession::Current()) g->ChangeCity(cityID);
}

}  // namespace game
