/*
 * Exercises loading and saving the game as two copies, kept either under preference keys
 * (RootMaster) or in files (EditorMaster). A shared flag, IsLoadBackupData, picks the copy that is
 * read first; a save that writes both copies flips it, and a failed save leaves it alone. A copy
 * that cannot be read is moved to a name ending in .corrupt so that a later save does not destroy
 * it. When both copies are unreadable, Load throws and Save refuses to write until
 * KeepUnreadableAside has moved them.
 */
#include "game/save/sl_master.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/log.h"
#include "game/base/data_error.h"
#include "game/save/atomic_file.h"
#include "tests/game/save/save_fixture.h"
#include "tests/support/test_app.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using game::EditorMaster;
using game::PlayerData;
using game::PlayerDataText;
using game::PreferenceSystem;
using game::RootMaster;

namespace {

class SLMasterTest : public save_test::SaveTest {
 protected:
  // The money serves as a label: each copy gets its own amount, so the amount loaded tells which
  // copy was read.
  static PlayerData WithMoney(const std::string& money) {
    PlayerData d;
    d.SceneData[1].Money = money;
    return d;
  }
  static std::string MoneyOf(const PlayerData& d) { return d.SceneData.at(1).Money; }
  // The lines logged, in order.
  static std::vector<std::string> Lines(const LogCapture& log) {
    std::vector<std::string> out;
    for (const auto& l : log.Lines()) out.push_back(l.text);
    return out;
  }
  std::string Read(const std::string& path) {
    return game::AtomicFile::Read(path).value_or("<none>");
  }
  void WriteFile(const std::string& path, const std::string& text) {
    // Binary mode stops Windows from translating line ends, so the bytes on disk are exactly those
    // of the text.
    std::ofstream(path, std::ios::binary) << text;
  }
  // Names in `dir` ending in ".corrupt".
  static std::vector<std::string> Aside(const std::string& dir) {
    std::vector<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().string().ends_with(".corrupt")) out.push_back(e.path().filename().string());
    // Directory order is unspecified, so the names are sorted before they are compared with a
    // fixed list.
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(SLMasterTest, FirstStartGivesANewGameAndLogsNothing) {
  LogCapture log;
  PlayerData d = RootMaster().Load();
  // Finding no copy at all counts as a new game and not as a failure, hence no log line.
  EXPECT_EQ(d, PlayerData());
  EXPECT_TRUE(log.Lines().empty());
  const std::string dir = testing_support::TempDir("sl_first");
  EXPECT_EQ(EditorMaster(dir).Load(), PlayerData());
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(SLMasterTest, CorruptPrimaryFallsBackToTheBackupWithTheLogLines) {
  const std::string good = PlayerDataText::Write(WithMoney("77"));
  // These eight characters are the "8 bytes" expected in the first log line.
  Store().SetString("GameSave1", "not json");
  Store().SetString("GameSave2", good);
  LogCapture log;
  PlayerData d = RootMaster().Load();
  EXPECT_EQ(MoneyOf(d), "77");
  std::vector<std::string> lines = Lines(log);
  // The indexing below needs these lines to exist, so the test stops here if they do not.
  ASSERT_GE(lines.size(), 4u);
  // Each copy is named with its size and a hash, never its text.
  EXPECT_TRUE(lines[0].starts_with("Load Root GameSave1: 8 bytes, hash ")) << lines[0];
  EXPECT_NE(lines[1].find("not JSON"), std::string::npos);
  EXPECT_TRUE(lines[2].starts_with("Load Root Backup GameSave2: " + std::to_string(good.size()) +
                                   " bytes, hash "))
      << lines[2];
  // The ends of the two lines, after the word hash, must differ because the two texts differ.
  EXPECT_NE(lines[0].substr(lines[0].size() - 16), lines[2].substr(lines[2].size() - 16));
  for (const auto& l : lines) EXPECT_EQ(l.find(good), std::string::npos);
  for (const auto& l : log.Lines()) EXPECT_EQ(l.level, engine::LogLevel::Info);
  // The bad copy is kept before the next save writes over its key.
  EXPECT_FALSE(Store().HasKey("GameSave1"));
  EXPECT_EQ(Store().GetString("GameSave1.20261223T100000.corrupt"), "not json");
}

TEST_F(SLMasterTest, AnUnreadableBackupIsKeptAsideBeforeASaveReplacesIt) {
  const std::string dir = testing_support::TempDir("sl_bad_backup");
  EditorMaster files(dir);
  WriteFile(files.PathFile1, PlayerDataText::Write(WithMoney("8")));
  WriteFile(files.PathFile2, "half a save {\"App");
  LogCapture log;
  EXPECT_EQ(MoneyOf(files.Load()), "8");
  // The primary was good, so the backup was not loaded in its place. It was still checked, which
  // is how its damage came to light before the save below writes over it.
  EXPECT_FALSE(log.Contains("Load File Backup"));
  EXPECT_TRUE(log.Contains("The backup " + files.PathFile2 + " cannot be read"));
  EXPECT_EQ(Aside(dir), std::vector<std::string>{"GameSave2.dat.20261223T100000.corrupt"});
  files.Save(WithMoney("9"));
  EXPECT_EQ(Read(files.PathFile2), Read(files.PathFile1));
}

TEST_F(SLMasterTest, AbsentOrEmptyPrimaryReadsTheBackup) {
  const std::string dir = testing_support::TempDir("sl_absent");
  EditorMaster files(dir);
  // Only the second file exists, so the load has to move on from the missing first one.
  WriteFile(files.PathFile2, PlayerDataText::Write(WithMoney("5")));
  LogCapture log;
  EXPECT_EQ(MoneyOf(files.Load()), "5");
  EXPECT_TRUE(log.Contains("Load File Backup " + files.PathFile2));
  EXPECT_TRUE(Aside(dir).empty());  // nothing unreadable to keep

  Store().SetString("GameSave1", "");
  Store().SetString("GameSave2", PlayerDataText::Write(WithMoney("6")));
  EXPECT_EQ(MoneyOf(RootMaster().Load()), "6");
}

TEST_F(SLMasterTest, ThreeSavesAlternateTheFlagAndLeaveBothCopiesEqual) {
  const std::string dir = testing_support::TempDir("sl_three");
  RootMaster root;
  EditorMaster files(dir);
  // The flag starts as false and each save flips it, so three saves leave true, false, true.
  const bool expected[] = {true, false, true};
  for (int i = 0; i < 3; ++i) {
    // Each save writes first the copy the next load reads first.
    const std::string firstKey = root.UseKey();
    root.Save(WithMoney(std::to_string(i)));
    EXPECT_EQ(PreferenceSystem::IsLoadBackupData(), expected[i]);
    EXPECT_EQ(Store().GetString("GameSave1"), Store().GetString("GameSave2"));
    EXPECT_EQ(MoneyOf(PlayerDataText::Read(Store().GetString(firstKey))), std::to_string(i));
    EXPECT_NE(root.UseKey(), firstKey);
  }
  EXPECT_EQ(MoneyOf(root.Load()), "2");

  // Three saves left the flag true. It goes back to false so that the same expected list fits the
  // files.
  PreferenceSystem::SetIsLoadBackupData(false);
  for (int i = 0; i < 3; ++i) {
    files.Save(WithMoney(std::to_string(10 + i)));
    EXPECT_EQ(PreferenceSystem::IsLoadBackupData(), expected[i]);
    EXPECT_EQ(Read(files.PathFile1), Read(files.PathFile2));
  }
  EXPECT_EQ(MoneyOf(files.Load()), "12");
  // The temporary file beside a copy must not outlast the save.
  EXPECT_FALSE(fs::exists(files.PathFile1 + ".tmp"));
}

TEST_F(SLMasterTest, AFailedSaveLeavesTheFlagAndIsLoggedNotThrown) {
  // The folder does not exist, so the first copy cannot be written.
  EditorMaster missing(testing_support::TempDir("sl_fail") + "/missing");
  LogCapture log;
  EXPECT_NO_THROW(missing.Save(WithMoney("1")));
  EXPECT_FALSE(PreferenceSystem::IsLoadBackupData());
  EXPECT_TRUE(log.Contains("Save File failed: cannot create"));

  // A folder in the backup's place: the first copy is written, the backup is not.
  EditorMaster files(testing_support::TempDir("sl_fail_backup"));
  fs::create_directory(files.PathFile2);
  EXPECT_NO_THROW(files.Save(WithMoney("2")));
  EXPECT_EQ(MoneyOf(PlayerDataText::Read(Read(files.PathFile1))), "2");
  // With the flag still false the next load begins with the first file, which is the one that
  // received the new save. A flip here would send it to the backup's place, where a folder stands.
  EXPECT_FALSE(PreferenceSystem::IsLoadBackupData());
  EXPECT_TRUE(log.Contains("Save File Backup failed: cannot replace"));
}

TEST_F(SLMasterTest, BothCopiesUnreadableAreNeverOverwrittenAndCanBeKeptAside) {
  const std::string dir = testing_support::TempDir("sl_both");
  EditorMaster files(dir);
  WriteFile(files.PathFile1, "garbage one");
  // This is valid JSON whose SceneData is a number, so a copy can be unreadable for its shape as
  // well as its syntax.
  WriteFile(files.PathFile2, "{\"SceneData\":7}");
  LogCapture log;
  EXPECT_THROW(files.Load(), game::DataError);
  EXPECT_TRUE(log.Contains("Load File Backup " + files.PathFile2));
  files.Save(WithMoney("1"));  // refused while the bad copies are in place
  EXPECT_EQ(Read(files.PathFile1), "garbage one");
  EXPECT_TRUE(log.Contains("Save File skipped"));

  EXPECT_TRUE(files.KeepUnreadableAside());
  EXPECT_EQ(Aside(dir), (std::vector<std::string>{"GameSave1.dat.20261223T100000.corrupt",
                                                  "GameSave2.dat.20261223T100000.corrupt"}));
  EXPECT_EQ(Read(dir + "/GameSave1.dat.20261223T100000.corrupt"), "garbage one");
  // With both names free again, the same save that was refused above goes through.
  files.Save(WithMoney("1"));
  EXPECT_EQ(MoneyOf(files.Load()), "1");

  // The same for the preference keys, and a second time in the same second gets a new name.
  for (int round = 0; round < 2; ++round) {
    Store().SetString("GameSave1", "bad");
    Store().SetString("GameSave2", "worse");
    // A new master each round starts with an empty KeptAside list, so the count is 2 both times
    // and not 4 in the second round.
    RootMaster root;
    EXPECT_THROW(root.Load(), game::DataError);
    EXPECT_TRUE(root.KeepUnreadableAside());
    EXPECT_FALSE(Store().HasKey("GameSave1"));
    EXPECT_EQ(root.KeptAside().size(), 2u);
  }
  // Round one took the plain names. Round two finds them in use within the same second and adds
  // "-2", so the texts from round one survive.
  EXPECT_EQ(Store().GetString("GameSave1.20261223T100000.corrupt"), "bad");
  EXPECT_EQ(Store().GetString("GameSave2.20261223T100000-2.corrupt"), "worse");
}

TEST_F(SLMasterTest, DeleteRemovesBothCopiesAndRaisesIsDelete) {
  const std::string dir = testing_support::TempDir("sl_delete");
  EditorMaster files(dir);
  files.Save(PlayerData());
  files.DeleteSave();
  EXPECT_FALSE(fs::exists(files.PathFile1));
  EXPECT_FALSE(fs::exists(files.PathFile2));
  EXPECT_TRUE(PreferenceSystem::IsDelete);
  files.DeleteFile(files.PathFile1);  // absent: nothing happens

  // While IsDelete is raised nothing is saved, so without this line the keys would be missing
  // before DeleteSave had done any work.
  PreferenceSystem::IsDelete = false;
  RootMaster root;
  root.Save(PlayerData());
  root.DeleteSave();
  EXPECT_FALSE(Store().HasKey("GameSave1"));
  EXPECT_FALSE(Store().HasKey("GameSave2"));
  EXPECT_TRUE(PreferenceSystem::IsDelete);
}

TEST_F(SLMasterTest, TheDevelopmentHostUsesFilesInTheDataFolder) {
  game::GameOptions::Get().dataDir = "/some/data";
  EXPECT_NE(dynamic_cast<RootMaster*>(game::SLMaster::GetSLMaster().get()), nullptr);
  game::GameOptions::Get().dev = true;
  // master owns the object that the raw pointer below refers to, so it has to stay in scope for
  // the remaining checks.
  auto master = game::SLMaster::GetSLMaster();
  auto* files = dynamic_cast<EditorMaster*>(master.get());
  ASSERT_NE(files, nullptr);
  EXPECT_EQ(files->PathFile1, "/some/data/GameSave1.dat");
  EXPECT_EQ(files->PathFile2, "/some/data/GameSave2.dat");
  // The flag swaps the two paths: when it is true the second file is read first and the first file
  // becomes the backup.
  PreferenceSystem::SetIsLoadBackupData(true);
  EXPECT_EQ(files->UsePath(), files->PathFile2);
  EXPECT_EQ(files->UsePathBackup(), files->PathFile1);
}

}  // namespace
