/*
 * Keeps the player's money, shown money, cash, level and experience, and works out the profits,
 * costs and upgrades built on them. A change goes to the value here, then to the saved game (the
 * shown figure is not saved), then to the observers, which may call back in and change the economy
 * again. Money and experience are changed in place unless a running notification has pinned the
 * object, in which case a copy takes its place. Income flows from AddLapProfit through AddMoney to
 * AddMoneyNoExp, which starts the count-up of the shown figure. Init has to run first, since it
 * fills the values from the saved game.
 */
#include "game/economy/value_system.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>

#include "engine/core/time.h"
#include "game/base/game_session.h"
#include "game/data/chd_index_table.h"
#include "game/data/city_table.h"
#include "game/data/dog_table.h"
#include "game/data/exp_table.h"
#include "game/data/house_reset_table.h"
#include "game/data/house_table.h"
#include "game/data/resource_station.h"
#include "game/data/upgrade_table.h"
#include "game/data/value_table.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/save/save_repair.h"
#include "game/services/analytics_system.h"

namespace game {

namespace {

PlayerDataSystem* Pd() { return PlayerDataSystem::Instance(); }
const ValueTable& Values() { return ResourceStation::LoadJson<ValueTable>(); }
const CityTable& Cities() { return ResourceStation::LoadJson<CityTable>(); }
const DogTable& Dogs() { return ResourceStation::LoadJson<DogTable>(); }
const CHDIndexTable& Index() { return ResourceStation::LoadJson<CHDIndexTable>(); }

}  // namespace

// ---- the five values ----------------------------------------------------------------------

bool ValueSystem::Pinned(const std::vector<const BigNumber*>& pins, const BigNumber* value) {
  // Compares addresses, not amounts: the question is whether this very object is in the observers'
  // hands, and an equal number elsewhere does not matter.
  for (const BigNumber* p : pins)
    if (p == value) return true;
  return false;
}

BigNumber& ValueSystem::WritableMoney() {
  // While the object is pinned, the member moves to a fresh copy and the running notification
  // keeps the old one alive. A reference taken from *money before this call may therefore no
  // longer be the money afterwards.
  if (Pinned(moneyPins_, money.get())) money = std::make_shared<BigNumber>(*money);
  return *money;
}

BigNumber& ValueSystem::WritableShowMoney() {
  if (Pinned(showMoneyPins_, showMoney.get())) showMoney = std::make_shared<BigNumber>(*showMoney);
  return *showMoney;
}

BigNumber& ValueSystem::WritableExp() {
  if (Pinned(expPins_, exp.get())) exp = std::make_shared<BigNumber>(*exp);
  return *exp;
}

void ValueSystem::MoneyChanged() {
  // The saved game gets the new amount before the observers run, so an observer that reads or
  // saves it finds the same money it is told about.
  Pd()->ShareMoney(money);
  NotifyMoney(*money);
}

void ValueSystem::SetMoney(const BigNumber& value) {
  // Passing the money object itself skips the store, but the write-through and the notification
  // still happen.
  if (&value != money.get()) {
    // `value` may be the old object (pinned by a notification): it stays alive meanwhile.
    BigNumber& m = WritableMoney();
    // Money is kept whole: 12.7 is stored as 12.
    m = value.IsWhole() ? value : value.Floor();
  }
  // After a free assignment the distance to the shown figure is unknown. Leaving the old gap would
  // make the next catch-up land on a wrong amount; AddMoneyNoExp works it out again by
  // subtraction.
  showGap_.reset();
  MoneyChanged();
}

void ValueSystem::SetShowMoney(const BigNumber& value) {
  // Tests for the money object itself, so callers must pass *money, not a copy, to get the cheap
  // path. With money 500, shown 480 and a gap of 20, adding 20 gives 500 without copying the
  // digits.
  if (&value == money.get() && showGap_) {
    // Catching up with the money: the known gap added in place, not a copy of the money.
    WritableShowMoney() += *showGap_;
    // The head tracker must hear of each change to the shown figure, as an addition here and as a
    // full change below, or ShowMoneyHead would answer from old digits.
    showHead_.Added(*showGap_);
    showGap_ = BigNumber(0);
  } else if (&value != showMoney.get()) {
    WritableShowMoney() = value;
    showHead_.Changed();
    // Only the money itself proves that the gap is 0; after any other value it counts as unknown.
    if (&value == money.get())
      showGap_ = BigNumber(0);
    else
      showGap_.reset();
  }
  NotifyShowMoney(*showMoney);
}

void ValueSystem::StepShowMoney(const BigNumber& step) {
  // The caller passes TweenMoneySpace by reference, and an observer that adds money can overwrite
  // it. All uses of the step therefore come before the notification.
  WritableShowMoney() += step;
  showHead_.Added(step);
  // What the figure gains, the gap loses: with money 500 and shown 450, a step of 5 leaves 455 and
  // a gap of 45.
  if (showGap_) *showGap_ -= step;
  NotifyShowMoney(*showMoney);
}

void ValueSystem::SetCash(int value) {
  cash = value;
  Pd()->SetCash(cash);
  NotifyCash(cash);
}

void ValueSystem::SetLevel(int value) {
  level = value;
  Pd()->SetLevel(level);
  NotifyLevel(level);
}

void ValueSystem::SetExp(const BigNumber& value) {
  // Works as SetMoney does: the experience object itself is not assigned again, and a fraction is
  // dropped before storing.
  if (&value != exp.get()) {
    BigNumber& e = WritableExp();
    if (value.IsWhole()) {
      e = value;
    } else {
      e = value.Floor();
    }
  }
  Pd()->ShareExp(exp);
  NotifyExp(*exp);
}

// ---- notifications ------------------------------------------------------------------------
// Observers get their own copy of the value: one of them may change the economy from inside
// its callback, and the next observer must still see the value of this notification.

void ValueSystem::NotifyMoney(const BigNumber& value) {
  // A value from elsewhere belongs to the caller and cannot be pinned, so the observers get a
  // local copy.
  if (&value != money.get()) {
    const BigNumber v = value;
    MoneyObservers.Notify([&](IMoneyObserver* o) { o->OnMoneyChange(v); });
    return;
  }
  // The money itself, kept alive and unchanged (changes copy it first) while observers run.
  const std::shared_ptr<BigNumber> v = money;
  // Pins form a list because notifications nest. If an observer adds money while A is pinned,
  // WritableMoney makes a copy B, and the inner notification pins B while the outer one still
  // shows A to its remaining observers.
  moneyPins_.push_back(v.get());
  MoneyObservers.Notify([&](IMoneyObserver* o) { o->OnMoneyChange(*v); });
  // Removes one entry only. The same object may be pinned by an outer notification too, and that
  // pin has to stay until the outer one ends.
  moneyPins_.erase(std::find(moneyPins_.begin(), moneyPins_.end(), v.get()));
}

void ValueSystem::NotifyShowMoney(const BigNumber& value) {
  if (&value != showMoney.get()) {
    const BigNumber v = value;
    ShowMoneyObservers.Notify([&](IShowMoneyObserver* o) { o->OnShowMoneyChange(v); });
    return;
  }
  // The same pinning as in NotifyMoney, which matters here because the figure is changed in place
  // on each count-up step.
  const std::shared_ptr<BigNumber> v = showMoney;
  showMoneyPins_.push_back(v.get());
  ShowMoneyObservers.Notify([&](IShowMoneyObserver* o) { o->OnShowMoneyChange(*v); });
  showMoneyPins_.erase(std::find(showMoneyPins_.begin(), showMoneyPins_.end(), v.get()));
}

void ValueSystem::NotifyCash(int value) {
  CashObservers.Notify([&](ICashObserver* o) { o->OnCashChange(value); });
}

void ValueSystem::NotifyLevel(int value) {
  LevelObservers.Notify([&](ILevelObserver* o) { o->OnLevelChange(value); });
}

void ValueSystem::NotifyExp(const BigNumber& value) {
  if (&value != exp.get()) {
    const BigNumber v = value;
    ExpObservers.Notify([&](IExpObserver* o) { o->OnExpChange(v); });
    return;
  }
  const std::shared_ptr<BigNumber> v = exp;
  expPins_.push_back(v.get());
  ExpObservers.Notify([&](IExpObserver* o) { o->OnExpChange(*v); });
  expPins_.erase(std::find(expPins_.begin(), expPins_.end(), v.get()));
}

void ValueSystem::NotifySpeedLevel(int cityID) {
  SpeedLevelObservers.Notify([&](ISpeedLevelObserver* o) { o->OnSpeedLevelChange(cityID); });
}

void ValueSystem::NotifyPriceLevel(int cityID) {
  PriceLevelObservers.Notify([&](IPriceLevelObserver* o) { o->OnPriceLevelChange(cityID); });
}

void ValueSystem::NotifyCountDownLevel(int cityID) {
  CountDownLevelObservers.Notify(
      [&](ICountDownLevelObserver* o) { o->OnCountDownLevelChange(cityID); });
}

// ---- start-up -----------------------------------------------------------------------------

void ValueSystem::Init() {
  SetMoney(Pd()->GetMoney());
  const BigNumber pending = PreferenceSystem::TempLevelUpReward();
  // A reward other than zero means DoLevelUp stored it and it was not cleared since, so it is paid
  // now.
  if (!pending.IsZero()) {
    // Goes through SetMoney rather than AddMoney, so the reward raises no experience and starts no
    // count-up.
    SetMoney(*money + pending);
    // The reward reaches the saved game before the pending key is cleared: a crash between the
    // two can at worst pay it again, never lose it.
    Pd()->Save();
  }
  PreferenceSystem::SetTempLevelUpReward(BigNumber(0));
  // Comes after the reward is paid, so the shown figure starts at the full sum.
  SetShowMoney(*money);
  SetCash(Pd()->GetCash());
  SetLevel(Pd()->GetLevel());
  SetExp(Pd()->GetExp());
}

// ---- earning and spending -----------------------------------------------------------------

void ValueSystem::AddMoney(const BigNumber& addMoney) {
  // The address test keeps the experience from being added to itself while it is being changed.
  // The other branch builds the sum as a separate number and lets SetExp floor it: 10 + 2.5
  // becomes 12.
  if (addMoney.IsWhole() && &addMoney != exp.get()) {
    // In place, as the money: a lap's pay touches only the low digits of a huge experience.
    WritableExp() += addMoney;
    Pd()->ShareExp(exp);
    NotifyExp(*exp);
  } else {
    SetExp(*exp + addMoney);
  }
  // Runs last, so experience observers are called while the money is still the old amount.
  AddMoneyNoExp(addMoney);
}

void ValueSystem::AddLapProfit(const BigNumber& amount) {
  // Recording uses the same clock as IncomePerSecond; the two must stay on one time base for the
  // rate to mean anything.
  income_.Record(amount, engine::Time::TimeSinceStart());
  SceneData& scene = Pd()->NowSceneData();
  PlayStats& stats = scene.Stats;
  // Stops at the largest int, because going past it would be undefined behaviour.
  if (stats.LapsRun < std::numeric_limits<int>::max()) ++stats.LapsRun;
  if (StoredAmount(stats.HighestLapPay, bestLap_) < amount) {
    bestLap_.value = amount.Floor();
    // Cache and saved text are set to the same string, so the next lap finds them equal and
    // compares numbers without parsing.
    bestLap_.text = stats.HighestLapPay = bestLap_.value.ToString();
  }
  AddMoney(amount);
}

BigNumber& ValueSystem::Earned() {
  // While unsaved earnings are pending, the cached value is ahead of the saved text. Reading the
  // text again then would lose what was added since the last flush, hence the dirty test.
  const std::string& text = Pd()->NowSceneData().Stats.TotalEarned;
  // Read again only when the saved text is no longer what was written last (a load, an import).
  if (!earnedDirty_ && earned_.text != text) StoredAmount(text, earned_);
  return earned_.value;
}

void ValueSystem::FlushStats() {
  if (!earnedDirty_) return;
  // Fractions add up between flushes and are dropped only here: two gains of 1.5 count as 3
  // earned, while the money rose by 1 each time.
  earned_.value = earned_.value.Floor();
  earned_.text = Pd()->NowSceneData().Stats.TotalEarned = earned_.value.ToString();
  earnedDirty_ = false;
}

const BigNumber& ValueSystem::StoredAmount(const std::string& text, TextAmount& cache) {
  // Parsed again only when the saved text is no longer what was written last (a load, an
  // import); a text that is not an amount counts as 0.
  if (cache.text != text) {
    // The text is remembered even when it does not parse, so a bad text is tried once and not on
    // each lap. Negative amounts count as 0 as well.
    cache.text = text;
    const auto parsed = BigNumber::TryParse(text);
    cache.value = parsed && *parsed > BigNumber(0) ? parsed->Floor() : BigNumber(0);
  }
  return cache.value;
}

BigNumber ValueSystem::IncomePerSecond() const {
  return income_.PerSecond(engine::Time::TimeSinceStart());
}

void ValueSystem::AddMoneyNoExp(const BigNumber& addMoney) {
  // Only real gains count as earned; zero or a negative amount leaves the statistics alone.
  if (addMoney > BigNumber(0)) {
    // Counted in place; the statistics' text is written at FlushStats (saves, the page).
    BigNumber& earned = Earned();
    earned += addMoney;
    earnedDirty_ = true;
  }
  if (addMoney.IsWhole() && &addMoney != money.get()) {
    // In place: adding a lap's pay to a huge sum touches only its low digits.
    WritableMoney() += addMoney;
    // Money rose by exactly this much, so the gap does too. It is updated before MoneyChanged, so
    // an observer that brings the shown figure up to the money finds the right gap.
    if (showGap_) *showGap_ += addMoney;
    MoneyChanged();
  } else {
    SetMoney(*money + addMoney);
  }
  // The gap is missing after SetMoney, or when the shown figure was set to some other value; only
  // then is the full subtraction needed.
  if (!showGap_) showGap_ = *money - *showMoney;
  const BigNumber diff = *showGap_;
  int steps = 0;
  // From 10 upward the gap is split into ten rounded steps. A gap of 104 gives steps of 10, which
  // reach 100 and leave 4; a gap of 107 gives steps of 11, which overshoot by 3. The end of
  // TweenShowMoney settles either remainder.
  if (diff >= BigNumber(SpaceCount)) {
    TweenMoneySpace = (diff / BigNumber(SpaceCount)).Round();
    // A gap from 1 to below 10 is counted in ones, so 7 takes seven steps. Below 1, or when
    // negative, the steps stay 0 and the routine sets the figure directly.
    steps = SpaceCount;
  } else if (diff >= BigNumber(1)) {
    TweenMoneySpace = BigNumber(1);
    steps = static_cast<int>(diff.Floor().ToDouble());
  }
  // The old count-up ends before a new one starts; otherwise both would step the same figure,
  // sharing one TweenMoneySpace.
  tweenHandle.Dispose();
  tweenHandle = engine::Routines::Start(TweenShowMoney(steps), &routineOwner);
}

engine::Routine ValueSystem::TweenShowMoney(int spaceCount) {
  if (spaceCount <= 0) {
    SetShowMoney(*money);
    co_return;
  }
  for (int i = 0; i < spaceCount; ++i) {
    StepShowMoney(TweenMoneySpace);
    // Ten steps of 0.025 seconds make the nominal quarter second; shorter counts finish sooner.
    co_await engine::Seconds(waitseconds);
  }
  // Lands exactly on the current money, whatever the rounding of the steps left over or overshot.
  SetShowMoney(*money);
}

void ValueSystem::MinusMoney(const BigNumber& minusMoney) {
  // One store of the clamped value: observers never see a negative amount.
  BigNumber left = *money - minusMoney;
  // Paying 80 out of 50 leaves 0, not -30. Callers that must refuse such a payment, as BuyUpgrade
  // does, check the money first.
  if (left < BigNumber(0)) left = BigNumber(0);
  SetMoney(left);
  SetShowMoney(*money);
}

// ---- level and experience -----------------------------------------------------------------

void ValueSystem::LevelUp() {
  if (level >= SaveRepair::MAX_PLAYER_LEVEL) return;  // the last level; nothing above it
  // Level observers run before the experience is reset, so they still see the old amount.
  // Experience beyond the requirement is not carried over.
  SetLevel(level + 1);
  SetExp(BigNumber(0));
  // The level is copied into the callback, so the event reports the level reached here whenever
  // the callback runs.
  AnalyticsSystem::SendAnalytics([lv = level] { AnalyticsSystem::LevelUp(lv); });
}

BigNumber ValueSystem::ExpRequirement(int lv) const {
  BigNumber fromTable = ResourceStation::LoadJson<ExpTable>().Exp(std::to_string(lv));
  // A zero from the table is taken as a missing row. The formula then gives, for level 1, (1 + 109
  // + 3072) x 1000 = 3,182,000.
  if (!fromTable.IsZero()) return fromTable;
  const float l = static_cast<float>(lv);
  return BigNumber((l * l + 109.0f * l + 3072.0f) * 1000.0f);
}

BigNumber ValueSystem::CalcLevelUpReward() {
  const BigNumber sum = TotalRewardBase();
  int64_t doges = 0;
  for (const auto& d : Pd()->GetDoges()) {
    // Level 0 stands for a doge not owned yet, so it does not count.
    if (d.Level > 0) ++doges;
  }
  int64_t resets = 0;
  for (const auto& h : Pd()->GetHouses()) resets += h.ResetTimes;
  // With a reward base sum of 1000, level 5, 3 doges owned and 2 resets: 10 x 1000 + 5 x (3 + 8) =
  // 10,055.
  return BigNumber(10) * sum + BigNumber(static_cast<int64_t>(level) * (doges + 4 * resets));
}

BigNumber ValueSystem::DoLevelUp(const std::function<void(const BigNumber&)>& queueReward) {
  if (level >= SaveRepair::MAX_PLAYER_LEVEL) return BigNumber(0);
  // Has to be worked out before LevelUp, because the formula uses the level being left.
  BigNumber reward = CalcLevelUpReward();
  // Stored before the popup and the level change, so that if the game ends before the reward is
  // collected, Init can still pay it.
  PreferenceSystem::SetTempLevelUpReward(reward);
  if (queueReward) queueReward(reward);
  LevelUp();
  return reward;
}

// ---- reward base --------------------------------------------------------------------------

BigNumber ValueSystem::GetRewardBase(int cityID) {
  auto it = RewardBase.find(cityID);
  if (it == RewardBase.end()) {
    // Fills the entry on first use. ReCalcRewardBase stores one even for a city without doges, so
    // the second lookup finds it.
    ReCalcRewardBase(cityID);
    it = RewardBase.find(cityID);
  }
  return it->second;
}

// The cached sum does not notice a changed doge level, house reset or price level by itself. Code
// that changes one of these has to call this, or GetRewardBase keeps returning the old sum.
void ValueSystem::ReCalcRewardBase(int cityID) {
  BigNumber sum;
  const CHDIndexTable& index = Index();
  for (const std::string& houseID : index.Houses(cityID)) {
    // The doges of a house not bought yet never run (a save from a build that sold them).
    if (Pd()->IsLockedHouse(houseID)) continue;
    for (const std::string& dogeID : index.Doges(houseID)) {
      sum += GetDogeNowProfit(cityID, houseID, dogeID);
    }
  }
  // Floors the sum, not each doge's share: 2.5 + 2.5 counts as 5, not 4.
  RewardBase[cityID] = sum.Floor();
}

void ValueSystem::ReCalcRewardBase() {
  for (int c : Pd()->GetCityIDs()) {
    if (!Pd()->IsLockedCity(c)) ReCalcRewardBase(c);
  }
}

BigNumber ValueSystem::TotalRewardBase() {
  BigNumber sum;
  // Unlike the recalculation above, this asks for locked cities too, and GetRewardBase creates
  // their entries on the way.
  for (int c : Pd()->GetCityIDs()) sum += GetRewardBase(c);
  return sum;
}

// ---- city upgrade levels ------------------------------------------------------------------

int ValueSystem::UpgradeLevel(Upgrade kind, int cityID) const {
  switch (kind) {
    case Upgrade::Speed:
      return Pd()->SpeedLevel(cityID);
    case Upgrade::Price:
      return Pd()->PriceLevel(cityID);
    case Upgrade::CountDown:
      return Pd()->CountDownLevel(cityID);
  }
  return 1;
}

int ValueSystem::UpgradeCap(Upgrade kind) const {
  const ValueTable& v = Values();
  switch (kind) {
    case Upgrade::Speed:
      return v.MaxLevelRunSpeed();
    case Upgrade::Price:
      return v.MaxLevelProfit();
    case Upgrade::CountDown:
      return v.MaxLevelCoolDown();
  }
  return 1;
}

bool ValueSystem::IsCappedUpgrade(Upgrade kind, int cityID) const {
  // A saved level above the cap also counts as capped, so a lowered cap stops further upgrades
  // without touching the level.
  return UpgradeLevel(kind, cityID) >= UpgradeCap(kind);
}

BigNumber ValueSystem::UpgradeCost(Upgrade kind, int cityID) const {
  return UpgradeCostAt(kind, cityID, UpgradeLevel(kind, cityID));
}

BigNumber ValueSystem::UpgradeCostAt(Upgrade kind, int cityID, int level) const {
  const ValueTable& v = Values();
  const CityTable& c = Cities();
  const std::string id = std::to_string(cityID);
  // Level 1 pays the city table's plain price, since the power is then 0. With a price of 100 and
  // a growth of 2, leaving level 4 costs 100 x 2^3 = 800.
  const int steps = level - 1;
  switch (kind) {
    case Upgrade::Speed:
      return c.Speed(id) * BigNumber(v.BaseRunSpeed()).Pow(steps);
    case Upgrade::Price:
      return c.Price(id) * BigNumber(v.BaseProfit()).Pow(steps);
    case Upgrade::CountDown:
      return c.Count(id) * BigNumber(v.BaseCoolDown()).Pow(steps);
  }
  return BigNumber(0);
}

namespace {

// Sums the prices of consecutive levels from `from` (exclusive of `cap`): `amount` of them, or
// for BuyMax as many as `money` pays (at least one, so the button can show the next price).
template <class PriceOf>
ValueSystem::BulkPrice SumLevels(int from, int cap, int amount, const BigNumber& money,
                                 PriceOf priceOf) {
  ValueSystem::BulkPrice out;
  for (int lv = from; lv < cap; ++lv) {
    // BuyMax is 0, so the count limit applies only to a fixed amount. A fixed amount ignores the
    // money, and near the cap returns fewer levels than asked.
    if (amount > 0 && out.levels >= amount) break;
    BigNumber next = out.total + priceOf(lv);
    // Compares the running total, not the single price. With prices 10, 20 and 40 and money 35,
    // the total goes to 10, then 30, and stops before 70: two levels for 30. The first level is
    // let through whatever it costs.
    if (amount == ValueSystem::BuyMax && out.levels > 0 && next > money) break;
    out.total = std::move(next);
    ++out.levels;
  }
  return out;
}

}  // namespace

ValueSystem::BulkPrice ValueSystem::BulkUpgradeCost(Upgrade kind, int cityID, int amount) const {
  return SumLevels(UpgradeLevel(kind, cityID), UpgradeCap(kind), amount, *money,
                   [&](int lv) { return UpgradeCostAt(kind, cityID, lv); });
}

ValueSystem::BulkPrice ValueSystem::BulkDogeCost(const std::string& dogeID, int amount,
                                                 int fromLevel) const {
  // Any negative fromLevel means the doge's saved level.
  const int from = fromLevel >= 0 ? fromLevel : Pd()->DogeLevel(dogeID);
  return SumLevels(from, DogeState::DOGE_MAX_LEVEL, amount, *money, [&](int lv) {
    // The step from 0 to 1 is the purchase of the doge and has its own price.
    return lv == 0 ? DogeUnlockCost(dogeID) : DogeUpgradeCost(dogeID, lv);
  });
}

bool ValueSystem::BuyUpgrades(Upgrade kind, int amount) {
  iGameSession* gs = iGameSession::Current();
  // Without a running session, city 1 is used.
  const int city = gs ? gs->CurrCityID() : 1;
  const BulkPrice bulk = BulkUpgradeCost(kind, city, amount);
  // The money test is needed even for BuyMax, which returns one level when nothing is affordable.
  // Zero levels means the upgrade is at its cap.
  if (bulk.levels == 0 || *money < bulk.total) return false;
  // The bulk price was fixed before this payment; worked out afterwards, BuyMax would see less
  // money and return fewer levels.
  MinusMoney(bulk.total);
  SetUpgradeLevel(kind, city, UpgradeLevel(kind, city) + bulk.levels);
  return true;
}

int ValueSystem::GetSpeedLevel(int cityID) const { return UpgradeLevel(Upgrade::Speed, cityID); }
int ValueSystem::GetPriceLevel(int cityID) const { return UpgradeLevel(Upgrade::Price, cityID); }
int ValueSystem::GetCountDownLevel(int cityID) const {
  return UpgradeLevel(Upgrade::CountDown, cityID);
}

float ValueSystem::GetShowSpeedLevel(int cityID) const {
  // The shown factor rises by 0.5 per level while GetRunSpeed rises by 0.1: level 3 shows 2.0 and
  // runs at 1.2.
  return static_cast<float>(GetSpeedLevel(cityID) - 1) * 0.5f + 1.0f;
}
float ValueSystem::GetShowPriceLevel(int cityID) const {
  return static_cast<float>(GetPriceLevel(cityID) - 1) * 0.1f + 1.0f;
}
float ValueSystem::GetShowCountDownLevel(int cityID) const {
  return static_cast<float>(GetCountDownLevel(cityID) - 1) * 0.2f + 1.0f;
}

bool ValueSystem::IsCappedSpeedLevel(int cityID) const {
  return IsCappedUpgrade(Upgrade::Speed, cityID);
}
bool ValueSystem::IsCappedPriceLevel(int cityID) const {
  return IsCappedUpgrade(Upgrade::Price, cityID);
}
bool ValueSystem::IsCappedCDLevel(int cityID) const {
  return IsCappedUpgrade(Upgrade::CountDown, cityID);
}

BigNumber ValueSystem::GetSpeedCost(int cityID) const {
  return UpgradeCost(Upgrade::Speed, cityID);
}
BigNumber ValueSystem::GetPriceCost(int cityID) const {
  return UpgradeCost(Upgrade::Price, cityID);
}
BigNumber ValueSystem::GetCountDownCost(int cityID) const {
  return UpgradeCost(Upgrade::CountDown, cityID);
}

void ValueSystem::BuyUpgrade(Upgrade kind) {
  iGameSession* gs = iGameSession::Current();
  const int city = gs ? gs->CurrCityID() : 1;
  if (IsCappedUpgrade(kind, city)) return;
  // Taken before the level rises, so the player pays the price of leaving the current level. Money
  // equal to the cost is enough.
  const BigNumber cost = UpgradeCost(kind, city);
  if (*money < cost) return;
  MinusMoney(cost);
  RaiseUpgrade(kind, city);
}

void ValueSystem::RaiseUpgrade(Upgrade kind, int cityID) {
  // Checked here as well, because the free level-ups reach this method without passing BuyUpgrade.
  if (IsCappedUpgrade(kind, cityID)) return;
  SetUpgradeLevel(kind, cityID, UpgradeLevel(kind, cityID) + 1);
}

// One store (and so one save) and one notification, however many levels were added.
void ValueSystem::SetUpgradeLevel(Upgrade kind, int cityID, int level) {
  switch (kind) {
    case Upgrade::Speed:
      Pd()->SetSpeedLevel(cityID, level);
      ReCalcRewardBase(cityID);
      NotifySpeedLevel(cityID);
      break;
    case Upgrade::Price:
      // The order matters: the new level is stored first because ReCalcRewardBase reads it through
      // GetPrice, and observers come last so they find the new reward base.
      Pd()->SetPriceLevel(cityID, level);
      ReCalcRewardBase(cityID);
      NotifyPriceLevel(cityID);
      break;
    case Upgrade::CountDown:
      Pd()->SetCountLevel(cityID, level);
      ReCalcRewardBase(cityID);
      NotifyCountDownLevel(cityID);
      break;
  }
}

void ValueSystem::SpeedLevelUp() { BuyUpgrade(Upgrade::Speed); }
void ValueSystem::PriceLevelUp() { BuyUpgrade(Upgrade::Price); }
void ValueSystem::CDLevelUp() { BuyUpgrade(Upgrade::CountDown); }
void ValueSystem::SpeedLevelUp(int cityID) { RaiseUpgrade(Upgrade::Speed, cityID); }
void ValueSystem::PriceLevelUp(int cityID) { RaiseUpgrade(Upgrade::Price, cityID); }
void ValueSystem::CountDownLevelUp(int cityID) { RaiseUpgrade(Upgrade::CountDown, cityID); }

float ValueSystem::GetRunSpeed(int cityID) const {
  return static_cast<float>(GetSpeedLevel(cityID) - 1) * 0.1f + 1.0f;
}

BigNumber ValueSystem::GetPrice(int cityID) const {
  // Exactly 1 + (L - 1) / 10: the shown price level taken without float rounding.
  const int level = GetPriceLevel(cityID);
  PriceAt& at = priceCache_[cityID];
  // A new map entry starts at level 0 with no price worked out, so level 0 never counts as a hit.
  // Level 6 gives 1 + 5 / 10 = 1.5.
  if (at.level != level || at.level == 0) {
    at.price = BigNumber(1) + BigNumber(level - 1) / BigNumber(10);
    at.level = level;
  }
  return at.price;
}

float ValueSystem::GetCountDown(int cityID) const {
  // Level 1 waits 5 seconds and level 11 waits 3.8. Nothing is clamped here, so the count-down cap
  // has to stay at 42 or below for the wait to remain above 0.
  return 5.0f - 0.12f * static_cast<float>(GetCountDownLevel(cityID) - 1);
}

// ---- doge values --------------------------------------------------------------------------

float ValueSystem::HouseMultiple(const std::string& houseID) const {
  const int t = Pd()->HouseResetTimes(houseID);
  // Resets of 0, 1, 2 and 3 give 1, 1.5, 2 and 3; the third gets an extra half. This factor raises
  // profits, while HouseResetCoeff scales the costs.
  float m = static_cast<float>(t) * 0.5f + 1.0f;
  if (t == 3) m += 0.5f;
  return m;
}

float ValueSystem::HouseResetCoeff(const std::string& houseID) const {
  return ResourceStation::LoadJson<HouseResetTable>().Coefficient(houseID,
                                                                  Pd()->HouseResetTimes(houseID));
}

BigNumber ValueSystem::GetDogePriceBase(const std::string& dogeID) const {
  const CHDIndexTable& index = Index();
  return GetDogePriceBase(index.CityID(dogeID), index.HouseID(dogeID), dogeID);
}

BigNumber ValueSystem::GetDogePriceBase(int /*cityID*/, const std::string& houseID,
                                        const std::string& dogeID) const {
  const int lv = Pd()->DogeLevel(dogeID);
  // A doge not bought yet earns nothing, which lets the reward base sum over a house's doges
  // without checking who is owned.
  if (lv <= 0) return BigNumber(0);
  // Profit grows linearly with the level: a table price of 20 at level 3 in a house reset twice
  // gives 20 x 3 x 2 = 120. GetDogeNowProfit then applies the city's price factor.
  return Dogs().Price(dogeID) * BigNumber(lv) * BigNumber(HouseMultiple(houseID));
}

BigNumber ValueSystem::GetDogeNowProfit(const std::string& dogeID) const {
  const CHDIndexTable& index = Index();
  return GetDogeNowProfit(index.CityID(dogeID), index.HouseID(dogeID), dogeID);
}

BigNumber ValueSystem::GetDogeNowProfit(int cityID, const std::string& houseID,
                                        const std::string& dogeID) const {
  return GetDogePriceBase(cityID, houseID, dogeID) * GetPrice(cityID);
}

BigNumber ValueSystem::DogeUnlockCost(const std::string& dogeID) const {
  const std::string house = Index().HouseID(dogeID);
  // Row 0 of the upgrade table holds the purchase price. Flooring comes after the reset
  // coefficient, so costs are whole like the money.
  return (ResourceStation::LoadJson<UpgradeTable>().Upgradecost(dogeID, 0) *
          BigNumber(HouseResetCoeff(house)))
      .Floor();
}

BigNumber ValueSystem::DogeUpgradeCost(const std::string& dogeID) const {
  const int lv = Pd()->DogeLevel(dogeID);
  return lv == 0 ? DogeUnlockCost(dogeID) : DogeUpgradeCost(dogeID, lv);
}

BigNumber ValueSystem::DogeUpgradeCost(const std::string& dogeID, int lv) const {
  const std::string house = Index().HouseID(dogeID);
  // The growth comes on top of the table's own row for this level and is 1 at level 1. A row of
  // 1000 at level 3, with growth 1.1 and a reset coefficient of 2, costs about 1000 x 1.21 x 2 =
  // 2420.
  const float growth = std::pow(DogeUpgradeCoeff(dogeID), static_cast<float>(lv - 1));
  return (ResourceStation::LoadJson<UpgradeTable>().Upgradecost(dogeID, lv) * BigNumber(growth) *
          BigNumber(HouseResetCoeff(house)))
      .Floor();
}

float ValueSystem::DogeUpgradeCoeff(const std::string& dogeID) const {
  return Dogs().IsNoUnlockID(dogeID) ? 1.4f : 1.1f;
}

bool ValueSystem::CanUnlockHouse(const std::string& houseID) const {
  const HouseTable& houses = ResourceStation::LoadJson<HouseTable>();
  // Reaching the unlock level or the cost exactly is enough. This only answers the question; no
  // money is taken.
  return level >= houses[houseID].UnlockLevel && *money >= houses.Cost(houseID);
}

}  // namespace game
