/*
 * Checks the static analytics and notification calls against scripted device services that record
 * what they are given. Each fixture resets the device, installs its recorder, clears the system's
 * static IsInit flag and leaves the test to call the system and read the recording back. The
 * notification tests also load a fresh game state and pin the clock, because the expected texts
 * and fire times are computed from both. IsInit outlives a test, so it is cleared on the way in
 * and on the way out.
 */
#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "game/base/common.h"
#include "game/base/game_options.h"
#include "game/base/singleton.h"
#include "game/data/localization_table.h"
#include "game/economy/notification_system.h"
#include "game/economy/offline_system.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/services/analytics_system.h"
#include "tests/support/test_app.h"
#include "tests/support/test_state.h"

using game::AnalyticsSystem;
using game::NotificationSystem;

namespace {

class AnalyticsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::Device::Reset();
    sink = std::make_shared<engine::ScriptedAnalyticsSink>();
    engine::Device::SetAnalytics(sink);
    AnalyticsSystem::IsInit = false;
  }
  void TearDown() override {
    AnalyticsSystem::IsInit = false;
    engine::Device::Reset();
  }
  // Shared with engine::Device, so a test can read the events and the user id after the system has
  // sent them through the device.
  std::shared_ptr<engine::ScriptedAnalyticsSink> sink;
};

TEST_F(AnalyticsTest, TheFirstEventGivesTheDeviceIdentityOnce) {
  AnalyticsSystem::SendAnalytics(AnalyticsSystem::WatchAds_Cat);
  AnalyticsSystem::SendAnalytics(AnalyticsSystem::FinishAds_Cat);
  // An empty callable is accepted too: it records no event and does not set the user id a second
  // time.
  AnalyticsSystem::SendAnalytics({});
  EXPECT_EQ(sink->setUserIdCalls, 1);
  EXPECT_EQ(sink->userId, engine::Device::UniqueIdentifier());
  EXPECT_FALSE(sink->userId.empty());
  EXPECT_EQ(sink->events, (std::vector<std::string>{"WatchAds_Cat", "FinishAds_Cat"}));
}

TEST_F(AnalyticsTest, EventNames) {
  struct Case {
    void (*send)();
    const char* name;
  };
  // Lambdas without captures convert to plain function pointers, so the calls that take an
  // argument fit the same table. FinishAds_LevelUpRewardX has no 3 in its function name, yet the
  // event it sends does.
  const Case cases[] = {
      {[] { AnalyticsSystem::LevelUp(12); }, "LevelUp_12"},
      {[] { AnalyticsSystem::UnlockHouse("2_3"); }, "UnlockHouse_2_3"},
      {[] { AnalyticsSystem::UnlockCity(3); }, "UnlockCity_3"},
      {AnalyticsSystem::FinishAds_LevelUpRewardX, "FinishAds_LevelUpReward3X"},
      {AnalyticsSystem::WatchAds_LevelUpReward3X, "WatchAds_LevelUpReward3X"},
      {AnalyticsSystem::WatchAds_Offline3X, "WatchAds_Offline3X"},
      {AnalyticsSystem::FinishAds_Offline3X, "FinishAds_Offline3X"},
      {AnalyticsSystem::WatchAds_Profit2X, "WatchAds_Profit2X"},
      {AnalyticsSystem::FinishAds_Profit2X, "FinishAds_Profit2X"},
      {AnalyticsSystem::WatchAds_Unicorn, "WatchAds_Unicorn"},
      {AnalyticsSystem::FinishAds_Unicorn, "FinishAds_Unicorn"},
      {AnalyticsSystem::WatchAds_Turtle2X, "WatchAds_Turtle2X"},
      {AnalyticsSystem::FinishAds_Turtle2X, "FinishAds_Turtle2X"},
      {AnalyticsSystem::WatchAds_Turtle10X, "WatchAds_Turtle10X"},
      {AnalyticsSystem::FinishAds_Turtle10X, "FinishAds_Turtle10X"},
      {AnalyticsSystem::WatchAds_Turtle50X, "WatchAds_Turtle50X"},
      {AnalyticsSystem::FinishAds_Turtle50X, "FinishAds_Turtle50X"},
      {AnalyticsSystem::WatchAds_UnlockCity, "WatchAds_UnlockCity"},
      {AnalyticsSystem::FinishAds_UnlockCity, "FinishAds_UnlockCity"},
  };
  for (const Case& c : cases) {
    // The recording is emptied first, so the comparison proves that one call sends exactly one
    // event.
    sink->events.clear();
    AnalyticsSystem::SendAnalytics(c.send);
    EXPECT_EQ(sink->events, std::vector<std::string>{c.name});
  }
}

// Notifications over the real texts and tables, a new saved game and a recorded schedule.
class NotificationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    state_.Begin();
    game::GameOptions::Get().assetsDir = testing_support::SourceDir() + "/assets";
    game::GameOptions::Get().dataDir.clear();
    game::GameOptions::Get().dev = false;
    // The same instant is the zero point for the fire times below, so the expected delays are
    // plain offsets from Start().
    engine::Clock::SetStart(Start());
    // Both singletons are dropped before Load, so nothing held by an earlier test leaks into the
    // new saved game.
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    game::Singleton<game::ValueSystem>::ResetInstance();
    game::PlayerDataSystem::Instance()->Load();
    engine::Device::Reset();
    service = std::make_shared<engine::ScriptedNotificationService>();
    engine::Device::SetNotifications(service);
    NotificationSystem::IsInit = false;
  }
  void TearDown() override {
    NotificationSystem::IsInit = false;
    game::Singleton<game::ValueSystem>::ResetInstance();
    game::Singleton<game::PlayerDataSystem>::ResetInstance();
    state_.End();
  }
  static engine::DateTime Start() {
    return engine::DateTime::FromParts(2026, 12, 23, 20, 0, 0, 0, 480);
  }
  static std::string Text(const char* id) { return game::LocalizationTable::LocalizationText(id); }

  std::shared_ptr<engine::ScriptedNotificationService> service;

 private:
  testing_support::TestState state_;
};

TEST_F(NotificationTest, LeavingSchedulesTheCapNoticeAndThreeDifferentRemindersReturningCancels) {
  NotificationSystem::Init();
  EXPECT_TRUE(service->initialized);
  // A badge of 2 must give 3 on all four notifications: each shows one more than the present
  // badge, and they do not count up among themselves.
  service->SetBadgeNumber(2);
  NotificationSystem::DoPush();

  const std::vector<engine::LocalNotification> all = service->Scheduled();
  ASSERT_EQ(all.size(), 4u);
  // A separate OfflineSystem supplies the expected limit and profit. SetOfflineLimit runs before
  // OFFLINE_TIME_LIMIT is read here.
  game::OfflineSystem offline;
  offline.SetOfflineLimit();
  std::string offlineText = Text("Push_Offline");
  // If the text lost its {0}, find would return npos and replace would throw, so the test would
  // fail instead of comparing an unfilled text.
  offlineText.replace(
      offlineText.find("{0}"), 3,
      game::Common::BigNumberString(offline.CalcProfit(offline.OFFLINE_TIME_LIMIT)));
  // The limit is in minutes: 120 would give 2 hours, a fire time 7200 seconds after Start(). The
  // order matches ids 1 to 4, with the cap notice first.
  const double hours[] = {offline.OFFLINE_TIME_LIMIT / 60.0, 24, 48, 96};
  std::set<std::string> reminders;
  for (size_t i = 0; i < all.size(); ++i) {
    const engine::LocalNotification& n = all[i];
    EXPECT_EQ(n.id, static_cast<int>(i) + 1);
    EXPECT_EQ(n.title, Text("AppName"));
    EXPECT_EQ(n.profile, "trevalo0");
    EXPECT_EQ(n.badge, 3);
    EXPECT_NEAR(n.fireTime.SecondsSince(Start()), hours[i] * 3600.0, 1e-3) << "id " << n.id;
    // The set swallows duplicates, so a size of 3 afterwards proves that the three reminders
    // differ.
    if (i > 0) reminders.insert(n.text);
  }
  EXPECT_EQ(all[0].text, offlineText);
  EXPECT_EQ(reminders.size(), 3u);
  for (const std::string& r : reminders) {
    // Which reminders come up depends on the draw, so each one only has to match one of the six
    // texts.
    bool known = false;
    for (const char* id :
         {"Push_Leave1", "Push_Leave2", "Push_Leave3", "Push_Leave4", "Push_Leave5", "Push_Leave6"})
      known = known || r == Text(id);
    EXPECT_TRUE(known) << r;
  }

  // A quit after the pause schedules the same four again.
  NotificationSystem::DoPush();
  // The count stays at 4 instead of growing to 8, so pushing twice without a cancel in between is
  // harmless.
  EXPECT_EQ(service->Scheduled().size(), 4u);

  NotificationSystem::CancelPush();
  EXPECT_TRUE(service->Scheduled().empty());
  EXPECT_EQ(service->BadgeNumber(), 0);
}

TEST_F(NotificationTest, RemindersNeverRepeatWhateverTheDraw) {
  NotificationSystem::Init();
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    // Reseeding each round makes a failure repeatable from the seed printed with it.
    engine::Random::Seed(seed);
    NotificationSystem::DoPush();
    std::set<std::string> texts;
    // The cap notice is left out, which leaves the three reminders. Reminders surviving from the
    // previous round could push the set above 3.
    for (const auto& n : service->Scheduled())
      if (n.id != NotificationSystem::OfflineId) texts.insert(n.text);
    EXPECT_EQ(texts.size(), 3u) << "seed " << seed;
  }
}

TEST_F(NotificationTest, NothingIsScheduledOrCancelledBeforeInit) {
  // A marker the system did not schedule. Before Init, DoPush must not add to it and CancelPush
  // must not remove it, so one entry and a badge of 5 remain.
  engine::LocalNotification kept;
  kept.id = 7;
  service->Schedule(kept);
  service->SetBadgeNumber(5);
  NotificationSystem::DoPush();
  NotificationSystem::CancelPush();
  ASSERT_EQ(service->Scheduled().size(), 1u);
  EXPECT_EQ(service->BadgeNumber(), 5);
  // Init clears what an earlier run left behind.
  NotificationSystem::Init();
  EXPECT_TRUE(service->Scheduled().empty());
  EXPECT_EQ(service->BadgeNumber(), 0);
}

// A list of one gives 0 on every draw. An empty list gives 0 as well, which is no valid index
// there, so a caller has to check for emptiness before using the result.
TEST(NotificationIndex, GetRandomIndexStaysInTheList) {
  const std::vector<std::string> one{"a"};
  const std::vector<std::string> none;
  for (int i = 0; i < 20; ++i) EXPECT_EQ(NotificationSystem::GetRandomIndex(one), 0);
  EXPECT_EQ(NotificationSystem::GetRandomIndex(none), 0);
}

}  // namespace
