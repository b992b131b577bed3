/*
 * Checks ParseCommandLine and the help text. The parser gets the arguments without a program name
 * and returns options plus an error string, where an empty error means success. The cases cover
 * accepted values, defaults, refused input and options that exclude each other.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

using app::ParseCommandLine;

TEST(CommandLine, GoodArgumentsAreRead) {
  auto r = ParseCommandLine(
      {"--headless", "--data-dir", "/tmp/d",     "--dev",        "--seconds",
       "5",          "--fixed-dt", "0.05",       "--now",        "2026-12-24T09:00:00+01:00",
       "--seed",     "7",          "--autoplay", "--screenshot", "a.png",
       "--lang",     "JP",         "--ads",      "never",        "--size",
       "768x1024"});
  // Stops the test on a parse error, since the lines below dereference options that would then be
  // unset.
  ASSERT_TRUE(r.error.empty()) << r.error;
  const auto& o = r.options;
  EXPECT_TRUE(o.headless && o.dev && o.autoplay);
  EXPECT_EQ(*o.dataDir, "/tmp/d");
  EXPECT_DOUBLE_EQ(*o.seconds, 5);
  EXPECT_DOUBLE_EQ(*o.fixedDt, 0.05);
  EXPECT_EQ(*o.seed, 7u);
  EXPECT_EQ(*o.lang, "JP");
  EXPECT_EQ(o.ads, "never");
  EXPECT_EQ(o.width, 768);
  EXPECT_EQ(o.height, 1024);
}

// The built-in player's profile is an optional word after --autoplay; active by default.
TEST(CommandLine, AutoplayTakesAnOptionalProfile) {
  // A word that is itself an option is not taken as the profile: "--autoplay --headless" still
  // gives "active". An unknown word such as "lazy" is an error and does not fall back to the
  // default.
  const std::vector<std::pair<std::vector<std::string>, std::string>> cases = {
      {{"--autoplay"}, "active"},
      {{"--autoplay", "--headless"}, "active"},
      {{"--autoplay", "checkin", "--headless"}, "checkin"},
      {{"--autoplay", "idle"}, "idle"},
      {{"--autoplay", "active"}, "active"}};
  for (const auto& [args, profile] : cases) {
    auto r = ParseCommandLine(args);
    ASSERT_TRUE(r.error.empty()) << r.error;
    EXPECT_TRUE(r.options.autoplay);
    EXPECT_EQ(r.options.autoplayProfile, profile) << args.size();
  }
  EXPECT_FALSE(ParseCommandLine({"--autoplay", "lazy"}).error.empty());
}

TEST(CommandLine, BadArgumentsGiveOneLine) {
  // Covers an unknown option, missing values, values out of range or unreadable, and, in the last
  // case, two run lengths given together.
  const std::vector<std::vector<std::string>> bad = {
      {"--bogus"},         {"--frames", "0"},         {"--frames"},
      {"--seconds", "-1"}, {"--fixed-dt", "2"},       {"--now", "yesterday"},
      {"--seed", "x"},     {"--lang", "FR"},          {"--ads", "maybe"},
      {"--size", "540"},   {"--screenshot", "a.jpg"}, {"--frames", "10", "--seconds", "1"}};
  for (const auto& args : bad) {
    auto r = ParseCommandLine(args);
    EXPECT_FALSE(r.error.empty()) << args[0];
    // A line break anywhere fails, so the message must not end with one either.
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
}

TEST(CommandLine, HelpNamesEveryOption) {
  const std::string help = app::HelpText();
  // Asked for at run time because the folder depends on the environment. The string has to outlive
  // the loop, which holds its c_str().
  const std::string dataDir = app::DefaultDataDir();
  for (const char* option :
       {"--headless", "--data-dir", "--dev", "--frames", "--seconds", "--fixed-dt", "--now",
        "--seed", "--autoplay", "--screenshot", "--lang", "--ads", "--size", "--help", "--assets",
        "--gallery", "--verbose", "--script",
        // exit codes, the default data folder, the environment switches
        "exit codes:", "  2  bad arguments", dataDir.c_str(), "XDG_DATA_HOME", "DOGES_SHOW_FPS",
        "DOGES_SHOWCASE_AT"})
    EXPECT_NE(help.find(option), std::string::npos) << option;
}

TEST(CommandLine, SaveTransfersTakeAFileAndExcludeEachOther) {
  auto r = ParseCommandLine({"--data-dir", "/tmp/d", "--export-save", "out.json"});
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(*r.options.exportSave, "out.json");
  EXPECT_EQ(*ParseCommandLine({"--import-save", "in.json"}).options.importSave, "in.json");
  EXPECT_FALSE(ParseCommandLine({"--import-save"}).error.empty());
  // Both options have their file here, so it is the pair that is refused, unlike the missing value
  // above.
  EXPECT_FALSE(ParseCommandLine({"--export-save", "a", "--import-save", "b"}).error.empty());
  const std::string help = app::HelpText();
  EXPECT_NE(help.find("--export-save"), std::string::npos);
  EXPECT_NE(help.find("--import-save"), std::string::npos);
}
