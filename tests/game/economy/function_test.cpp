/*
 * Checks the text, prices and caps shown for a city's upgrades, starting with the float formatting
 * they rely on for short text. The tests write levels into the saved city state or set the money,
 * then read the results back through the speed, price and countdown functions. The figures follow
 * from the fixture's small tables and can be worked out by hand.
 */
#include "game/economy/function.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "tests/game/economy/value_fixture.h"

using game::BigNumber;

namespace economy_test {
namespace {

using FunctionTest = EconomyTest;

TEST(FunctionShortFloat, ShortestDecimalWithAtMostSevenDigits) {
  // A sum such as 7 x 0.1 + 1 has to print as 1.7 without float noise. 1.2345678 is rounded to
  // seven digits, while 25000000 keeps all its digits and gets no exponent.
  struct Case {
    float value;
    const char* text;
  } cases[] = {{1.0f, "1"},
               {1.5f, "1.5"},
               {7.0f * 0.1f + 1.0f, "1.7"},
               {0.2f * 2 + 1, "1.4"},
               {3.8f, "3.8"},
               {123.25f, "123.25"},
               {0.0f, "0"},
               {-2.5f, "-2.5"},
               {1.2345678f, "1.234568"},
               {25000000.0f, "25000000"}};
  for (const Case& c : cases) EXPECT_EQ(game::Function::ShortFloat(c.value), c.text) << c.text;
}

// The argument 1 is the city ID, not a level; the level comes from that city's saved state.
TEST_F(FunctionTest, EachUpgradeShowsItsLevelPriceAndCapForTheCity) {
  game::SpeedFun speed;
  game::PriceFun price;
  game::CountDownFun countDown;
  // Level 1 everywhere.
  EXPECT_EQ(speed.LevelStr(1), "1");
  EXPECT_EQ(price.LevelStr(1), "x1");
  EXPECT_EQ(countDown.LevelStr(1), "x1");
  // After one purchase each.
  auto& city = Pd()->GetCityState(1);
  city.SpeedLevel = city.PriceLevel = city.CountLevel = 2;
  EXPECT_FLOAT_EQ(speed.Level(1), 1.5f);
  EXPECT_EQ(speed.LevelStr(1), "1.5");
  EXPECT_EQ(price.LevelStr(1), "x1.1");
  EXPECT_EQ(countDown.LevelStr(1), "x1.2");
  city.PriceLevel = 8;
  EXPECT_EQ(price.LevelStr(1), "x1.7");
  // One step above level 1: 100 x 1.1 = 110.
  EXPECT_EQ(speed.Cost(1), BigNumber(110));
  EXPECT_EQ(price.Cost(1), BigNumber(3417));  // 200 x 1.5^7 = 3417.1875, floored
  EXPECT_EQ(countDown.Cost(1), BigNumber(600));
  // The table's top speed level is 3, so level 2 is still open and level 3 is capped.
  EXPECT_FALSE(speed.IsCappedLevel(1));
  city.SpeedLevel = 3;
  EXPECT_TRUE(speed.IsCappedLevel(1));
  EXPECT_FALSE(price.IsCappedLevel(1));
}

TEST_F(FunctionTest, TheButtonPriceIsFlooredWhileTheMoneyCheckUsesTheExactPrice) {
  game::SpeedFun speed;
  // 99 matches the floored price of city 2 but falls short of the exact 99.5.
  Vs()->SetMoney(BigNumber(99));
  EXPECT_EQ(speed.Cost(2), BigNumber(99));  // 99.5 floored
  EXPECT_TRUE(speed.Cost(2) <= Vs()->Money());
  EXPECT_FALSE(Vs()->IsEnoughSpeedCost(2));
  Vs()->SpeedLevelUp();  // current city is 1: its 100 is not affordable either
  EXPECT_EQ(Vs()->Money(), BigNumber(99));
}

TEST_F(FunctionTest, TheBaseFunctionShowsNothing) {
  std::unique_ptr<game::Function> base = std::make_unique<game::Function>();
  EXPECT_FLOAT_EQ(base->Level(1), 0.0f);
  EXPECT_EQ(base->Cost(1), BigNumber(0));
  EXPECT_FALSE(base->IsCappedLevel(1));
  EXPECT_EQ(base->LevelStr(1), "0");
  EXPECT_EQ(base->Button(), nullptr);
}

}  // namespace
}  // namespace economy_test
