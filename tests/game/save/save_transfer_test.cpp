/*
 * Exercises moving a saved game out to a JSON file and back into the running game. A text goes
 * through ReadFile or Check, which give either data or a reason for refusal, and data that passed
 * goes on to Install. The tests compare the text of a fresh load from the store, so they see what
 * was stored and not just what the game holds in memory.
 */
#include "game/save/save_transfer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game/save/player_data_system.h"
#include "tests/game/save/save_fixture.h"
#include "tests/support/test_app.h"

namespace {

using game::PlayerData;
using game::PlayerDataSystem;
using game::PlayerDataText;
using game::SaveTransfer;

class SaveTransferTest : public save_test::SaveTest {
 protected:
  // The old singleton is dropped first so that Load cannot see data from an earlier test. The
  // content index goes in before Load.
  void SetUp() override {
    SaveTest::SetUp();
    dir_ = testing_support::TempDir("save_transfer");
    game::Singleton<PlayerDataSystem>::ResetInstance();
    Pd()->SetContentIndex(std::make_unique<save_test::TestContent>());
    Pd()->Load();
  }
  void TearDown() override {
    game::Singleton<PlayerDataSystem>::ResetInstance();
    SaveTest::TearDown();
  }
  static PlayerDataSystem* Pd() { return PlayerDataSystem::Instance(); }
  std::string File(const std::string& name, const std::string& text) {
    const std::string path = dir_ + "/" + name;
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // path is handed to a reader.
    std::ofstream(path) << text;
    return path;
  }
  // The stored saved game's text as a fresh load sees it.
  static std::string Stored() {
    return PlayerDataText::Write(game::SLMaster::GetSLMaster()->Load());
  }
  std::string dir_;
};

TEST_F(SaveTransferTest, ExportThenImportGivesTheSameSave) {
  game::SceneData& s = Pd()->NowSceneData();
  // Thirty digits are far more than a 64-bit integer holds, so the round trip fails if money ever
  // passes through a number type.
  s.Money = "123456789012345678901234567890";
  s.Level = 7;
  s.Doges["Doge1_1_2"].Level = 3;
  s.Stats.LapsRun = 42;
  Pd()->Save();
  const std::string exported = SaveTransfer::ExportPath(dir_);
  // The name carries a time to the second, so this check relies on a fixed clock.
  EXPECT_EQ(std::filesystem::path(exported).filename().string(), "doges-save-20261223-100000.json");
  std::string error;
  ASSERT_TRUE(SaveTransfer::WriteFile(exported, Pd()->PlayerData, &error)) << error;
  EXPECT_EQ(SaveTransfer::LatestExport(dir_), exported);
  const std::string before = Stored();

  // Play on, then bring the export back.
  s.Money = "5";
  Pd()->Save();
  save_test::TestContent index;
  SaveTransfer::Checked checked = SaveTransfer::ReadFile(exported, &index);
  ASSERT_TRUE(checked.data) << checked.error;
  ASSERT_TRUE(SaveTransfer::Install(*Pd(), *checked.data, &error)) << error;
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(Pd()->NowSceneData().Stats.LapsRun, 42);
}

struct BadImport {
  const char* name;
  const char* text;
  const char* why;  // part of the reason given
};

// GoogleTest picks this overload for its messages; without it a failure would print the raw bytes
// of the struct.
void PrintTo(const BadImport& c, std::ostream* os) { *os << c.name; }

class RefusedImport : public SaveTransferTest, public ::testing::WithParamInterface<BadImport> {};

TEST_P(RefusedImport, ChangesNothingAndSaysWhy) {
  Pd()->NowSceneData().Money = "777";
  Pd()->Save();
  const std::string before = Stored();
  save_test::TestContent index;
  const SaveTransfer::Checked checked =
      SaveTransfer::ReadFile(File("import.json", GetParam().text), &index);
  EXPECT_FALSE(checked.data);
  EXPECT_NE(checked.error.find(GetParam().why), std::string::npos) << checked.error;
  // Store and memory are both compared, so a refusal that had already touched either one would
  // show.
  EXPECT_EQ(Stored(), before);
  EXPECT_EQ(Pd()->NowSceneData().Money, "777");
}

// The cases go from the outside in: no text, broken syntax, a missing scene, a missing field, then
// values that parse but are refused as needing repair. The names become test names, so they must
// be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusedImport,
    ::testing::Values(
        BadImport{"Empty", "", "empty"}, BadImport{"NotJson", "{\"SceneData\":", "not JSON"},
        BadImport{"NoScenes", "{}", "no SceneData"},
        BadImport{"OtherScene", R"({"SceneData":{"3":{"Money":"1","Level":1,"Exp":"0"}}})",
                  "no scene 1"},
        BadImport{"NoMoney", R"({"SceneData":{"1":{"Monex":"1","Level":1,"Exp":"0"}}})",
                  "no Money"},
        BadImport{"BadMoney", R"({"SceneData":{"1":{"Money":"abc","Level":1,"Exp":"0"}}})",
                  "repair"},
        BadImport{"LevelZero", R"({"SceneData":{"1":{"Money":"1","Level":0,"Exp":"0"}}})",
                  "repair"},
        BadImport{
            "UnknownDoge",
            R"({"SceneData":{"1":{"Money":"1","Level":1,"Exp":"0","Doges":{"Doge9_9_9":{"Level":1}}}}})",
            "repair"},
        BadImport{"WrongType", R"({"SceneData":{"1":{"Money":"1","Level":"high","Exp":"0"}}})",
                  "Level"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveTransferTest, ASaveFromAnOlderBuildIsAcceptedWithDefaultsForWhatItLacks) {
  save_test::TestContent index;
  // The scene has no Stats, so LapsRun has to come out as 0 instead of causing a refusal.
  const SaveTransfer::Checked checked = SaveTransfer::Check(
      R"({"AppVersion":"0.9","SceneData":{"1":{"Money":"10","Level":2,"Exp":"3"}}})", &index);
  ASSERT_TRUE(checked.data) << checked.error;
  EXPECT_EQ(checked.data->SceneData.at(1).Stats.LapsRun, 0);
  EXPECT_TRUE(SaveTransfer::ReadFile(dir_ + "/missing.json", &index).error.find("not a file") !=
              std::string::npos);
}

TEST_F(SaveTransferTest, AnImportTheStoreDoesNotTakeIsReportedAsFailed) {
  // This is a copy, so the 99 set below can reach the game only through Install.
  PlayerData data = Pd()->PlayerData;
  data.SceneData[1].Money = "99";
  game::PreferenceSystem::IsDelete = true;  // nothing is saved in this process any more
  std::string error;
  EXPECT_FALSE(SaveTransfer::Install(*Pd(), data, &error));
  EXPECT_FALSE(error.empty());
  EXPECT_NE(Pd()->NowSceneData().Money, "99");
}

}  // namespace
