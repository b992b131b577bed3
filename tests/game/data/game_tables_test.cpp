/*
 * Builds the game's data tables straight from JSON literals, with no assets folder or cache
 * between the text and the parsed rows, and reads values back through their accessors. Much of the
 * checking concerns keys that have no row, where three outcomes are told apart: a quiet default, a
 * default with an Error line in the log, and a DataError. A LogCapture is opened after the
 * successful lookups, so an empty capture speaks for the calls made since then. Constructors are
 * tested too, since some bad data has to stop a table from being built at all.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/log.h"
#include "game/data/chd_index_table.h"
#include "game/data/city_table.h"
#include "game/data/dog_table.h"
#include "game/data/exp_table.h"
#include "game/data/house_reset_table.h"
#include "game/data/house_table.h"
#include "game/data/tutorial_table.h"
#include "game/data/upgrade_table.h"
#include "game/data/value_table.h"

using namespace game;
using engine::LogCapture;
using engine::LogLevel;

// The rows of houses and cities are interleaved on purpose: a table that sorted its keys, or that
// expected a house's rows to be adjacent, would give different lists.
TEST(CHDIndexTable, HousesAndDogesFollowTableOrderAndShareOneList) {
  // House 1_2 appears first; 1_1's doges are listed apart.
  CHDIndexTable t(R"({
    "Doge1_2_1": {"HouseID": "1_2", "CityID": 1},
    "Doge1_1_1": {"HouseID": "1_1", "CityID": 1},
    "Doge2_1_1": {"HouseID": "2_1", "CityID": 2},
    "Doge1_2_2": {"HouseID": "1_2", "CityID": 1},
    "Doge1_1_2": {"HouseID": "1_1", "CityID": 1, "UpgradeID": "u"}})");
  // Doge1_2_1 is the first row, so 1_2 leads although 1_1 sorts before it. City 1 has four rows
  // but two houses: a HouseID seen again adds no second entry.
  EXPECT_EQ(t.Houses(1), (std::vector<std::string>{"1_2", "1_1"}));
  EXPECT_EQ(t.Doges("1_1"), (std::vector<std::string>{"Doge1_1_1", "Doge1_1_2"}));
  EXPECT_EQ(t.Doges("1_2").front(), "Doge1_2_1");  // the house's first doge
  // One list object behind both indexes.
  EXPECT_EQ(&t.Doges("1_1"), t.thdPairs.at(1).find("1_1")->get());
  EXPECT_EQ(t.HouseID("Doge2_1_1"), "2_1");
  EXPECT_EQ(t.CityID("Doge2_1_1"), 2);
  EXPECT_EQ(t["Doge1_1_2"].UpgradeID, "u");

  // HouseID and CityID must be tried before Houses(3), because they answer an unknown doge without
  // logging and the next call does log.
  LogCapture log;
  EXPECT_EQ(t.HouseID("Doge9"), "");
  EXPECT_EQ(t.CityID("Doge9"), 0);
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_TRUE(t.Houses(3).empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Not Contains cityID : 3"));
  EXPECT_TRUE(t.Doges("3_1").empty());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Not Contains houseID : 3_1"));
  // The indexer gives a default row for the same key that CityID answered quietly, but it also
  // logs an error.
  EXPECT_EQ(t["Doge9"].CityID, 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Not ContainsKey : Doge9"));
}

// Rows A and B put house 1_1 in cities 1 and 2. The constructor throws, so callers never get a
// table in which a house has two cities.
TEST(CHDIndexTable, AHouseUnderTwoCitiesIsADataError) {
  EXPECT_THROW(CHDIndexTable(R"({"A": {"HouseID": "1_1", "CityID": 1},
                                 "B": {"HouseID": "1_1", "CityID": 2}})"),
               DataError);
}

// Row 2 leaves out Speed, Price and Count. It still loads, and the gap matters only when Speed is
// read at the end of the test.
TEST(CityTable, LookupsAndTheirDefaults) {
  CityTable t(R"({"1": {"Name": "CityName_1", "Flag": "Flag1", "Speed": "100", "Price": "2.5",
                        "Count": "300", "UnlockLevel": 1, "UnlockCost": "0"},
                  "2": {"Name": "CityName_2", "UnlockLevel": 16, "UnlockCost": "1,000"}})");
  EXPECT_EQ(t[1].Flag, "Flag1");
  EXPECT_EQ(t.Name("2"), "CityName_2");
  EXPECT_EQ(t.Price("1"), BigNumber::Parse("2.5"));
  // The grouping comma is accepted: "1,000" reads as 1000, both by city id and through the row
  // itself.
  EXPECT_EQ(t.Cost(2), BigNumber(1000));
  EXPECT_EQ(t[2].Cost(), BigNumber(1000));
  EXPECT_EQ(t.UnlockLevel(2), 16);

  // Speed and Name answer an absent city quietly, while UnlockLevel also logs, so the empty-log
  // check has to stand between them.
  LogCapture log;
  EXPECT_TRUE(t.Speed("9").IsZero());
  EXPECT_EQ(t.Name("9"), "");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(t.UnlockLevel(9), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Not ContainsKey : 9"));
  // Absent city: logged by the indexer, then the missing cost text fails.
  EXPECT_THROW(t.Cost(9), DataError);
  // A present row that leaves a decimal field out fails when it is read.
  EXPECT_THROW(t.Speed("2"), DataError);
}

// The three rows cover the cases of UnlockDogID: the word "None", a real doge id, and empty text.
TEST(DogTable, AbsentDogeDefaultsAndTheNoneRule) {
  DogTable t(R"({"Doge1_1_1": {"LocalName": "DogeName_1_1_1", "Speed": 1.1, "Price": "10",
                               "UnlockDogID": "None", "Size": 2, "ShareBackground": "ShareBg1"},
                 "Doge1_1_2": {"UnlockDogID": "Doge1_1_1"},
                 "Doge1_1_3": {"UnlockDogID": ""}})");
  EXPECT_FLOAT_EQ(t.Speed("Doge1_1_1"), 1.1f);
  EXPECT_EQ(t.Price("Doge1_1_1"), BigNumber(10));
  EXPECT_EQ(t.Size("Doge1_1_1"), 2);
  EXPECT_EQ(t.ShareBackground("Doge1_1_1"), "ShareBg1");
  EXPECT_TRUE(t.IsNoUnlockID("Doge1_1_1"));
  EXPECT_FALSE(t.IsNoUnlockID("Doge1_1_2"));
  EXPECT_FALSE(t.IsNoUnlockID("Doge1_1_3"));  // empty is not "None"

  // The absent-doge defaults are not all zero: Speed falls back to 1, while Price and Size fall
  // back to 0.
  LogCapture log;
  EXPECT_FLOAT_EQ(t.Speed("Doge9"), 1.0f);
  // An absent doge counts as having no unlock id although UnlockDogID returns empty text for it. A
  // present row with empty text does not, so the answer depends on whether the row exists as well
  // as on its text.
  EXPECT_TRUE(t.IsNoUnlockID("Doge9"));
  EXPECT_TRUE(t.Price("Doge9").IsZero());
  EXPECT_EQ(t.UnlockDogID("Doge9"), "");
  EXPECT_EQ(t.Size("Doge9"), 0);
  EXPECT_TRUE(log.Lines().empty());
}

// Level 61 has no row and costs zero instead of throwing, unlike a missing pair in UpgradeTable.
// Callers can't tell such a level from one whose Exp is zero.
TEST(ExpTable, LevelsBeyondTheTableNeedNothing) {
  ExpTable t(R"({"1": {"Exp": "150"}, "2": {"Exp": "1,900"}})");
  EXPECT_EQ(t.Exp("2"), BigNumber(1900));
  EXPECT_TRUE(t.Exp("61").IsZero());
}

// A number kept as text is checked when its table loads, not when a player first needs it
// (a start-up routine that met it would leave the game on the loading screen).
TEST(TableNumbers, MalformedDecimalTextFailsWhenTheTableLoadsNamingTableRowAndField) {
  // The load is wrapped in a function so that the constructor runs inside the try block below. The
  // texts cover exponent notation ("1e5", "3.6e7"), plain words, and a field that is present but
  // empty. A field left out altogether is a different case: CityTable accepts it at load.
  struct Case {
    std::function<void()> load;
    const char* where;
  } cases[] = {
      {[] { CityTable(R"({"1": {"Speed": "1e5"}})"); }, R"(CityTable row "1" field Speed)"},
      {[] { CityTable(R"({"2": {"UnlockCost": "lots"}})"); },
       R"(CityTable row "2" field UnlockCost)"},
      {[] { HouseTable(R"({"1_6": {"UnlockCost": "3.6e7"}})"); },
       R"(HouseTable row "1_6" field UnlockCost)"},
      {[] { ExpTable(R"({"3": {"Exp": "oops"}})"); }, R"(ExpTable row "3" field Exp)"},
      {[] { UpgradeTable(R"({"D_1": {"DogeID": "D", "Level": 1, "UpgradeCost": ""}})"); },
       R"(UpgradeTable row "D_1" field UpgradeCost)"},
  };
  for (const Case& c : cases) {
    try {
      c.load();
      // ADD_FAILURE doesn't end the test, so one table that loads by mistake doesn't hide the
      // results of the remaining cases.
      ADD_FAILURE() << "no DataError for " << c.where;
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(c.where), std::string::npos) << e.what();
    }
  }
}

// Rows are filed under the front part of their key, so "1_1_a" and "1_1_b" both belong to 1_1 even
// with a row of 1_2 between them.
TEST(HouseResetTable, RowsAreFoundByPositionWithinTheirHouse) {
  HouseResetTable t(R"({"1_1_a": {"ResetTimes": 0, "Coefficient": 1.0},
                        "1_2_a": {"ResetTimes": 0, "Coefficient": 3.0},
                        "1_1_b": {"ResetTimes": 7, "Coefficient": 1.5}})");
  EXPECT_FLOAT_EQ(t.Coefficient("1_1", 0), 1.0f);
  // The second argument is a position, not a ResetTimes value: position 1 finds the row whose
  // ResetTimes is 7.
  EXPECT_FLOAT_EQ(t.Coefficient("1_1", 1), 1.5f);  // second row of 1_1 in table order
  EXPECT_EQ(t.houseResetDatas.at("1_1").size(), 2u);
  // House 1_1 has positions 0 and 1. Both 2 and -1 throw instead of being clamped to the nearest
  // row.
  EXPECT_THROW(t.Coefficient("1_1", 2), DataError);
  EXPECT_THROW(t.Coefficient("1_1", -1), DataError);
  EXPECT_THROW(t.Coefficient("3_3", 0), DataError);
  // A key without the suffix that the other rows carry is refused while the table is built.
  EXPECT_THROW(HouseResetTable(R"({"1_1": {"Coefficient": 1.0}})"), DataError);
}

TEST(HouseTable, CostAndCity) {
  HouseTable t(
      R"({"1_2": {"HouseID": "1_2", "CityID": 1, "UnlockLevel": 2, "UnlockCost": "2800"}})");
  EXPECT_EQ(t.Cost("1_2"), BigNumber(2800));
  EXPECT_EQ(t.CityID("1_2"), 1);
  LogCapture log;
  EXPECT_EQ(t.CityID("9_9"), 0);
  EXPECT_TRUE(log.Lines().empty());
  // Cost can't fall back to zero as CityID does: the missing row is logged, then a DataError names
  // the house. The try block is needed to look at that message.
  try {
    t.Cost("9_9");
    ADD_FAILURE() << "no DataError";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("9_9"), std::string::npos);
  }
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Not ContainsKey : 9_9"));
}

// Lookup goes by DogeID and Level together; the row keys "a" and "b" play no part in it.
TEST(UpgradeTable, PairsAreUniqueAndMissingPairsAreDataErrors) {
  UpgradeTable t(R"({"a": {"DogeID": "Doge1_1_1", "Level": 0, "UpgradeCost": "0"},
                     "b": {"DogeID": "Doge1_1_1", "Level": 1, "UpgradeCost": "15"}})");
  EXPECT_EQ(t.Upgradecost("Doge1_1_1", 1), BigNumber(15));
  try {
    t.Upgradecost("Doge1_1_1", 3);
    ADD_FAILURE() << "no DataError";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("Doge1_1_1"), std::string::npos);
    EXPECT_NE(std::string(e.what()).find("UpgradeTable"), std::string::npos);
  }
  // The two costs for D at level 1 contradict each other, so construction fails instead of letting
  // one row win.
  EXPECT_THROW(UpgradeTable(R"({"a": {"DogeID": "D", "Level": 1, "UpgradeCost": "1"},
                                "b": {"DogeID": "D", "Level": 1, "UpgradeCost": "2"}})"),
               DataError);
}

TEST(ValueTable, PropertiesReadTheCommonRow) {
  ValueTable t(
      R"({"Common": {"MaxLevelCoolDown": 30, "BaseProfit": 1.75, "Profit2XActTime1": 300}})");
  EXPECT_EQ(t.MaxLevelCoolDown(), 30);
  EXPECT_FLOAT_EQ(t.BaseProfit(), 1.75f);
  EXPECT_EQ(t.Profit2XActTime1(), 300);
  // A field missing from a present Common row reads as 0, whereas a missing Common row makes the
  // reads below throw.
  EXPECT_EQ(t.Turtle50XActTime3(), 0);
  // Construction succeeds without a Common row; the error comes with the first property read.
  ValueTable none(R"({"Other": {"MaxLevelCoolDown": 30}})");
  EXPECT_THROW(none.MaxLevelCoolDown(), DataError);
  EXPECT_THROW(none.Turtle2XActTime1(), DataError);
}

// The group 00000002 comes first because s2 is the first row, and s3 joins it although s1 stands
// between them.
TEST(TutorialTable, StepsAreGroupedByIdInTableOrder) {
  TutorialTable t(R"({"s2": {"Step": "s2", "ID": "00000002"},
                      "s1": {"Step": "s1", "ID": "00000001", "Level": 1},
                      "s3": {"Step": "s3", "ID": "00000002"}})");
  const auto& g = t.Tasks();
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g.entries()[0].first, "00000002");
  ASSERT_EQ(g.find("00000002")->size(), 2u);
  EXPECT_EQ((*g.find("00000002"))[1].Step, "s3");
  EXPECT_EQ((*g.find("00000001"))[0].Level, 1);
}
