/*
 * Checks the device services reached through the static Device class, both with nothing installed
 * and with local versions that keep their files in a folder. Device state is shared by the whole
 * process, so the fixture resets it around each test. Calling Reset and then InstallLocal with the
 * same folder plays the part of a restart: what is still there afterwards must have come from
 * disk.
 */
#include "engine/device/device.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/clock.h"
#include "engine/core/log.h"
#include "engine/device/scripted_ad_provider.h"
#include "tests/support/test_app.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class DeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Device::Reset();
    // The folder carries the name of the running test, so tests do not read each other's files.
    dir = testing_support::TempDir(
        "device_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
  }
  void TearDown() override { Device::Reset(); }
  std::string dir;
};

// Gives an empty string when the file cannot be opened, so a missing copy shows up as a failed
// comparison.
std::string ReadAll(const fs::path& p) {
  std::ifstream in(p);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace

TEST_F(DeviceTest, GettersServeWhatWasInstalledOrADesktopDefault) {
  EXPECT_FALSE(Device::HasAds());
  auto scripted = std::make_shared<ScriptedAdProvider>();
  Device::SetAds(scripted);
  EXPECT_TRUE(Device::HasAds());
  EXPECT_EQ(&Device::Ads(), scripted.get());
  auto vib = std::make_shared<ScriptedVibrator>();
  Device::SetVibrator(vib);
  Device::Vibrator().Vibrate();
  EXPECT_EQ(vib->count, 1);
  // Defaults keep no files and never fail.
  Device::Analytics().LogEvent("X");
  Device::Notifications().Schedule({1, "t", "x", "p", Clock::Now(), 1});
  EXPECT_EQ(Device::Notifications().Scheduled().size(), 1u);
  EXPECT_FALSE(Device::UrlOpener().Open("market://details?id=x"));
}

TEST_F(DeviceTest, AnalyticsAppendsOneJsonLinePerEvent) {
  Device::InstallLocal({dir});
  Device::Analytics().SetUserId("u1");
  Device::Analytics().LogEvent("LevelUp_12");
  Device::Analytics().LogEvent("WatchAds_Cat");
  // Read while the services are still installed, so both lines must have reached the file by the
  // time LogEvent returned.
  std::ifstream in(fs::path(dir) / "analytics.jsonl");
  std::string line;
  std::vector<nlohmann::json> lines;
  while (std::getline(in, line)) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0]["event"], "LevelUp_12");
  EXPECT_EQ(lines[1]["event"], "WatchAds_Cat");
  EXPECT_EQ(lines[1]["user"], "u1");
  EXPECT_TRUE(DateTime::ParseIso(lines[0]["time"].get<std::string>(), 0).has_value());
}

TEST_F(DeviceTest, NotificationScheduleSurvivesARestart) {
  DateTime when = DateTime::FromParts(2030, 1, 2, 3, 4, 5);
  {
    Device::InstallLocal({dir});
    auto& n = Device::Notifications();
    n.Schedule({2, "AppName", "first", "trevalo0", when, 1});
    n.Schedule({1, "AppName", "offline", "trevalo0", when.AddSeconds(60), 1});
    // Id 2 is used again, so this replaces "first" and two entries remain, not three. Id 1 is
    // expected at the front of the list although it fires 60 seconds later than id 2.
    n.Schedule({2, "AppName", "replaced", "trevalo0", when, 2});
    n.SetBadgeNumber(3);
  }
  Device::Reset();
  Device::InstallLocal({dir});
  auto list = Device::Notifications().Scheduled();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].id, 1);
  EXPECT_EQ(list[0].fireTime, when.AddSeconds(60));
  EXPECT_EQ(list[1].text, "replaced");
  EXPECT_EQ(list[1].profile, "trevalo0");
  EXPECT_EQ(list[1].badge, 2);
  EXPECT_EQ(Device::Notifications().BadgeNumber(), 3);
  Device::Notifications().CancelAll();
  // A second restart shows that CancelAll emptied the kept schedule too, not just the one in
  // memory.
  Device::Reset();
  Device::InstallLocal({dir});
  EXPECT_TRUE(Device::Notifications().Scheduled().empty());
}

TEST_F(DeviceTest, DamagedNotificationFileStartsEmpty) {
  { std::ofstream(fs::path(dir) / "notifications.json") << "{ not json"; }
  // Capturing starts before the install, so the warning is caught whether the file is read at
  // install or at the first use.
  LogCapture log;
  Device::InstallLocal({dir});
  EXPECT_TRUE(Device::Notifications().Scheduled().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "notifications.json"));
}

TEST_F(DeviceTest, UniqueIdentifierIsMadeOnceAndKept) {
  Device::InstallLocal({dir});
  std::string id = Device::UniqueIdentifier();
  EXPECT_EQ(id.size(), 32u);
  // Asked twice in one run and once more after a restart on the same folder, the answer must be
  // the same 32 characters.
  EXPECT_EQ(Device::UniqueIdentifier(), id);
  Device::Reset();
  Device::InstallLocal({dir});
  EXPECT_EQ(Device::UniqueIdentifier(), id);
}

TEST_F(DeviceTest, ShareCapturesIntoTheDataFolderAndCopiesTheSharedFile) {
  Device::InstallLocal({dir});
  // The cast is unchecked and relies on InstallLocal having put a LocalShareService behind
  // Share().
  auto& share = static_cast<LocalShareService&>(Device::Share());
  std::string captured;
  // Writes three known bytes instead of a real picture and records the path it was given, so the
  // folder and the copied content can both be compared.
  share.SetCapture([&](const std::string& path) {
    captured = path;
    std::ofstream(path) << "png";
    return true;
  });
  share.CaptureScreenshot("ScreenShot.png");
  EXPECT_EQ(fs::path(captured), fs::path(dir) / "ScreenShot.png");
  share.ShareFile(captured);
  ASSERT_FALSE(share.LastShared().empty());
  EXPECT_EQ(fs::path(share.LastShared()).parent_path(), fs::path(dir) / "Shared");
  EXPECT_EQ(ReadAll(share.LastShared()), "png");

  LogCapture log;
  share.ShareFile((fs::path(dir) / "missing.png").string());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "nothing to share"));
}
