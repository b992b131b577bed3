// Damaged copies of the saved game, as a player's device produces them: each must load the
// intact copy, keep the damaged one aside and never let a save replace the intact one.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "game/save/atomic_file.h"
#include "game/save/player_data_system.h"
#include "game/save/save_repair.h"
#include "tests/game/save/save_fixture.h"
#include "tests/support/test_app.h"

namespace fs = std::filesystem;
using game::BigNumber;
using game::PlayerData;
using game::PlayerDataSystem;
using game::PlayerDataText;

namespace {

// Builds a known good save, places damaged and intact copies in either kind of storage, and loads
// them. A test that works with Storage calls Use first, because Use installs the store and the
// options that Loaded then depends on.
class SaveCorruptionTest : public save_test::SaveTest {
 protected:
  // Money 777, level 5, experience 12, one city upgrade bought.
  static std::string Good() {
    PlayerData d;
    d.SceneData[1].Money = "777";
    d.SceneData[1].Level = 5;
    d.SceneData[1].Exp = "12";
    d.SceneData[1].CityStates[1].SpeedLevel = 2;
    return PlayerDataText::Write(d);
  }
  // Changes the first match only. If the text does not contain it, the test fails, since a case
  // that damaged nothing would prove nothing.
  static std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
  }
  // The mask is applied with exclusive or: 0x01 turns the opening brace into z, and 0x20 changes
  // the case of a letter, so SceneData becomes sceneData. The caller makes sure that at lies
  // inside the text.
  static std::string FlipBit(std::string text, size_t at, unsigned char bit) {
    text[at] = static_cast<char>(text[at] ^ bit);
    return text;
  }

  // Where the copies live: the preference store, or files with --dev.
  struct Storage {
    bool dev;
    std::string dir;
    // A key in the preference store or, with dev, a file path. Write, Read and Aside take this
    // same string, so the tests need not know which storage is in use.
    std::string Primary() const { return dev ? dir + "/GameSave1.dat" : "GameSave1"; }
    std::string Backup() const { return dev ? dir + "/GameSave2.dat" : "GameSave2"; }
    void Write(const std::string& where, const std::string& text) const {
      if (dev)
        std::ofstream(where, std::ios::binary) << text;
      else
        game::PreferenceSystem::Store().SetString(where, text);
    }
    std::string Read(const std::string& where) const {
      if (dev) return game::AtomicFile::Read(where).value_or("<none>");
      return game::PreferenceSystem::Store().GetString(where, "<none>");
    }
    std::string Aside(const std::string& where) const {
      // The stamp is the fixture's fixed time, 2026-12-23 10:00:00, so the name of a copy kept
      // aside is known beforehand.
      return Read(where + ".20261223T100000.corrupt");
    }
  };

  // Installs a new store on each call, so one case cannot find the copies of the one before. The
  // options changed here are put back by the fixture's TearDown.
  Storage Use(bool dev, const std::string& name) {
    engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    game::GameOptions::Get().dev = dev;
    game::GameOptions::Get().dataDir = testing_support::TempDir(name);
    return Storage{dev, game::GameOptions::Get().dataDir};
  }

  static std::unique_ptr<PlayerDataSystem> Loaded() {
    auto pds = std::make_unique<PlayerDataSystem>();
    // The content index goes in before Load because repairing a save needs its upgrade caps: an
    // excessive SpeedLevel is brought down to the 20 that TestContent gives.
    pds->SetContentIndex(std::make_unique<save_test::TestContent>());
    pds->Load();
    return pds;
  }
};

TEST_F(SaveCorruptionTest, EveryDamagedPrimaryLoadsTheIntactBackupAndKeepsTheDamagedCopy) {
  const std::string good = Good();
  // The fixed seed gives the same noise on every run, so a failure can be repeated.
  std::mt19937 random(7);
  std::string noise(4096, '\0');
  for (char& c : noise) c = static_cast<char>(random() & 0xff);
  const std::string money = "\"Money\":\"777\"";
  const std::string level = "\"Level\":5";
  // Some rows are valid JSON with a wrong or missing value, others are not JSON at all or are
  // extreme in depth or size. PlayerDataText::Read fills absent members with defaults, so an empty
  // object would pass there; loading must count it as damaged, or a new game would hide the intact
  // backup.
  struct Case {
    const char* name;
    std::string text;
  } cases[] = {
      {"scene 3 for scene 1 (one flipped bit)",
       Replace(good, "\"SceneData\":{\"1\":", "\"SceneData\":{\"3\":")},
      {"empty object", "{}"},
      {"no SceneData", "{\"AppVersion\":\"1.0\",\"FeatureTip\":0}"},
      {"Monex for Money", Replace(good, "\"Money\"", "\"Monex\"")},
      {"Money abc", Replace(good, money, "\"Money\":\"abc\"")},
      {"Money NaN", Replace(good, money, "\"Money\":\"NaN\"")},
      {"Money -5", Replace(good, money, "\"Money\":\"-5\"")},
      {"Money empty", Replace(good, money, "\"Money\":\"\"")},
      {"Money null", Replace(good, money, "\"Money\":null")},
      {"Money a JSON number", Replace(good, money, "\"Money\":777")},
      {"Level 0", Replace(good, level, "\"Level\":0")},
      {"Level -3", Replace(good, level, "\"Level\":-3")},
      {"Level 2147483647", Replace(good, level, "\"Level\":2147483647")},
      {"SpeedLevel 2147483647", Replace(good, "\"SpeedLevel\":2", "\"SpeedLevel\":2147483647")},
      {"100,000 nested brackets", std::string(100000, '[')},
      {"nested objects", std::string(50000, '{')},
      {"cut to 1 byte", good.substr(0, 1)},
      {"cut in half", good.substr(0, good.size() / 2)},
      {"random bytes", noise},
      {"first brace flipped", FlipBit(good, 0, 0x01)},
      {"a key's letter flipped", FlipBit(good, good.find("SceneData"), 0x20)},
      {"100 MB of money digits",
       Replace(good, money, "\"Money\":\"" + std::string(100'000'000, '7') + "\"")},
  };
  for (bool dev : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(dev ? "files: " : "store: ") + c.name);
      const Storage at = Use(dev, std::string("corrupt_") + (dev ? "dev" : "root"));
      game::PreferenceSystem::SetIsLoadBackupData(false);
      at.Write(at.Primary(), c.text);
      at.Write(at.Backup(), good);
      engine::LogCapture log;
      const auto start = std::chrono::steady_clock::now();
      auto pds = Loaded();
      const double seconds =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // A hang, not slowness: the sanitizer build takes about 40 s over the 100 MB copy.
      EXPECT_LT(seconds, 120.0);
      EXPECT_EQ(pds->SLMaster->LoadedFrom(), at.Backup());
      EXPECT_EQ(pds->GetMoney(), BigNumber(777));
      EXPECT_EQ(pds->GetLevel(), 5);
      EXPECT_EQ(pds->GetExp(), BigNumber(12));
      EXPECT_EQ(pds->SpeedLevel(1), 2);
      // Compared with == inside EXPECT_TRUE, because EXPECT_EQ would print both texts on a
      // mismatch, and one of them can be 100 MB long.
      EXPECT_TRUE(at.Aside(at.Primary()) == c.text) << "the damaged copy is kept as it was";
      EXPECT_TRUE(log.Contains("Kept the unreadable saved game " + at.Primary()));
      // The log names the copies by size and hash, never by their text.
      for (const auto& line : log.Lines()) EXPECT_LT(line.text.size(), 400u);
      // A save writes the loaded game over both copies; the intact values survive.
      pds->Save();
      for (const std::string& where : {at.Primary(), at.Backup()}) {
        // ReadComplete throws on a damaged text, so this also shows that the primary has been
        // replaced by a whole save.
        const PlayerData back = PlayerDataText::ReadComplete(at.Read(where));
        EXPECT_EQ(back.SceneData.at(1).Money, "777") << where;
      }
    }
  }
}

TEST_F(SaveCorruptionTest, AnEmptyPrimaryIsReadFromTheBackupWithNothingToKeep) {
  const Storage at = Use(false, "corrupt_empty");
  at.Write(at.Primary(), "");
  at.Write(at.Backup(), Good());
  auto pds = Loaded();
  EXPECT_EQ(pds->SLMaster->LoadedFrom(), at.Backup());
  EXPECT_EQ(pds->GetMoney(), BigNumber(777));
  // An empty text holds nothing worth keeping, so no copy is put aside, unlike the damaged ones
  // above.
  EXPECT_TRUE(pds->SLMaster->KeptAside().empty());
}

TEST_F(SaveCorruptionTest, OnlyWhenNoCopyReadsCleanlyIsOneRepairedFieldByField) {
  const Storage at = Use(false, "corrupt_repair");
  // The primary is valid JSON with two values out of range, and the backup is not JSON at all.
  // Neither reads cleanly, so the primary is repaired: Money goes from -5 to 0 and Level from 0 to
  // 1, while the backup's text is put aside.
  at.Write(at.Primary(), Replace(Replace(Good(), "\"Money\":\"777\"", "\"Money\":\"-5\""),
                                 "\"Level\":5", "\"Level\":0"));
  at.Write(at.Backup(), "garbage");
  engine::LogCapture log;
  auto pds = Loaded();
  EXPECT_EQ(pds->SLMaster->LoadedFrom(), at.Primary());
  EXPECT_EQ(pds->GetMoney(), BigNumber(0));
  EXPECT_EQ(pds->GetLevel(), 1);
  EXPECT_TRUE(log.Contains("SceneData.1.Money \"-5\" is negative; set to 0"));
  EXPECT_TRUE(log.Contains("SceneData.1.Level 0 is below 1"));
  EXPECT_EQ(at.Aside(at.Backup()), "garbage");

  // Upper bounds: the player level, the city upgrade caps and the length of amounts.
  at.Write(
      at.Primary(),
      Replace(Replace(Replace(Good(), "\"Level\":5", "\"Level\":2147483647"), "\"SpeedLevel\":2",
                      "\"SpeedLevel\":2147483647"),
              "\"Exp\":\"12\"",
              "\"Exp\":\"" + std::string(game::SaveRepair::MAX_AMOUNT_DIGITS + 1, '3') + "\""));
  at.Write(at.Backup(), "");
  pds = Loaded();
  EXPECT_EQ(pds->GetLevel(), game::SaveRepair::MAX_PLAYER_LEVEL);
  // 20 is the speed cap of TestContent, not a fixed limit of the repair.
  EXPECT_EQ(pds->SpeedLevel(1), 20);
  // An amount one digit too long becomes the largest number of the permitted length, all nines, so
  // the player does not drop to zero.
  EXPECT_EQ(pds->NowSceneData().Exp, std::string(game::SaveRepair::MAX_AMOUNT_DIGITS, '9'));
  // A million-digit amount is within the bound and loads as it is.
  const std::string million = "1" + std::string(999'999, '0');
  at.Write(at.Primary(), Replace(Good(), "\"Money\":\"777\"", "\"Money\":\"" + million + "\""));
  pds = Loaded();
  EXPECT_EQ(pds->SLMaster->LoadedFrom(), at.Primary());
  EXPECT_EQ(pds->NowSceneData().Money, million);
}

TEST_F(SaveCorruptionTest, ADamagedPreferenceFileIsRestoredFromTheLastGoodSave) {
  game::GameOptions::Get().dev = false;
  const std::string dir = testing_support::TempDir("corrupt_prefs");
  game::GameOptions::Get().dataDir = dir;
  const std::string prefs = dir + "/prefs.sqlite3";
  // Each entry spoils the preference file in its own way and runs only while the store is closed.
  // The lambdas hold prefs by reference, so they must not outlive this test.
  const std::vector<std::pair<const char*, std::function<void()>>> damage = {
      {"0 bytes", [&] { fs::resize_file(prefs, 0); }},
      {"1 byte", [&] { fs::resize_file(prefs, 1); }},
      {"half", [&] { fs::resize_file(prefs, fs::file_size(prefs) / 2); }},
      {"garbage", [&] { std::ofstream(prefs, std::ios::binary) << std::string(8192, 'g'); }},
      {"deleted", [&] { fs::remove(prefs); }},
  };
  for (const auto& [name, spoil] : damage) {
    SCOPED_TRACE(name);
    // Empties the folder between rounds, or the last good save and the copies put aside in one
    // round would be found in the next and upset the count below.
    for (const auto& e : fs::directory_iterator(dir)) fs::remove_all(e.path());
    engine::Preferences::Close();
    engine::Preferences::OpenFolder(dir);
    {
      // The inner block destroys this system before the store is closed and the file is spoiled,
      // as when the game quits.
      auto pds = Loaded();
      pds->SetMoney(BigNumber(4242));
      pds->Save();
    }
    engine::Preferences::Close();  // the game has quit
    spoil();
    // Starts before the store is reopened, so lines logged while opening the spoiled file are
    // caught too.
    engine::LogCapture log;
    engine::Preferences::OpenFolder(dir);
    auto pds = Loaded();
    EXPECT_EQ(pds->GetMoney(), BigNumber(4242));
    EXPECT_EQ(pds->SLMaster->LoadedFrom(), dir + "/GameSaveLastGood.dat");
    EXPECT_TRUE(log.Contains("restored it from"));
    // A deleted file leaves nothing to put aside, and for the halved file the count is not
    // checked. Each of the other three must leave exactly one copy.
    if (std::string(name) != "deleted" && std::string(name) != "half") {
      int aside = 0;
      for (const auto& e : fs::directory_iterator(dir))
        aside += e.path().filename().string().starts_with("prefs.sqlite3.") &&
                 e.path().filename().string().ends_with(".corrupt");
      EXPECT_EQ(aside, 1);
    }
    // The restored game is in the store again at once.
    EXPECT_TRUE(game::PreferenceSystem::Store().HasKey("GameSave1"));
  }
  // Deleting the saved game deletes the last good copy too.
  auto pds = Loaded();
  pds->Delete();
  // If this file stayed, the next start could bring back the game the player had just deleted.
  EXPECT_FALSE(fs::exists(dir + "/GameSaveLastGood.dat"));
}

TEST_F(SaveCorruptionTest, ANewGameIsStoredAsSoonAsItIsCreated) {
  const Storage at = Use(false, "corrupt_new");
  auto pds = Loaded();
  EXPECT_TRUE(pds->SLMaster->LoadedNew());
  // No Save has been called, so both copies must have been written by Load. Reading them with
  // ReadComplete also shows that a new game passes the strict check.
  EXPECT_EQ(PlayerDataText::ReadComplete(at.Read(at.Primary())), pds->PlayerData);
  EXPECT_EQ(PlayerDataText::ReadComplete(at.Read(at.Backup())), pds->PlayerData);
}

}  // namespace
