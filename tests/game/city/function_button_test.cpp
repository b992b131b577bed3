/*
 * Drives the upgrade panel with real player values and checks how its speed, price and countdown
 * views show a city's level, cost, lock and cap, and when a purchase goes through. Each test sets
 * levels or money, calls Show, which refreshes the panel and runs the animation to its end, and
 * then reads texts, colours and scales. Scale stands for visibility: a part at 1 is shown and a
 * part at 0 is hidden.
 */
#include "game/city/function_button.h"

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "tests/game/city/city_fixture.h"

namespace {

using city_test::CityTest;
using game::BigNumber;
using game::FunctionButton;
using game::FunctionView;

class FunctionButtonTest : public CityTest {
 protected:
  void SetUp() override {
    CityTest::SetUp();
    Vs()->Init();
    panel = game::UIStation::LoadElement<FunctionButton>("FunctionButton", canvas);
    t.Frames(1);
  }
  FunctionView& View(engine::Button* b) { return *panel->View(b); }
  static float Scale(engine::Component* c) { return c->node()->LocalScale().x; }
  // Shows a city as the bottom bar does on a city change and lets the animation finish.
  void Show(int city) {
    panel->Refresh(city);
    // The scales are compared with exactly 0 or 1, so the animation has to be over before a test
    // reads them.
    t.RunSeconds(0.3);
  }
  FunctionButton* panel = nullptr;
};

TEST_F(FunctionButtonTest, LockedCityShowsTheLockInsteadOfThePrice) {
  Show(2);
  for (engine::Button* b : {panel->speed, panel->price, panel->countDown}) {
    FunctionView& v = View(b);
    EXPECT_EQ(v.level->text, "-");
    EXPECT_EQ(v.cost->text, "");
    EXPECT_TRUE(v.locked->ActiveSelf());
    EXPECT_FLOAT_EQ(Scale(v.imagelocked), 1);
    EXPECT_FLOAT_EQ(Scale(v.cost), 0);
    EXPECT_FLOAT_EQ(Scale(v.level), 1);
  }
  // Back in city 1 the price grows in and the old lock shrinks away.
  Show(1);
  FunctionView& v = View(panel->speed);
  EXPECT_EQ(v.level->text, "1");
  EXPECT_EQ(v.cost->text, "100");
  EXPECT_FALSE(v.locked->ActiveSelf());
  EXPECT_FLOAT_EQ(Scale(v.cost), 1);
  EXPECT_FLOAT_EQ(Scale(v.imagelocked), 0);
  EXPECT_FLOAT_EQ(Scale(v.imagelockedOld), 0);
  // The old copies keep what the previous city showed while it animates out, so levelOld still
  // holds the dash of city 2.
  EXPECT_EQ(v.levelOld->text, "-");
}

TEST_F(FunctionButtonTest, CappedLevelShowsTheCapMark) {
  // Two upgrades take the speed from level 1 to 3. Price is not upgraded, so its view must stay
  // without the mark.
  for (int i = 1; i < 3; ++i) Vs()->SpeedLevelUp(1);  // the cap is 3
  ASSERT_TRUE(Vs()->IsCappedSpeedLevel(1));
  Show(1);
  FunctionView& v = View(panel->speed);
  EXPECT_TRUE(v.tick->ActiveSelf());
  EXPECT_FLOAT_EQ(Scale(v.imagetick), 1);
  EXPECT_FLOAT_EQ(Scale(v.cost), 0);
  EXPECT_FALSE(View(panel->price).tick->ActiveSelf());
}

TEST_F(FunctionButtonTest, MoneyUsesTheExactPriceAndACityChangeTheFlooredOne) {
  // City 2's speed upgrade costs 99.5.
  Pd()->UnLockCity(2);
  // 99 equals the floored cost but is less than the exact 99.5, so Show enables the button and
  // OnMoneyChange then disables it.
  Give(BigNumber(99));
  Show(2);
  FunctionView& v = View(panel->speed);
  EXPECT_EQ(v.cost->text, "99");
  EXPECT_TRUE(v.button->interactable());
  EXPECT_EQ(v.imageCoin->sprite.name, "Coin_Light");
  EXPECT_EQ(v.cost->color, engine::Color::White());
  // Without a game service the panel's current city is the one it shows.
  panel->OnMoneyChange(Vs()->Money());
  EXPECT_FALSE(v.button->interactable());
  EXPECT_EQ(v.imageCoin->sprite.name, "Coin_Dark");
  EXPECT_EQ(v.cost->color, game::Common::HexToColor("DDDDDD"));
  // The purchase also goes by the exact price, so 99 buys nothing and both money and level stay as
  // they were.
  panel->SpeedLevelUp();
  EXPECT_EQ(Vs()->Money(), BigNumber(99));
  EXPECT_EQ(Vs()->GetSpeedLevel(2), 1);
  EXPECT_EQ(LastSound(), game::SoundName::Upgrade_1);
}

TEST_F(FunctionButtonTest, BoughtPriceLevelReadsAndPulses) {
  Show(1);
  Give(Vs()->GetPriceCost(1));
  panel->PriceLevelUp();
  FunctionView& v = View(panel->price);
  EXPECT_EQ(v.level->text, "x1.1");
  EXPECT_EQ(Vs()->Money(), BigNumber(0));
  // Two frames land in the middle of the pulse, while the level text is still enlarged.
  t.Frames(2);
  EXPECT_GT(Scale(v.level), 1.f);
  t.RunSeconds(0.3);
  EXPECT_FLOAT_EQ(Scale(v.level), 1.f);
}

}  // namespace
