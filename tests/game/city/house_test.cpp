/*
 * Builds the city map on test player data and checks how houses and sale signs react to level,
 * money, doge levels and resets, and how a house is bought. The tests change the player values
 * first and then read the markers, badges and popups that follow them. A purchase runs from the
 * unlock panel through the player data and the game service to the city, which replaces the sign
 * with a house.
 */
#include "game/city/house.h"

#include <gtest/gtest.h>

#include "engine/render/puppet.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/button.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/text.h"
#include "game/city/sale_sign.h"
#include "game/data/house_table.h"
#include "game/popups/unlock_info_ui.h"
#include "game/scene/game_system.h"
#include "tests/game/city/city_fixture.h"

namespace {

using city_test::CityTest;
using city_test::DogeOf;
using game::BigNumber;

// Holds the state of both markers, so one comparison checks the pair and a failure cannot hide in
// the marker nobody looked at.
struct Markers {
  bool red, white;
  bool operator==(const Markers&) const = default;
};

Markers Of(engine::Node* red, engine::Node* white) {
  return {red->ActiveSelf(), white->ActiveSelf()};
}

TEST_F(CityTest, SignShowsItsMarkerOnceTheLevelIsReached) {
  game::CityController* ctrl = BuildMap();
  game::SaleSign* sign = ctrl->GetCity(1)->salesigns.at("1_2");  // level 3, 500
  EXPECT_EQ(sign->unlockLv->text, "Lv. 3");
  struct Case {
    int level;
    int money;
    Markers shown;
  } cases[] = {{2, 100000, {false, false}},
               {3, 499, {false, true}},
               {3, 500, {true, false}},
               {3, 499, {false, true}},
               {2, 500, {false, false}}};
  // The cases run in order on the same sign, so the later ones check the way back: from 500 to 499
  // red gives way to white, and at level 2 both markers go out although the money would be enough.
  for (const Case& c : cases) {
    Vs()->SetLevel(c.level);
    Vs()->SetMoney(BigNumber(c.money));
    EXPECT_EQ(Of(sign->makerRad, sign->makerWht), c.shown)
        << "level " << c.level << ", money " << c.money;
    // Once the level is reached the sign shows the price instead of the level.
    EXPECT_EQ(sign->unlockLv->text, c.level >= 3 ? "500" : "Lv. 3") << "level " << c.level;
  }
}

TEST_F(CityTest, HouseMarkerPricesOnlyItsFirstUnfinishedDoge) {
  SetHouse("1_1", {2, 0, 0, 0});
  game::CityController* ctrl = BuildMap();
  game::House* house = ctrl->GetCity(1)->houses.at(0);
  // Doge 1 at level 2 is the first one below the top level 4, so its next upgrade alone sets the
  // colour. The exact price gives red and one coin less gives white, whatever the three doges at
  // level 0 would cost.
  const BigNumber price = Vs()->DogeUpgradeCost(DogeOf("1_1", 1));
  Give(price);
  EXPECT_EQ(Of(house->makerRed, house->makerWht), (Markers{true, false}));
  Give(price - BigNumber(1));
  EXPECT_EQ(Of(house->makerRed, house->makerWht), (Markers{false, true}));
  // Every doge at the top with resets left: a reset is on offer (red), nothing to buy (white).
  SetHouse("1_1", {4, 4, 4, 4}, 1);
  house->RefreshHouse("1_1");
  EXPECT_EQ(Of(house->makerRed, house->makerWht), (Markers{true, true}));
}

TEST_F(CityTest, FinishedHouseShowsWhiteAndStopsListening) {
  // All four doges at level 4 and all three resets used: both are needed for a finished house.
  // With one reset used, the same levels still leave a reset on offer.
  SetHouse("1_1", {4, 4, 4, 4}, 3);
  game::CityController* ctrl = BuildMap();
  game::House* house = ctrl->GetCity(1)->houses.at(0);
  EXPECT_TRUE(house->IsFinished());
  EXPECT_EQ(Of(house->makerRed, house->makerWht), (Markers{false, true}));
  // Its badges show the three resets.
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(house->badges[i]->sprite.name, "badge" + std::to_string(i + 1));
  // Neither money nor house changes reach it any more.
  house->makerWht->SetActive(false);
  // The marker was switched off by hand, so a house that still listened would switch it on again
  // here and fail the check below.
  Give(BigNumber(1000000000));
  Pd()->HouseNotify("1_1");
  EXPECT_FALSE(house->makerWht->ActiveSelf());
}

TEST_F(CityTest, ResetBadgesFillFromTheLeft) {
  SetHouse("1_1", {1, 0, 0, 0}, 2);
  game::House* house = BuildMap()->GetCity(1)->houses.at(0);
  EXPECT_EQ(house->badges[0]->sprite.name, "badge1");
  EXPECT_EQ(house->badges[1]->sprite.name, "badge2");
  // Two resets fill the first two badges with their own sprites, and the third keeps the empty
  // badge0.
  EXPECT_EQ(house->badges[2]->sprite.name, "badge0");
  // The building is the house's own, with its roof in the house's colour.
  ASSERT_NE(house->Building(), nullptr);
  EXPECT_EQ(house->Building()->node()->Name(), "1_1");
  EXPECT_EQ(house->Building()->GetPartRenderer("Roof")->color, game::Common::HexToColor("FF8040"));
  house->Play(game::House::ANIMA_SPEEDUP);
  EXPECT_EQ(house->Building()->CurrentClip(), "speedup");
}

TEST_F(CityTest, BuyingAHouseSpendsItsCostAndPutsItOnTheMap) {
  auto* game = t.scene().CreateNode("GameSystem")->AddComponent<game::GameSystem>();
  game::CityController* ctrl = BuildMap();
  // The game service needs the map's controller before the purchase, because it passes the
  // unlocked house on to the city. Without this link the sign would stay in place.
  game->cityCtrler = ctrl;
  game::City* city = ctrl->GetCity(1);
  game::SaleSign* sign = city->salesigns.at("1_2");
  // The parent is kept now, because the new house must later be found under the same node as the
  // sign it replaces.
  engine::Node* slot = sign->Parent();
  Give(BigNumber(500), 3);

  auto* panel = game::UIStation::LoadElement<game::UnlockInfoUI>("UnlockInfoUI", canvas);
  ASSERT_NE(panel, nullptr);
  panel->SetData(game::ResourceStation::LoadJson<game::HouseTable>()["1_2"]);
  panel->Show(true);
  EXPECT_TRUE(panel->unlockBtn->interactable());
  EXPECT_FALSE(panel->locked->ActiveSelf());
  panel->UnlockClick();
  EXPECT_EQ(Vs()->Money(), BigNumber(0));
  EXPECT_FALSE(Pd()->IsLockedHouse("1_2"));
  // Buying a house also brings its first doge at level 1, so the house has one to send out.
  EXPECT_EQ(Pd()->DogeLevel(DogeOf("1_2", 1)), 1);
  EXPECT_FALSE(panel->node()->ActiveSelf());
  EXPECT_EQ(LastSound(), game::SoundName::ShopMoneyBuy);

  // The game service has the city swap the sign for the house.
  EXPECT_FALSE(sign->node()->ActiveSelf());
  ASSERT_EQ(city->houses.size(), 2u);
  EXPECT_EQ(city->houses[1]->node()->Parent(), slot);
  EXPECT_TRUE(Sent("UnlockHouse_1_2"));
  ctrl->UnlockHosue(1, "1_2");  // a second report changes nothing
  EXPECT_EQ(city->houses.size(), 2u);
}

TEST_F(CityTest, PurchasePanelWaitsForTheLevelAndTheMoney) {
  BuildMap();
  // Both conditions are missed by one: level 2 of 3 and 499 of 500. The panel stays open below and
  // must follow both changes without another SetData.
  Give(BigNumber(499), 2);
  auto* panel = game::UIStation::LoadElement<game::UnlockInfoUI>("UnlockInfoUI", canvas);
  panel->SetData(game::ResourceStation::LoadJson<game::HouseTable>()["1_2"]);
  panel->Show(true);
  EXPECT_EQ(panel->level->text, "Lv. 3");
  EXPECT_EQ(panel->money->text, "500");
  EXPECT_TRUE(panel->locked->ActiveSelf());
  EXPECT_FALSE(panel->unlockBtn->interactable());
  Vs()->SetLevel(3);
  Give(BigNumber(500));
  EXPECT_FALSE(panel->locked->ActiveSelf());
  EXPECT_TRUE(panel->unlockBtn->interactable());
  // Hidden, it no longer follows money.
  panel->Show(false);
  // Give sets the balance and does not add to it, so the player now has 1 instead of 500. A panel
  // that still listened would disable the button; the enabled button proves that it stopped.
  Give(BigNumber(1));
  EXPECT_TRUE(panel->unlockBtn->interactable());
}

TEST_F(CityTest, TapsQueueTheHousePopupExceptInALockedCity) {
  game::CityController* ctrl = BuildMap();
  // The locked city comes first, while no house popup is queued yet. The second tap goes through
  // the marker's pointer listener, so it also checks that the marker is connected to the sign.
  ctrl->GetCity(2)->salesigns.at("2_1")->UnlockHouseUI();
  EXPECT_FALSE(station->IsLiningUp(game::eUI::House));
  engine::PointerEventData e;
  ctrl->GetCity(1)
      ->salesigns.at("1_2")
      ->makerWht->GetComponent<engine::PointerListener>()
      ->OnPointerDown(e);
  EXPECT_TRUE(station->IsLiningUp(game::eUI::House));
  EXPECT_EQ(LastSound(), game::SoundName::ButtonYes);
}

}  // namespace
