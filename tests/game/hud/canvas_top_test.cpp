/*
 * Checks the HUD's top bar: the money, cash and level labels, the experience bar that gives way to
 * a level-up button, and the options button. The tests change figures in ValueSystem, which
 * notifies the bar, and then read the widgets directly without running a frame, except where money
 * counts up over time. Popups are not shown: the queue of the UI station is held, so each test can
 * inspect what a button press put in it.
 */
#include "game/hud/canvas_top.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/audio/music_system.h"
#include "game/base/number_display.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/ui/ui_station.h"
#include "tests/support/test_app.h"

using namespace game;

namespace {

// The nodes belong to the app's scene, so top and station are plain pointers that stay valid only
// while app lives.
class CanvasTopTest : public ::testing::Test {
 protected:
  testing_support::TestApp app;
  CanvasTop* top = nullptr;
  UIStation* station = nullptr;

  void SetUp() override {
    // The economy is a singleton, so it is replaced before the bar is created; otherwise figures
    // and observers from an earlier test would carry over.
    Singleton<ValueSystem>::ResetInstance();
    PlayerDataSystem::Instance()->Initialize();
    PreferenceSystem::SetIsRate(false);
    engine::Canvas* popups = engine::UiBuilder::CreateCanvas(app.scene(), "CanvasPopup", 100);
    station = popups->node()->AddComponent<UIStation>();
    // Keep queued entries waiting, so the test can see what was queued.
    station->LineUp().ControllingObserver(true);
    engine::Canvas* hud = engine::UiBuilder::CreateCanvas(app.scene(), "CanvasMain");
    top = CanvasTop::Create(hud->node());
    app.Frames(1);
  }

  ValueSystem* Values() { return ValueSystem::Instance(); }
  bool LevelUpShown() { return top->ButtonLeveUp->node()->ActiveSelf(); }
  bool BarShown() { return top->ExpGroup->ActiveSelf(); }
};

TEST_F(CanvasTopTest, ShowsTheEconomysFigures) {
  // The short display keeps four digits and cuts the rest: 12345 is 12.345K and reads 12.34K.
  Values()->SetShowMoney(BigNumber(12345));
  Values()->SetCash(7);
  Values()->SetLevel(3);
  EXPECT_EQ(top->TextMoney->text, "12.34K");
  EXPECT_EQ(top->TextCash->text, "7");
  EXPECT_EQ(top->TextLevel->text, "Level 3");
}

// Registered after the bar: on each figure the label has already been written.
struct LabelChecker : IShowMoneyObserver {
  CanvasTop* top = nullptr;
  std::vector<std::string> shown;
  void OnShowMoneyChange(const BigNumber& v) override {
    EXPECT_EQ(top->TextMoney->text, Common::BigNumberString(v));
    shown.push_back(top->TextMoney->text);
  }
};

TEST_F(CanvasTopTest, TheMoneyLabelCountsUpAcrossAPowerOfTenAsTheShortDisplayShowsIt) {
  mpz_class p;
  mpz_ui_pow_ui(p.get_mpz_t(), 10, 3000);  // 3,001 digits: unit 994, one digit before the point
  const BigNumber power(p);
  // Money starts 3 below the power and the shown figure is set equal to it, so the count-up begins
  // there. Adding 10 brings the money to 10^3000 + 7, and spending 8 then leaves 10^3000 - 1.
  Values()->SetMoney(power - 3);
  Values()->SetShowMoney(Values()->Money());
  LabelChecker checker;
  checker.top = top;
  Values()->RegisterShowMoney(&checker);
  Values()->AddMoneyNoExp(BigNumber(10));
  app.RunSeconds(1.0);
  Values()->MinusMoney(BigNumber(8));  // back below the power of ten at once
  // The checker is a local object, so it must be unregistered before the test returns or
  // ValueSystem would keep a dangling pointer.
  Values()->UnRegisterShowMoney(&checker);
  ASSERT_EQ(checker.shown.size(), 12u);
  // One below the power has 3,000 digits, three of them before the point, hence the smaller unit.
  // Its digits are cut, not rounded, so it reads 999.9 and never 1000.
  const std::string below = "999.9" + Common::LetterUnit(993);
  const std::string above = "1.000" + Common::LetterUnit(994);
  EXPECT_EQ(checker.shown[0], below);   // 10^3000 - 2
  EXPECT_EQ(checker.shown[1], below);   // - 1
  EXPECT_EQ(checker.shown[2], above);   // 10^3000
  EXPECT_EQ(checker.shown[11], below);  // 10^3000 - 1 after the spend
}

TEST_F(CanvasTopTest, TheLevelUpButtonReplacesTheBarAtTheRequirement) {
  Values()->SetLevel(2);
  const BigNumber need = Values()->ExpRequirement(2);
  // One point short is the closest the bar gets to full: the fill must be above 0.9 yet still
  // under 1.
  Values()->SetExp(need - BigNumber(1));
  EXPECT_TRUE(BarShown());
  EXPECT_FALSE(LevelUpShown());
  EXPECT_GT(top->ExpFill->fillAmount, 0.9f);
  EXPECT_LT(top->ExpFill->fillAmount, 1.f);

  // The counter covers every sound, so a rise of exactly one also shows that the later experience
  // gain stays silent.
  const int soundsBefore = MusicSystem::Instance()->SoundsPlayed();
  Values()->SetExp(need);  // exactly the requirement
  EXPECT_FALSE(BarShown());
  EXPECT_TRUE(LevelUpShown());
  EXPECT_EQ(MusicSystem::Instance()->LastSound(), SoundName::LevelUp);
  Values()->SetExp(need + BigNumber(5));  // the sound plays once, when the button first shows
  EXPECT_EQ(MusicSystem::Instance()->SoundsPlayed(), soundsBefore + 1);
}

TEST_F(CanvasTopTest, ALevelWithoutATableRowUsesTheFormula) {
  Values()->SetLevel(500);
  // (500^2 + 109 x 500 + 3072) x 1000
  const BigNumber need(307572000);
  // The terms are 250,000 + 54,500 + 3,072 = 307,572, times 1000. Testing one point below and then
  // the exact figure pins the requirement to the unit.
  Values()->SetExp(need - BigNumber(1));
  EXPECT_FALSE(LevelUpShown());
  Values()->SetExp(need);
  EXPECT_TRUE(LevelUpShown());
}

TEST_F(CanvasTopTest, LevelUpQueuesTheRewardThenTheRateRequestAtItsLevels) {
  // The request depends on the level reached, not the one left: going from 9, 12 and 24 reaches
  // 10, 13 and 25, which ask. A player who has already rated is not asked, even on reaching 10.
  struct Case {
    int from;
    bool rated;
    bool asks;
  } cases[] = {{9, false, true},   {12, false, true}, {24, false, true}, {10, false, false},
               {27, false, false}, {9, true, false},  {1, false, false}};
  for (const auto& c : cases) {
    // The held queue never empties itself, so entries from the previous case would make IsLiningUp
    // true here.
    station->LineUp().actions.clear();
    PreferenceSystem::SetIsRate(c.rated);
    // The level is set before the experience because the requirement is looked up for that level.
    Values()->SetLevel(c.from);
    Values()->SetExp(Values()->ExpRequirement(c.from));
    ASSERT_TRUE(LevelUpShown());
    top->ButtonLeveUp->Press();
    EXPECT_EQ(Values()->Level(), c.from + 1);
    // The reward has to be the first entry in the queue, ahead of any rate request, since the
    // amount compared below is read from there.
    EXPECT_TRUE(station->IsLiningUp(eUI::LevelUpReward)) << c.from;
    EXPECT_EQ(station->IsLiningUp(eUI::Rate), c.asks) << c.from;
    EXPECT_TRUE(BarShown());
    EXPECT_FALSE(LevelUpShown());
    // The reward is pending until the popup pays it.
    EXPECT_EQ(PreferenceSystem::TempLevelUpReward(),
              std::any_cast<BigNumber>(station->LineUp().actions.begin()->second.second[0]));
  }
  // Called directly, the rule takes the level already reached, so 25 here matches the case that
  // starts from 24.
  EXPECT_TRUE(CanvasTop::ShouldAskRate(25, false));
  EXPECT_FALSE(CanvasTop::ShouldAskRate(28, false));
  EXPECT_FALSE(CanvasTop::ShouldAskRate(11, false));
}

TEST_F(CanvasTopTest, TheOptionsButtonQueuesTheOptionsPopup) {
  // The handler is called with the button's own node, whose image must be back to plain white
  // afterwards.
  top->ShowOption(top->ObjectOption);
  EXPECT_TRUE(station->IsLiningUp(eUI::Option));
  EXPECT_EQ(MusicSystem::Instance()->LastSound(), SoundName::ButtonYes);
  EXPECT_EQ(top->ObjectOption->GetComponent<engine::Image>()->color, engine::Color::White());
}

}  // namespace
