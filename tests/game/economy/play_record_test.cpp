#include "game/economy/play_record.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "game/economy/value_system.h"
#include "tests/game/economy/value_fixture.h"

namespace economy_test {
namespace {

using game::PlayRecord;

class PlayRecordTest : public EconomyTest {
 protected:
  static const game::Achievement* Find(const std::vector<game::Achievement>& list,
                                       const std::string& id) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& a) { return a.id == id; });
    return it == list.end() ? nullptr : &*it;
  }
};

TEST_F(PlayRecordTest, EachAchievementPaysItsGemsOnce) {
  Vs()->Init();
  EXPECT_EQ(PlayRecord::PayReached(), 0);  // a new game has reached nothing
  EXPECT_EQ(Vs()->Cash(), 0);
  // A second house, level 10 and the first album row (the four doges of house 1_1).
  Scene().UnlockHouse("1_2");
  Vs()->SetLevel(10);
  for (int n = 1; n <= 4; ++n) SetDoge(DogeOf("1_1", n), 1);
  const int expected =
      PlayRecord::FirstHouseGems + PlayRecord::LevelGems + PlayRecord::AlbumRowGems;
  EXPECT_EQ(PlayRecord::PayReached(), expected);
  EXPECT_EQ(Vs()->Cash(), expected);
  EXPECT_EQ(PlayRecord::PayReached(), 0);  // never twice
  EXPECT_EQ(Vs()->Cash(), expected);
  // The list shows what is paid and the progress of the rest.
  const auto list = PlayRecord::List();
  EXPECT_TRUE(Find(list, "Level10")->paid);
  const game::Achievement* next = Find(list, "Level20");
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->progress, 10);
  EXPECT_EQ(next->goal, 20);
  EXPECT_FALSE(Find(list, "City2")->paid);
  // A city opened later pays then; the paid IDs are in the saved game.
  Scene().UnLock(2);
  Scene().CityStates[2] = game::CityState(false);
  EXPECT_EQ(PlayRecord::PayReached(), PlayRecord::CityGems);
  EXPECT_NE(std::find(Scene().Achievements.begin(), Scene().Achievements.end(), "City2"),
            Scene().Achievements.end());
}

TEST_F(PlayRecordTest, TheFirstOfEachBoostPaysAndEveryBoostAndAdvertIsCounted) {
  Vs()->Init();
  PlayRecord::BoostTaken("Cat");
  PlayRecord::BoostTaken("Cat");
  PlayRecord::BoostTaken("Turtle10X");
  EXPECT_EQ(Vs()->Cash(), 2 * PlayRecord::BoostGems);
  EXPECT_EQ(Scene().Stats.BoostsTaken, 3);
  PlayRecord::AdWatched();
  EXPECT_EQ(Scene().Stats.AdsWatched, 1);
  // Play time: whole seconds only.
  PlayRecord::AddPlayTime(0.6);
  EXPECT_EQ(Scene().Stats.SecondsPlayed, 0);
  PlayRecord::AddPlayTime(0.6);
  EXPECT_EQ(Scene().Stats.SecondsPlayed, 1);
  PlayRecord::AddPlayTime(90);
  EXPECT_EQ(Scene().Stats.SecondsPlayed, 91);
}

TEST_F(PlayRecordTest, LapPayCountsLapsTheBestLapAndTheMoneyEarned) {
  Vs()->Init();
  Vs()->AddLapProfit(game::BigNumber(40));
  Vs()->AddLapProfit(game::BigNumber(25));
  Vs()->AddMoneyNoExp(game::BigNumber(100));  // a reward: earned, not a lap
  Vs()->FlushStats();
  EXPECT_EQ(Scene().Stats.LapsRun, 2);
  EXPECT_EQ(Scene().Stats.HighestLapPay, "40");
  EXPECT_EQ(Scene().Stats.TotalEarned, "165");
  Vs()->MinusMoney(game::BigNumber(50));  // spending takes nothing from what was earned
  Vs()->FlushStats();
  EXPECT_EQ(Scene().Stats.TotalEarned, "165");
  // A saved game put in place (a load, an import) is counted on from its own figure.
  Scene().Stats.TotalEarned = "1000";
  Vs()->AddMoneyNoExp(game::BigNumber(5));
  Vs()->FlushStats();
  EXPECT_EQ(Scene().Stats.TotalEarned, "1005");
}

}  // namespace
}  // namespace economy_test
