/*
 * Builds the three-city map on the fixture's small tables and checks its layout, how the current
 * city follows the camera, and how a locked city is opened. Tests prepare the saved game first,
 * then call BuildMap, then act through the camera, a mask or the economy and read the nodes that
 * change. City 2, with its one house "2_1", is the usual subject, as it starts locked while city 1
 * is open. Effects and arches are checked in two cities at once, to show that a change stays where
 * it belongs.
 */
#include "game/city/city.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/input/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "game/camera/dpi_system.h"
#include "game/city/city_controller.h"
#include "game/city/city_mask.h"
#include "game/city/house.h"
#include "game/city/sale_sign.h"
#include "game/data/pool_system.h"
#include "game/events/cool_down_system.h"
#include "game/scene/game_system.h"
#include "tests/game/city/city_fixture.h"
#include "tests/support/event_switch.h"

namespace {

using city_test::CityTest;
using game::BigNumber;
using game::City;
using game::CityMask;
using game::eDirection;

TEST_F(CityTest, MapStacksThreeCitiesWithSlotsSignsAndMasks) {
  game::CityController* ctrl = BuildMap();
  ASSERT_EQ(ctrl->cities.size(), 3u);
  for (int id = 1; id <= 3; ++id) {
    City* c = ctrl->GetCity(id);
    EXPECT_EQ(c->node()->Name(), "City" + std::to_string(id));
    // Cities are 26 units apart from 0, so they stand at 0, 26 and 52; the last is the height
    // expected below.
    EXPECT_FLOAT_EQ(c->node()->Position().y, 26.f * (id - 1));
    EXPECT_EQ(c->Mask() != nullptr, id > 1) << "city " << id;  // only locked cities are masked
  }
  EXPECT_FLOAT_EQ(game::CityController::LastestCityPosY(), 52.f);
  EXPECT_EQ(ctrl->LastUnlockCity(), 1);

  City* one = ctrl->GetCity(1);
  // The new game's house stands where the first tutorial points; the next one is for sale and
  // the slots without a house of the tables stay empty.
  ASSERT_EQ(one->houses.size(), 1u);
  EXPECT_EQ(one->houses[0]->HouseID(), "1_1");
  engine::Vec3 at = one->houses[0]->node()->Position();
  EXPECT_FLOAT_EQ(at.x, 1.4f);
  EXPECT_FLOAT_EQ(at.y, -4.f);
  ASSERT_EQ(one->salesigns.count("1_2"), 1u);
  EXPECT_EQ(one->salesigns["1_2"]->node()->Name(), "1_2");
  // Children count from 0, so this is the third slot. The tables give city 1 two houses, which
  // leaves it empty.
  EXPECT_FALSE(one->lands->Child(2)->ActiveSelf());

  Pd()->UnLockCity(2);
  EXPECT_EQ(ctrl->LastUnlockCity(), 2);
  EXPECT_FLOAT_EQ(ctrl->LastUnlockCityPosY(), 26.f);
}

// The widest view of any screen class (4:3; a wider window shows the play area at 3:4) sees
// the backdrop and a locked city's fog from edge to edge, each one picture without seams.
TEST_F(CityTest, BackdropAndFogFillTheWidestView) {
  float widest = 0;
  // CameraSize is half the view's height and the enum's value stands for height to width times
  // 100, so this yields the width. For 4:3 the view is 2 x 9.6 = 19.2 high and about 14.4 wide.
  for (const auto& [dpi, value] : game::DpiSystem::DpiValues())
    widest = std::max(widest, 2 * value.CameraSize * 100.f / static_cast<float>(dpi));
  // Guards the checks below: with an empty table widest would stay 0 and any sprite would pass.
  ASSERT_GT(widest, 14.f);
  game::CityController* ctrl = BuildMap();
  City* locked = ctrl->GetCity(3);
  ASSERT_NE(locked->Mask(), nullptr);
  for (engine::Node* cover : {locked->Mask()->node(), locked->node()->Find("Background")}) {
    SCOPED_TRACE(cover->Name());
    auto* sprite = cover->GetComponent<engine::SpriteRenderer>();
    ASSERT_NE(sprite, nullptr);
    // The width alone is not enough. A cover moved off x = 0 would leave a strip bare on one side,
    // hence the position check as well.
    EXPECT_GE(sprite->size.x, widest);
    EXPECT_FLOAT_EQ(cover->LocalPosition().x, 0);
  }
}

TEST_F(CityTest, CurrentCityFollowsTheCamera) {
  game::CityController* ctrl = BuildMap();
  City* c1 = ctrl->GetCity(1);
  City* c2 = ctrl->GetCity(2);
  City* c3 = ctrl->GetCity(3);
  // Only the neighbours of the current city watch: the one above waits for Up, the one below for
  // Down. City 1 has nothing below it, so that list is empty.
  EXPECT_EQ(camera.up, std::vector<game::iCameraObserver*>{c2});
  EXPECT_TRUE(camera.down.empty());

  // Rising short of city 2's point changes nothing; reaching it makes city 2 current.
  camera.CameraNotify(eDirection::Up, {0, c2->MoveUpPoint->Position().y - 0.1f, -10});
  EXPECT_EQ(ctrl->CurrCityID(), 1);
  // Exactly at the point counts as reached, while 0.1 below it did not.
  camera.CameraNotify(eDirection::Up, {0, c2->MoveUpPoint->Position().y, -10});
  EXPECT_EQ(ctrl->CurrCityID(), 2);
  EXPECT_EQ(camera.up, std::vector<game::iCameraObserver*>{c3});
  EXPECT_EQ(camera.down, std::vector<game::iCameraObserver*>{c1});

  camera.CameraNotify(eDirection::Up, {0, 52, -10});
  EXPECT_EQ(ctrl->CurrCityID(), 3);
  EXPECT_TRUE(camera.up.empty());
  EXPECT_EQ(camera.down, std::vector<game::iCameraObserver*>{c2});

  // The camera drops all the way to 0, yet the map steps down by one city. Only city 2 was
  // watching Down when the round began; city 1 joins during it and would react to the next
  // movement.
  camera.CameraNotify(eDirection::Down, {0, 0, -10});
  EXPECT_EQ(ctrl->CurrCityID(), 2);
  EXPECT_EQ(camera.up, std::vector<game::iCameraObserver*>{c3});
  EXPECT_EQ(camera.down, std::vector<game::iCameraObserver*>{c1});
}

// One row of the mask table: level, watched videos and money going in, and which of the three
// parts must show. The video offer appears together with the locked part, while the unlock part
// replaces both.
struct MaskCase {
  int level;
  int videos;
  int money;
  bool locked, playAds, unlock;
};

TEST_F(CityTest, MaskOffersVideosWithinThreeLevelsAndTheUnlockAtTheLevel) {
  // City 2 opens at level 10; its first house "2_1" needs level 7 and 5000. The videos are
  // offered only once that house is within a few minutes' income (here: the money alone), so
  // an early unlock never opens an empty city; a video already watched keeps the offer up.
  const MaskCase cases[] = {
      {6, 0, 5000, true, false, false}, {6, 2, 5000, true, false, false},
      {7, 0, 5000, true, true, false},  {7, 0, 100, true, false, false},
      {9, 1, 100, true, true, false},   {7, 2, 0, false, false, true},
      {10, 0, 0, false, false, true},
  };
  // The rows sit on the edges. At level 6 even two videos do not help, at level 7 they open the
  // unlock without money, and at level 10 neither videos nor money are needed for it to show.
  for (const MaskCase& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level) + ", videos " + std::to_string(c.videos) +
                 ", money " + std::to_string(c.money));
    game::PreferenceSystem::SetPlayAdsTimes(c.videos);
    // Written into the saved game rather than through the economy, because BuildMap initializes
    // the economy again for each row.
    Save().Level = c.level;
    Save().Money = std::to_string(c.money);
    game::CityController* ctrl = BuildMap();
    CityMask* mask = ctrl->GetCity(2)->Mask();
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->locked->ActiveSelf(), c.locked);
    EXPECT_EQ(mask->playAds->ActiveSelf(), c.playAds);
    EXPECT_EQ(mask->unlock->ActiveSelf(), c.unlock);
    EXPECT_EQ(mask->level->text, "Level 10");
    EXPECT_EQ(mask->playTimes->text, std::to_string(c.videos) + " / 2");
    // Each row builds its own map, so the old one is destroyed and given a frame to go before the
    // next is made.
    ctrl->node()->Destroy();
    t.Frames(1);
  }
}

TEST_F(CityTest, TwoWatchedVideosOpenTheUnlockEarly) {
  Save().Level = 7;
  // SetUp has already started the advert service with the network's default answer. The new answer
  // only counts for loads made later, so the service is reset and initialized again.
  network->onLoad = engine::ScriptedAd::OnLoad::Fill;
  game::Singleton<game::AdsSystem>::ResetInstance();
  game::AdsSystem::Instance()->Initialize();
  CityMask* mask = BuildMap()->GetCity(2)->Mask();
  for (int watched = 1; watched <= 2; ++watched) {
    mask->PlayClick();
    // Looked up again in each round, so the second pass works with the network's latest rewarded
    // advert and not the one already closed.
    engine::ScriptedAd* ad = network->Last(engine::AdKind::Rewarded);
    ASSERT_NE(ad, nullptr);
    ad->EarnReward();
    ad->Close();
    t.Frames(2);
    EXPECT_EQ(game::PreferenceSystem::PlayAdsTimes(), watched);
    EXPECT_EQ(mask->playTimes->text, std::to_string(watched) + " / 2");
    // After the first video the count reads "1 / 2" and the unlock stays hidden; after the second
    // it shows, although level 7 is below the city's 10.
    EXPECT_EQ(mask->unlock->ActiveSelf(), watched == 2);
  }
  EXPECT_TRUE(Sent("WatchAds_UnlockCity"));
  EXPECT_TRUE(Sent("FinishAds_UnlockCity"));
}

TEST_F(CityTest, UnlockingReactsOnlyAtTheCostAndSpendsNothing) {
  Save().Level = 10;
  // A count other than 0, so that the check further down can tell that unlocking clears it.
  game::PreferenceSystem::SetPlayAdsTimes(1);
  game::CityController* ctrl = BuildMap();
  CityMask* mask = ctrl->GetCity(2)->Mask();
  Give(BigNumber(999999));
  EXPECT_FALSE(mask->boxCollider->Enabled());
  // Called directly, past the disabled collider: one coin short of 1,000,000, the method itself
  // must refuse too.
  mask->Unlock();
  EXPECT_TRUE(Pd()->IsLockedCity(2));

  Give(BigNumber(1000000));
  EXPECT_TRUE(mask->boxCollider->Enabled());
  mask->Unlock();
  EXPECT_FALSE(Pd()->IsLockedCity(2));
  // The cost is a threshold and not a price, so the money is the same afterwards.
  EXPECT_EQ(Vs()->Money(), BigNumber(1000000));
  EXPECT_EQ(game::PreferenceSystem::PlayAdsTimes(), 0);
  EXPECT_FALSE(mask->node()->ActiveSelf());
  EXPECT_TRUE(Sent("UnlockCity_2"));
  EXPECT_EQ(ctrl->LastUnlockCity(), 2);
  // The unlock is in the stored game at once.
  game::Singleton<game::PlayerDataSystem>::ResetInstance();
  // Loads into a new instance, so the answer comes from the preference store and not from what the
  // old instance held in memory.
  Pd()->Load();
  EXPECT_FALSE(Pd()->IsLockedCity(2));
}

// Effects handed out by the pool, by name, with where they were placed.
std::vector<engine::Vec3> EffectsAt(engine::Scene& scene, const std::string& name) {
  std::vector<engine::Vec3> out;
  // Runs at most once, as n is cleared after the first pass. It finds one node of that name and
  // collects its active siblings of the same name, so effects under another parent are not
  // counted. Without a match the result is empty.
  for (engine::Node* n = scene.FindNode(name); n; n = nullptr) {
    engine::Node* parent = n->Parent();
    for (size_t i = 0; i < parent->ChildCount(); ++i)
      if (parent->Child(i)->Name() == name && parent->Child(i)->ActiveSelf())
        out.push_back(parent->Child(i)->Position());
  }
  return out;
}

TEST_F(CityTest, UpgradeEffectsPlayInTheUpgradedCityOnly) {
  Pd()->UnLockCity(2);
  // Puts doge 1 of the house at level 1, which also unlocks the house. Both this and the city have
  // to be in the saved game before the map is built.
  SetHouse("2_1", {1});
  game::CityController* ctrl = BuildMap();

  Vs()->SpeedLevelUp(2);
  auto speed = EffectsAt(t.scene(), "TrackLevelup");
  ASSERT_EQ(speed.size(), 1u);
  EXPECT_FLOAT_EQ(speed[0].y, 26.f);

  Vs()->CountDownLevelUp(2);
  auto count = EffectsAt(t.scene(), "ParticleLevelUp");
  ASSERT_EQ(count.size(), 1u);  // city 2 has one house
  engine::Vec3 house = ctrl->GetCity(2)->houses[0]->node()->Position();
  EXPECT_FLOAT_EQ(count[0].x, house.x);
  EXPECT_FLOAT_EQ(count[0].y, house.y + 1);

  Vs()->PriceLevelUp(1);
  auto price = EffectsAt(t.scene(), "ParticleLevelUp");
  // One effect is still active from the count upgrade and one is new. Their order under the pool's
  // node is not fixed, so either may be the one above the arch.
  ASSERT_EQ(price.size(), 2u);
  engine::Vec3 arch = ctrl->GetCity(1)->spriteArch->node()->Position();
  EXPECT_TRUE(price[0] == arch + engine::Vec3(0, 1, 0) || price[1] == arch + engine::Vec3(0, 1, 0));
}

TEST_F(CityTest, ArchesFollowTheBoostsInUnlockedCities) {
  // The boost systems are reached through GameSystem, so it is created before the map and gets two
  // frames to start.
  t.scene().CreateNode("GameSystem")->AddComponent<game::GameSystem>();
  game::CityController* ctrl = BuildMap();
  t.Frames(2);
  City* open = ctrl->GetCity(1);
  City* locked = ctrl->GetCity(2);
  EXPECT_EQ(open->arch->CurrentClipName(), City::AnimeNormal);

  using game::PlayerDataSystem;
  using testing_support::SwitchEffect;
  SwitchEffect(game::GameSystem::Profit2XSystem(), &PlayerDataSystem::SetProfit2XEffectTime, true);
  t.Frames(3);
  // Checks both the name the city remembers and the clip the animator really plays, since the two
  // could drift apart.
  EXPECT_EQ(open->NowPlaying, City::Anime2X);
  EXPECT_EQ(open->arch->CurrentClipName(), City::Anime2X);
  EXPECT_EQ(locked->arch->CurrentClipName(), City::AnimeNormal);
  SwitchEffect(game::GameSystem::Profit2XSystem(), &PlayerDataSystem::SetProfit2XEffectTime, false);
  t.Frames(2);
  EXPECT_EQ(open->arch->CurrentClipName(), City::AnimeNormal);

  SwitchEffect(game::GameSystem::UnicornSystem(), &PlayerDataSystem::SetProfit4XEffectTime, true);
  // The unicorn swaps the arch's sprite and not its clip, and is expected at once, with no frame
  // in between.
  EXPECT_EQ(open->spriteArch->sprite.name, "Start_Unicorn");
  EXPECT_EQ(locked->spriteArch->sprite.name, "Start_Green");
  SwitchEffect(game::GameSystem::UnicornSystem(), &PlayerDataSystem::SetProfit4XEffectTime, false);
  EXPECT_EQ(open->spriteArch->sprite.name, "Start_Green");
}

}  // namespace
