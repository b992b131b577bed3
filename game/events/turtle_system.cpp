/*
 * Runs the turtle's lucky draw, from its walk on the track to the payout. A tap fixes the gift and
 * its price in TurtleGiftNow and TurtleProfitNow, the Asking state offers them, and AdsActCallBack
 * pays them out. A boost gift goes to the boost system that recognises it, a money gift to the
 * value system. Start-up and catching up are passed on to the three boosts, which have states of
 * their own.
 */
#include "game/events/turtle_system.h"

#include <any>
#include <functional>
#include <memory>

#include "engine/core/random.h"
#include "game/audio/music_system.h"
#include "game/base/game_session.h"
#include "game/data/pool_system.h"
#include "game/data/resource_station.h"
#include "game/data/value_table.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"

namespace game {

// With a total of 10000, a weight of 1000 is a 10% chance. Entries of weight 0 stay in the table
// but cannot be drawn.
TurtleSystem::TurtleSystem()
    : RewardChances{{eRewardStyle::Turtle2X_1, 1000},     {eRewardStyle::Turtle2X_2, 600},
                    {eRewardStyle::Turtle2X_3, 300},      {eRewardStyle::Turtle10X_1, 250},
                    {eRewardStyle::Turtle10X_2, 200},     {eRewardStyle::Turtle10X_3, 0},
                    {eRewardStyle::Turtle50X_1, 150},     {eRewardStyle::Turtle50X_2, 100},
                    {eRewardStyle::Turtle50X_3, 50},      {eRewardStyle::DogeProfit_1, 4000},
                    {eRewardStyle::DogeProfit_2, 2200},   {eRewardStyle::DogeProfit_3, 800},
                    {eRewardStyle::OfflineProfit_1, 300}, {eRewardStyle::OfflineProfit_2, 50},
                    {eRewardStyle::OfflineProfit_3, 0}} {}

void TurtleSystem::Init() {
  CoolDownSystem::Init();
  for (TurtleBoostSystem* boost : boosts_) boost->Init();
}

void TurtleSystem::SetState(eCoolDownStateNow state) {
  // The global cooldown overrides any request, so the turtle cannot appear or ask while it runs.
  if (IsCD()) {
    Install(std::make_shared<CDStateGCD>(this));
    return;
  }
  switch (state) {
    case eCoolDownStateNow::GCD:
      Install(std::make_shared<CDStateGCD>(this));
      break;
    case eCoolDownStateNow::Available:
      Install(std::make_shared<TurtleStateAvailable>(this));
      break;
    case eCoolDownStateNow::Asking:
      // The state gets its own copies of the gift and the sum, so the popup shows what was drawn
      // at this tap.
      Install(std::make_shared<TurtleStateAsking>(this, TurtleGiftNow, TurtleProfitNow));
      break;
    case eCoolDownStateNow::Unavailable:
    // The turtle has no effect to run, so a request for Active only sends it back to rest.
    case eCoolDownStateNow::Active:
      Install(std::make_shared<CDStateUnavailableAfterTip>(this, eFeatureTip::Click));
      break;
  }
}

void TurtleSystem::DoAsk() {
  // The gift has to be drawn before it is priced, and both must be ready before the base class
  // asks.
  TurtleGiftNow = GetRandomGift();
  SetProfitNow();
  CoolDownSystem::DoAsk();
}

void TurtleSystem::AdsActCallBack() {
  CoolDownSystem::AdsActCallBack();
  SetState(eCoolDownStateNow::GCD);
  for (TurtleBoostSystem* boost : boosts_) {
    if (!boost->Gives(TurtleGiftNow)) continue;
    MusicSystem::Instance()->PlaySound(SoundName::RewardAdOthers);
    boost->DoActive(TurtleGiftNow);
    // A boost gift ends here and pays no money.
    return;
  }
  const int gift = static_cast<int>(TurtleGiftNow);
  // Relies on the money gifts standing together in eRewardStyle, from DogeProfit_1 to
  // OfflineProfit_3.
  if (gift >= static_cast<int>(eRewardStyle::DogeProfit_1) &&
      gift <= static_cast<int>(eRewardStyle::OfflineProfit_3)) {
    MusicSystem::Instance()->PlaySound(SoundName::RewardAdMoney);
    // Pays the sum fixed at the tap, so a boost that ends while the popup is open does not change
    // it.
    ValueSystem::Instance()->AddMoney(TurtleProfitNow);
    if (engine::Node* coins = PoolSystem::Instance()->GetSceneObject(
            eBundle::particle, "ParticleOfflineCoinEarn", nullptr))
      coins->SetPosition({0, 0, 0});
  }
}

void TurtleSystem::UpdateCD() {
  CoolDownSystem::UpdateCD();
  for (TurtleBoostSystem* boost : boosts_) boost->UpdateCD();
}

int TurtleSystem::TotalWeight() const {
  int total = 0;
  for (const auto& [gift, weight] : RewardChances) total += weight;
  return total;
}

// Each weight passed is taken off the draw. For a = 1700: 1700 - 1000 = 700, 700 - 600 = 100, and
// 100 < 300 gives Turtle2X_3.
eRewardStyle TurtleSystem::GiftForDraw(int a) const {
  for (const auto& [gift, weight] : RewardChances) {
    if (a < weight) return gift;
    a -= weight;
  }
  return eRewardStyle::None;
}

eRewardStyle TurtleSystem::GetRandomGift() const {
  const int total = TotalWeight();
  // With no weight in the table there is nothing to draw from.
  if (total <= 0) return eRewardStyle::None;
  return GiftForDraw(engine::Random::Range(0, total));
}

BigNumber TurtleSystem::GiftProfit(eRewardStyle gift) {
  iGameSession* g = iGameSession::Current();
  ValueSystem* vs = ValueSystem::Instance();
  // Minutes of the last unlocked city's base, times the running multiple: base 5 at multiple 12
  // for 10 minutes is 600. Without a session, multiple and city both fall back to 1.
  auto last = [&](int minutes) {
    const int m = g ? g->NowProfitMultiple() : 1;
    const int city = g ? g->LastUnlockCity() : 1;
    return BigNumber(m) * vs->GetRewardBase(city) * BigNumber(minutes);
  };
  // Sums the bases of all the listed cities and leaves the multiple out: bases 5 and 7 for 60
  // minutes give 720.
  auto all = [&](int minutes) {
    BigNumber sum(0);
    for (int city : PlayerDataSystem::Instance()->GetCityIDs()) sum = sum + vs->GetRewardBase(city);
    return sum * BigNumber(minutes);
  };
  switch (gift) {
    case eRewardStyle::DogeProfit_1:
      return last(10);
    case eRewardStyle::DogeProfit_2:
      return last(15);
    case eRewardStyle::DogeProfit_3:
      return last(20);
    case eRewardStyle::OfflineProfit_1:
      return all(60);
    case eRewardStyle::OfflineProfit_2:
      return all(1440);
    default:
      return BigNumber(0);
  }
}

void TurtleSystem::SetProfitNow() { TurtleProfitNow = GiftProfit(TurtleGiftNow).Floor(); }

// Returns 0 when no boost runs, not 1, because TimedEvents adds this to the other events' shares.
int TurtleSystem::TurtleProfitMultiple() const {
  int m = 0;
  for (const TurtleBoostSystem* boost : boosts_)
    if (boost->IsAct()) m += boost->Multiple();
  return m;
}

iEventRunner* TurtleSystem::Turtle() const { return turtleRun.Get(); }

// ---- states -----------------------------------------------------------------------------------

namespace {
double TurtleAvailableSeconds() {
  return ResourceStation::LoadJson<ValueTable>().Common().TurtleAvailableTime;
}
}  // namespace

TurtleStateAvailable::TurtleStateAvailable(TurtleSystem* system)
    : CDStateAvailable(system, TurtleAvailableSeconds()), turtle_(system) {}

void TurtleStateAvailable::StateStart() {
  CDStateAvailable::StateStart();
  // If the base start has already led to another state, a turtle put out now would stand on the
  // track outside its state.
  if (Superseded()) return;
  turtle_->SetTurtle();
}

void TurtleStateAvailable::StateEnd() {
  turtle_->RemoveTurtle();
  CDStateAvailable::StateEnd();
}

void TurtleStateAsking::StateStart() {
  // The callbacks capture the system, not this state, as they may be called when the state has
  // been replaced.
  TurtleSystem* t = turtle_;
  std::function<void()> watch = t->Guarded([t] { t->DoActive(); });
  std::function<void()> decline = t->Guarded([t] { t->SetState(eCoolDownStateNow::Unavailable); });
  Offer({reward, watch, decline, profit});
}

}  // namespace game
