/*
 * Plays the game by itself, mostly through the buttons and screen taps a player has, and can also
 * bring one chosen moment to the screen. Autoplay::Update runs Think at intervals, and each Think
 * handles the first thing that applies, from an advert or popup to the current plan or a random
 * tap. Choose picks a plan, Carry scrolls and taps toward it over several thinks, and ShopInHouse
 * makes the purchases that need the house popup. The plan, the popup counter and the advert pause
 * last between thinks. Showcase waits for startup, pauses Autoplay and repeats Act until done_.
 */
#include "game/dev/autoplay.h"

#include <fmt/format.h>

#include <algorithm>
#include <any>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/device/local_ad_provider.h"
#include "engine/input/collider2d.h"
#include "engine/input/pointer_event.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/button.h"
#include "game/base/common.h"
#include "game/base/game_options.h"
#include "game/camera/scroll_camera.h"
#include "game/city/city.h"
#include "game/city/city_controller.h"
#include "game/city/city_mask.h"
#include "game/city/function_button.h"
#include "game/city/house.h"
#include "game/city/sale_sign.h"
#include "game/data/chd_index_table.h"
#include "game/data/content_counts.h"
#include "game/data/dog_table.h"
#include "game/data/house_table.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/events/cool_down_system.h"
#include "game/hud/canvas_bottom.h"
#include "game/hud/canvas_top.h"
#include "game/popups/house_reset_ui.h"
#include "game/popups/item_runner.h"
#include "game/popups/popup_ads_reward.h"
#include "game/popups/popup_album.h"
#include "game/popups/popup_house.h"
#include "game/popups/popup_level_up_reward.h"
#include "game/popups/popup_offline.h"
#include "game/popups/popup_option.h"
#include "game/popups/popup_rate.h"
#include "game/popups/popup_share.h"
#include "game/popups/unlock_info_ui.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/scene/game_system.h"
#include "game/services/ads_system.h"
#include "game/track/doge_run.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

engine::Scene* Scene() { return engine::SceneManager::Active(); }

template <class T>
T* First() {
  engine::Scene* s = Scene();
  return s ? s->FindFirst<T>() : nullptr;
}

template <class T>
std::vector<T*> All() {
  engine::Scene* s = Scene();
  return s ? s->FindAll<T>() : std::vector<T*>{};
}

// Searches the scene when no instance is registered. The result can still be null, so Ready,
// TapSomething and Showcase::Update check it.
GameSystem* Game() {
  if (GameSystem* g = GameSystem::Existing()) return g;
  return First<GameSystem>();
}

bool Shown(const engine::Node* n) { return n && n->ActiveInHierarchy(); }

// A null, hidden or non-interactable button counts as not pressable, so callers can pass pointers
// they have not checked.
bool Pressable(engine::Button* b) { return b && Shown(b->node()) && b->IsInteractable(); }

// The result tells whether the press was made, not what the game did with it. Purchases and
// adverts are counted on this result.
bool Press(engine::Button* b) {
  if (!Pressable(b)) return false;
  b->Press();
  return true;
}

// Upgrade numbers are 0 for speed, 1 for price and 2 for countdown. The same order is used by the
// capped and costs arrays in CheapestPurchase, by RaisesIncome and by the names noted in Carry, so
// all of them have to change together.
engine::Button* UpgradeButtonOf(FunctionButton* f, int upgrade) {
  if (!f) return nullptr;
  return upgrade == 0 ? f->speed : upgrade == 1 ? f->price : f->countDown;
}

House* FindHouse(const std::string& id) {
  for (House* h : All<House>())
    if (h->HouseID() == id) return h;
  return nullptr;
}

SaleSign* FindSign(const std::string& id) {
  for (SaleSign* s : All<SaleSign>())
    if (s->houseData.HouseID == id) return s;
  return nullptr;
}

CityMask* FindMask(int cityID) {
  for (CityMask* m : All<CityMask>())
    if (m->cityID == cityID) return m;
  return nullptr;
}

// One step of the map's camera toward city `cityID`: a drag of at most most of a city, so that
// every city passed becomes current. Unknown when there is no scroll view or no such city.
enum class Scroll { Unknown, Moving, Arrived };
Scroll ScrollTowardCity(int cityID) {
  ScrollCamera* scroll = First<ScrollCamera>();
  GameSystem* game = Game();
  CityController* ctrl = game ? game->cityCtrler : nullptr;
  City* city = ctrl ? ctrl->GetCity(cityID) : nullptr;
  // Unknown is kept apart from Moving because the callers differ: BringCityIntoView treats it as
  // not there yet, while Showcase treats it as nothing left to scroll.
  if (!scroll || !city || !scroll->cameraTrans) return Scroll::Unknown;
  const float target = city->node()->Position().y;
  const float now = scroll->cameraTrans->Position().y;
  // Float positions seldom match exactly, so anything closer than 0.05 counts as arrived. Without
  // the tolerance the camera could go on making tiny corrections.
  if (std::fabs(target - now) < 0.05f) return Scroll::Arrived;
  // The step is limited to 20 units either way. From 0 toward a city at 50 the requested positions
  // are 20, 40 and 50, provided the camera reaches each one before the next call.
  scroll->ScrollTo(now + std::clamp(target - now, -20.f, 20.f));
  return Scroll::Moving;
}

// Queues a popup that opens without parameters.
void QueuePopup(eUI ui, void (*show)(const std::vector<std::any>&)) {
  UIStation::Instance()->AddToLine(ui, {show, {}});
}

// Where a tappable node's collider sits in the world.
engine::Vec3 TapPoint(engine::Node* n) {
  engine::Vec3 p = n->Position();
  if (auto* c = n->GetComponent<engine::Collider2D>()) {
    // The collider's offset is in the node's local space, so it goes through the node's transform
    // to take in scale and rotation. The depth still comes from the node, as the offset has only x
    // and y.
    engine::Vec2 at = n->TransformPoint(c->offset);
    return {at.x, at.y, p.z};
  }
  return p;
}

}  // namespace

// ---- Autoplay ---------------------------------------------------------------------------------

Autoplay::Profile Autoplay::ParseProfile(const std::string& name) {
  // Any other name, an empty or misspelled one included, selects the active profile.
  if (name == "checkin") return Profile::Checkin;
  if (name == "idle") return Profile::Idle;
  return Profile::Active;
}

const char* Autoplay::ProfileName(Profile p) {
  switch (p) {
    case Profile::Checkin:
      return "checkin";
    case Profile::Idle:
      return "idle";
    // Active leaves the switch and shares the final return, so the function also returns a name
    // for a value outside the enum.
    case Profile::Active:
      break;
  }
  return "active";
}

void Autoplay::Start() {
  const GameOptions& options = GameOptions::Get();
  profile = ParseProfile(options.autoplayProfile);
  // startedAt_ stays fixed for the whole run and is the base of ClockSeconds. sessionStart_ begins
  // equal to it but moves forward each time a check-in player comes back.
  startedAt_ = engine::Time::TimeSinceStart();
  sessionStart_ = engine::Time::TimeSinceStart();
  if (!options.dataDir.empty()) {
    // The file is emptied at each start, so a report has to be copied elsewhere before the next
    // run if it is to be kept. Without a data directory no report is opened and Note does nothing.
    report_.open(options.dataDir + "/autoplay.csv", std::ios::trunc);
    if (report_) report_ << "clock_seconds,game_seconds,event,level\n" << std::flush;
  }
  // The player's own generator: its choices do not shift when the game draws more or fewer
  // random numbers of its own.
  const uint64_t seed =
      options.seed ? *options.seed : static_cast<uint64_t>(engine::Random::Range(0, 1 << 30));
  // The multiplication is unsigned and simply wraps on overflow. Seed 0 gives 17, so it is as
  // usable as any other. The log line below shows the seed before this mixing, which is the value
  // to pass in the options to get the same choices again.
  rng_.seed(seed * 0x9E3779B97F4A7C15ull + 17);
  nextThink_ = engine::Time::TimeSinceStart() + THINK_SECONDS;
  engine::Log::Info(
      fmt::format("autoplay: playing as {} with seed {}", ProfileName(profile), seed));
}

void Autoplay::OnDestroy() {
  Note("end");
  engine::Log::Info(fmt::format(
      "autoplay: {} level-ups, {} doges, {} houses, {} upgrades, {} cities, {} resets, {} adverts, "
      "{} house taps, {} doge taps",
      stats_.levelUps, stats_.dogesBought, stats_.housesBought, stats_.upgradesBought,
      stats_.citiesUnlocked, stats_.resets, stats_.advertsWatched, stats_.houseTaps,
      stats_.dogeTaps));
}

void Autoplay::Update() {
  // The first think comes THINK_SECONDS after Start. The next time is counted from now and not
  // from the missed deadline, so a long frame causes one late think, not a burst of them.
  if (engine::Time::TimeSinceStart() < nextThink_) return;
  nextThink_ = engine::Time::TimeSinceStart() + THINK_SECONDS;
  Think();
}

// Called right after a button or tap that asks for an advert. It counts the request and starts the
// pause that MayAskForAdvert checks.
void Autoplay::AskedForAdvert() {
  ++stats_.advertsWatched;
  advertAfter_ = engine::Time::TimeSinceStart() +
                 (profile == Profile::Idle ? ADVERT_PAUSE : ACTIVE_ADVERT_PAUSE);
}

// An idle player never asks. The others ask again only once the pause set by AskedForAdvert has
// run out.
bool Autoplay::MayAskForAdvert() const {
  return profile != Profile::Idle && engine::Time::TimeSinceStart() >= advertAfter_;
}

double Autoplay::ClockSeconds() const {
  // Game time plus the time spent away: the clock as a player lives it, also when the clock
  // follows the system's time while frames run faster than real time.
  return engine::Time::TimeSinceStart() - startedAt_ + secondsAway_;
}

void Autoplay::Note(const std::string& event) {
  if (!report_) return;
  // HasInstance is asked first because a note can be written when there is no ValueSystem, as may
  // happen for the "end" row from OnDestroy. The level column is then 0.
  const int level = Singleton<ValueSystem>::HasInstance() ? ValueSystem::Instance()->Level() : 0;
  // Each row is flushed at once, so the rows written so far remain if the run is cut short.
  report_ << fmt::format("{:.1f},{:.1f},{},{}\n", ClockSeconds(), engine::Time::TimeSinceStart(),
                         event, level)
          << std::flush;
}

void Autoplay::NoteProgress() {
  ValueSystem* vs = ValueSystem::Instance();
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  // The first call takes over the current level without a note, so a loaded game does not report
  // levels gained earlier. Going from 5 to 7 between two thinks later writes "level 6" and "level
  // 7", both with 7 in the level column.
  if (notedLevel_ == 0) notedLevel_ = vs->Level();
  while (notedLevel_ < vs->Level()) Note(fmt::format("level {}", ++notedLevel_));
  if (!notedSecondDoge_) {
    int owned = 0;
    // A doge counts as owned from level 1 on; entries at level 0 are skipped.
    for (const auto& [id, d] : pd->NowSceneData().Doges) owned += d.Level > 0 ? 1 : 0;
    if (owned >= 2) {
      notedSecondDoge_ = true;
      Note("second doge");
    }
  }
  // The walk stops at the first locked city and resumes from the last one noted, so each city is
  // noted once and in order.
  for (int c = notedCities_ + 1; c <= ContentCounts::Cities() && !pd->IsLockedCity(c); ++c) {
    notedCities_ = c;
    Note(fmt::format("city {}", c));
  }
}

// Filters the upgrades CheapestPurchase may offer, so that the player does not spend money on
// steps that bring nothing in.
bool Autoplay::RaisesIncome(int city, int upgrade) const {
  // Upgrades of a city without a house change nothing.
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  const CHDIndexTable& index = ResourceStation::LoadJson<CHDIndexTable>();
  bool anyHouse = false;
  for (const std::string& h : index.Houses(city)) anyHouse |= !pd->IsLockedHouse(h);
  if (!anyHouse) return false;
  // Without taps, departures wait on the countdown, which stays longer than the departure path:
  // speed only pays for a player who taps houses.
  if (upgrade == 0) return profile != Profile::Idle;
  return true;
}

bool Autoplay::GoAwayIfSessionOver() {
  // Only the check-in profile has sessions. The other two play on without a break.
  if (profile != Profile::Checkin) return false;
  if (engine::Time::TimeSinceStart() - sessionStart_ < sessionSeconds) return false;
  engine::Scene* scene = Scene();
  if (!scene) return false;
  // The game goes to the background (it saves), the clock moves on to the next session, and the
  // game comes back (offline earnings, events catching up).
  Note("away");
  // The order matters: the pause is broadcast before the clock moves and the resume after it, so
  // components see the absence as lying between the two calls.
  scene->Broadcast([](engine::Component& c) { c.OnApplicationPause(true); });
  // The cycle covers play and absence together: a cycle of 3600 seconds with sessions of 300
  // leaves 3300 away. When the session is as long as the cycle or longer, the result is 0 and the
  // clock never goes back.
  const double away = std::max(0.0, checkinCycle - sessionSeconds);
  engine::Clock::SetStart(engine::Clock::Now().AddSeconds(away));
  secondsAway_ += away;
  scene->Broadcast([](engine::Component& c) { c.OnApplicationPause(false); });
  sessionStart_ = engine::Time::TimeSinceStart();
  // The old plan was made with the money and levels from before the absence, so a new one is
  // chosen after the return.
  plan_ = {};
  Note("back");
  return true;
}

// Draws from the player's own generator. Moving, adding or removing a call shifts every later
// choice made with the same seed.
double Autoplay::Chance() { return std::uniform_real_distribution<double>(0, 1)(rng_); }

bool Autoplay::Ready() const {
  GameSystem* g = Game();
  return g && g->Startup() == GameSystem::StartupState::Ended && First<UIStation>();
}

void Autoplay::Think() {
  // Nothing below may run before startup has ended and a UIStation exists, because the steps use
  // the game's systems and the popup line without further checks.
  if (paused || !Ready()) return;
  NoteProgress();
  if (HandleAdvert()) return;
  if (HandlePopup()) return;
  // Reached only when no popup is open, so the counter measures how long the player has been busy
  // with popups without a break.
  popupActions_ = 0;
  if (GoAwayIfSessionOver()) return;
  // A popup on its way (queued a physics step ago): let it open, but do not wait for ever on
  // an entry that never shows.
  if (!UIStation::Instance()->LineUp().actions.empty() && ++queuedThinks_ < 20) return;
  queuedThinks_ = 0;

  CanvasTop* top = First<CanvasTop>();
  // Levelling up comes before any plan, since a higher level can open houses and cities that
  // Choose then takes into account.
  if (top && Press(top->ButtonLeveUp)) {
    ++stats_.levelUps;
    return;
  }
  // A plan is tried in the think that chose it and in up to 25 more. After that a new one is
  // chosen, so a tap that never has an effect cannot hold the player for ever.
  if (plan_.goal == Goal::None || ++planThinks_ > 25) {
    plan_ = Choose();
    planThinks_ = 0;
  }
  if (plan_.goal != Goal::None) {
    Carry(plan_);
    return;
  }
  // Random taps happen only when there is nothing to buy, unlock or renovate.
  if (profile != Profile::Idle && Chance() < TAP_CHANCE) TapSomething();
}

// True means an advert or the loading screen has the player's attention and this think must do
// nothing else. That includes the think that closes the advert, so its outcome is looked at only
// in the next one.
bool Autoplay::HandleAdvert() {
  if (engine::Device::HasAds())
    if (auto* local = dynamic_cast<engine::LocalAdProvider*>(&engine::Device::Ads());
        local && local->IsShowing()) {
      // Watched to the end, then closed, as a player who wants the reward does.
      if (local->IsWatched()) local->CloseShowing();
      return true;
    }
  if (UIStation::IsOpen(eUI::Loading)) return true;
  return AdsSystem::Instance()->IsShowRewardVideo;
}

// True when a popup was open, whether or not a button was pressed. A popup that is still animating
// thus also uses up the think, and the map behind it is left alone.
bool Autoplay::HandlePopup() {
  if (!UIStation::HaveAnyPopupOpen()) return false;

  if (auto* reward = dynamic_cast<PopupLevelUpReward*>(UIStation::Get(eUI::LevelUpReward));
      reward && reward->IsOpen()) {
    // The collect button appears once the popup has scaled in.
    if (!reward->ButtonClose || !Shown(reward->ButtonClose->node())) return true;
    // The conditions are ordered so that the button is pressed last, after permission and the
    // draw. If the press fails, the branch below collects the plain reward.
    if (MayAskForAdvert() && Chance() < ADVERT_CHANCE && Press(reward->ButtonAds)) {
      AskedForAdvert();
    } else if (Press(reward->ButtonClose)) {
      ++stats_.rewardsCollected;
    }
    return true;
  }
  if (auto* house = dynamic_cast<PopupHouse*>(UIStation::Get(eUI::House)); house && house->IsOpen())
    return ShopInHouse(house);
  if (auto* offline = dynamic_cast<PopupOffline*>(UIStation::Get(eUI::Offline));
      offline && offline->IsOpen()) {
    // A check-in player always doubles what it comes back to.
    const bool wants = profile == Profile::Checkin || Chance() < ADVERT_CHANCE;
    // This asks without checking the advert pause, but a successful press still starts a new one.
    if (profile != Profile::Idle && wants && Press(offline->ButtonDouble))
      AskedForAdvert();
    else
      Press(offline->ButtonGet);
    // If the popup is still there after 20 actions, the back key is used as well, so that a button
    // without effect does not trap the player.
    if (++popupActions_ > 20) offline->EscapeDo();
    return true;
  }
  if (auto* offer = dynamic_cast<PopupAdsReward*>(UIStation::Get(eUI::AdsReward));
      offer && offer->IsOpen()) {
    // There is no random draw here: the offer is taken whenever an advert may be asked for, and
    // otherwise dismissed.
    if (MayAskForAdvert() && Press(offer->ButtonAds))
      AskedForAdvert();
    else
      offer->EscapeDo();
    return true;
  }
  // Anything else (options, album, a rate request): the back key.
  UIStation::Instance()->EscapeDo();
  return true;
}

// Works in the open house popup, one action per think: it unlocks the house, asks for a
// renovation, buys one doge step or closes. Each path returns true, so HandlePopup always ends the
// think.
bool Autoplay::ShopInHouse(PopupHouse* popup) {
  // Closing also drops the plan, so that the next think chooses again with the money left over.
  auto close = [&] {
    popup->Close();
    plan_ = {};
    popupActions_ = 0;
    return true;
  };
  // The 17th think in a row closes the popup even if there is more to buy, which also ends a row
  // of presses that change nothing.
  if (++popupActions_ > 16) return close();
  // The close button appears once the popup has scaled in.
  if (popup->close && !Shown(popup->close)) return true;

  if (UnlockInfoUI* buy = popup->unlockInfoUI.Get(); buy && Shown(buy->node())) {
    // An active locked overlay means the level is not reached. In that case, or when the button
    // cannot be pressed, the popup is closed instead of waiting.
    const bool levelReached = !(buy->locked && buy->locked->ActiveSelf());
    if (levelReached && Press(buy->unlockBtn)) {
      ++stats_.housesBought;
      Note("house " + popup->houseID);
      return true;
    }
    return close();
  }
  if (HouseResetUI* reset = popup->resetUI.Get(); reset && Shown(reset->node())) {
    // The renovation is requested only if the plan was made for it. If not, or if an advert may
    // not be asked for yet, control goes on to the doge rows.
    if (plan_.goal == Goal::Reset && MayAskForAdvert() && Press(reset->btn)) {
      ++stats_.resets;
      AskedForAdvert();
      plan_ = {};
      return true;
    }
  }

  // The cheapest row that can be bought now.
  ItemRunner* best = nullptr;
  engine::Button* bestButton = nullptr;
  BigNumber bestCost;
  for (const auto& weak : popup->runners) {
    ItemRunner* row = weak.Get();
    if (!row || row->dogeID.empty() || !Shown(row->node())) continue;
    if (row->locked && row->locked->node()->ActiveSelf()) continue;
    // A row can have both buttons. The unlock button is taken when it can be pressed, otherwise
    // the upgrade button is tried.
    engine::Button* b = Pressable(row->unlock) ? row->unlock : row->upgrade;
    if (!Pressable(b)) continue;
    const BigNumber cost = row->UpgradeCost();
    // The strict comparison keeps the earlier row when two cost the same.
    if (!best || cost < bestCost) {
      best = row;
      bestButton = b;
      bestCost = cost;
    }
  }
  // Stay while this house holds the cheapest thing to buy; otherwise go where it is.
  const Plan elsewhere = CheapestPurchase();
  if (best && (elsewhere.goal == Goal::None || elsewhere.house == popup->houseID ||
               bestCost <= elsewhere.cost)) {
    bestButton->Press();
    ++stats_.dogesBought;
    Note("doge " + best->dogeID);
    return true;
  }
  return close();
}

// The order sets the priority: city masks first, then a renovation, then the cheapest purchase.
// Within the mask loop the first mask that offers either its unlock or its videos wins.
Autoplay::Plan Autoplay::Choose() {
  // A city whose mask offers its unlock (level reached and money enough), or its videos.
  for (CityMask* m : All<CityMask>()) {
    if (m->IsUnlocked()) continue;
    // The collider has to be enabled as well, because the plan is carried out as a tap on the map
    // and not as a button press.
    if (Shown(m->unlock) && m->boxCollider && m->boxCollider->Enabled()) {
      Plan p;
      p.goal = Goal::UnlockCity;
      p.city = m->cityID;
      return p;
    }
    if (Shown(m->playAds) && MayAskForAdvert()) {
      Plan p;
      p.goal = Goal::CityVideo;
      p.city = m->cityID;
      return p;
    }
  }
  // A house with every doge at the top level and renovations left.
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  if (MayAskForAdvert())
    for (House* h : All<House>()) {
      bool available = false;
      // The answer is read straight after the call, so this depends on the callback running before
      // CheckShowResetUI returns. It writes to a local variable and must not be stored for later.
      pd->CheckShowResetUI(h->HouseID(), [&](bool a, int) { available = a; });
      if (available) {
        Plan p;
        p.goal = Goal::Reset;
        p.city = h->CityID();
        p.house = h->HouseID();
        return p;
      }
    }
  return CheapestPurchase();
}

// Goes through the unlocked cities and returns the cheapest affordable house, doge step or city
// upgrade, or a plan with Goal::None when there is none. It changes nothing, so ShopInHouse can
// call it just to compare prices.
Autoplay::Plan Autoplay::CheapestPurchase() {
  ValueSystem* vs = ValueSystem::Instance();
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  const CHDIndexTable& index = ResourceStation::LoadJson<CHDIndexTable>();
  const DogTable& dogs = ResourceStation::LoadJson<DogTable>();
  const HouseTable& houses = ResourceStation::LoadJson<HouseTable>();
  const BigNumber money = vs->Money();
  Plan best;
  // A price equal to the money is still affordable. On a tie the earlier offer stays: with 100 in
  // hand and prices of 120, 80 and 80, the first 80 is returned.
  auto offer = [&](Plan p) {
    if (p.cost > money) return;
    if (best.goal == Goal::None || p.cost < best.cost) best = std::move(p);
  };
  for (int c = 1, n = ContentCounts::Cities(); c <= n; ++c) {
    if (pd->IsLockedCity(c)) continue;
    for (const std::string& houseID : index.Houses(c)) {
      // A locked house is offered as a purchase itself once the level is reached. Its doges are
      // passed over until the house has been bought.
      if (pd->IsLockedHouse(houseID)) {
        const sHouseData data = houses[houseID];
        if (vs->Level() < data.UnlockLevel) continue;
        Plan p;
        p.goal = Goal::House;
        p.city = c;
        p.house = houseID;
        p.cost = data.Cost();
        offer(std::move(p));
        continue;
      }
      for (const std::string& doge : index.Doges(houseID)) {
        if (pd->IsDogeLevelCapped(doge)) continue;
        // A doge that depends on another one is left out until that other doge has reached its top
        // level.
        if (!dogs.IsNoUnlockID(doge) && !pd->IsDogeLevelCapped(dogs.UnlockDogID(doge))) continue;
        Plan p;
        p.goal = Goal::Doge;
        p.city = c;
        p.house = houseID;
        p.doge = doge;
        p.cost = vs->DogeUpgradeCost(doge);
        offer(std::move(p));
      }
    }
    // The index of both arrays is the upgrade number used by RaisesIncome and UpgradeButtonOf, so
    // the order speed, price, countdown must be kept.
    const bool capped[3] = {vs->IsCappedSpeedLevel(c), vs->IsCappedPriceLevel(c),
                            vs->IsCappedCDLevel(c)};
    const BigNumber costs[3] = {vs->GetSpeedCost(c), vs->GetPriceCost(c), vs->GetCountDownCost(c)};
    for (int u = 0; u < 3; ++u) {
      if (capped[u] || !RaisesIncome(c, u)) continue;
      Plan p;
      p.goal = Goal::Upgrade;
      p.city = c;
      p.upgrade = u;
      p.cost = costs[u];
      offer(std::move(p));
    }
  }
  return best;
}

bool Autoplay::BringCityIntoView(int cityID) {
  // Each call also moves the camera one step, so callers return on false and try again in the next
  // think. Arrival alone is not enough, as the game must also have made the city current. Arrived
  // is reported only after Game() was found, so the part after && has a game to ask.
  return ScrollTowardCity(cityID) == Scroll::Arrived && Game()->CurrCityID() == cityID;
}

// Sends a pointer press at a world position through the scroll camera. True means the press was
// delivered on screen, not that it hit something.
bool Autoplay::TapWorld(engine::Vec3 world) {
  engine::Camera* cam = engine::Camera::Main();
  ScrollCamera* scroll = First<ScrollCamera>();
  if (!cam || !scroll) return false;
  const engine::Vec3 s = cam->WorldToScreenPoint(world);
  if (s.x < 0 || s.y < 0 || s.x > engine::Screen::Width() || s.y > engine::Screen::Height())
    return false;
  engine::PointerEventData e;
  e.position = {s.x, s.y};
  e.pressPosition = e.position;
  e.worldPosition = world;
  scroll->OnPointerDown(e);
  return true;
}

// Think passes plan_ itself, so plan refers to the same object. Clearing plan_ also clears plan,
// which is why each case reads what it needs first and clears last.
void Autoplay::Carry(const Plan& plan) {
  switch (plan.goal) {
    case Goal::Doge:
    case Goal::Reset: {
      House* h = FindHouse(plan.house);
      if (!h) {
        plan_ = {};
        return;
      }
      // Returning here keeps the plan, so the next think continues the scrolling.
      if (!BringCityIntoView(plan.city)) return;
      // The red marker is preferred while it is shown. The plan is kept after the tap, because
      // ShopInHouse checks it for Goal::Reset once the popup is open.
      engine::Node* marker = Shown(h->makerRed) ? h->makerRed : h->makerWht;
      if (marker && TapWorld(TapPoint(marker))) ++stats_.houseTaps;
      return;
    }
    case Goal::House: {
      SaleSign* s = FindSign(plan.house);
      if (!s) {
        plan_ = {};
        return;
      }
      if (!BringCityIntoView(plan.city)) return;
      if (TapWorld(TapPoint(s->node()))) ++stats_.houseTaps;
      return;
    }
    case Goal::Upgrade: {
      if (!BringCityIntoView(plan.city)) return;
      CanvasBottom* bottom = First<CanvasBottom>();
      // The bottom bar may still show another city after the camera arrives. Pressing then would
      // buy the upgrade for the wrong city, so the player waits.
      if (!bottom || bottom->ShownCity() != plan.city) return;
      if (Press(UpgradeButtonOf(bottom->funBtn, plan.upgrade))) {
        ++stats_.upgradesBought;
        Note(fmt::format("upgrade {} {}", plan.city,
                         plan.upgrade == 0   ? "speed"
                         : plan.upgrade == 1 ? "price"
                                             : "countdown"));
      }
      // Dropped whether or not the press worked, so the next think compares prices again.
      plan_ = {};
      return;
    }
    case Goal::UnlockCity:
    case Goal::CityVideo: {
      CityMask* m = FindMask(plan.city);
      // The mask may be gone or already unlocked by the time the plan is carried out, and then
      // there is nothing left to tap.
      if (!m || m->IsUnlocked()) {
        plan_ = {};
        return;
      }
      if (!BringCityIntoView(plan.city)) return;
      engine::Node* target = plan.goal == Goal::UnlockCity ? m->unlock : m->playAds;
      if (target && Shown(target) && TapWorld(TapPoint(target)) && plan.goal == Goal::CityVideo)
        AskedForAdvert();
      if (plan.goal == Goal::UnlockCity && m->IsUnlocked()) ++stats_.citiesUnlocked;
      plan_ = {};
      return;
    }
    case Goal::None:
      return;
  }
}

void Autoplay::TapSomething() {
  GameSystem* game = Game();
  const int current = game ? game->CurrCityID() : 1;
  if (Chance() < 0.5) {
    std::vector<House*> here;
    for (House* h : All<House>())
      if (h->CityID() == current) here.push_back(h);
    // Needed before the draw below: size() is unsigned, so 0 - 1 would wrap to a huge upper limit.
    if (here.empty()) return;
    House* h = here[std::uniform_int_distribution<size_t>(0, here.size() - 1)(rng_)];
    // The building itself, below the marker: sends the waiting doge off at once.
    if (TapWorld(h->node()->Position() + engine::Vec3{0, -0.3f, 0})) ++stats_.houseTaps;
    return;
  }
  std::vector<DogeRun*> running = All<DogeRun>();
  if (running.empty()) return;
  DogeRun* d = running[std::uniform_int_distribution<size_t>(0, running.size() - 1)(rng_)];
  // The tap aims at the root node if the doge has one, otherwise at the component's own node.
  engine::Node* body = d->Root() ? d->Root() : d->node();
  if (TapWorld(TapPoint(body))) ++stats_.dogeTaps;
}

// ---- Showcase ---------------------------------------------------------------------------------

void Showcase::Awake() {
  // A moment already set on the component wins over the environment variable. The time below works
  // the other way round: the variable replaces at whenever it is set, and text that is not a
  // number gives 0.
  if (what.empty())
    if (const char* w = std::getenv("DOGES_SHOWCASE")) what = w;
  if (const char* a = std::getenv("DOGES_SHOWCASE_AT")) at = std::atof(a);
}

void Showcase::Update() {
  if (done_ || what.empty()) return;
  GameSystem* g = Game();
  if (!g || g->Startup() != GameSystem::StartupState::Ended) return;
  if (engine::Time::TimeSinceStart() < at) return;
  // Autoplay is paused before the first action, so that it does not close the popup or scroll away
  // from the moment being shown.
  if (Autoplay* player = First<Autoplay>()) player->paused = true;
  Act();
}

void Showcase::Act() {
  // Close whatever is open first, then bring the wanted moment.
  if (UIStation::HaveAnyPopupOpen()) {
    // One back key per frame, followed by a return, so several open popups are closed one after
    // another before the moment is brought up.
    UIStation::Instance()->EscapeDo();
    return;
  }
  // Done scrolling once there (or when there is nowhere to scroll).
  auto scrollTo = [](int cityID) { return ScrollTowardCity(cityID) != Scroll::Moving; };
  // Only the first colon splits: "house:2_1" gives kind "house" and arg "2_1". Without a colon the
  // whole text is the kind and arg stays empty.
  const auto colon = what.find(':');
  const std::string kind = what.substr(0, colon);
  const std::string arg = colon == std::string::npos ? "" : what.substr(colon + 1);
  if (kind == "city") {
    // atoi gives 0 for an empty or non-numeric argument, and max turns that into city 1. done_
    // stays false while the camera moves, so Act runs again in the next frame.
    if (scrollTo(std::max(1, std::atoi(arg.c_str())))) done_ = true;
  } else if (kind == "bulk") {
    // Ten levels a tap: bulk:ID with that house's popup, bulk alone on the bar of city 1.
    PreferenceSystem::SetBuyAmount(ValueSystem::BuyTen);
    if (arg.empty()) {
      if (scrollTo(1)) done_ = true;
      if (done_) ValueSystem::Instance()->NotifyMoney(ValueSystem::Instance()->Money());
      return;
    }
    if (!scrollTo(std::max(1, std::atoi(arg.c_str())))) return;
    // Parameters travel as std::any, which gives a value back only under the exact type stored.
    // The house ID must therefore go in as a std::string and not as a character pointer.
    UIStation::Instance()->AddToLine(eUI::House,
                                     {&PopupHouse::PopShow, std::vector<std::any>{std::any(arg)}});
    done_ = true;
  } else if (kind == "house") {
    const std::string id = arg.empty() ? "1_1" : arg;
    // atoi stops at the underscore, so "2_1" gives city 2 while the popup still receives the full
    // ID.
    if (!scrollTo(std::max(1, std::atoi(id.c_str())))) return;
    UIStation::Instance()->AddToLine(eUI::House,
                                     {&PopupHouse::PopShow, std::vector<std::any>{std::any(id)}});
    done_ = true;
  } else if (kind == "levelup") {
    const BigNumber reward = ValueSystem::Instance()->CalcLevelUpReward();
    UIStation::Instance()->AddToLine(eUI::LevelUpReward, {&PopupLevelUpReward::PopShow,
                                                          std::vector<std::any>{std::any(reward)}});
    done_ = true;
  } else if (kind == "album" || kind == "share" || kind == "sharepress") {
    QueuePopup(eUI::Album, &PopupAlbum::PopShow);
    if (kind != "album") {
      const std::string id = arg.empty() ? "Doge1_1_1" : arg;
      const bool press = kind == "sharepress";
      // The id and the press flag are captured by value because Act has returned by the time the
      // timer fires. The card is looked up again at each stage, since it may not be there by then.
      Common::Timer(1.0f, [id, press] {
        PopupShare* card = PopupShare::Open();
        if (!card) return;
        card->Show(id);
        if (press)
          Common::Timer(1.0f, [] {
            if (PopupShare* c = PopupShare::Open()) c->Share();
          });
      });
    }
    done_ = true;
  } else if (kind == "option") {
    QueuePopup(eUI::Option, &PopupOption::PopShow);
    // option:stats and option:achievements open that page of the options.
    if (!arg.empty())
      Common::Timer(0.5f, [arg] {
        auto* option = UIStation::Canvas<PopupOption>();
        if (!option) return;
        if (arg == "stats") option->ShowStatistics();
        if (arg == "achievements") option->ShowAchievements();
      });
    done_ = true;
  } else if (kind == "offer") {
    // The cat on offer, with its gem price beside the advert.
    UIStation::Instance()->AddToLine(
        eUI::AdsReward,
        {&PopupAdsReward::PopShow,
         std::vector<std::any>{std::any(eRewardStyle::Cat), std::any(std::function<void()>()),
                               std::any(std::function<void()>())}});
    done_ = true;
  } else if (kind == "rate") {
    QueuePopup(eUI::Rate, &PopupRate::PopShow);
    done_ = true;
  } else if (kind == "boost") {
    // Rewards as if their adverts were watched: profit doubling, the turtle's 10X and the cat.
    if (Profit2XSystem* profit = GameSystem::Profit2XSystem(); profit && !profit->IsAct())
      profit->AdsActCallBack();
    if (TurtleSystem* turtle = GameSystem::TurtleSystem())
      turtle->turtle10X.DoActive(eRewardStyle::Turtle10X_1);
    if (CatSystem* cat = GameSystem::CatSystem()) cat->AdsActCallBack();
    done_ = true;
  } else {
    // done_ is set for an unknown moment too, so the error is logged once and not in every frame.
    engine::Log::Error(
        "DOGES_SHOWCASE: unknown moment " + what +
        " (city:N, house:ID, levelup, album, share:ID, sharepress:ID, option, option:stats,"
        " option:achievements, offer, bulk, bulk:ID, rate or boost)");
    done_ = true;
  }
}

}  // namespace game
