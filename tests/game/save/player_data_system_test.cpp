/*
 * Tests the player's saved state: what the setters change in memory, when that reaches storage,
 * and what a load makes of damaged or odd text. Storage holds two copies under GameSave1 and
 * GameSave2, and a test content index tells which cities, houses and doges exist. Changes go into
 * the scene data first; some calls save at once, others wait for a later Save, and long texts are
 * made on a worker and stored by FinishBackgroundSave. Several tests open a second
 * PlayerDataSystem on the same storage to see what really survived.
 */
#include "game/save/player_data_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "game/base/data_error.h"
#include "game/save/atomic_file.h"
#include "tests/game/save/save_fixture.h"
#include "tests/support/test_app.h"

namespace fs = std::filesystem;
using game::BigNumber;
using game::PlayerDataSystem;
using game::PlayerDataText;
using game::PreferenceSystem;

namespace {

class PlayerDataSystemTest : public save_test::SaveTest {
 protected:
  void SetUp() override {
    SaveTest::SetUp();
    // The index is set before anything loads, because loading drops entries that the content does
    // not know. A second system made in a test needs its own.
    pds.SetContentIndex(std::make_unique<save_test::TestContent>());
  }
  // What storage holds right now (the copy written first by the last save).
  std::string Stored() { return Store().GetString("GameSave1") + Store().GetString("GameSave2"); }
  // Both copies get the same text, so it does not matter which one the load turns to.
  void StoreSave(const std::string& text) {
    Store().SetString("GameSave1", text);
    Store().SetString("GameSave2", text);
  }
  // Puts the four doges of a house at level 4, the cap, by writing the map directly. This neither
  // saves nor notifies, so a test sees just what its own calls cause.
  void CapHouse(const std::string& house) {
    for (int n = 1; n <= 4; ++n)
      pds.NowSceneData().Doges["Doge" + house + "_" + std::to_string(n)].Level = 4;
  }

  PlayerDataSystem pds;
};

// Records each notification as "name:house" in a list that several watchers can share, which also
// shows their order. The list is borrowed and must outlive the watcher. onRefresh runs after the
// entry is recorded, so it may unregister the watcher.
class Watcher : public game::iPlayerHouseObsever {
 public:
  explicit Watcher(std::vector<std::string>* calls, std::string name)
      : calls_(calls), name_(std::move(name)) {}
  void RefreshHouse(const std::string& houseID) override {
    calls_->push_back(name_ + ":" + houseID);
    if (onRefresh) onRefresh();
  }
  std::function<void()> onRefresh;

 private:
  std::vector<std::string>* calls_;
  std::string name_;
};

TEST_F(PlayerDataSystemTest, NewGameStartsWithTheFirstCityHouseAndDoge) {
  pds.Initialize();
  EXPECT_EQ(pds.GetMoney(), BigNumber(0));
  EXPECT_EQ(pds.GetLevel(), 1);
  EXPECT_FALSE(pds.IsLockedCity(1));
  EXPECT_FALSE(pds.IsLockedHouse("1_1"));
  EXPECT_EQ(pds.DogeLevel("Doge1_1_1"), 1);
  EXPECT_EQ(pds.GetAllowedRunDoges("1_1"), std::vector<std::string>{"Doge1_1_1"});
  EXPECT_EQ(pds.NowStage(), 1);
  EXPECT_EQ(pds.PlayerData.SceneData.count(1), 1u);
}

TEST_F(PlayerDataSystemTest, AskingAboutACityAddsItLocked) {
  EXPECT_EQ(pds.GetCityIDs(), std::vector<int>{1});
  // The question itself changes the data: city 5 is missing from the list before it and present,
  // locked, after it.
  EXPECT_TRUE(pds.IsLockedCity(5));
  EXPECT_EQ(pds.GetCityIDs(), (std::vector<int>{1, 5}));
  int called = 0;
  pds.UnLockCity(5, [&] { ++called; });
  EXPECT_FALSE(pds.IsLockedCity(5));
  EXPECT_EQ(called, 1);
  pds.UnLockCity(6);  // no recall: fine
  EXPECT_FALSE(pds.IsLockedCity(6));
}

TEST_F(PlayerDataSystemTest, APresentHouseIsUnlockedWhateverItsFlag) {
  // The entry is made with false, yet the house counts as unlocked: being in the map decides, not
  // the flag.
  pds.NowSceneData().HouseStates["1_2"] = game::HouseState(false);
  EXPECT_FALSE(pds.IsLockedHouse("1_2"));
  EXPECT_TRUE(pds.IsLockedHouse("2_1"));
  pds.UnlockHouse("2_1");
  EXPECT_FALSE(pds.IsLockedHouse("2_1"));
  EXPECT_EQ(pds.DogeLevel("Doge2_1_1"), 1);
  EXPECT_NE(Stored().find("Doge2_1_1"), std::string::npos);  // saved at once
  EXPECT_THROW(pds.UnlockHouse("9_9"), game::DataError);     // no doges: a data fault
}

TEST_F(PlayerDataSystemTest, OnlyTheDocumentedOperationsSaveAtOnce) {
  // Pairs a change with whether the stored text must differ right after it. The values are chosen
  // to differ from the current ones, since writing the same value again would leave the text as it
  // was.
  struct Case {
    const char* name;
    std::function<void()> change;
    bool saves;
  } cases[] = {
      {"SetMoney", [&] { pds.SetMoney(BigNumber(500)); }, false},
      {"SetCash", [&] { pds.SetCash(3); }, false},
      {"SetLevel", [&] { pds.SetLevel(2); }, false},
      {"SetExp", [&] { pds.SetExp(BigNumber(9)); }, false},
      {"SetCloseTime", [&] { pds.SetCloseTime(save_test::Start().AddDays(1)); }, false},
      {"SetProfit2XEffectTime", [&] { pds.SetProfit2XEffectTime(save_test::Start().AddDays(1)); },
       false},
      {"UnLockCity", [&] { pds.UnLockCity(2); }, false},
      {"SetSpeedLevel", [&] { pds.SetSpeedLevel(1, 2); }, true},
      {"SetPriceLevel", [&] { pds.SetPriceLevel(1, 3); }, true},
      {"SetCountLevel", [&] { pds.SetCountLevel(1, 4); }, true},
      {"SetTip", [&] { pds.SetTip(game::eFeatureTip::Click); }, true},
      {"AddDogeLevel", [&] { pds.AddDogeLevel("Doge1_1_2"); }, true},
  };
  pds.Load();
  for (const Case& c : cases) {
    // Saving first gives each case a clean baseline. Otherwise money left unsaved by an earlier
    // case would be written by a later one and be mistaken for its change.
    pds.Save();
    const std::string before = Stored();
    c.change();
    EXPECT_EQ(Stored() != before, c.saves) << c.name;
  }
  EXPECT_EQ(pds.SpeedLevel(1), 2);
  EXPECT_EQ(pds.PriceLevel(1), 3);
  EXPECT_EQ(pds.CountDownLevel(1), 4);
}

// The autosave makes its text on a worker from a copy: it stores the game as it was when it
// started, and a save made meanwhile (newer) is never overwritten by it.
TEST_F(PlayerDataSystemTest, ABackgroundSaveStoresItsCopyUnlessANewerSaveCameFirst) {
  // Reads the amount back out of storage, because the value in memory may already be newer.
  auto storedMoney = [&] {
    return PlayerDataText::Read(Store().GetString("GameSave1")).SceneData.at(1).Money.Text();
  };
  pds.SetMoney(BigNumber(5));
  pds.SaveInBackground();
  pds.SetMoney(BigNumber(6));
  // The worker's copy was taken while the money was 5, so the 6 set afterwards stays in memory for
  // now.
  EXPECT_TRUE(pds.FinishBackgroundSave(true));
  EXPECT_EQ(storedMoney(), "5");
  EXPECT_TRUE(pds.FinishBackgroundSave(false));  // nothing left

  pds.SaveInBackground();
  pds.SetMoney(BigNumber(7));
  pds.Save();
  // The copy under way holds 6 and the direct save has already stored 7. Storing the copy now
  // would take the game back, so it has to be dropped.
  EXPECT_TRUE(pds.FinishBackgroundSave(true));
  EXPECT_EQ(storedMoney(), "7");
}

// An upgrade saves at once, unless the amounts are so long that writing them out would stall
// the frame: then the text is made on a worker and stored by a later call, and an upgrade
// bought meanwhile is stored after it (the last state wins, nothing is lost).
TEST_F(PlayerDataSystemTest, AnUpgradeWithLongAmountsIsStoredLaterAndTheLatestWins) {
  auto stored = [&] {
    return PlayerDataText::Read(Store().GetString("GameSave1")).SceneData.at(1);
  };
  pds.Load();
  pds.SetSpeedLevel(1, 2);
  EXPECT_EQ(stored().CityStates.at(1).SpeedLevel, 2);  // short amounts: at once

  // A 7 and 30000 zeros make 30001 digits, enough to reach the limit above which an upgrade no
  // longer writes its text at once.
  const BigNumber huge = BigNumber::Parse("7" + std::string(30000, '0'));
  pds.SetMoney(huge);
  EXPECT_GE(pds.PendingTextDigits(), PlayerDataSystem::kLongTextDigits);
  pds.SetSpeedLevel(1, 3);
  // This upgrade comes while the text with speed 3 is still being made. The one finishing call
  // below must store that and then this newer state as well.
  pds.SetPriceLevel(1, 4);
  EXPECT_EQ(stored().CityStates.at(1).SpeedLevel, 2);  // not yet: the text is being made
  EXPECT_TRUE(pds.FinishBackgroundSave(true));
  const game::SceneData s = stored();
  EXPECT_EQ(s.CityStates.at(1).SpeedLevel, 3);
  EXPECT_EQ(s.CityStates.at(1).PriceLevel, 4);
  EXPECT_EQ(s.Money.Text(), huge.ToString());
  EXPECT_TRUE(pds.FinishBackgroundSave(false));  // nothing left under way
}

TEST_F(PlayerDataSystemTest, MoneyAndExperienceAreStoredAsWholeDecimalText) {
  // Twenty digits are more than a double can hold exactly, so this also shows that the amount is
  // kept as text without losing any. The .75 is cut off, and 7 / 2 = 3.5 below becomes 3.
  pds.SetMoney(BigNumber::Parse("12345678901234567890.75"));
  pds.SetExp(BigNumber(7) / BigNumber(2));
  EXPECT_EQ(pds.NowSceneData().Money, "12345678901234567890");
  EXPECT_EQ(pds.GetMoney(), BigNumber::Parse("12345678901234567890"));
  EXPECT_EQ(pds.GetExp(), BigNumber(3));
}

TEST_F(PlayerDataSystemTest, AddDogeLevelBuysRaisesAndStopsAtTheCapAlwaysSaving) {
  pds.AddDogeLevel("Doge1_1_2");
  EXPECT_EQ(pds.DogeLevel("Doge1_1_2"), 1);
  // The first call bought the doge at level 1. Five more would reach 6, but the level stops at 4.
  for (int i = 0; i < 5; ++i) pds.AddDogeLevel("Doge1_1_2");
  EXPECT_EQ(pds.DogeLevel("Doge1_1_2"), 4);
  EXPECT_TRUE(pds.IsDogeLevelCapped("Doge1_1_2"));
  EXPECT_FALSE(pds.IsDogeLevelCapped("Doge1_1_3"));
  // With storage emptied, finding a key afterwards can only mean that the call saved, although the
  // level did not change.
  Store().DeleteAll();
  pds.AddDogeLevel("Doge1_1_2");  // at the cap: unchanged, still saved
  EXPECT_EQ(pds.DogeLevel("Doge1_1_2"), 4);
  EXPECT_TRUE(Store().HasKey("GameSave1"));
}

TEST_F(PlayerDataSystemTest, UpgradeNotifiesOnBuyingAndCappingAndOffersTheReset) {
  std::vector<std::string> calls;
  Watcher house(&calls, "house");
  pds.RegisterHouse(&house);
  pds.RegisterHouse(&house);  // twice: once
  std::vector<std::pair<bool, int>> offers;
  int moneyNudges = 0;
  // The link has two callbacks: one takes the reset offer with its flag and count, the other takes
  // a nudge about money.
  pds.SetHousePopupLink(
      {[&](bool ok, int t) { offers.emplace_back(ok, t); }, [&] { ++moneyNudges; }});
  for (int level = 1; level <= 4; ++level) {
    calls.clear();
    pds.UpgradeDogeLevel("Doge1_2_1");
    EXPECT_EQ(pds.DogeLevel("Doge1_2_1"), level);
    // Buying (0 to 1) and capping (3 to 4) tell the house's observers; levels 2 and 3 pass
    // quietly. One entry per notice also confirms that registering twice counted once.
    bool notified = level == 1 || level == 4;
    EXPECT_EQ(calls, notified ? std::vector<std::string>{"house:1_2"} : std::vector<std::string>{})
        << level;
  }
  // Capping one doge asks for the reset check: the house is not all capped yet.
  EXPECT_EQ(offers, (std::vector<std::pair<bool, int>>{{false, 0}}));
  EXPECT_EQ(moneyNudges, 1);
}

TEST_F(PlayerDataSystemTest, ResetOfferOnlyForAFullyCappedHouseWithResetsLeft) {
  // The expected pair is the offer and the reset count. A house that is not fully capped gives
  // false and 0 even with two resets behind it, while a capped one reports its real count and is
  // refused at 3.
  struct Case {
    bool capAll;
    int resets;
    std::pair<bool, int> expected;
  } cases[] = {{false, 0, {false, 0}},
               {false, 2, {false, 0}},
               {true, 0, {true, 0}},
               {true, 2, {true, 2}},
               {true, 3, {false, 3}}};
  for (const Case& c : cases) {
    // The same system serves all cases, so doges and resets are set afresh each time.
    pds.NowSceneData().Doges.clear();
    pds.NowSceneData().HouseStates["1_1"].ResetTimes = c.resets;
    CapHouse("1_1");
    if (!c.capAll) pds.NowSceneData().Doges["Doge1_1_3"].Level = 3;
    std::vector<std::pair<bool, int>> got;
    pds.CheckShowResetUI("1_1", [&](bool ok, int t) { got.emplace_back(ok, t); });
    EXPECT_EQ(got, (std::vector<std::pair<bool, int>>{c.expected})) << c.capAll << c.resets;
    // A missing callback is accepted and simply gets no answer.
    EXPECT_NO_THROW(pds.CheckShowResetUI("1_1", nullptr));
  }
}

TEST_F(PlayerDataSystemTest, ResetHouseKeepsTheFirstDogeAndCountsTheReset) {
  std::vector<std::string> calls;
  Watcher w(&calls, "w");
  pds.RegisterHouse(&w);
  CapHouse("1_1");
  pds.ResetHouse("1_1");
  EXPECT_EQ(pds.HouseResetTimes("1_1"), 1);
  EXPECT_EQ(pds.DogeLevel("Doge1_1_1"), 1);
  // The other doges stay in the data at level 0 instead of being removed. They no longer run, and
  // an upgrade can buy them again.
  for (const char* d : {"Doge1_1_2", "Doge1_1_3", "Doge1_1_4"}) {
    EXPECT_TRUE(pds.HasDoge(d));
    EXPECT_EQ(pds.DogeLevel(d), 0);
  }
  EXPECT_EQ(pds.GetAllowedRunDoges("1_1"), std::vector<std::string>{"Doge1_1_1"});
  EXPECT_EQ(calls, std::vector<std::string>{"w:1_1"});
  EXPECT_NE(Stored().find("\"ResetTimes\":1"), std::string::npos);
  pds.UpgradeDogeLevel("Doge1_1_2");  // bought again: 0 -> 1
  EXPECT_EQ(pds.DogeLevel("Doge1_1_2"), 1);

  // Up to three resets; a fourth (never offered) changes nothing.
  for (int i = 0; i < 3; ++i) {
    CapHouse("1_1");
    pds.ResetHouse("1_1");
  }
  // One reset was done above, so the loop makes the second and third, and its last round is
  // refused. That is why the house is still capped and the doge still at 4.
  EXPECT_EQ(pds.HouseResetTimes("1_1"), 3);
  EXPECT_TRUE(pds.IsCappedHouse("1_1"));
  EXPECT_EQ(pds.DogeLevel("Doge1_1_2"), 4);
  EXPECT_EQ(pds.HouseResetTimes("1_2"), 0);
}

TEST_F(PlayerDataSystemTest, AnObserverLeavingDuringANotificationSkipsNoOne) {
  std::vector<std::string> calls;
  Watcher a(&calls, "a"), b(&calls, "b"), c(&calls, "c");
  // Both watchers remove themselves in the middle of the notification. Walking the live list by
  // position would move b into a's place and pass over it.
  a.onRefresh = [&] { pds.UnRegisterHouse(&a); };
  b.onRefresh = [&] { pds.UnRegisterHouse(&b); };
  pds.RegisterHouse(&a);
  pds.RegisterHouse(&b);
  pds.RegisterHouse(&c);
  pds.HouseNotify("1_1");
  EXPECT_EQ(calls, (std::vector<std::string>{"a:1_1", "b:1_1", "c:1_1"}));
  calls.clear();
  pds.UnRegisterHouse(&a);  // absent: nothing happens
  pds.HouseNotify("1_2");
  EXPECT_EQ(calls, std::vector<std::string>{"c:1_2"});
}

TEST_F(PlayerDataSystemTest, AfterDeleteNothingIsSavedAgain) {
  pds.SetMoney(BigNumber(10));
  pds.Save();
  engine::LogCapture log;
  pds.Delete();
  EXPECT_TRUE(log.Contains("Delete All PlayerData"));
  EXPECT_TRUE(PreferenceSystem::IsDelete);
  EXPECT_FALSE(Store().HasKey("GameSave1"));
  // SetSpeedLevel normally saves at once. After Delete neither it nor a plain Save may bring the
  // keys back.
  pds.SetSpeedLevel(1, 5);
  pds.Save();
  EXPECT_FALSE(Store().HasKey("GameSave1"));
  EXPECT_FALSE(Store().HasKey("GameSave2"));
  EXPECT_EQ(pds.GetMoney(), BigNumber(10));  // the game goes on in memory
}

TEST_F(PlayerDataSystemTest, UnsavedMoneyIsLostWithoutASave) {
  pds.Save();
  pds.SetMoney(BigNumber(1000));
  // A second system on the same storage plays the next start of the game.
  PlayerDataSystem next;
  next.SetContentIndex(std::make_unique<save_test::TestContent>());
  next.Load();
  EXPECT_EQ(next.GetMoney(), BigNumber(0));
  // The first system still holds the 1000 in memory. Once it saves, loading again replaces the 0
  // that the other one read before.
  pds.Save();
  next.Load();
  EXPECT_EQ(next.GetMoney(), BigNumber(1000));
}

TEST_F(PlayerDataSystemTest, OutOfRangeValuesAreCorrectedWithALogLine) {
  StoreSave(
      R"({"FeatureTip":12,"SceneData":{"1":{"Money":"-5","Exp":"x","Cash":-3,"Level":0,)"
      R"("CityStates":{"1":{"SpeedLevel":0,"PriceLevel":-2,"CountLevel":7},"9":{}},)"
      R"("HouseStates":{"1_2":{"ResetTimes":9},"2_1":{"ResetTimes":-1},"7_7":{}},)"
      R"("Doges":{"Doge1_1_1":{"Level":9},"Doge1_1_2":{"Level":-1},"Doge1_1_3":{"Level":2},"Cat":{}}}}})");
  engine::LogCapture log;
  // Numbers outside their range move to the nearest limit: ResetTimes 9 becomes 3 and -1 becomes
  // 0, a doge's level 9 becomes 4. CountLevel 7 is accepted as it is. City 9, house 7_7 and Cat
  // are unknown to the content and are dropped, while the rest of the save stays in use.
  pds.Load();
  EXPECT_EQ(pds.GetMoney(), BigNumber(0));
  EXPECT_EQ(pds.GetExp(), BigNumber(0));
  EXPECT_EQ(pds.GetCash(), 0);
  EXPECT_EQ(pds.GetLevel(), 1);
  EXPECT_EQ(pds.FeatureTip(), game::eFeatureTip::None);
  EXPECT_EQ(pds.SpeedLevel(1), 1);
  EXPECT_EQ(pds.PriceLevel(1), 1);
  EXPECT_EQ(pds.CountDownLevel(1), 7);
  EXPECT_EQ(pds.HouseResetTimes("1_2"), 3);
  EXPECT_EQ(pds.HouseResetTimes("2_1"), 0);
  EXPECT_EQ(pds.DogeLevel("Doge1_1_1"), 4);
  EXPECT_EQ(pds.DogeLevel("Doge1_1_2"), 0);
  EXPECT_EQ(pds.DogeLevel("Doge1_1_3"), 2);
  EXPECT_EQ(pds.GetCityIDs(), std::vector<int>{1});
  EXPECT_FALSE(pds.NowSceneData().HasHouse("7_7"));
  EXPECT_FALSE(pds.HasDoge("Cat"));
  for (const char* what :
       {"SceneData.1.Money \"-5\" is negative; set to 0", "SceneData.1.Exp \"x\" is not a number",
        "SceneData.1.Cash -3 is below 0", "SceneData.1.Level 0 is below 1",
        "CityStates.1.SpeedLevel 0", "CityStates.9 is not in the game's content; dropped",
        "HouseStates.1_2.ResetTimes 9 is outside 0 to 3; set to 3", "HouseStates.7_7 is not",
        "Doges.Doge1_1_1.Level 9 is outside 0 to 4; set to 4", "Doges.Cat is not", "FeatureTip 12"})
    EXPECT_TRUE(log.Contains(what)) << what;

  // A fractional amount is floored.
  StoreSave(R"({"SceneData":{"1":{"Money":"10.9","Level":1,"Exp":"0"}}})");
  pds.Load();
  EXPECT_EQ(pds.GetMoney(), BigNumber(10));
}

TEST_F(PlayerDataSystemTest, BothCopiesUnreadableStartANewGameAndKeepTheTexts) {
  game::GameOptions::Get().dev = true;
  // Pointing the data folder at a temporary one lets the test plant two broken files under the
  // names of the two copies.
  game::GameOptions::Get().dataDir = testing_support::TempDir("pds_both");
  const std::string dir = game::GameOptions::Get().dataDir;
  std::ofstream(dir + "/GameSave1.dat") << "garbage 1";
  std::ofstream(dir + "/GameSave2.dat") << "garbage 2";
  engine::LogCapture log;
  pds.Load();
  EXPECT_EQ(pds.GetLevel(), 1);
  EXPECT_TRUE(log.Contains("Neither copy of the saved game can be read"));
  // Each unreadable text is kept beside the save under a stamped name ending in .corrupt, so the
  // new game's saves do not overwrite it.
  EXPECT_EQ(game::AtomicFile::Read(dir + "/GameSave1.dat.20261223T100000.corrupt"), "garbage 1");
  EXPECT_EQ(game::AtomicFile::Read(dir + "/GameSave2.dat.20261223T100000.corrupt"), "garbage 2");
  pds.SetMoney(BigNumber(3));
  // Having rejected both copies must not block saving: the new game writes them again and the next
  // start reads them.
  pds.Save();
  PlayerDataSystem next;
  next.SetContentIndex(std::make_unique<save_test::TestContent>());
  next.Load();
  EXPECT_EQ(next.GetMoney(), BigNumber(3));
}

TEST_F(PlayerDataSystemTest, ReadingBeforeTheLoadLoadsFirstSoABlankGameIsNeverSaved) {
  pds.Save();  // creates the copies from a first start
  pds.SetMoney(BigNumber(42));
  pds.Save();
  PlayerDataSystem fresh;
  fresh.SetContentIndex(std::make_unique<save_test::TestContent>());
  EXPECT_FALSE(fresh.IsLoaded());
  // Save is the first call that needs the data, so it has to load before it writes. Without that,
  // the blank state would replace the stored 42.
  fresh.Save();
  EXPECT_TRUE(fresh.IsLoaded());
  EXPECT_EQ(fresh.GetMoney(), BigNumber(42));
}

}  // namespace
