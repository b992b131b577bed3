// The game's executable driven from outside: headless runs with --script (taps, keys and
// screenshots through the window's own input path), their exit codes, messages and saved games.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <variant>
#include <vector>

#include "engine/prefs/sqlite_preference_store.h"
#include "tests/support/test_app.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

struct GameRun {
  int exitCode = -1;
  std::string err;
};

// Runs the game headless on the data folder `dir` (a development host, a fixed clock, seed
// and frame time, 540 x 960) with `extra` arguments.
GameRun RunGame(const std::string& dir, const std::string& extra) {
  fs::create_directories(dir);
  const std::string err = dir + "/stderr.txt";
  const std::string command = "'" + testing_support::BinaryDir() +
                              "/doges' --headless --dev --seed 1" +
                              " --fixed-dt 0.05 --now 2026-12-24T09:00:00+00:00 --size 540x960" +
                              " --data-dir '" + dir + "' " + extra + " >/dev/null 2>'" + err + "'";
  const int status = std::system(command.c_str());
  GameRun r;
  r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  r.err = ReadFile(err);
  return r;
}

// Lines of the program's own messages ("doges: ...") on stderr.
int Messages(const std::string& err) {
  int n = 0;
  std::istringstream lines(err);
  for (std::string line; std::getline(lines, line);) n += line.rfind("doges: ", 0) == 0;
  return n;
}

std::string WriteScript(const std::string& dir, const std::string& name, const std::string& text) {
  fs::create_directories(dir);
  const std::string path = dir + "/" + name;
  std::ofstream(path) << text;
  return path;
}

// The city's progress in the saved game the run left.
nlohmann::json Progress(const std::string& dir) {
  nlohmann::json save = nlohmann::json::parse(ReadFile(dir + "/GameSave1.dat"), nullptr, false);
  if (save.is_discarded()) return {};
  return save["SceneData"]["1"];
}

std::string Money(const std::string& dir) { return Progress(dir).value("Money", std::string("?")); }

double MoneyValue(const std::string& dir) {
  try {
    return std::stod(Money(dir));
  } catch (...) {
    return -1;
  }
}

// The debug key M, thirty times (one frame apart): 3,300 to spend at level 1.
std::string Money3300() {
  std::string s = "# money from the debug key\n";
  for (int i = 0; i < 30; ++i) s += std::to_string(0.5 + 0.05 * i) + " key m\n";
  return s;
}

// Where the things pressed sit in a 540 x 960 window.
constexpr const char* kSaleSign12 = "220 635";  // house 1_2, not bought yet
constexpr const char* kRow0Button = "395 364";  // the house popup's first row's price button
constexpr const char* kLevelUp = "270 117";     // the top bar's level-up button
constexpr const char* kTriple = "270 583";      // the level-up reward's video button
constexpr const char* kCollect = "270 662";     // and its collect button
constexpr const char* kAdClose = "55 55";       // the advert card's close button

TEST(ScriptedRun, ALockedHousesFirstDogeCannotBeBought) {
  const std::string root = testing_support::TempDir("scripted_locked_house");
  const std::string open =
      Money3300() + "3.5 tap " + kSaleSign12 + "\n4.8 screenshot " + root + "/popup.png\n";
  const std::string press = std::string("5 tap ") + kRow0Button + "\n5.5 tap " + kRow0Button + "\n";
  const GameRun looked =
      RunGame(root + "/looked", "--seconds 7 --script " + WriteScript(root, "looked.txt", open));
  const GameRun pressed = RunGame(
      root + "/pressed", "--seconds 7 --script " + WriteScript(root, "pressed.txt", open + press));
  ASSERT_EQ(looked.exitCode, 0) << looked.err;
  ASSERT_EQ(pressed.exitCode, 0) << pressed.err;
  EXPECT_TRUE(fs::exists(root + "/popup.png"));
  const nlohmann::json p = Progress(root + "/pressed");
  ASSERT_FALSE(p.is_null());
  EXPECT_EQ(Money(root + "/looked"), "3300");
  EXPECT_EQ(p.value("Money", std::string()), "3300");  // the doge costs 2,800: nothing was paid
  EXPECT_FALSE(p["Doges"].contains("Doge1_2_1") && p["Doges"]["Doge1_2_1"].value("Level", 0) > 0);
  EXPECT_FALSE(p["HouseStates"].contains("1_2") &&
               p["HouseStates"]["1_2"].value("UnLocked", false));
}

// The back key in the frame after the advert closed, before its answer: the reward is paid
// once, tripled.
TEST(ScriptedRun, AWatchedTripleVideoPaysThreeTimesWhateverIsPressedMeanwhile) {
  const std::string root = testing_support::TempDir("scripted_level_up");
  const std::string levelUp = Money3300() + "3 tap " + kLevelUp + "\n";
  auto run = [&](const std::string& name, const std::string& then) {
    const std::string dir = root + "/" + name;
    fs::create_directories(dir);
    // A one-second video.
    std::ofstream(dir + "/AdsSettings.json") << R"({"LocalNetwork": {"RewardedSeconds": 1}})";
    const GameRun r =
        RunGame(dir, "--seconds 10 --script " + WriteScript(root, name + ".txt", levelUp + then));
    EXPECT_EQ(r.exitCode, 0) << name << ": " << r.err;
    return MoneyValue(dir);
  };
  const double none = run("none", "");
  const double plain = run("plain", std::string("4.6 tap ") + kCollect + "\n");
  // The close is pressed at 7 s and released at 7.05 s; the answer comes a frame later, at
  // 7.1 s. The back key in both frames.
  const std::string watched = std::string("4.6 tap ") + kTriple + "\n6.99 tap " + kAdClose +
                              "\n7.04 key escape\n7.09 key escape\n";
  const double tripled = run("tripled", watched);
  const double reward = plain - none;
  ASSERT_GT(reward, 0);
  EXPECT_DOUBLE_EQ(tripled - none, 3 * reward);
}

TEST(ScriptedRun, ABadScriptLineStopsBeforeTheStartNamingTheLine) {
  const std::string root = testing_support::TempDir("scripted_bad_line");
  const GameRun r =
      RunGame(root + "/d", "--frames 2 --script " +
                               WriteScript(root, "bad.txt", "# fine\n1 tap 10 10\n2 tapp 1 2\n"));
  EXPECT_EQ(r.exitCode, 2);
  EXPECT_NE(r.err.find("line 3"), std::string::npos) << r.err;
  EXPECT_EQ(Messages(r.err), 1) << r.err;
  EXPECT_FALSE(fs::exists(root + "/d/GameSave1.dat"));
  const GameRun missing = RunGame(root + "/d", "--frames 2 --script " + root + "/none.txt");
  EXPECT_EQ(missing.exitCode, 2);
  EXPECT_NE(missing.err.find("none.txt"), std::string::npos) << missing.err;
}

// A malformed number in a shipped table is a broken installation: one message naming the
// table, row and field, exit 1, and no saved game written over.
TEST(ScriptedRun, AMalformedTableNumberStopsTheStartWithExitOne) {
  const std::string root = testing_support::TempDir("scripted_bad_table");
  const std::string assets = root + "/assets";
  const fs::path shipped = fs::path(testing_support::SourceDir()) / "assets";
  fs::create_directories(assets);
  for (const auto& entry : fs::directory_iterator(shipped)) {
    const fs::path to = fs::path(assets) / entry.path().filename();
    if (entry.path().filename() == "table")
      fs::copy(entry.path(), to, fs::copy_options::recursive);
    else
      fs::create_symlink(entry.path(), to);
  }
  nlohmann::ordered_json city =
      nlohmann::ordered_json::parse(ReadFile(assets + "/table/CityTable.json"));
  city["1"]["Speed"] = "1e5";
  std::ofstream(assets + "/table/CityTable.json") << city.dump(2);
  const GameRun r = RunGame(root + "/d", "--frames 200 --assets '" + assets + "'");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_NE(r.err.find("CityTable row \"1\" field Speed"), std::string::npos) << r.err;
  EXPECT_EQ(Messages(r.err), 1) << r.err;
  EXPECT_FALSE(fs::exists(root + "/d/GameSave1.dat"));
}

TEST(ScriptedRun, TheLanguageChosenIsKeptByAPlainRun) {
  const std::string dir = testing_support::TempDir("scripted_language") + "/d";
  ASSERT_EQ(RunGame(dir, "--frames 3 --lang JP").exitCode, 0);
  ASSERT_EQ(RunGame(dir, "--frames 3").exitCode, 0);
  const auto prefs = engine::SqlitePreferenceStore::ReadOnly(dir + "/prefs.sqlite3");
  const auto it = prefs.find("NowLanguage");
  ASSERT_NE(it, prefs.end());
  EXPECT_EQ(std::get<std::string>(it->second), "JP");
}

}  // namespace
