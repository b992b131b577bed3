/*
 * Builds one city from its id and keeps it in step with purchases, the camera and the boosts.
 * Awake finds the scene nodes, Initialize uses them to fill the land, and Start registers for
 * level changes and boost states, which OnDestroy undoes. The level callbacks compare the id they
 * receive with cityID before playing an effect. Ids such as "2_3" tie a land slot to the house
 * table, the saved lock state and the entry in salesigns.
 */
#include "game/city/city.h"

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "game/base/common.h"
#include "game/base/data_error.h"
#include "game/base/game_session.h"
#include "game/city/city_controller.h"
#include "game/city/city_mask.h"
#include "game/city/house.h"
#include "game/city/sale_sign.h"
#include "game/data/house_table.h"
#include "game/data/pool_system.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/events/profit2x_system.h"
#include "game/events/timed_events.h"
#include "game/events/unicorn_system.h"
#include "game/save/player_data_system.h"
#include "game/track/track_levelup.h"

namespace game {

namespace {

// The boost effects whose states the arch follows, while those events exist.
void ForEachBoost(const TimedEvents* events, const std::function<void(CoolDownSystem&)>& fn) {
  // The stored pointer is compared before it is followed, so a city that outlives its events makes
  // no call on them.
  if (events && events == TimedEvents::Current()) events->ForEachArchEffect(fn);
}

}  // namespace

bool City::IsAnythingActive() { return TimedEvents::IsAnythingActive(); }

void City::Awake() {
  engine::Node* n = node();
  // References that are already set are kept; the search by name fills only the empty ones.
  if (!background)
    if (engine::Node* b = n->Find("Background"))
      background = b->GetComponent<engine::SpriteRenderer>();
  if (!lands) lands = n->Find("Lands");
  if (!MoveDownPoint) MoveDownPoint = n->Find("MoveDownPoint");
  if (!MoveUpPoint) MoveUpPoint = n->Find("MoveUpPoint");
  if (engine::Node* a = n->Find("Arch")) {
    if (!spriteArch) spriteArch = a->GetComponent<engine::SpriteRenderer>();
    if (!arch) arch = a->GetComponent<engine::Animator>();
  }
  // A slot holds at most one house, so the slot count is enough room for all of them.
  const size_t slots = lands ? lands->ChildCount() : 0;
  houses.reserve(slots);
}

CityController* City::Controller() {
  // The search starts at the parent and its result is cached. CityController sets cityCtrl itself
  // for the cities it creates, so they skip the search.
  if (!cityCtrl && node()->Parent())
    cityCtrl = node()->Parent()->GetComponentInParent<CityController>();
  return cityCtrl;
}

bool City::IsLocked() const { return PlayerDataSystem::Instance()->IsLockedCity(cityID); }

void City::Start() {
  Controller();
  ValueSystem* vs = ValueSystem::Instance();
  vs->RegisterSpeedLevel(this);
  vs->RegisterPriceLevel(this);
  vs->RegisterCountDownLevel(this);
  // Remembered so that OnDestroy can tell whether the current events are still the ones registered
  // with here.
  events_ = TimedEvents::Current();
  ForEachBoost(events_, [this](CoolDownSystem& s) { s.RegisterCD(this); });
  observing_ = true;
  // The arch is right from the start.
  if (events_) {
    // Has to follow the registration above, since a city not yet registered would not be among
    // those told.
    if (auto* s = TimedEvents::Unicorn()) s->NotifyCDChange();
    if (auto* s = TimedEvents::Profit2X()) s->NotifyCDChange();
  }
}

void City::OnDestroy() {
  // observing_ is set in Start, so a city destroyed before that has nothing to take back.
  if (!observing_) return;
  observing_ = false;
  if (Singleton<ValueSystem>::HasInstance()) {
    ValueSystem* vs = ValueSystem::Instance();
    vs->UnRegisterSpeedLevel(this);
    vs->UnRegisterPriceLevel(this);
    vs->UnRegisterCountDownLevel(this);
  }
  // The boost systems live as long as their game service.
  ForEachBoost(events_, [this](CoolDownSystem& s) { s.UnRegisterCD(this); });
}

void City::Initialize(int id) {
  cityID = id;
  node()->SetName("City" + std::to_string(id));
  const sCityData data = ResourceStation::LoadJson<CityTable>()[id];
  if (background) {
    background->sprite = engine::Sprite("city", "Background" + std::to_string(id));
    // A malformed colour costs only the tint: the error is logged and the decoration, houses and
    // mask still load.
    try {
      background->color = Common::HexToColor(data.Background);
    } catch (const DataError& e) {
      engine::Log::Error(std::string("city background: ") + e.what());
    }
  }
  if (engine::Node* deco =
          ResourceStation::LoadSceneObject(eBundle::city, "Deco" + std::to_string(id), node()))
    deco->SetLocalPosition({0, 0, 0});
  Initial_Lands();
  if (IsLocked()) LoadMask(data);
}

void City::Initial_Lands() {
  if (!lands) return;
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  const HouseTable& table = ResourceStation::LoadJson<HouseTable>();
  for (size_t i = 1; i <= lands->ChildCount(); ++i) {
    // Slots count from 1 in ids but from 0 as children: the third slot of city 2 is "2_3" and
    // comes from Child(2).
    const std::string houseID = std::to_string(cityID) + "_" + std::to_string(i);
    engine::Node* slot = lands->Child(i - 1);
    // A city with fewer houses than slots leaves the rest of its land empty.
    if (!table.ContainsKey(houseID)) {
      slot->SetActive(false);
      continue;
    }
    if (pd->IsLockedHouse(houseID)) {
      if (auto* sign = ResourceStation::Load<SaleSign>(eBundle::game, "SaleSign", slot)) {
        sign->SetData(houseID);
        // Kept by house id because UnlockHouse finds the sign, and through it the slot, from this
        // entry.
        salesigns[houseID] = sign;
      }
    } else {
      LoadHouse(houseID, slot);
    }
  }
}

House* City::LoadHouse(const std::string& houseID, engine::Node* slot) {
  auto* house = ResourceStation::Load<House>(eBundle::game, "House", slot);
  if (!house) return nullptr;
  house->SetData(houseID);
  houses.push_back(house);
  return house;
}

void City::LoadMask(const sCityData& data) {
  auto* mask = ResourceStation::Load<CityMask>(eBundle::game, "CityMask", node());
  if (!mask) return;
  mask->Initialize(cityID, data);
  if (background) mask->node()->SetLocalPosition(background->node()->LocalPosition());
  mask_ = mask;
}

void City::UnlockHouse(const std::string& houseID) {
  auto it = salesigns.find(houseID);
  // Without a sign there is no slot to build on, so ids of other cities or of houses loaded as
  // already bought end here.
  if (it == salesigns.end() || !it->second) return;
  // The entry stays in salesigns after the swap, so a repeated call gets this far; the house found
  // here keeps a second one from being loaded into the slot.
  for (House* h : houses)
    if (h && h->HouseID() == houseID) return;  // already swapped
  SaleSign* sign = it->second;
  sign->Hide();
  // The sign's parent is the land slot it was loaded into, so the house takes the same place.
  LoadHouse(houseID, sign->Parent());
}

void City::ChekPosition(eDirection dir, engine::Vec3 cameraPos) {
  // Both bounds are inclusive. With MoveUpPoint at height 20, an upward move that ends at 20 or
  // above makes this city current, while a downward move is tested against MoveDownPoint alone.
  if ((dir == eDirection::Up && MoveUpPoint && cameraPos.y >= MoveUpPoint->Position().y) ||
      (dir == eDirection::Down && MoveDownPoint && cameraPos.y <= MoveDownPoint->Position().y)) {
    // ChangeCity removes this city from the camera's observers while the camera is still notifying
    // them, so the subject must allow removal during a notice.
    if (CityController* ctrl = Controller()) ctrl->ChangeCity(cityID);
  }
}

void City::PlayEffect(const char* bundleName, const char* name, engine::Vec3 at) {
  // An unknown bundle name falls back to the particle bundle.
  const eBundle bundle = BundleFromName(bundleName).value_or(eBundle::particle);
  engine::Node* fx = PoolSystem::Instance()->GetSceneObject(bundle, name, nullptr);
  if (!fx) return;
  // An effect with a TrackLevelup component is handed the position through Play; one without it is
  // just moved there.
  if (auto* levelup = fx->GetComponent<TrackLevelup>()) {
    levelup->Play(at);
    return;
  }
  fx->SetPosition(at);
}

void City::OnSpeedLevelChange(int id) {
  if (id == cityID) PlayEffect("game", "TrackLevelup", node()->Position());
}

void City::OnPriceLevelChange(int id) {
  if (id != cityID) return;
  // A city without an arch shows the effect above its own node instead.
  engine::Vec3 at = spriteArch ? spriteArch->node()->Position() : node()->Position();
  PlayEffect("particle", "ParticleLevelUp", at + engine::Vec3{0, 1, 0});
}

void City::OnCountDownLevelChange(int id) {
  if (id != cityID) return;
  for (House* h : houses)
    if (h) PlayEffect("particle", "ParticleLevelUp", h->node()->Position() + engine::Vec3{0, 1, 0});
}

void City::OnCD(eCoolDownStateNow stateNow, std::type_index type) {
  // Only the unicorn changes the arch's picture, and any state but Active, or a locked city, gives
  // the green one. The animation below is reconsidered for whichever boost sent the notice.
  if (type == std::type_index(typeid(UnicornSystem)) && spriteArch) {
    const bool unicorn = stateNow == eCoolDownStateNow::Active && !IsLocked();
    spriteArch->sprite = engine::Sprite("icon", unicorn ? "Start_Unicorn" : "Start_Green");
  }
  engine::Routines::Start(DelayPlayAnime(), this);
}

engine::Routine City::DelayPlayAnime() {
  // The boosts are read after the wait, not at the notice, so several notices in one frame are all
  // judged by the state of the next.
  co_await engine::NextFrame{};
  if (IsAnythingActive() && !IsLocked()) {
    if (NowPlaying == Anime2X) co_return;
    // Set before the second wait, so another routine running meanwhile sees the clip as playing
    // and leaves instead of restarting it.
    NowPlaying = Anime2X;
    if (arch) arch->Play(Anime2X, 0, 0);
    co_await engine::NextFrame{};
    if (arch) arch->Play(Anime2X, 0, 0);
  } else if (NowPlaying != AnimeNormal) {
    // When the arch is already idle the branch is skipped, so the end of one boost among several
    // does not restart the clip.
    NowPlaying = AnimeNormal;
    if (arch) arch->Play(AnimeNormal);
  }
}

}  // namespace game
