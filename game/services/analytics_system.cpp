/*
 * Turns game progress and advert steps into named events for the device's analytics service.
 * Callers wrap an event function in SendAnalytics, which runs Init first; calling an event
 * function directly sends the event without setting the user identifier.
 */
#include "game/services/analytics_system.h"

#include "engine/device/device.h"

namespace game {
namespace {

// Looks the service up on each call, so no reference is kept between events.
void Send(const std::string& name) { engine::Device::Analytics().LogEvent(name); }

}  // namespace

bool AnalyticsSystem::IsInit = false;

void AnalyticsSystem::Init() {
  // The flag is shared by the whole process, so the identifier is set once however many events
  // follow.
  if (IsInit) return;
  engine::Device::Analytics().SetUserId(engine::Device::UniqueIdentifier());
  IsInit = true;
}

void AnalyticsSystem::SendAnalytics(const std::function<void()>& callback) {
  Init();
  // An empty callback sends no event, but the identifier has been set by then.
  if (callback) callback();
}

// The value becomes part of the event's name: level 12 sends "LevelUp_12", a separate event from
// "LevelUp_13".
void AnalyticsSystem::LevelUp(int level) { Send("LevelUp_" + std::to_string(level)); }
void AnalyticsSystem::UnlockHouse(const std::string& houseID) { Send("UnlockHouse_" + houseID); }
void AnalyticsSystem::UnlockCity(int cityID) { Send("UnlockCity_" + std::to_string(cityID)); }

// The service sees only these strings, so keep them unchanged when renaming a function.
void AnalyticsSystem::WatchAds_Offline3X() { Send("WatchAds_Offline3X"); }
void AnalyticsSystem::FinishAds_Offline3X() { Send("FinishAds_Offline3X"); }
void AnalyticsSystem::WatchAds_LevelUpReward3X() { Send("WatchAds_LevelUpReward3X"); }
// The function's name lost its "3"; the event keeps it.
void AnalyticsSystem::FinishAds_LevelUpRewardX() { Send("FinishAds_LevelUpReward3X"); }
void AnalyticsSystem::WatchAds_Profit2X() { Send("WatchAds_Profit2X"); }
void AnalyticsSystem::FinishAds_Profit2X() { Send("FinishAds_Profit2X"); }
void AnalyticsSystem::WatchAds_Cat() { Send("WatchAds_Cat"); }
void AnalyticsSystem::FinishAds_Cat() { Send("FinishAds_Cat"); }
void AnalyticsSystem::WatchAds_Unicorn() { Send("WatchAds_Unicorn"); }
void AnalyticsSystem::FinishAds_Unicorn() { Send("FinishAds_Unicorn"); }
void AnalyticsSystem::WatchAds_Turtle2X() { Send("WatchAds_Turtle2X"); }
void AnalyticsSystem::FinishAds_Turtle2X() { Send("FinishAds_Turtle2X"); }
void AnalyticsSystem::WatchAds_Turtle10X() { Send("WatchAds_Turtle10X"); }
void AnalyticsSystem::FinishAds_Turtle10X() { Send("FinishAds_Turtle10X"); }
void AnalyticsSystem::WatchAds_Turtle50X() { Send("WatchAds_Turtle50X"); }
void AnalyticsSystem::FinishAds_Turtle50X() { Send("FinishAds_Turtle50X"); }
void AnalyticsSystem::WatchAds_UnlockCity() { Send("WatchAds_UnlockCity"); }
void AnalyticsSystem::FinishAds_UnlockCity() { Send("FinishAds_UnlockCity"); }

}  // namespace game
