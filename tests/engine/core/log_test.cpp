/*
 * Tests the log file through its text on disk: the form of each line, the move to a second file
 * when the size limit is reached, and the cutting of long lines. Each test points the static
 * logger at a temporary path, writes, detaches the file and then reads it back. The path and the
 * limit are shared by the whole process, so the fixture resets them after each test.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "tests/support/test_app.h"

using engine::Log;
using engine::LogLevel;

namespace {

std::string Read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

class LogFile : public ::testing::Test {
 protected:
  void TearDown() override {
    Log::SetFile("");
    Log::SetFileLimit(Log::kDefaultFileLimit);
  }
  std::string dir = testing_support::TempDir("log_file");
  std::string path = dir + "/doges.log";
};

}  // namespace

TEST_F(LogFile, EveryLineHasItsTimeAndEachRunItsHeader) {
  ASSERT_TRUE(Log::SetFile(path, "doges 1.0.0 run started"));
  Log::Warning("first");
  // Setting the same path again stands for a second run: it must add to the file, not replace it.
  ASSERT_TRUE(Log::SetFile(path, "doges 1.0.0 run started"));
  Log::Record(LogLevel::Error, "second");
  Log::SetFile("");
  const std::regex line(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(info|warning|error)\] .*)");
  std::istringstream lines(Read(path));
  std::vector<std::string> all;
  for (std::string l; std::getline(lines, l);) {
    EXPECT_TRUE(std::regex_match(l, line)) << l;
    // The time takes 23 characters and a space follows, so dropping 24 leaves the level and the
    // text.
    all.push_back(l.substr(24));
  }
  EXPECT_EQ(all, (std::vector<std::string>{"[info] doges 1.0.0 run started", "[warning] first",
                                           "[info] doges 1.0.0 run started", "[error] second"}));
}

TEST_F(LogFile, AFullLogMovesAsideAtStartAndWhileRunning) {
  Log::SetFileLimit(1000);
  // 1501 bytes already exceed the limit of 1000, so the move happens when the file is set. The
  // temporary stream closes at the end of this statement.
  std::ofstream(path) << std::string(1500, 'x') << "\n";
  ASSERT_TRUE(Log::SetFile(path, "run"));
  EXPECT_EQ(Read(path + ".1").substr(0, 10), std::string(10, 'x'));
  // Each line comes to about 79 bytes with its time and level, so 100 of them make nearly 7900 and
  // move the log several times.
  for (int i = 0; i < 100; ++i) Log::Info("line " + std::to_string(i) + std::string(40, '.'));
  Log::SetFile("");
  // Both files stay near the limit; the newest lines are in the log, which starts with the header.
  EXPECT_LT(std::filesystem::file_size(path), 1100u);
  EXPECT_LT(std::filesystem::file_size(path + ".1"), 1100u);
  const std::string now = Read(path);
  EXPECT_NE(now.find("[info] run (continued from " + path + ".1)"), std::string::npos) << now;
  EXPECT_NE(now.find("line 99"), std::string::npos);
  // One older file is kept: later moves have replaced the one that held the x's.
  EXPECT_EQ(Read(path + ".1").find(std::string(10, 'x')), std::string::npos);
}

TEST_F(LogFile, AnOverlongLineIsCutWithTheCountOfWhatWasLeftOut) {
  ASSERT_TRUE(Log::SetFile(path));
  // The capture starts after the file is set, so it holds just the one long line.
  engine::LogCapture capture;
  Log::Info(std::string(Log::kMaxFileLine + 123, 'y'));
  Log::SetFile("");
  const std::string text = Read(path);
  // The time, level, note and line end need about 63 bytes, so an allowance of 100 covers them.
  EXPECT_LT(text.size(), Log::kMaxFileLine + 100);
  EXPECT_NE(text.find("... (123 more bytes not logged)"), std::string::npos);
  // Sinks still get the whole line.
  ASSERT_EQ(capture.Lines().size(), 1u);
  EXPECT_EQ(capture.Lines()[0].text.size(), Log::kMaxFileLine + 123);
}
