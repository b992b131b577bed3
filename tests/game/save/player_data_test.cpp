/*
 * Pins the text format of the saved game: what PlayerDataText writes for a PlayerData, what it
 * reads back, and which texts it refuses with a DataError. Most tests hand JSON to Read and check
 * the object that comes out; the golden and the large save also go through Write and must give the
 * same text again after a round trip. The fixture fixes the clock before each test, so default
 * dates can be compared with save_test::Start(). The last test covers amounts that share a number
 * with their owner.
 */
#include "game/save/player_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "game/base/data_error.h"
#include "tests/game/save/save_fixture.h"

using engine::DateTime;
using game::CityState;
using game::DogeState;
using game::HouseState;
using game::PlayerData;
using game::PlayerDataText;
using game::SceneData;

namespace {

class PlayerDataTest : public save_test::SaveTest {};

// The day is fixed and 480 is the offset in minutes, so these dates are written with +08:00. sub
// counts ten-millionths of a second: 5000000 is half a second and 1 is .0000001.
DateTime At(int h, int m, int s, int64_t sub = 0) {
  return DateTime::FromParts(2026, 12, 23, h, m, s, sub, 480);
}

// Call this only inside a test: PlayStarted keeps its default, which is taken from the clock the
// fixture sets. Tommorow, AdsWatched and BoostsTaken are left alone too, so the golden text also
// pins how defaults are written.
PlayerData Known() {
  PlayerData d;
  d.AppVersion = "1.0.0";
  d.CloseTime = At(15, 51, 29, 1234567);
  d.FeatureTip = game::eFeatureTip::Click;
  SceneData s;
  // Thirty digits do not fit a 64-bit integer, which is why amounts are stored as quoted text and
  // not as JSON numbers.
  s.Money = "123456789012345678901234567890";
  s.Cash = 5;
  s.Level = 7;
  s.Exp = "42";
  s.GlobalCDEndTime = At(16, 0, 0);
  // The fractions pin how trailing zeros are dropped: 5000000 gives .5, 1200000 gives .12, and 1
  // needs all seven places. A fraction of zero, as in GlobalCDEndTime, writes no point at all.
  s.SpeedUpEffectTime = At(16, 0, 0, 5000000);
  s.Profit2XEffectTime = At(16, 0, 0, 1200000);
  s.Profit4XEffectTime = At(16, 0, 0, 1);
  s.Turtle2XEffectTime = s.Turtle10XEffectTime = s.Turtle50XEffectTime = At(9, 5, 0);
  s.CityStates[1] = CityState(false);
  s.CityStates[1].SpeedLevel = 3;
  s.CityStates[1].PriceLevel = 2;
  s.CityStates[2] = CityState(true);
  // A new SceneData already holds house 1_1, unlocked, so only its reset count changes here. Three
  // resets reach the cap, and IsCapped is written as true.
  s.HouseStates["1_1"].ResetTimes = 3;
  s.HouseStates["1_2"] = HouseState(true);
  s.Doges["Doge1_1_1"].Level = 4;
  // Reset without an argument leaves level 0, while a doge made by default starts at level 1.
  s.Doges["Doge1_1_2"].Reset();
  s.Stats.TotalEarned = "98765";
  s.Stats.LapsRun = 12;
  s.Stats.HighestLapPay = "400";
  s.Stats.SecondsPlayed = 3600;
  s.Achievements = {"FirstHouse", "Level10"};
  d.SceneData[1] = s;
  return d;
}

// Compared as one string, so a change in member order, spacing or number form fails. IsCapped and
// IsLevelCapped are written although they follow from ResetTimes and Level.
const char* kGolden =
    R"({"AppVersion":"1.0.0","CloseTime":"2026-12-23T15:51:29.1234567+08:00",)"
    R"("Tommorow":"0001-01-01T00:00:00","FeatureTip":1,"SceneData":{"1":{)"
    R"("Money":"123456789012345678901234567890","Cash":5,"Level":7,"Exp":"42",)"
    R"("GlobalCDEndTime":"2026-12-23T16:00:00+08:00",)"
    R"("SpeedUpEffectTime":"2026-12-23T16:00:00.5+08:00",)"
    R"("Profit2XEffectTime":"2026-12-23T16:00:00.12+08:00",)"
    R"("Profit4XEffectTime":"2026-12-23T16:00:00.0000001+08:00",)"
    R"("Turtle2XEffectTime":"2026-12-23T09:05:00+08:00",)"
    R"("Turtle10XEffectTime":"2026-12-23T09:05:00+08:00",)"
    R"("Turtle50XEffectTime":"2026-12-23T09:05:00+08:00",)"
    R"("CityStates":{"1":{"IsLocked":false,"SpeedLevel":3,"PriceLevel":2,"CountLevel":1},)"
    R"("2":{"IsLocked":true,"SpeedLevel":1,"PriceLevel":1,"CountLevel":1}},)"
    R"("HouseStates":{"1_1":{"UnLocked":true,"ResetTimes":3,"IsCapped":true},)"
    R"("1_2":{"UnLocked":true,"ResetTimes":0,"IsCapped":false}},)"
    R"("Doges":{"Doge1_1_1":{"Level":4,"IsLevelCapped":true},)"
    R"("Doge1_1_2":{"Level":0,"IsLevelCapped":false}},)"
    R"("Stats":{"TotalEarned":"98765","LapsRun":12,"AdsWatched":0,"BoostsTaken":0,)"
    R"("HighestLapPay":"400","SecondsPlayed":3600,"PlayStarted":"2026-12-23T10:00:00+08:00"},)"
    R"("Achievements":["FirstHouse","Level10"]}}})";

TEST_F(PlayerDataTest, KnownSaveIsWrittenByteForByteAndReadsBackTheSame) {
  EXPECT_EQ(PlayerDataText::Write(Known()), kGolden);
  PlayerData back = PlayerDataText::Read(kGolden);
  EXPECT_EQ(back, Known());
  // Writing the object that was read would reveal a member that Read loses and the equality
  // operator does not compare.
  EXPECT_EQ(PlayerDataText::Write(back), kGolden);
}

TEST_F(PlayerDataTest, ASaveFromBeforeTheStatisticsReadsWithTheirDefaults) {
  // An older build's save: no statistics and no achievements.
  const SceneData s =
      PlayerDataText::Read(R"({"SceneData":{"1":{"Money":"5","Level":3}}})").SceneData.at(1);
  EXPECT_EQ(s.Stats, game::PlayStats());
  EXPECT_EQ(s.Stats.PlayStarted, save_test::Start());  // counted from now on
  EXPECT_TRUE(s.Achievements.empty());
  // A missing member is tolerated, but one of the wrong type is not: a number among the
  // achievements or text in LapsRun fails the whole read.
  EXPECT_THROW(PlayerDataText::Read(R"({"SceneData":{"1":{"Achievements":[1]}}})"),
               game::DataError);
  EXPECT_THROW(PlayerDataText::Read(R"({"SceneData":{"1":{"Stats":{"LapsRun":"x"}}}})"),
               game::DataError);
}

TEST_F(PlayerDataTest, NewSaveHoldsTheFirstCityHouseAndDoge) {
  PlayerData d;
  EXPECT_EQ(d.CloseTime, save_test::Start());
  EXPECT_EQ(d.Tommorow.ToIso(), "0001-01-01T00:00:00");
  EXPECT_TRUE(d.SceneData.empty());
  SceneData s;
  EXPECT_EQ(s.Money, "0");
  EXPECT_EQ(s.Level, 1);
  EXPECT_EQ(s.Turtle50XEffectTime, save_test::Start());
  // Comparing whole maps also shows that a new scene holds no further city, house or doge.
  EXPECT_EQ(s.CityStates, (std::map<int, CityState>{{1, CityState(false)}}));
  EXPECT_EQ(s.HouseStates, (std::map<std::string, HouseState>{{"1_1", HouseState(true)}}));
  EXPECT_EQ(s.Doges, (std::map<std::string, DogeState>{{"Doge1_1_1", DogeState()}}));
}

// Read starts from a new SceneData and lays the stored members over it key by key, so a map in the
// text adds to the default entries and does not replace them.
TEST_F(PlayerDataTest, StoredMembersApplyOntoNewDefaults) {
  // No city 1, an empty house map, a locked city 2, and derived members that lie.
  PlayerData d = PlayerDataText::Read(
      R"({"SceneData":{"1":{"Money":"9","CityStates":{"2":{"IsLocked":true}},)"
      R"("HouseStates":{"1_2":{"ResetTimes":3,"IsCapped":false},"1_3":{"IsCapped":true}},)"
      R"("Doges":{"Doge1_1_1":{"Level":4,"IsLevelCapped":false},"Doge1_1_2":{"Level":3,"IsLevelCapped":true}},)"
      R"("Unknown":[1,2]}}})");
  const SceneData& s = d.SceneData.at(1);
  EXPECT_EQ(s.Money, "9");
  EXPECT_EQ(s.Exp, "0");
  EXPECT_FALSE(s.IsLockedCity(1));  // the default city stays
  EXPECT_TRUE(s.IsLockedCity(2));
  EXPECT_EQ(s.CityStates.at(2).SpeedLevel, 1);
  EXPECT_TRUE(s.HasHouse("1_1"));
  EXPECT_FALSE(s.HouseStates.at("1_2").UnLocked);
  // The stored IsCapped is ignored in both directions: three resets are capped despite the stored
  // false, and house 1_3 with no resets is not, despite its true. The doges below show the same
  // for levels 4 and 3.
  EXPECT_TRUE(s.HouseStates.at("1_2").IsCapped());
  EXPECT_FALSE(s.HouseStates.at("1_3").IsCapped());
  EXPECT_TRUE(s.Doges.at("Doge1_1_1").IsLevelCapped());
  EXPECT_FALSE(s.Doges.at("Doge1_1_2").IsLevelCapped());
  EXPECT_EQ(d.CloseTime, save_test::Start());  // absent date: now

  // A stored city 1 that is locked stays locked.
  PlayerData locked =
      PlayerDataText::Read(R"({"SceneData":{"1":{"CityStates":{"1":{"IsLocked":true}}}}})");
  EXPECT_TRUE(locked.SceneData.at(1).IsLockedCity(1));
}

TEST_F(PlayerDataTest, DatesWithAnOffsetBecomeLocalAndBadDatesKeepTheirDefault) {
  engine::LogCapture log;
  PlayerData d = PlayerDataText::Read(
      R"({"CloseTime":"2026-12-23T02:00:00Z","Tommorow":"2026-01-02T03:04:05.25",)"
      R"("SceneData":{"1":{"GlobalCDEndTime":"2026-12-22T21:30:00.5-05:30","SpeedUpEffectTime":"soon"}}})");
  EXPECT_EQ(d.CloseTime.ToIso(), "2026-12-23T10:00:00+08:00");
  EXPECT_EQ(d.Tommorow.ToIso(), "2026-01-02T03:04:05.25");  // no zone: kept as written
  // 21:30:00.5 at -05:30 is 03:00:00.5 UTC on the next day, and eight hours more give 11:00:00.5.
  EXPECT_EQ(d.SceneData.at(1).GlobalCDEndTime.ToIso(), "2026-12-23T11:00:00.5+08:00");
  // Unlike a number of the wrong type, a bad date does not fail the read; the member keeps the
  // default it got from the clock.
  EXPECT_EQ(d.SceneData.at(1).SpeedUpEffectTime, save_test::Start());
  EXPECT_TRUE(log.Contains("SpeedUpEffectTime \"soon\" is not a date"));
}

TEST_F(PlayerDataTest, TextOfTheWrongShapeFailsNamingWhatIsWrong) {
  // Each message is a fragment that must occur in the error text, so the wording around it may
  // change. The Level and Cash rows keep three faults apart: not a number, not whole, and too
  // large.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"", "not JSON"},
      {"garbage{", "not JSON"},
      {"[1,2]", "root is not an object"},
      {R"({"SceneData":[]})", "SceneData is not an object"},
      {R"({"SceneData":{"one":{}}})", "key \"one\""},
      {R"({"SceneData":{"1":{"Level":"high"}}})", "SceneData.1.Level is not a number"},
      {R"({"SceneData":{"1":{"Cash":1.5}}})", "SceneData.1.Cash is not a whole number"},
      {R"({"SceneData":{"1":{"Cash":99999999999}}})", "out of range"},
      {R"({"SceneData":{"1":{"CityStates":{"2":{"IsLocked":1}}}}})", "IsLocked is not true"},
      {R"({"SceneData":{"1":{"Doges":{"Doge1_1_1":4}}}})", "Doges.Doge1_1_1 is not an object"},
      {R"({"FeatureTip":"Everything"})", "not a feature tip"},
  };
  for (const Case& c : cases) {
    try {
      PlayerDataText::Read(c.text);
      // Reached only when Read returns. An exception of another type is not caught here and fails
      // the test as well.
      ADD_FAILURE() << "read without complaint: " << c.text;
    } catch (const game::DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos)
          << c.text << " -> " << e.what();
    }
  }
}

TEST_F(PlayerDataTest, CapQueriesByResetCountAndLevel) {
  SceneData s;
  for (int resets = 0; resets <= 4; ++resets) {
    s.HouseStates["1_1"].ResetTimes = resets;
    EXPECT_EQ(s.IsCappedHouse("1_1"), resets >= 3) << resets;
  }
  EXPECT_FALSE(s.IsCappedHouse("9_9"));
  for (int level = 0; level <= 4; ++level) {
    DogeState d;
    d.Reset(level);
    EXPECT_EQ(d.IsLevelCapped(), level >= 4) << level;
  }
  EXPECT_EQ(s.DogeLevel("Doge1_1_1"), 1);
  EXPECT_EQ(s.DogeLevel("Doge3_6_4"), 0);
  s.UnLock(3);  // an absent city stays absent
  EXPECT_FALSE(s.HasCity(3));
  s.HouseStates["1_2"] = HouseState(false);
  s.UnlockHouse("1_2");
  // UnlockHouse adds a house that is missing, whereas UnLock leaves a missing city out.
  s.UnlockHouse("2_1");
  EXPECT_TRUE(s.HouseStates.at("1_2").UnLocked);
  EXPECT_TRUE(s.HouseStates.at("2_1").UnLocked);
}

TEST_F(PlayerDataTest, LargeSaveRoundTripsExactly) {
  PlayerData d;
  d.AppVersion = "9.9.9-dev";
  // Two flags joined, so the round trip has to keep a combination and not just a single named tip.
  d.FeatureTip = game::eFeatureTip::Click | game::eFeatureTip::UnlockDoge;
  for (int stage = 0; stage < 3; ++stage) {
    SceneData s;
    s.Money = "9" + std::string(5000, '8');
    s.Exp = std::string(300, '7');
    s.Cash = 2147483647;
    s.Level = 999;
    s.Profit2XEffectTime = At(23, 59, 59, 9999999);
    for (int c = 1; c <= 50; ++c) {
      s.CityStates[c] = CityState(c % 2 == 0);
      s.CityStates[c].CountLevel = c;
      for (int h = 1; h <= 6; ++h) {
        std::string house = std::to_string(c) + "_" + std::to_string(h);
        s.HouseStates[house].ResetTimes = h % 4;
        // Fifty cities with six houses of four doges make 1200 doges in each scene, with levels 1
        // to 4 so that both sides of the level cap occur.
        for (int n = 1; n <= 4; ++n) s.Doges["Doge" + house + "_" + std::to_string(n)].Level = n;
      }
    }
    d.SceneData[stage] = s;
  }
  const std::string text = PlayerDataText::Write(d);
  EXPECT_GT(text.size(), 50000u);
  EXPECT_EQ(text.find_first_of("\n\r\t "), std::string::npos);  // compact
  PlayerData back = PlayerDataText::Read(text);
  EXPECT_EQ(back, d);
  EXPECT_EQ(PlayerDataText::Write(back), text);
}

}  // namespace

namespace {

TEST_F(PlayerDataTest, AnAmountSharedWithItsOwnerIsWrittenAsItStandsAndCopiesStayApart) {
  // The economy shares its money and changes it in place, sharing it again after each change.
  auto money =
      std::make_shared<game::BigNumber>(game::BigNumber::Parse("1" + std::string(40, '0')));
  SceneData s;
  s.Money.Share(money);
  EXPECT_EQ(s.Money.Text(), "1" + std::string(40, '0'));  // written (and kept) for a save
  *money += 5;
  // The digits written by Text() are kept, so the owner shares the number again after changing it
  // in place; the next text then shows the change.
  s.Money.Share(money);
  const SceneData copy = s;  // what the autosave's worker writes from
  *money += 1;
  s.Money.Share(money);
  EXPECT_EQ(copy.Money.Text(), "1" + std::string(39, '0') + "5");
  EXPECT_EQ(s.Money.Text(), "1" + std::string(39, '0') + "6");
  // The copy was taken at ...05 and the number has since gone to ...06, so the copy must be
  // exactly one behind.
  EXPECT_EQ(copy.Money.Number(), *money - 1);
  // A copy of an amount read as text keeps the text.
  SceneData read;
  read.Money = "123";
  const SceneData readCopy = read;
  EXPECT_EQ(readCopy.Money.Text(), "123");
  EXPECT_EQ(readCopy.Money.Number(), game::BigNumber(123));
}

}  // namespace
