// ValueSystem: the economy service. The one owner of money, the shown money figure, cash, level
// and experience, and the one place where every profit, cost and upgrade formula is computed.
// Every change is written through to the saved game and broadcast to the observers of
// value_observers.h.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/base/big_number.h"
#include "game/base/observer_list.h"
#include "game/base/singleton.h"
#include "game/economy/income_meter.h"
#include "game/economy/value_observers.h"

namespace game {

class ValueSystem : public IMoneySubject,
                    public IShowMoneySubject,
                    public ICashSubject,
                    public ILevelSubject,
                    public IExpSubject,
                    public ISpeedLevelSubject,
                    public IPriceLevelSubject,
                    public ICountDownLevelSubject {
 public:
  ValueSystem() = default;
  ~ValueSystem() override = default;
  ValueSystem(const ValueSystem&) = delete;
  ValueSystem& operator=(const ValueSystem&) = delete;

  static ValueSystem* Instance() { return Singleton<ValueSystem>::Instance(); }

  // Steps of the shown-money count-up, and its nominal length in seconds.
  static constexpr int SpaceCount = 10;
  static constexpr float TweenShowMoneyTime = 0.25f;

  // ---- the five values (setters write through and notify) ----
  const BigNumber& Money() const { return *money; }
  void SetMoney(const BigNumber& value);
  const BigNumber& ShowMoney() const { return *showMoney; }
  void SetShowMoney(const BigNumber& value);
  // ShowMoney().Head(count), kept cheap while the figure counts up by steps: on a boundary of
  // the short display (a million-digit sum just past a power of ten) it needs no scan of every
  // digit per step.
  BigNumber::TextHead ShowMoneyHead(std::size_t count) { return showHead_.Head(*showMoney, count); }
  int Cash() const { return cash; }
  void SetCash(int value);
  int Level() const { return level; }
  void SetLevel(int value);
  const BigNumber& Exp() const { return *exp; }
  void SetExp(const BigNumber& value);

  // ---- subjects ----
  void RegisterMoney(IMoneyObserver* o) override { MoneyObservers.Register(o); }
  void UnRegisterMoney(IMoneyObserver* o) override { MoneyObservers.Unregister(o); }
  void NotifyMoney(const BigNumber& value) override;
  void RegisterShowMoney(IShowMoneyObserver* o) override { ShowMoneyObservers.Register(o); }
  void UnRegisterShowMoney(IShowMoneyObserver* o) override { ShowMoneyObservers.Unregister(o); }
  void NotifyShowMoney(const BigNumber& value) override;
  void RegisterCash(ICashObserver* o) override { CashObservers.Register(o); }
  void UnRegisterCash(ICashObserver* o) override { CashObservers.Unregister(o); }
  void NotifyCash(int value) override;
  void RegisterLevel(ILevelObserver* o) override { LevelObservers.Register(o); }
  void UnRegisterLevel(ILevelObserver* o) override { LevelObservers.Unregister(o); }
  void NotifyLevel(int value) override;
  void RegisterExp(IExpObserver* o) override { ExpObservers.Register(o); }
  void UnRegisterExp(IExpObserver* o) override { ExpObservers.Unregister(o); }
  void NotifyExp(const BigNumber& value) override;
  void RegisterSpeedLevel(ISpeedLevelObserver* o) override { SpeedLevelObservers.Register(o); }
  void UnRegisterSpeedLevel(ISpeedLevelObserver* o) override { SpeedLevelObservers.Unregister(o); }
  void NotifySpeedLevel(int cityID) override;
  void RegisterPriceLevel(IPriceLevelObserver* o) override { PriceLevelObservers.Register(o); }
  void UnRegisterPriceLevel(IPriceLevelObserver* o) override { PriceLevelObservers.Unregister(o); }
  void NotifyPriceLevel(int cityID) override;
  void RegisterCountDownLevel(ICountDownLevelObserver* o) override {
    CountDownLevelObservers.Register(o);
  }
  void UnRegisterCountDownLevel(ICountDownLevelObserver* o) override {
    CountDownLevelObservers.Unregister(o);
  }
  void NotifyCountDownLevel(int cityID) override;

  // ---- start-up ----
  // Loads the five values from the saved game and pays a level-up reward left uncollected.
  void Init();

  // ---- earning and spending ----
  // Money and experience both rise by addMoney (each floored after the addition).
  void AddMoney(const BigNumber& addMoney);
  // Money rises, experience does not; the shown figure counts up to the new money.
  void AddMoneyNoExp(const BigNumber& addMoney);
  // A lap's pay: AddMoney, and the pay counts toward the income per second and the
  // statistics (laps run, highest lap pay).
  void AddLapProfit(const BigNumber& amount);
  // Writes the money earned so far into the saved game's statistics (it is counted in place
  // and written only here: before a save and when the statistics are shown).
  void FlushStats();
  // What the laps paid per second over the last half minute of game time.
  BigNumber IncomePerSecond() const;
  IncomeMeter& Income() { return income_; }
  // Spends; money never goes below 0. The shown figure jumps to the money at once.
  void MinusMoney(const BigNumber& minusMoney);
  // True while the shown figure is counting up.
  bool IsCountingUp() const { return tweenHandle.IsRunning(); }

  // ---- level and experience ----
  // Level + 1, experience back to 0, analytics event.
  void LevelUp();
  // Experience needed to leave `lv`: the experience table's row, or the formula
  // (lv^2 + 109 lv + 3072) x 1000 when the table has none.
  BigNumber ExpRequirement(int lv) const;
  // Experience has reached the requirement of the current level.
  bool CanLevelUp() const { return *exp >= ExpRequirement(level); }
  // The reward of leaving the current level: ten minutes of every city's reward base plus
  // level x (doges owned + 4 x resets).
  BigNumber CalcLevelUpReward();
  // The level-up button's work: computes the reward, stores it as the pending reward, hands it
  // to `queueReward` (the reward popup), then LevelUp(). Returns the reward.
  BigNumber DoLevelUp(const std::function<void(const BigNumber& reward)>& queueReward = {});

  // ---- reward base: the summed per-lap profit of a city's doges ----
  BigNumber GetRewardBase(int cityID);
  void ReCalcRewardBase(int cityID);
  void ReCalcRewardBase();
  // Sum of every city's reward base (the map's income measure).
  BigNumber TotalRewardBase();

  // ---- city upgrade levels ----
  int GetSpeedLevel(int cityID) const;
  int GetPriceLevel(int cityID) const;
  int GetCountDownLevel(int cityID) const;
  float GetShowSpeedLevel(int cityID) const;
  float GetShowPriceLevel(int cityID) const;
  float GetShowCountDownLevel(int cityID) const;
  bool IsCappedSpeedLevel(int cityID) const;
  bool IsCappedPriceLevel(int cityID) const;
  bool IsCappedCDLevel(int cityID) const;
  BigNumber GetSpeedCost(int cityID) const;
  BigNumber GetPriceCost(int cityID) const;
  BigNumber GetCountDownCost(int cityID) const;
  bool IsEnoughSpeedCost(int cityID) const { return *money >= GetSpeedCost(cityID); }
  bool IsEnoughPriceCost(int cityID) const { return *money >= GetPriceCost(cityID); }
  bool IsEnougeCDCost(int cityID) const { return *money >= GetCountDownCost(cityID); }
  // Buy the next level for the current city (when affordable and not capped).
  void SpeedLevelUp();
  void PriceLevelUp();
  void CDLevelUp();
  // Raise the level without paying (when not capped).
  void SpeedLevelUp(int cityID);
  void PriceLevelUp(int cityID);
  void CountDownLevelUp(int cityID);
  // Speed factor of the city's doges, profit factor of the city, seconds between departures.
  float GetRunSpeed(int cityID) const;
  BigNumber GetPrice(int cityID) const;
  float GetCountDown(int cityID) const;

  // ---- doge values ----
  float HouseMultiple(const std::string& houseID) const;
  float HouseResetCoeff(const std::string& houseID) const;
  BigNumber GetDogePriceBase(const std::string& dogeID) const;
  BigNumber GetDogePriceBase(int cityID, const std::string& houseID,
                             const std::string& dogeID) const;
  BigNumber GetDogeNowProfit(const std::string& dogeID) const;
  BigNumber GetDogeNowProfit(int cityID, const std::string& houseID,
                             const std::string& dogeID) const;
  BigNumber DogeUnlockCost(const std::string& dogeID) const;
  BigNumber DogeUpgradeCost(const std::string& dogeID) const;
  BigNumber DogeUpgradeCost(const std::string& dogeID, int lv) const;
  float DogeUpgradeCoeff(const std::string& dogeID) const;
  bool CanUnlockHouse(const std::string& houseID) const;

  // ---- buying several levels at once ----
  // The three city upgrades.
  enum class Upgrade { Speed, Price, CountDown };
  // What a bulk purchase would add and cost in all: `levels` levels for `total`, exactly.
  struct BulkPrice {
    int levels = 0;
    BigNumber total;
  };
  // The buy amounts: one level, ten levels, or as many as the money pays.
  static constexpr int BuyOne = 1;
  static constexpr int BuyTen = 10;
  static constexpr int BuyMax = 0;
  // The next `amount` levels of a city upgrade (BuyMax: as many as the money pays, at least
  // the next one), stopping at the level cap; no levels at the cap.
  BulkPrice BulkUpgradeCost(Upgrade kind, int cityID, int amount) const;
  // The same for a doge's levels (buying it counts as its first level), stopping at level 4.
  // From `fromLevel` when given (the preview of a doge that cannot be bought yet).
  BulkPrice BulkDogeCost(const std::string& dogeID, int amount, int fromLevel = -1) const;
  // Buys BulkUpgradeCost(kind, current city, amount) in one payment when the money covers it;
  // false (and nothing changed) otherwise.
  bool BuyUpgrades(Upgrade kind, int amount);

  // The wait between two count-up steps, in seconds.
  float waitseconds = 0.025f;

 private:
  int UpgradeLevel(Upgrade kind, int cityID) const;
  bool IsCappedUpgrade(Upgrade kind, int cityID) const;
  BigNumber UpgradeCost(Upgrade kind, int cityID) const;
  BigNumber UpgradeCostAt(Upgrade kind, int cityID, int level) const;
  int UpgradeCap(Upgrade kind) const;
  void SetUpgradeLevel(Upgrade kind, int cityID, int level);
  void BuyUpgrade(Upgrade kind);
  void RaiseUpgrade(Upgrade kind, int cityID);
  engine::Routine TweenShowMoney(int spaceCount);
  // The money (or shown money) object to change in place: a copy first when observers are
  // being handed the current one, so that what they were given never changes under them.
  BigNumber& WritableMoney();
  BigNumber& WritableShowMoney();
  BigNumber& WritableExp();
  // After money changed in place: to the saved game (shared, no copy) and to the observers.
  void MoneyChanged();
  // One count-up step of the shown figure, in place.
  void StepShowMoney(const BigNumber& step);
  static bool Pinned(const std::vector<const BigNumber*>& pins, const BigNumber* value);

  // On the heap so that a notification can hand observers the value itself: with a million
  // digits a copy per lap (and per count-up step) is the whole cost of a frame.
  std::shared_ptr<BigNumber> money = std::make_shared<BigNumber>();
  std::shared_ptr<BigNumber> showMoney = std::make_shared<BigNumber>();
  // Values handed to observers by notifications under way.
  std::vector<const BigNumber*> moneyPins_;
  std::vector<const BigNumber*> showMoneyPins_;
  std::vector<const BigNumber*> expPins_;
  // money - showMoney when known (kept as the two change in steps), to spare a subtraction of
  // two huge numbers on every lap.
  std::optional<BigNumber> showGap_;
  // Told of every change of *showMoney (steps as steps), for ShowMoneyHead.
  HeadTracker showHead_;
  int cash = 0;
  int level = 1;
  // Shared and changed in place as the money is: at the last level it grows as large.
  std::shared_ptr<BigNumber> exp = std::make_shared<BigNumber>();
  std::map<int, BigNumber> RewardBase;
  // GetPrice by city for the price level it was worked out at: every lap asks for it.
  struct PriceAt {
    int level = 0;
    BigNumber price;
  };
  mutable std::map<int, PriceAt> priceCache_;
  BigNumber TweenMoneySpace;
  IncomeMeter income_;
  // The statistics' amounts as last written, so a lap does not parse again the texts it wrote.
  struct TextAmount {
    std::string text = "0";
    BigNumber value;
  };
  static const BigNumber& StoredAmount(const std::string& text, TextAmount& cache);
  BigNumber& Earned();
  TextAmount earned_;
  bool earnedDirty_ = false;
  TextAmount bestLap_;
  engine::Handle tweenHandle;
  // Owner of the count-up routine: once this service is gone the routine never resumes. (The
  // destructor must not call into the routine scheduler, which may already be gone at exit.)
  engine::Object routineOwner;

  ObserverList<IMoneyObserver> MoneyObservers;
  ObserverList<IShowMoneyObserver> ShowMoneyObservers;
  ObserverList<ICashObserver> CashObservers;
  ObserverList<ILevelObserver> LevelObservers;
  ObserverList<IExpObserver> ExpObservers;
  ObserverList<ISpeedLevelObserver> SpeedLevelObservers;
  ObserverList<IPriceLevelObserver> PriceLevelObservers;
  ObserverList<ICountDownLevelObserver> CountDownLevelObservers;
};

}  // namespace game
