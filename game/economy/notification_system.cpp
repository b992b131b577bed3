/*
 * Schedules the player's call-back notifications through the device service and withdraws them
 * again. Init must come first, since DoPush and CancelPush only count their calls until IsInit is
 * set. DoPush asks OfflinePush for the earnings notice, then hands randomly drawn texts to
 * PushAfterHours; both end in Push, which fills in the notification and schedules it.
 */
#include "game/economy/notification_system.h"

#include <algorithm>
#include <memory>

#include "engine/core/clock.h"
#include "engine/core/random.h"
#include "engine/device/device.h"
#include "game/base/common.h"
#include "game/base/game_session.h"
#include "game/data/localization_table.h"
#include "game/economy/offline_system.h"

namespace game {
namespace {

// Counted before the IsInit check, so calls that do nothing are included. Init itself adds one to
// the cancel count.
int g_push = 0;
int g_cancel = 0;

constexpr const char* kLeaveTexts[] = {"Push_Leave1", "Push_Leave2", "Push_Leave3",
                                       "Push_Leave4", "Push_Leave5", "Push_Leave6"};
// The reminders' delays in hours, with identifiers FirstLeaveId onwards.
constexpr int kLeaveHours[] = {24, 48, 96};

}  // namespace

bool NotificationSystem::IsInit = false;

void NotificationSystem::Init() {
  engine::Device::Notifications().Initialize();
  // Must be set before CancelPush, which would otherwise return without clearing anything.
  IsInit = true;
  CancelPush();
}

void NotificationSystem::DoPush() {
  ++g_push;
  if (!IsInit) return;
  OfflinePush();
  // A working copy of the localised texts, from which each drawn one is removed, so one departure
  // never uses the same entry twice. The draws see 6, 5 and 4 entries. kLeaveHours must not grow
  // longer than kLeaveTexts, or a draw would index an empty list.
  std::vector<std::string> list;
  for (const char* id : kLeaveTexts) list.push_back(LocalizationTable::LocalizationText(id));
  int id = FirstLeaveId;
  for (int hours : kLeaveHours) {
    const int index = GetRandomIndex(list);
    PushAfterHours(hours, list[static_cast<size_t>(index)], id++);
    list.erase(list.begin() + index);
  }
}

void NotificationSystem::CancelPush() {
  ++g_cancel;
  if (!IsInit) return;
  engine::INotificationService& service = engine::Device::Notifications();
  service.CancelAll();
  service.SetBadgeNumber(0);
}

void NotificationSystem::OfflinePush() {
  // The game's own offline service knows the table's cap; without a running game (a quit
  // before the game scene) a fresh one reads it.
  const OfflineSystem* offline = nullptr;
  // Declared outside the block below so that a fresh service outlives it and `offline` stays valid
  // to the end of the function.
  std::unique_ptr<OfflineSystem> fresh;
  if (iGameSession* game = iGameSession::Current()) offline = game->Offline();
  if (!offline) {
    fresh = std::make_unique<OfflineSystem>();
    // Only the limits are read; OfflineSystem::Init would also offer the player offline earnings.
    fresh->SetOfflineLimit();
    offline = fresh.get();
  }
  // The limit is in minutes and serves twice: as the paid time in the text and, times 60, as the
  // delay. A limit of 120 fires after 7200 seconds and names the profit of 120 minutes.
  const float limit = offline->OFFLINE_TIME_LIMIT;
  const std::string text = Common::Format(LocalizationTable::LocalizationText("Push_Offline"),
                                          {Common::BigNumberString(offline->CalcProfit(limit))});
  Push(limit * 60.0, LocalizationTable::LocalizationText("AppName"), text, OfflineId);
}

void NotificationSystem::PushAfterHours(int hours, const std::string& content, int id) {
  Push(hours * 3600.0, LocalizationTable::LocalizationText("AppName"), content, id);
}

int NotificationSystem::GetRandomIndex(const std::vector<std::string>& list) {
  const int count = static_cast<int>(list.size());
  if (count <= 0) return 0;
  // The clamp keeps the result a valid index even if the random range were to return its upper
  // bound.
  return std::clamp(engine::Random::Range(0, count), 0, count - 1);
}

// Does not check IsInit itself, so call it after Init.
void NotificationSystem::TestPush() {
  Push(30.0, "1", LocalizationTable::LocalizationText("Push_1"), TestId);
}

void NotificationSystem::Push(double seconds, const std::string& title, const std::string& content,
                              int id) {
  engine::INotificationService& service = engine::Device::Notifications();
  engine::LocalNotification n;
  n.id = id;
  n.title = title;
  n.text = content;
  n.profile = notificationProfile1;
  n.fireTime = engine::Clock::Now().AddSeconds(seconds);
  // The badge number is fixed when scheduling, from the badge at that moment, not when the
  // notification appears.
  n.badge = service.BadgeNumber() + 1;
  service.Schedule(n);
}

int NotificationSystem::PushCount() { return g_push; }
int NotificationSystem::CancelCount() { return g_cancel; }

}  // namespace game
