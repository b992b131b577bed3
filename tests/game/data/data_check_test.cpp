// The shipped design data, checked as a whole: every table parses, the tables agree with each
// other, every text the game shows exists in all four languages and the tuning values keep the
// promises the code relies on.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include "engine/core/log.h"
#include "game/base/game_options.h"
#include "game/data/chd_index_table.h"
#include "game/data/city_table.h"
#include "game/data/dog_table.h"
#include "game/data/exp_table.h"
#include "game/data/house_reset_table.h"
#include "game/data/house_table.h"
#include "game/data/localization_table.h"
#include "game/data/resource_station.h"
#include "game/data/tutorial_table.h"
#include "game/data/upgrade_table.h"
#include "game/data/value_table.h"
#include "tests/support/test_app.h"

using namespace game;
namespace fs = std::filesystem;

namespace {

// Points the table loader at the shipped assets and empties its caches around each test, so every
// test parses the real files and leaves no tables behind for others. The accessors hand out
// references to loaded tables, which should not be kept beyond the test.
class DataCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    GameOptions::Get().assetsDir = testing_support::SourceDir() + "/assets";
    ResourceStation::ClearCaches();
  }
  void TearDown() override {
    ResourceStation::ClearCaches();
    GameOptions::Get().assetsDir.clear();
  }
  const CHDIndexTable& Index() { return ResourceStation::LoadJson<CHDIndexTable>(); }
  const DogTable& Dogs() { return ResourceStation::LoadJson<DogTable>(); }
  const HouseTable& Houses() { return ResourceStation::LoadJson<HouseTable>(); }
  const LocalizationTable& Texts() { return ResourceStation::LoadJson<LocalizationTable>(); }
};

// Text IDs the game's systems look up by name.
const std::vector<std::string> kNamedTextIds = {
    "AppName",         "Unlock",           "Unlock_Level",       "Main_Price",
    "Profit_Plus",     "SuperCat_Title",   "SuperCat_Content",   "Unicorn_Title",
    "Unicorn_Content", "GiftReward_Title", "GiftReward_Content", "GiftReward_Content_Sec",
    "X2_Content",      "Push_Offline",     "Push_Leave1",        "Push_Leave2",
    "Push_Leave3",     "Push_Leave4",      "Push_Leave5",        "Push_Leave6",
    "Push_1",          "Upgrade"};

// Every string literal handed to a text lookup in the game's sources.
std::set<std::string> TextIdsUsedBySources() {
  // The search is purely textual: it finds IDs written as literals inside these calls. An ID that
  // is put together at run time or passed in a variable is missed and belongs in kNamedTextIds. In
  // every pattern the first capture group is the ID. A new lookup helper needs its own pattern
  // here, or its texts go unchecked.
  std::set<std::string> ids;
  const std::regex patterns[] = {
      std::regex(R"re(LocalizationText\(\s*"([^"]+)")re"),
      std::regex(R"re(\bL\(\s*"([^"]+)"\s*\))re"),
      std::regex(R"re(Fill(?:Sdf)?TextLocalization\(\s*"([^"]+)")re"),
      std::regex(R"re(LocalizationID\s*=\s*"([^"]+)")re"),
      // helpers that look a text up with a fallback, or caption a button by text ID
      std::regex(R"re(\bText\(\s*"([^"]+)"\s*,)re"),
      std::regex(R"re(\b(?:SetCaption|caption)\(.*?,\s*"([^"]+)"\s*\);)re"),
  };
  for (const auto& entry :
       fs::recursive_directory_iterator(testing_support::SourceDir() + "/game")) {
    if (!entry.is_regular_file()) continue;
    auto ext = entry.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    std::ifstream in(entry.path());
    std::stringstream ss;
    ss << in.rdbuf();
    // The file is searched as one string, so a call whose literal stands on the next line still
    // matches. The string also has to outlive the regex iterators, which point into it.
    const std::string text = ss.str();
    for (const auto& re : patterns)
      for (auto it = std::sregex_iterator(text.begin(), text.end(), re);
           it != std::sregex_iterator(); ++it)
        ids.insert((*it)[1].str());
  }
  return ids;
}

}  // namespace

TEST_F(DataCheck, EveryTableParsesAndTheInstallationIsWhole) {
  for (const auto& name : ResourceStation::TableNames())
    EXPECT_TRUE(fs::exists(ResourceStation::TablePath(name))) << name;
  EXPECT_NO_THROW({
    Index();
    Dogs();
    Houses();
    Texts();
    ResourceStation::LoadJson<CityTable>();
    ResourceStation::LoadJson<ExpTable>();
    ResourceStation::LoadJson<HouseResetTable>();
    ResourceStation::LoadJson<TutorialTable>();
    ResourceStation::LoadJson<UpgradeTable>();
    ResourceStation::LoadJson<ValueTable>();
  });
  // The caches were empty at the start, so their size is the number of tables loaded above. A
  // table added to TableNames but not loaded in this test makes the counts differ.
  EXPECT_EQ(ResourceStation::TableCacheSize(), ResourceStation::TableNames().size());
}

TEST_F(DataCheck, CitiesHousesAndDogesFollowTheContentLayout) {
  // The capture has to start before the first lookup, because the test ends by requiring that none
  // of the lookups logged a line.
  engine::LogCapture log;
  const auto& cities = ResourceStation::LoadJson<CityTable>();
  EXPECT_EQ(cities.GetListID(), (std::vector<std::string>{"1", "2", "3"}));
  // Starting at -1 lets city 1 be free while costs must still rise strictly from city to city. The
  // level starts at 0, so city 1 needs at least level 1.
  BigNumber lastCost(-1);
  int lastLevel = 0;
  for (int c = 1; c <= 3; ++c) {
    sCityData city = cities[c];
    EXPECT_EQ(city.Flag, "Flag" + std::to_string(c));
    EXPECT_EQ(city.Background.size(), 6u);
    EXPECT_GT(cities.Speed(std::to_string(c)), BigNumber(0));
    EXPECT_GT(cities.Price(std::to_string(c)), BigNumber(0));
    EXPECT_GT(cities.Count(std::to_string(c)), BigNumber(0));
    EXPECT_GT(cities.Cost(c), lastCost) << c;
    EXPECT_GT(city.UnlockLevel, lastLevel) << c;
    lastCost = cities.Cost(c);
    lastLevel = city.UnlockLevel;

    std::vector<std::string> houses = Index().Houses(c);
    ASSERT_EQ(houses.size(), 6u) << c;
    for (int s = 1; s <= 6; ++s) {
      // IDs follow from position: house 3 of city 2 is 2_3 and its doges are Doge2_3_1 to
      // Doge2_3_4. The index must list them in this order, not merely contain them.
      const std::string house = std::to_string(c) + "_" + std::to_string(s);
      EXPECT_EQ(houses[static_cast<size_t>(s - 1)], house);
      sHouseData h = Houses()[house];
      EXPECT_EQ(h.HouseID, house);
      EXPECT_EQ(h.CityID, c);
      EXPECT_EQ(h.HexColor.size(), 6u);
      // A city's first house asks three levels less than its city, so that the videos that
      // open the city early (offered once that house is near) lead to a house to buy.
      EXPECT_GE(h.UnlockLevel, c == 1 ? 1 : city.UnlockLevel - (s == 1 ? 3 : 0)) << house;
      EXPECT_NO_THROW(Houses().Cost(house));
      const auto& doges = Index().Doges(house);
      ASSERT_EQ(doges.size(), 4u) << house;
      for (int n = 1; n <= 4; ++n) {
        const std::string id = "Doge" + house + "_" + std::to_string(n);
        EXPECT_EQ(doges[static_cast<size_t>(n - 1)], id);
        // The size goes by the house's place in its city: 0 for houses 1 and 2, 1 for houses 3 and
        // 4, 2 for houses 5 and 6.
        EXPECT_EQ(Dogs().Size(id), s <= 2 ? 0 : (s <= 4 ? 1 : 2)) << id;
        EXPECT_EQ(Dogs().ShareBackground(id), "ShareBg" + std::to_string(c)) << id;
        EXPECT_GT(Dogs().Price(id), BigNumber(0)) << id;
        EXPECT_GT(Dogs().Speed(id), 0.5f) << id;
      }
    }
  }
  // 3 cities with 6 houses each make 18 houses, and 4 doges in each house make 72. The loops above
  // find the expected IDs; the totals rule out extra ones.
  EXPECT_EQ(Houses().Count(), 18);
  EXPECT_EQ(Index().Count(), 72);
  EXPECT_TRUE(Houses().Cost("1_1").IsZero());  // the house every new game starts with
  EXPECT_EQ(Houses()["1_1"].UnlockLevel, 1);
  EXPECT_EQ(log.Lines().size(), 0u);
}

TEST_F(DataCheck, EveryIndexedDogeHasItsRowAndFourUpgradeRows) {
  const auto& upgrades = ResourceStation::LoadJson<UpgradeTable>();
  for (const auto& id : Index().GetListID()) {
    EXPECT_TRUE(Dogs().ContainsKey(id)) << id;
    // The rows are keyed by the level a doge has before the upgrade, so 0 to 3 cover the four
    // steps up to level 4.
    for (int lv = 0; lv <= 3; ++lv)
      EXPECT_NO_THROW(upgrades.Upgradecost(id, lv)) << id << " " << lv;
    // Upgrades cost something; only the first doge of the first house comes free.
    if (id != "Doge1_1_1") {
      EXPECT_GT(upgrades.Upgradecost(id, 0), BigNumber(0)) << id;
    }
  }
  // This is the reverse of the check in the loop above; together they show that the index and the
  // doge table hold the same IDs.
  for (const auto& id : Dogs().GetListID()) EXPECT_TRUE(Index().ContainsKey(id)) << id;
  EXPECT_EQ(upgrades.upgradeDatas.size(), static_cast<size_t>(Index().Count()));
}

TEST_F(DataCheck, EveryHouseHasFourResetRowsAndOneCity) {
  const auto& resets = ResourceStation::LoadJson<HouseResetTable>();
  for (const auto& house : Houses().GetListID()) {
    float last = 0;
    // The key is the number of resets already made. The coefficient may stay level but not fall:
    // 1, 1.5, 1.5, 2 passes, while 1, 2, 1.5, 2 fails at the third value.
    for (int t = 0; t <= 3; ++t) {
      float k = resets.Coefficient(house, t);
      EXPECT_GE(k, 1.0f) << house;
      EXPECT_GE(k, last) << house;
      last = k;
    }
    const auto& doges = Index().Doges(house);
    ASSERT_FALSE(doges.empty()) << house;
    // The index and the house table each record a city, and a doge must get the same answer from
    // both.
    for (const auto& d : doges) EXPECT_EQ(Index().CityID(d), Houses().CityID(house)) << d;
  }
  EXPECT_EQ(resets.houseResetDatas.size(), static_cast<size_t>(Houses().Count()));
}

TEST_F(DataCheck, EveryUnlockChainEndsAtTheFirstDogeOfTheSameHouse) {
  for (const auto& id : Index().GetListID()) {
    const std::string house = Index().HouseID(id);
    const auto& doges = Index().Doges(house);
    // Walks back from each doge to the one it requires until none is required. Doge1_1_3, for
    // example, leads to Doge1_1_2 and then to Doge1_1_1, which requires nothing.
    std::string at = id;
    std::set<std::string> seen;
    while (!Dogs().IsNoUnlockID(at)) {
      // The insertion fails when a doge comes up a second time. The assertion must end the test
      // there, since a cycle would keep this loop running forever.
      ASSERT_TRUE(seen.insert(at).second) << "cycle through " << at;
      std::string before = Dogs().UnlockDogID(at);
      ASSERT_TRUE(Dogs().ContainsKey(before)) << at << " needs unknown " << before;
      EXPECT_EQ(Index().HouseID(before), house) << at;
      // each later doge requires the one listed just before it
      auto pos = std::find(doges.begin(), doges.end(), at);
      // This has to be a fatal check, because the next line reads the element before pos, and the
      // first doge has none.
      ASSERT_NE(pos, doges.begin()) << at;
      EXPECT_EQ(*(pos - 1), before) << at;
      at = before;
    }
    EXPECT_EQ(Dogs().UnlockDogID(at), "None") << at;
    EXPECT_EQ(at, doges.front()) << id;
  }
}

TEST_F(DataCheck, EveryTextExistsInAllFourLanguages) {
  // A set merges the named IDs, the table's names and those found in the sources, so an ID needed
  // in several places is checked once.
  std::set<std::string> needed(kNamedTextIds.begin(), kNamedTextIds.end());
  const auto& cities = ResourceStation::LoadJson<CityTable>();
  for (const auto& c : cities.GetListID()) needed.insert(cities.Name(c));
  for (const auto& d : Dogs().GetListID()) needed.insert(Dogs().LocalName(d));
  for (const auto& id : TextIdsUsedBySources()) needed.insert(id);
  for (const auto& id : needed) {
    if (!Texts().ContainsKey(id)) {
      ADD_FAILURE() << "missing text " << id;
      // The failure is recorded without ending the test, so a single run lists every missing text.
      // The row itself cannot be checked and is skipped.
      continue;
    }
    LocalizationData row = Texts().Data(id);
    for (eLanguage l : {eLanguage::EN, eLanguage::ZH_TW, eLanguage::ZH_CH, eLanguage::JP})
      EXPECT_FALSE(row.Column(l).empty()) << id << " " << LanguageName(l);
  }
  // And no row of the table is left half translated.
  for (const auto& id : Texts().GetListID()) {
    LocalizationData row = Texts().Data(id);
    EXPECT_FALSE(row.EN.empty() || row.ZH_TW.empty() || row.ZH_CH.empty() || row.JP.empty()) << id;
  }
  // Doges and cities have names of their own.
  std::set<std::string> names;
  // The set drops duplicates, so its size matches the number of doges only if no two share an
  // English name.
  for (const auto& d : Dogs().GetListID())
    names.insert(Texts().Text(Dogs().LocalName(d), eLanguage::EN));
  EXPECT_EQ(names.size(), static_cast<size_t>(Dogs().Count()));
}

TEST_F(DataCheck, TextsCarryThePlaceholdersTheirUsersFill) {
  // These texts get a value put in at {0}. Each language needs the mark, since a translation
  // without it has no place for the value.
  for (const char* id : {"Unlock_Level", "Profit_Plus", "GiftReward_Content",
                         "GiftReward_Content_Sec", "X2_Content", "Push_Offline"})
    for (eLanguage l : {eLanguage::EN, eLanguage::ZH_TW, eLanguage::ZH_CH, eLanguage::JP})
      EXPECT_NE(Texts().Text(id, l).find("{0}"), std::string::npos) << id << " " << LanguageName(l);
}

TEST_F(DataCheck, TheValueTableKeepsItsPromises) {
  const auto& v = ResourceStation::LoadJson<ValueTable>();
  EXPECT_EQ(ResourceStation::LoadJson<ValueTable>().GetListID(),
            (std::vector<std::string>{"Common"}));
  EXPECT_GE(v.MaxLevelCoolDown(), 1);
  // At level 42 the countdown is 5 - 0.12 x 41 = 0.08 s; at level 43 it would be -0.04 s, so 42 is
  // the highest cap that works.
  EXPECT_LE(v.MaxLevelCoolDown(), 42);  // 5 - 0.12 x (level - 1) stays positive
  EXPECT_GE(v.MaxLevelRunSpeed(), 1);
  EXPECT_GE(v.MaxLevelProfit(), 1);
  EXPECT_GT(v.BaseRunSpeed(), 1.0f);
  EXPECT_GT(v.BaseProfit(), 1.0f);
  EXPECT_GT(v.BaseCoolDown(), 1.0f);
  EXPECT_EQ(v.Profit2XActTime1(), 300);
  EXPECT_EQ(v.Profit2XActTime2(), 900);
  EXPECT_GT(v.OfflineMin_Minute(), 0);
  EXPECT_GT(v.OfflineMax_Minute(), v.OfflineMin_Minute());
  // The extension of profit doubling is offered only once the global cooldown has ended.
  EXPECT_GT(v.GlobalCDTime(), 0);
  // The comparison is strict so that part of the first 300 seconds of doubling is left for the
  // offer. A cooldown of 300 would end only together with the doubling.
  EXPECT_LT(v.GlobalCDTime(), v.Profit2XActTime1());
  for (int t : {v.CatAvailableTime(), v.CatActTime(), v.UnicornAvailableTime(), v.UnicornActTime(),
                v.TurtleAvailableTime(), v.Turtle50XActTime1()})
    EXPECT_GT(t, 0);
  // The gift popup shows these in whole minutes.
  for (int t : {v.Turtle2XActTime1(), v.Turtle2XActTime2(), v.Turtle2XActTime3(),
                v.Turtle10XActTime1(), v.Turtle10XActTime2(), v.Turtle10XActTime3(),
                v.Turtle50XActTime2(), v.Turtle50XActTime3()}) {
    EXPECT_GT(t, 0);
    // The times are in seconds: 120 is shown as 2 minutes, while 90 leaves a remainder of 30 and
    // fails.
    EXPECT_EQ(t % 60, 0) << t;
  }
}

TEST_F(DataCheck, ExperienceRisesLevelByLevel) {
  const auto& exp = ResourceStation::LoadJson<ExpTable>();
  ASSERT_GE(exp.Count(), 60);
  BigNumber last;
  // Goes through the keys as numbers from 1 to the count, so the order of rows in the file does
  // not matter. Two neighbouring levels with the same experience fail, because the comparison is
  // strict.
  for (int L = 1; L <= exp.Count(); ++L) {
    BigNumber e = exp.Exp(std::to_string(L));
    EXPECT_GT(e, last) << L;
    last = e;
  }
}

TEST_F(DataCheck, TheTutorialHasItsTwoTipGroups) {
  const auto& groups = ResourceStation::LoadJson<TutorialTable>().Tasks();
  const auto* click = groups.find("00000001");
  const auto* unlock = groups.find("00000002");
  // Both groups must exist before their first steps are read, so a missing one ends the test here
  // instead of being dereferenced below.
  ASSERT_NE(click, nullptr);
  ASSERT_NE(unlock, nullptr);
  const TutorialData& first = click->front();
  EXPECT_EQ(first.Event, "Click");
  EXPECT_EQ(first.TouchCondition, "");
  EXPECT_EQ(first.TouchTip, "1");
  EXPECT_EQ(first.Level, 1);
  EXPECT_EQ(unlock->front().TouchCondition, "UnlockDoge");
  EXPECT_EQ(unlock->front().TouchTip, "2");
  // This is the same value as the TouchTip of the click group, which ties the purchase tip to the
  // click tip. Changing one in the table means changing the other.
  EXPECT_EQ(unlock->front().HadTip, "1");
  // The click step hands over to the purchase step; every named next step exists.
  EXPECT_EQ(first.NextStep, unlock->front().Step);
  const auto& table = ResourceStation::LoadJson<TutorialTable>();
  for (const auto& key : table.GetListID()) {
    TutorialData step = table.Data(key);
    // NextStep values are looked up as keys, so each row has to be stored under its own Step.
    EXPECT_EQ(step.Step, key);
    // An empty NextStep ends a chain, so only a named one has to be found in the table.
    if (!step.NextStep.empty()) {
      EXPECT_TRUE(table.ContainsKey(step.NextStep)) << key;
    }
  }
}
