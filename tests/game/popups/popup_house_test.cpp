/*
 * Drives the house popup on a prepared saved game and checks its picture, the doge rows, the
 * purchase of a locked house and the reset that trades a fully upgraded house for a badge. A test
 * writes levels, resets and money into the save first, then calls Open, which loads the economy
 * from it and sends the popup through the UI queue. Rows act on the shared economy and player
 * data, so results are read there as well as from the widgets. After a test changes a house behind
 * an open popup, Refresh must run before the widgets are read.
 */
#include "game/popups/popup_house.h"

#include <gtest/gtest.h>

#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/base/common.h"
#include "game/popups/house_reset_ui.h"
#include "game/popups/item_runner.h"
#include "game/popups/unlock_info_ui.h"
#include "tests/game/city/city_fixture.h"

namespace {

using city_test::CityTest;
using city_test::DogeOf;
using game::BigNumber;
using game::ItemRunner;
using game::PopupHouse;

class PopupHouseTest : public CityTest {
 protected:
  // Opens the popup for a house through the queue, as a tap does.
  PopupHouse* Open(const std::string& houseID) {
    // Takes up the money and level that the test wrote into Save(); without it the rows would be
    // priced against the old values.
    Vs()->Init();
    station->AddToLine(game::eUI::House, {&PopupHouse::PopShow, {std::any(houseID)}});
    t.Frames(2);
    PopupHouse* p = game::UIStation::Canvas<PopupHouse>();
    // The ASSERT macros need a function that returns void, so a failure is only recorded here and
    // the pointer is returned either way.
    EXPECT_TRUE(p && p->IsOpen());
    return p;
  }
  // Asks for the whole chain of parents, so a widget that is active itself under a hidden panel
  // does not count as shown. A null component counts as hidden.
  static bool Shown(engine::Component* c) { return c && c->node()->ActiveInHierarchy(); }
};

// The last argument of SetHouse is the number of resets. With none, the picture is 1.8 times its
// size at height 340; after one it has its normal size at 390, the first slot holds badge1 and the
// next one still badge0.
TEST_F(PopupHouseTest, PictureIsLargeUntilTheFirstResetThenShowsBadges) {
  PopupHouse* p = Open("1_1");
  EXPECT_EQ(p->houseTran->LocalScale(), (engine::Vec3{1.8f, 1.8f, 1}));
  EXPECT_EQ(p->houseTran->LocalPosition(), (engine::Vec3{0, 340, 0}));
  EXPECT_EQ(p->roof->color, game::Common::HexToColor("FF8040"));
  p->Hide();
  SetHouse("1_1", {1, 0, 0, 0}, 1);
  p = Open("1_1");
  EXPECT_EQ(p->houseTran->LocalScale(), (engine::Vec3{1, 1, 1}));
  EXPECT_EQ(p->houseTran->LocalPosition(), (engine::Vec3{0, 390, 0}));
  EXPECT_EQ(p->badges[0]->sprite.name, "badge1_S");
  EXPECT_EQ(p->badges[1]->sprite.name, "badge0_S");
}

TEST_F(PopupHouseTest, RowsShowLevelProfitButtonsAndLocks) {
  SetHouse("1_1", {4, 2, 0, 0});
  PopupHouse* p = Open("1_1");
  ItemRunner* first = p->Runner(0);
  ItemRunner* second = p->Runner(1);
  ItemRunner* third = p->Runner(2);
  ASSERT_TRUE(first && second && third && p->Runner(3));
  // Rows are 180 apart, starting at 250, so the third one lies at -110.
  EXPECT_FLOAT_EQ(third->node()->LocalPosition().y, 250 - 180 * 2);
  // A capped doge has no upgrade button.
  EXPECT_EQ(first->level->text, "4/4");
  EXPECT_FALSE(first->upgrade->node()->ActiveSelf());
  // Level 2 of 4 at 20 a lap per level.
  EXPECT_EQ(second->level->text, "2/4");
  // Two levels at 20 each.
  EXPECT_EQ(second->profit->text, "40/lap");
  EXPECT_EQ(second->dogename->text, "Mochi");
  // The first doge is at its cap of 4, which is what opens the second row.
  EXPECT_FALSE(second->locked->node()->ActiveSelf());
  // Not bought yet: no level, its level-1 profit, both buttons under the lock (the doge before
  // it is not fully upgraded).
  EXPECT_EQ(third->level->text, "");
  EXPECT_EQ(third->profit->text, "30/lap");
  EXPECT_TRUE(third->upgrade->node()->ActiveSelf());
  EXPECT_TRUE(third->unlock->node()->ActiveSelf());
  EXPECT_TRUE(third->locked->node()->ActiveSelf());
}

// Opens the popup twice, first with one coin too few and then with the exact price, to pin the
// comparison at its edge: the exact price buys level 3 and leaves zero.
TEST_F(PopupHouseTest, PriceButtonWorksAtExactlyThePriceAndNotOneBelow) {
  SetHouse("1_1", {2, 0, 0, 0});
  const BigNumber price = Vs()->DogeUpgradeCost(DogeOf("1_1", 1));
  for (const BigNumber& money : {price - BigNumber(1), price}) {
    const bool enough = money == price;
    SCOPED_TRACE(enough ? "exactly the price" : "one below");
    Save().Money = money.ToString();
    PopupHouse* p = Open("1_1");
    ItemRunner* row = p->Runner(0);
    game::UpgradeButton& b = *row->upgradeBtn;
    EXPECT_EQ(b.upgrade->interactable(), enough);
    EXPECT_EQ(b.cost->color, enough ? engine::Color::White() : game::Common::HexToColor("DDDDDD"));
    EXPECT_EQ(b.text->color, b.cost->color);
    EXPECT_EQ(b.coin->sprite.name, enough ? "Coin_Light" : "Coin_Dark");
    EXPECT_EQ(b.cost->text, game::Common::BigNumberString(price));
    // Called directly and not through the button, so with too little money it is the handler that
    // must refuse.
    row->UpgradeClick();
    EXPECT_EQ(Pd()->DogeLevel(DogeOf("1_1", 1)), enough ? 3 : 2);
    EXPECT_EQ(Vs()->Money(), enough ? BigNumber(0) : money);
    p->Hide();
    // Back to the level that price was taken at, so that neither pass depends on the other.
    SetDoge(DogeOf("1_1", 1), 2);
  }
}

// Only the fourth doge is one level short, so a single upgrade caps the house. The reset panel
// does not exist before that moment.
TEST_F(PopupHouseTest, LastUpgradeOffersTheResetAndTheResetPaysInBadges) {
  SetHouse("1_1", {4, 4, 4, 3});
  Save().Money = "100000000";
  PopupHouse* p = Open("1_1");
  EXPECT_EQ(p->resetUI.Get(), nullptr);
  p->Runner(3)->UpgradeClick();
  game::HouseResetUI* reset = p->resetUI.Get();
  ASSERT_NE(reset, nullptr);
  EXPECT_TRUE(Shown(reset));

  // Each reset shows the coming badge large and its gain over the base.
  const char* gains[] = {"Profit +50%", "Profit +100%", "Profit +200%"};
  // Each pass takes one reset: badge1 with +50%, badge2 with +100%, badge3 with +200%. The gains
  // are totals over the base and do not add up. A reset puts the first doge back to level 1 and
  // the second to 0.
  for (int n = 0; n < 3; ++n) {
    SCOPED_TRACE("reset " + std::to_string(n + 1));
    EXPECT_EQ(reset->badge->sprite.name, "badge" + std::to_string(n + 1) + "_L");
    EXPECT_EQ(reset->profitInfo->text, gains[n]);
    reset->AdsCallBack();  // the video's reward
    EXPECT_FALSE(Shown(reset));
    EXPECT_EQ(Pd()->HouseResetTimes("1_1"), n + 1);
    EXPECT_EQ(Pd()->DogeLevel(DogeOf("1_1", 1)), 1);
    EXPECT_EQ(Pd()->DogeLevel(DogeOf("1_1", 2)), 0);
    EXPECT_EQ(p->badges[n]->sprite.name, "badge" + std::to_string(n + 1) + "_S");
    // Caps the house again while keeping the resets made so far, so that Refresh offers the next
    // one. After the third pass the same steps must leave the panel hidden.
    SetHouse("1_1", {4, 4, 4, 4}, n + 1);
    p->Refresh("1_1");
  }
  EXPECT_FALSE(Shown(reset));  // no fourth reset
}

// Closing the video early must leave the house as it was and the panel open, so that the player
// can try again; only an earned reward resets the house.
TEST_F(PopupHouseTest, ResetWaitsForTheVideosReward) {
  network->onLoad = engine::ScriptedAd::OnLoad::Fill;
  // The ads service is built anew after the network was told to fill its requests, so that its
  // adverts load under that setting.
  game::Singleton<game::AdsSystem>::ResetInstance();
  game::AdsSystem::Instance()->Initialize();
  SetHouse("1_1", {4, 4, 4, 4});
  PopupHouse* p = Open("1_1");
  game::HouseResetUI* reset = p->resetUI.Get();
  ASSERT_TRUE(Shown(reset));
  reset->btn->Press();
  engine::ScriptedAd* ad = network->Last(engine::AdKind::Rewarded);
  ad->Close();  // before the reward
  // The answer to an advert comes a frame after it closes, so both outcomes are read only after
  // these frames.
  t.Frames(2);
  EXPECT_EQ(Pd()->HouseResetTimes("1_1"), 0);
  EXPECT_TRUE(Shown(reset));
  reset->btn->Press();
  // Fetched again, as the second press may be served by another advert object.
  ad = network->Last(engine::AdKind::Rewarded);
  ad->EarnReward();
  ad->Close();
  t.Frames(2);
  EXPECT_EQ(Pd()->HouseResetTimes("1_1"), 1);
}

// Money and level are set high enough for the purchase further down, so the rows refuse because
// the house is locked and not because the player is poor.
TEST_F(PopupHouseTest, LockedHouseShowsThePurchasePanelUntilBought) {
  Save().Money = "500";
  Save().Level = 3;
  PopupHouse* p = Open("1_2");
  game::UnlockInfoUI* panel = p->unlockInfoUI.Get();
  ASSERT_TRUE(Shown(panel));
  EXPECT_FLOAT_EQ(panel->node()->LocalPosition().y, -220);
  // The first doge of a locked house shows its first upgrade price.
  EXPECT_EQ(p->Runner(0)->upgradeBtn->cost->text,
            game::Common::BigNumberString(Vs()->DogeUpgradeCost(DogeOf("1_2", 1), 1)));
  // Every row is covered and buys nothing, though the money would pay its price.
  for (size_t i = 0; i < 4; ++i) {
    ItemRunner* row = p->Runner(i);
    SCOPED_TRACE("row " + std::to_string(i));
    EXPECT_TRUE(Shown(row->locked));
    EXPECT_FALSE(row->upgrade->interactable());
    row->UpgradeClick();
    EXPECT_EQ(Vs()->Money(), BigNumber(500));
    EXPECT_EQ(Pd()->DogeLevel(DogeOf("1_2", static_cast<int>(i) + 1)), 0);
  }
  EXPECT_EQ(p->Runner(0)->locked->node()->Find("Text")->GetComponent<engine::Text>()->text,
            "Buy the house to adopt its doges");
  // Buying the house also brings its first doge to level 1, which the first row shows after the
  // refresh.
  panel->unlockBtn->Press();
  p->Refresh("1_2");  // as the game service does after the purchase
  EXPECT_FALSE(Shown(panel));
  EXPECT_EQ(p->Runner(0)->level->text, "1/4");
  EXPECT_FALSE(Shown(p->Runner(0)->locked));
  EXPECT_TRUE(Shown(p->Runner(1)->locked));  // waits for the first doge's level 4
  // Unlike the Hide used between two openings elsewhere, this is the player's way out, and it must
  // free the popup's place in the queue.
  p->Close();
  EXPECT_FALSE(p->IsOpen());
  EXPECT_FALSE(station->IsLiningUp(game::eUI::House));
}

}  // namespace

namespace {

// Ten levels are asked for but the doge goes from 1 to its cap of 4, so three are bought. The
// other doges are capped already, which makes this purchase the one that completes the house.
TEST_F(PopupHouseTest, BuyingTenLevelsPaysOnceUpToTheCapAndTheHouseHearsOfTheCap) {
  // Set before the popup opens, so that the row shows the bulk price from the start.
  game::PreferenceSystem::SetBuyAmount(game::ValueSystem::BuyTen);
  SetHouse("1_1", {4, 4, 4, 1});
  const std::string doge = DogeOf("1_1", 4);
  const game::ValueSystem::BulkPrice bulk = Vs()->BulkDogeCost(doge, game::ValueSystem::BuyTen);
  ASSERT_EQ(bulk.levels, 3);  // from 1 to the cap of 4
  BigNumber sum;
  // The price at level lv pays for the step to lv + 1, so levels 1, 2 and 3 are summed and the cap
  // itself has no price.
  for (int lv = 1; lv < 4; ++lv) sum += Vs()->DogeUpgradeCost(doge, lv);
  EXPECT_EQ(bulk.total, sum);
  // The 7 extra coins must be exactly what is left, which shows that the total was taken once.
  Save().Money = (bulk.total + BigNumber(7)).ToString();
  PopupHouse* p = Open("1_1");
  ItemRunner* row = p->Runner(3);
  EXPECT_EQ(row->upgradeBtn->cost->text, game::Common::BigNumberString(bulk.total));
  EXPECT_EQ(row->upgradeBtn->text->text, row->upgradeBtn->caption + " +3");
  EXPECT_TRUE(row->upgradeBtn->upgrade->interactable());
  row->UpgradeClick();
  EXPECT_EQ(Pd()->DogeLevel(doge), 4);
  EXPECT_EQ(Vs()->Money(), BigNumber(7));
  // The whole house is capped now: the reset is offered, as after a single last level.
  ASSERT_NE(p->resetUI.Get(), nullptr);
  EXPECT_TRUE(Shown(p->resetUI.Get()));
}

// From level 2 to the cap of 4 the bulk is two levels. With one coin less than their total nothing
// is bought, not even the first of them.
TEST_F(PopupHouseTest, AnUnaffordableBulkBuyChangesNothingAndShowsTheWait) {
  game::PreferenceSystem::SetBuyAmount(game::ValueSystem::BuyTen);
  SetHouse("1_1", {2, 0, 0, 0});
  const std::string doge = DogeOf("1_1", 1);
  const BigNumber total = Vs()->BulkDogeCost(doge, game::ValueSystem::BuyTen).total;
  Save().Money = (total - BigNumber(1)).ToString();
  PopupHouse* p = Open("1_1");
  ItemRunner* row = p->Runner(0);
  EXPECT_FALSE(row->upgradeBtn->upgrade->interactable());
  EXPECT_EQ(row->upgradeBtn->afford->text, "");  // no income yet: no estimate
  row->UpgradeClick();
  EXPECT_EQ(Pd()->DogeLevel(doge), 2);
  EXPECT_EQ(Vs()->Money(), total - BigNumber(1));
  // With laps paying, the wait is shown.
  for (int s = 0; s < 10; ++s) Vs()->Income().Record(BigNumber(1), engine::Time::TimeSinceStart());
  // The row does not follow the income by itself here; it is redrawn to pick up the ten recorded
  // payments. Only an 's' in the text is looked for, so the test does not fix the exact wait.
  row->Refresh();
  EXPECT_FALSE(row->upgradeBtn->afford->text.empty());
  EXPECT_NE(row->upgradeBtn->afford->text.find('s'), std::string::npos);
}

}  // namespace
