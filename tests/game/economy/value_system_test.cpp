#include "game/economy/value_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/analytics_sink.h"
#include "engine/device/device.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "tests/game/economy/value_fixture.h"
#include "tests/support/test_app.h"

using game::BigNumber;
using game::ValueSystem;

namespace economy_test {
namespace {

// Every shown-money figure with the game time it was shown at.
struct ShowRecorder : game::IShowMoneyObserver {
  std::vector<std::string> values;
  std::vector<double> times;
  void OnShowMoneyChange(const BigNumber& v) override {
    values.push_back(v.ToString());
    times.push_back(engine::Time::TimeSinceStart());
  }
};

struct MoneyRecorder : game::IMoneyObserver {
  std::vector<std::string> values;
  game::ValueSystem* unregisterFrom = nullptr;
  void OnMoneyChange(const BigNumber& v) override {
    values.push_back(v.ToString());
    if (unregisterFrom) unregisterFrom->UnRegisterMoney(this);
  }
};

std::vector<std::string> Strings(std::initializer_list<long> v) {
  std::vector<std::string> out;
  for (long x : v) out.push_back(std::to_string(x));
  return out;
}

using ValueSystemTest = EconomyTest;

// ---- the count-up of the shown figure ------------------------------------------------------

struct CountUpCase {
  int earn;
  std::vector<std::string> shown;  // every figure shown, the settling one last
};

class CountUpTest : public EconomyTest, public ::testing::WithParamInterface<CountUpCase> {};

TEST_P(CountUpTest, StepsTenthsOrOnesThenSettlesOnTheMoney) {
  testing_support::TestApp app(0.005);
  Vs()->Init();
  ShowRecorder rec;
  Vs()->RegisterShowMoney(&rec);
  Vs()->AddMoney(BigNumber(GetParam().earn));
  app.RunSeconds(1.0);
  EXPECT_EQ(rec.values, GetParam().shown);
  // The first step at once, then one step every 0.025 s, and the settling after the last wait.
  ASSERT_EQ(rec.times.size(), GetParam().shown.size());
  EXPECT_DOUBLE_EQ(rec.times.front(), 0.0);
  for (size_t i = 1; i < rec.times.size(); ++i)
    EXPECT_NEAR(rec.times[i] - rec.times[i - 1], 0.025, 1e-6) << "step " << i;
  EXPECT_EQ(Vs()->ShowMoney(), Vs()->Money());
  EXPECT_FALSE(Vs()->IsCountingUp());
}

INSTANTIATE_TEST_SUITE_P(
    Earnings, CountUpTest,
    ::testing::Values(CountUpCase{5, Strings({1, 2, 3, 4, 5, 5})},
                      CountUpCase{15, Strings({2, 4, 6, 8, 10, 12, 14, 16, 18, 20, 15})},
                      CountUpCase{1000, Strings({100, 200, 300, 400, 500, 600, 700, 800, 900, 1000,
                                                 1000})}));

TEST_F(ValueSystemTest, ASpendDuringACountUpJumpsThenTheRemainingStepsRunAndTheFigureSettles) {
  testing_support::TestApp app(0.005);
  Vs()->Init();
  ShowRecorder rec;
  Vs()->RegisterShowMoney(&rec);
  Vs()->AddMoney(BigNumber(1000));
  app.RunSeconds(0.05);  // steps 100, 200, 300 shown
  ASSERT_EQ(rec.values, Strings({100, 200, 300}));
  Vs()->MinusMoney(BigNumber(400));
  EXPECT_EQ(Vs()->Money(), BigNumber(600));
  EXPECT_EQ(Vs()->ShowMoney(), BigNumber(600));
  EXPECT_TRUE(Vs()->IsCountingUp());
  app.RunSeconds(1.0);
  EXPECT_EQ(rec.values, Strings({100, 200, 300, 600, 700, 800, 900, 1000, 1100, 1200, 1300, 600}));
}

TEST_F(ValueSystemTest, AnEarningWhileTheFigureStandsAboveTheMoneySetsItAtOnce) {
  testing_support::TestApp app(0.005);
  Vs()->Init();
  Vs()->AddMoney(BigNumber(1000));
  app.RunSeconds(0.05);
  Vs()->MinusMoney(BigNumber(400));
  app.RunSeconds(0.05);  // the figure has run up past the money (600 + two steps)
  ASSERT_GT(Vs()->ShowMoney(), Vs()->Money());
  ShowRecorder rec;
  Vs()->RegisterShowMoney(&rec);
  Vs()->AddMoney(BigNumber(7));
  EXPECT_EQ(rec.values, Strings({607}));
  EXPECT_FALSE(Vs()->IsCountingUp());
  app.RunSeconds(0.5);
  EXPECT_EQ(rec.values, Strings({607}));  // the old count-up was stopped
}

TEST_F(ValueSystemTest, SpendingMoreThanTheMoneyLeavesZeroAndNobodySeesANegativeAmount) {
  Vs()->Init();
  Vs()->SetMoney(BigNumber(30));
  MoneyRecorder money;
  ShowRecorder shown;
  Vs()->RegisterMoney(&money);
  Vs()->RegisterShowMoney(&shown);
  Vs()->MinusMoney(BigNumber(31));
  EXPECT_EQ(Vs()->Money(), BigNumber(0));
  EXPECT_EQ(money.values, Strings({0}));
  EXPECT_EQ(shown.values, Strings({0}));
  EXPECT_EQ(Pd()->GetMoney(), BigNumber(0));
}

TEST_F(ValueSystemTest, EarningsAddTheirWholePartToMoneyAndExperienceTheRewardOnlyToMoney) {
  Vs()->Init();
  Vs()->AddMoney(BigNumber::Parse("12.9"));
  EXPECT_EQ(Vs()->Money(), BigNumber(12));
  EXPECT_EQ(Vs()->Exp(), BigNumber(12));
  Vs()->AddMoneyNoExp(BigNumber(100));
  EXPECT_EQ(Vs()->Money(), BigNumber(112));
  EXPECT_EQ(Vs()->Exp(), BigNumber(12));
  EXPECT_EQ(Pd()->GetMoney(), BigNumber(112));
  EXPECT_EQ(Pd()->GetExp(), BigNumber(12));
}

TEST_F(ValueSystemTest, AnObserverUnregisteringInOnMoneyChangeDoesNotMakeTheNextOneMissIt) {
  MoneyRecorder first, second, third;
  first.unregisterFrom = Vs();
  Vs()->RegisterMoney(&first);
  Vs()->RegisterMoney(&second);
  Vs()->RegisterMoney(&second);  // twice: still called once
  Vs()->RegisterMoney(&third);
  Vs()->SetMoney(BigNumber(5));
  Vs()->SetMoney(BigNumber(6));
  EXPECT_EQ(first.values, Strings({5}));
  EXPECT_EQ(second.values, Strings({5, 6}));
  EXPECT_EQ(third.values, Strings({5, 6}));
  Vs()->UnRegisterMoney(&first);  // absent: nothing happens
}

// Observers are handed the money itself, not a copy: one that earns or spends from inside its
// callback must leave what it and the later observers were given unchanged, and the saved game
// must end with the money as it is after everything.
struct SpendingObserver : game::IMoneyObserver {
  ValueSystem* vs = nullptr;
  std::vector<std::string> before, after;
  void OnMoneyChange(const BigNumber& v) override {
    before.push_back(v.ToString());
    if (before.size() == 1) vs->AddMoneyNoExp(BigNumber(1000));  // a nested change
    after.push_back(v.ToString());
  }
};

TEST_F(ValueSystemTest, AChangeMadeByAnObserverLeavesTheNotifiedValueAsItWas) {
  SpendingObserver spender;
  spender.vs = Vs();
  MoneyRecorder later;
  Vs()->SetMoney(BigNumber(10));
  Vs()->RegisterMoney(&spender);
  Vs()->RegisterMoney(&later);
  Vs()->AddMoneyNoExp(BigNumber(5));
  EXPECT_EQ(spender.before, std::vector<std::string>({"15", "1015"}));
  // The nested call ends first; each call saw one value throughout.
  EXPECT_EQ(spender.after, std::vector<std::string>({"1015", "15"}));
  EXPECT_EQ(later.values, std::vector<std::string>({"1015", "15"}));
  EXPECT_EQ(Vs()->Money(), BigNumber(1015));
  EXPECT_EQ(game::PlayerDataSystem::Instance()->NowSceneData().Money, "1015");
  Vs()->UnRegisterMoney(&spender);
  Vs()->UnRegisterMoney(&later);
  // Changed in place after the notification: the saved game follows.
  Vs()->AddMoneyNoExp(BigNumber(7));
  EXPECT_EQ(game::PlayerDataSystem::Instance()->NowSceneData().Money, "1022");
}

// The experience is handed out and changed in place as the money is.
struct EarningExpObserver : game::IExpObserver {
  ValueSystem* vs = nullptr;
  std::vector<std::string> before, after;
  void OnExpChange(const BigNumber& v) override {
    before.push_back(v.ToString());
    if (before.size() == 1) vs->AddMoney(BigNumber(1000));  // a nested change
    after.push_back(v.ToString());
  }
};

TEST_F(ValueSystemTest, AnExperienceChangeMadeByAnObserverLeavesTheNotifiedValueAsItWas) {
  Vs()->Init();
  Vs()->SetExp(BigNumber(10));
  EarningExpObserver earner;
  earner.vs = Vs();
  Vs()->RegisterExp(&earner);
  Vs()->AddMoney(BigNumber(5));
  EXPECT_EQ(earner.before, std::vector<std::string>({"15", "1015"}));
  EXPECT_EQ(earner.after, std::vector<std::string>({"1015", "15"}));
  EXPECT_EQ(Vs()->Exp(), BigNumber(1015));
  EXPECT_EQ(game::PlayerDataSystem::Instance()->NowSceneData().Exp, "1015");
  Vs()->UnRegisterExp(&earner);
  Vs()->AddMoney(BigNumber(7));
  EXPECT_EQ(game::PlayerDataSystem::Instance()->NowSceneData().Exp, "1022");
  Vs()->SetExp(Vs()->Exp());  // itself: kept
  EXPECT_EQ(Vs()->Exp(), BigNumber(1022));
}

// Checks, on every figure shown that is the economy's own, that its tracked head is the
// figure's head; a spend in the middle of the count-up (a jump, not a step) is tried too.
struct HeadChecker : game::IShowMoneyObserver {
  ValueSystem* vs = nullptr;
  std::vector<std::string> heads;
  bool spendOnce = false;
  void OnShowMoneyChange(const BigNumber& v) override {
    if (&v == &vs->ShowMoney()) {
      const BigNumber::TextHead want = v.Head(4);
      const BigNumber::TextHead got = vs->ShowMoneyHead(4);
      EXPECT_EQ(got.head, want.head);
      EXPECT_EQ(got.length, want.length);
      heads.push_back(got.head + "/" + std::to_string(got.length));
    }
    if (spendOnce && heads.size() == 3) {
      spendOnce = false;
      vs->MinusMoney(BigNumber(8));  // a nested change: the figure jumps to the money
    }
  }
};

TEST_F(ValueSystemTest, TheShownFiguresHeadStaysExactWhileCountingUpAcrossAPowerOfTen) {
  testing_support::TestApp app(0.005);
  Vs()->Init();
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, 3000);
  const BigNumber power(p);
  Vs()->SetMoney(power - 5);
  Vs()->SetShowMoney(Vs()->Money());
  HeadChecker checker;
  checker.vs = Vs();
  Vs()->RegisterShowMoney(&checker);
  Vs()->AddMoneyNoExp(BigNumber(10));  // ten steps of one, from 10^3000 - 4 to 10^3000 + 5
  app.RunSeconds(1.0);
  std::vector<std::string> want(4, "9999/3000");
  want.resize(11, "1000/3001");
  EXPECT_EQ(checker.heads, want);

  checker.heads.clear();
  checker.spendOnce = true;
  Vs()->AddMoneyNoExp(BigNumber(10));  // steps from 10^3000 + 6; the spend at the third
  app.RunSeconds(1.0);
  ASSERT_GE(checker.heads.size(), 4u);
  EXPECT_EQ(Vs()->ShowMoney(), power + 7);
  EXPECT_EQ(checker.heads.back(), "1000/3001");
  Vs()->MinusMoney(BigNumber(9));
  EXPECT_EQ(checker.heads.back(), "9999/3000");
  Vs()->UnRegisterShowMoney(&checker);
}

// ---- start-up --------------------------------------------------------------------------------

TEST_F(ValueSystemTest, InitLoadsTheSavedValuesAndPaysAStoredLevelUpRewardThenSaves) {
  Scene().Money = "100";
  Scene().Exp = "40";
  Scene().Level = 4;
  Scene().Cash = 7;
  game::PreferenceSystem::SetTempLevelUpReward(BigNumber(500));
  ShowRecorder shown;
  Vs()->RegisterShowMoney(&shown);
  Vs()->Init();
  EXPECT_EQ(Vs()->Money(), BigNumber(600));
  EXPECT_EQ(Vs()->ShowMoney(), BigNumber(600));
  EXPECT_EQ(shown.values, Strings({600}));
  EXPECT_EQ(Vs()->Exp(), BigNumber(40));
  EXPECT_EQ(Vs()->Level(), 4);
  EXPECT_EQ(Vs()->Cash(), 7);
  EXPECT_TRUE(game::PreferenceSystem::TempLevelUpReward().IsZero());
  // The paid reward is already in storage: a fresh load (as after a crash) sees it.
  game::Singleton<game::PlayerDataSystem>::ResetInstance();
  Pd()->Load();
  EXPECT_EQ(Pd()->GetMoney(), BigNumber(600));
}

// ---- level and experience --------------------------------------------------------------------

TEST_F(ValueSystemTest, ExperienceRequirementComesFromTheTableElseFromTheFormula) {
  EXPECT_EQ(Vs()->ExpRequirement(2), BigNumber(250));
  EXPECT_EQ(Vs()->ExpRequirement(6), BigNumber(9000));
  EXPECT_EQ(Vs()->ExpRequirement(7), BigNumber(3884000));  // (49 + 763 + 3072) x 1000
  EXPECT_EQ(Vs()->ExpRequirement(60), BigNumber((3600 + 6540 + 3072) * 1000));
}

TEST_F(ValueSystemTest, LevelUpRaisesTheLevelClearsExperienceAndSendsTheNewLevel) {
  Vs()->Init();
  auto sink = std::make_shared<engine::ScriptedAnalyticsSink>();
  engine::Device::SetAnalytics(sink);
  Vs()->AddMoney(BigNumber(150));
  EXPECT_TRUE(Vs()->CanLevelUp());
  Vs()->LevelUp();
  EXPECT_EQ(Vs()->Level(), 2);
  EXPECT_EQ(Pd()->GetLevel(), 2);
  EXPECT_TRUE(Vs()->Exp().IsZero());
  EXPECT_FALSE(Vs()->CanLevelUp());
  EXPECT_EQ(sink->events, std::vector<std::string>{"LevelUp_2"});
}

TEST_F(ValueSystemTest, TheLevelUpRewardIsTenMinutesOfRewardBasePlusLevelTimesDogesAndResets) {
  Scene().Level = 3;
  Vs()->Init();
  SetDoge("Doge1_1_2", 2);  // with Doge1_1_1 at 1: base 10 + 40 = 50
  SetResets("2_1", 2);      // city 2 is not in the saved city list: only its doges count
  SetDoge("Doge2_1_1", 1);
  SetDoge("Doge2_1_2", 0);  // owned but not running: not counted
  Vs()->ReCalcRewardBase(1);
  BigNumber queued;
  const BigNumber reward = Vs()->DoLevelUp([&](const BigNumber& r) {
    queued = r;
    EXPECT_EQ(Vs()->Level(), 3);  // the popup is queued before the level rises
    EXPECT_EQ(game::PreferenceSystem::TempLevelUpReward(), r);
  });
  // 10 x 50 + 3 x (3 doges + 4 x 2 resets)
  EXPECT_EQ(reward, BigNumber(500 + 3 * (3 + 8)));
  EXPECT_EQ(queued, reward);
  EXPECT_EQ(Vs()->Level(), 4);
}

// ---- city upgrades ---------------------------------------------------------------------------

struct UpgradeLevelCase {
  int level;
  float runSpeed, showSpeed, countDown, showCountDown, showPrice;
  const char* price;
};

class UpgradeLevelTest : public EconomyTest,
                         public ::testing::WithParamInterface<UpgradeLevelCase> {};

TEST_P(UpgradeLevelTest, EffectsAndShownValues) {
  const UpgradeLevelCase& c = GetParam();
  auto& city = Pd()->GetCityState(1);
  city.SpeedLevel = city.PriceLevel = city.CountLevel = c.level;
  EXPECT_FLOAT_EQ(Vs()->GetRunSpeed(1), c.runSpeed);
  EXPECT_FLOAT_EQ(Vs()->GetShowSpeedLevel(1), c.showSpeed);
  EXPECT_FLOAT_EQ(Vs()->GetCountDown(1), c.countDown);
  EXPECT_FLOAT_EQ(Vs()->GetShowCountDownLevel(1), c.showCountDown);
  EXPECT_FLOAT_EQ(Vs()->GetShowPriceLevel(1), c.showPrice);
  EXPECT_EQ(Vs()->GetPrice(1), BigNumber::Parse(c.price));  // exact
}

INSTANTIATE_TEST_SUITE_P(
    Levels, UpgradeLevelTest,
    ::testing::Values(UpgradeLevelCase{1, 1.0f, 1.0f, 5.0f, 1.0f, 1.0f, "1"},
                      UpgradeLevelCase{3, 1.2f, 2.0f, 4.76f, 1.4f, 1.2f, "1.2"},
                      UpgradeLevelCase{11, 2.0f, 6.0f, 3.8f, 3.0f, 2.0f, "2"}));

TEST_F(ValueSystemTest, UpgradeCostsAreExactPowersOfTheTableBases) {
  auto& city = Pd()->GetCityState(1);
  city.SpeedLevel = 3;
  city.PriceLevel = 2;
  city.CountLevel = 4;
  EXPECT_EQ(Vs()->GetSpeedCost(1), BigNumber(121));            // 100 x 1.1^2, no float error
  EXPECT_EQ(Vs()->GetPriceCost(1), BigNumber(300));            // 200 x 1.5
  EXPECT_EQ(Vs()->GetCountDownCost(1), BigNumber(2400));       // 300 x 2^3
  EXPECT_EQ(Vs()->GetSpeedCost(2), BigNumber::Parse("99.5"));  // not floored
  Vs()->SetMoney(BigNumber(99));
  EXPECT_FALSE(Vs()->IsEnoughSpeedCost(2));
  EXPECT_EQ(Vs()->GetSpeedCost(7), BigNumber(0));  // a city without a row costs nothing
}

struct LevelCounter : game::ISpeedLevelObserver,
                      game::IPriceLevelObserver,
                      game::ICountDownLevelObserver {
  std::vector<std::string> calls;
  void OnSpeedLevelChange(int c) override { calls.push_back("speed " + std::to_string(c)); }
  void OnPriceLevelChange(int c) override { calls.push_back("price " + std::to_string(c)); }
  void OnCountDownLevelChange(int c) override { calls.push_back("cd " + std::to_string(c)); }
};

TEST_F(ValueSystemTest, BuyingALevelPaysTheExactCostRaisesItAndRecomputesTheRewardBase) {
  Vs()->Init();
  LevelCounter counter;
  Vs()->RegisterSpeedLevel(&counter);
  Vs()->RegisterPriceLevel(&counter);
  Vs()->RegisterCountDownLevel(&counter);
  EXPECT_EQ(Vs()->GetRewardBase(1), BigNumber(10));
  Vs()->SetMoney(BigNumber(1000));
  Vs()->PriceLevelUp();  // 200
  EXPECT_EQ(Vs()->Money(), BigNumber(800));
  EXPECT_EQ(Pd()->PriceLevel(1), 2);
  EXPECT_EQ(Vs()->GetRewardBase(1), BigNumber(11));  // 10 x 1.1
  Vs()->CDLevelUp();                                 // 300
  Vs()->SpeedLevelUp();                              // 100
  EXPECT_EQ(Vs()->Money(), BigNumber(400));
  EXPECT_EQ(counter.calls, (std::vector<std::string>{"price 1", "cd 1", "speed 1"}));
  Vs()->CDLevelUp();  // now 600: not affordable, nothing happens
  EXPECT_EQ(Vs()->Money(), BigNumber(400));
  EXPECT_EQ(Pd()->CountDownLevel(1), 2);
}

TEST_F(ValueSystemTest, BuyingALevelAtItsCapTakesNoMoneyAndChangesNothing) {
  Vs()->Init();
  Pd()->GetCityState(1).SpeedLevel = 3;  // the table's MaxLevelRunSpeed
  Vs()->SetMoney(BigNumber(1000000));
  LevelCounter counter;
  Vs()->RegisterSpeedLevel(&counter);
  EXPECT_TRUE(Vs()->IsCappedSpeedLevel(1));
  Vs()->SpeedLevelUp();
  Vs()->SpeedLevelUp(1);  // the free raise respects the cap too
  EXPECT_EQ(Vs()->Money(), BigNumber(1000000));
  EXPECT_EQ(Pd()->SpeedLevel(1), 3);
  EXPECT_TRUE(counter.calls.empty());
}

// ---- buying several levels at once -------------------------------------------------------

TEST_F(ValueSystemTest, BulkPricesAreExactSumsThatStopAtTheCap) {
  using U = ValueSystem::Upgrade;
  // Price: 200 x 1.5^k for k = 0..9, exactly 400 x (1.5^10 - 1).
  const auto ten = Vs()->BulkUpgradeCost(U::Price, 1, ValueSystem::BuyTen);
  EXPECT_EQ(ten.levels, 10);
  EXPECT_EQ(ten.total, BigNumber::Parse("22666.015625"));
  // Speed is capped at 3: ten from level 1 adds two levels, 100 + 110.
  const auto capped = Vs()->BulkUpgradeCost(U::Speed, 1, ValueSystem::BuyTen);
  EXPECT_EQ(capped.levels, 2);
  EXPECT_EQ(capped.total, BigNumber(210));
  // Price from level 20 to its cap of 25: five levels however many are asked for.
  Pd()->GetCityState(1).PriceLevel = 20;
  BigNumber five;
  for (int k = 19; k < 24; ++k) five += BigNumber(200) * BigNumber::Parse("1.5").Pow(k);
  EXPECT_EQ(Vs()->BulkUpgradeCost(U::Price, 1, ValueSystem::BuyTen).total, five);
  Pd()->GetCityState(1).PriceLevel = 1;
  // Max: as many as the money pays (200 + 300 + 450 = 950 of 1000), at least the next one.
  Vs()->SetMoney(BigNumber(1000));
  const auto max = Vs()->BulkUpgradeCost(U::Price, 1, ValueSystem::BuyMax);
  EXPECT_EQ(max.levels, 3);
  EXPECT_EQ(max.total, BigNumber(950));
  Vs()->SetMoney(BigNumber(10));
  EXPECT_EQ(Vs()->BulkUpgradeCost(U::Price, 1, ValueSystem::BuyMax).levels, 1);
  EXPECT_EQ(Vs()->BulkUpgradeCost(U::Price, 1, ValueSystem::BuyMax).total, BigNumber(200));
  // At the cap nothing is left to buy.
  Pd()->GetCityState(1).SpeedLevel = 3;
  EXPECT_EQ(Vs()->BulkUpgradeCost(U::Speed, 1, ValueSystem::BuyMax).levels, 0);
}

TEST_F(ValueSystemTest, ABulkPurchaseIsOnePaymentAndOneLevelChange) {
  using U = ValueSystem::Upgrade;
  Vs()->Init();
  Vs()->SetMoney(BigNumber(30000));
  MoneyRecorder money;
  LevelCounter levels;
  Vs()->RegisterMoney(&money);
  Vs()->RegisterPriceLevel(&levels);
  EXPECT_TRUE(Vs()->BuyUpgrades(U::Price, ValueSystem::BuyTen));
  // 30000 - 22666.015625, floored as every amount of money is.
  EXPECT_EQ(money.values, std::vector<std::string>{"7333"});
  EXPECT_EQ(levels.calls, std::vector<std::string>{"price 1"});
  EXPECT_EQ(Pd()->PriceLevel(1), 11);
  // Ten more is not affordable: nothing is paid, nothing changes.
  EXPECT_FALSE(Vs()->BuyUpgrades(U::Price, ValueSystem::BuyTen));
  EXPECT_EQ(Vs()->Money(), BigNumber(7333));
  EXPECT_EQ(Pd()->PriceLevel(1), 11);
  // Max buys what the money pays and the reward base follows the new level.
  Vs()->SetMoney(BigNumber(1000000));
  EXPECT_TRUE(Vs()->BuyUpgrades(U::Speed, ValueSystem::BuyMax));
  EXPECT_EQ(Pd()->SpeedLevel(1), 3);
  EXPECT_EQ(Vs()->Money(), BigNumber(1000000 - 210));
  EXPECT_FALSE(Vs()->BuyUpgrades(U::Speed, ValueSystem::BuyMax));  // at the cap
  EXPECT_EQ(Vs()->GetRewardBase(1), BigNumber(20));                // 10 x (1 + 10 / 10)
}

TEST_F(ValueSystemTest, BulkDogePricesSumEachLevelWithTheHouseResetFactor) {
  // Doge1_1_2: bought for 20, then 200, 2200 (x 1.1) and 24200 (x 1.21) up to level 4.
  auto all = Vs()->BulkDogeCost("Doge1_1_2", ValueSystem::BuyTen);
  EXPECT_EQ(all.levels, 4);
  EXPECT_EQ(all.total, BigNumber(20 + 200 + 2200 + 24200));
  EXPECT_EQ(Vs()->BulkDogeCost("Doge1_1_2", ValueSystem::BuyOne).total, BigNumber(20));
  // After two resets every price is 2.5 times as much, each floored on its own.
  SetResets("1_1", 2);
  all = Vs()->BulkDogeCost("Doge1_1_2", ValueSystem::BuyTen);
  EXPECT_EQ(all.total, BigNumber(50 + 500 + 5500 + 60500));
  // From level 2 with 3000: only the next level is paid for; at level 4 nothing is left.
  SetDoge("Doge1_1_2", 2);
  Vs()->SetMoney(BigNumber(6000));
  const auto max = Vs()->BulkDogeCost("Doge1_1_2", ValueSystem::BuyMax);
  EXPECT_EQ(max.levels, 1);
  EXPECT_EQ(max.total, BigNumber(5500));
  SetDoge("Doge1_1_2", 4);
  EXPECT_EQ(Vs()->BulkDogeCost("Doge1_1_2", ValueSystem::BuyMax).levels, 0);
  // A preview from a given level (a first doge whose house is not bought yet).
  EXPECT_EQ(Vs()->BulkDogeCost("Doge1_2_1", ValueSystem::BuyOne, 1).total,
            Vs()->DogeUpgradeCost("Doge1_2_1", 1));
}

// ---- doge values -----------------------------------------------------------------------------

TEST_F(ValueSystemTest, HouseMultipleIsOneThenHalfStepsAndThreeAfterTheThirdReset) {
  const float expected[] = {1.0f, 1.5f, 2.0f, 3.0f};
  for (int t = 0; t <= 3; ++t) {
    SetResets("1_1", t);
    EXPECT_FLOAT_EQ(Vs()->HouseMultiple("1_1"), expected[t]) << t << " resets";
  }
}

TEST_F(ValueSystemTest, AnUnownedDogeAddsNothingToTheRewardBaseWhichIsFloored) {
  SetDoge("Doge1_1_3", 0);  // owned but reset: level 0
  EXPECT_EQ(Vs()->GetDogePriceBase("Doge1_1_2"), BigNumber(0));
  EXPECT_EQ(Vs()->GetDogePriceBase("Doge1_1_3"), BigNumber(0));
  EXPECT_EQ(Vs()->GetRewardBase(1), BigNumber(10));
  SetDoge("Doge1_1_2", 3);                           // 20 x 3
  SetResets("1_1", 1);                               // x 1.5: (10 + 60) x 1.5 = 105
  Pd()->GetCityState(1).PriceLevel = 2;              // x 1.1 = 115.5
  EXPECT_EQ(Vs()->GetRewardBase(1), BigNumber(10));  // cached until recomputed
  Vs()->ReCalcRewardBase();
  EXPECT_EQ(Vs()->GetDogeNowProfit("Doge1_1_2"), BigNumber::Parse("99"));
  EXPECT_EQ(Vs()->GetRewardBase(1), BigNumber(115));
  EXPECT_EQ(Vs()->GetRewardBase(2), BigNumber(0));  // locked city
  engine::LogCapture log;
  EXPECT_EQ(Vs()->GetRewardBase(9), BigNumber(0));  // no such city
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not Contains cityID : 9"));
}

// A doge bought in a house not bought yet (an older build sold it) never runs: it earns no
// share of the reward base until its house is bought.
TEST_F(ValueSystemTest, ADogeOfALockedHouseAddsNothingToTheRewardBase) {
  Vs()->ReCalcRewardBase();
  const BigNumber base = Vs()->GetRewardBase(1);
  Scene().Doges["Doge1_2_1"].Level = 1;  // house 1_2 stays locked
  ASSERT_TRUE(Pd()->IsLockedHouse("1_2"));
  Vs()->ReCalcRewardBase();
  EXPECT_EQ(Vs()->GetRewardBase(1), base);
  Scene().UnlockHouse("1_2");
  Vs()->ReCalcRewardBase();
  EXPECT_GT(Vs()->GetRewardBase(1), base);
}

TEST_F(ValueSystemTest, DogeCostsGrowByTheirCoefficientAndTheHouseResetFactor) {
  // The house's first doge grows by 1.4 per level, the others by 1.1 (single precision, then
  // taken to 7 digits: 1.1^2 is exactly 1.21).
  EXPECT_FLOAT_EQ(Vs()->DogeUpgradeCoeff("Doge1_1_1"), 1.4f);
  EXPECT_FLOAT_EQ(Vs()->DogeUpgradeCoeff("Doge1_1_2"), 1.1f);
  EXPECT_FLOAT_EQ(Vs()->DogeUpgradeCoeff("NoSuchDoge"), 1.4f);
  EXPECT_EQ(Vs()->DogeUpgradeCost("Doge1_1_1", 1), BigNumber(100));
  EXPECT_EQ(Vs()->DogeUpgradeCost("Doge1_1_1", 2), BigNumber(1400));
  EXPECT_EQ(Vs()->DogeUpgradeCost("Doge1_1_2", 3), BigNumber(24200));  // 20000 x 1.21
  // The next step: the purchase while not owned, else the upgrade from the current level.
  EXPECT_EQ(Vs()->DogeUpgradeCost("Doge1_1_2"), BigNumber(20));
  EXPECT_EQ(Vs()->DogeUpgradeCost("Doge1_1_1"), BigNumber(100));
  SetResets("1_1", 2);  // x 2.5
  EXPECT_EQ(Vs()->DogeUnlockCost("Doge1_1_2"), BigNumber(50));
  EXPECT_EQ(Vs()->DogeUpgradeCost("Doge1_1_2", 3), BigNumber(60500));
  EXPECT_FLOAT_EQ(Vs()->HouseResetCoeff("1_1"), 2.5f);
}

TEST_F(ValueSystemTest, AHouseNeedsItsLevelAndItsCostInMoney) {
  Vs()->Init();
  Vs()->SetMoney(BigNumber(499));
  Vs()->SetLevel(3);
  EXPECT_FALSE(Vs()->CanUnlockHouse("1_2"));
  Vs()->SetMoney(BigNumber(500));
  EXPECT_TRUE(Vs()->CanUnlockHouse("1_2"));
  Vs()->SetLevel(2);
  EXPECT_FALSE(Vs()->CanUnlockHouse("1_2"));
}

}  // namespace
}  // namespace economy_test
