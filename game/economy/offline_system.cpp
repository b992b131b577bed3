/*
 * Turns the time since the saved close time into an offer of money. OfflineMoney checks and caps
 * the absence, and ShowOffline prices it and passes it to the hook or the popup queue. Nothing
 * here credits the money or moves the close time, so a second call with the same close time makes
 * the offer again.
 */
#include "game/economy/offline_system.h"

#include <algorithm>
#include <any>
#include <climits>
#include <cstdint>
#include <vector>

#include "engine/core/clock.h"
#include "game/data/resource_station.h"
#include "game/data/value_table.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/ui/ui_station.h"

namespace game {

void OfflineSystem::Init() {
  // The limits come first because OfflineMoney compares against them; MathOffline relies on them
  // being loaded already.
  SetOfflineLimit();
  OfflineMoney();
}

void OfflineSystem::SetOfflineLimit() {
  const ValueTable& v = ResourceStation::LoadJson<ValueTable>();
  OFFLINE_TIME_MIN = v.OfflineMin_Minute();
  OFFLINE_TIME_LIMIT = static_cast<float>(v.OfflineMax_Minute());
}

void OfflineSystem::MathOffline() { OfflineMoney(); }

void OfflineSystem::OfflineMoney() {
  if (!IsEnough()) return;
  const int m = OfflineMinutes();
  if (m < OFFLINE_TIME_MIN) return;
  // Stored uncapped before ShowOffline reads it: 500 minutes away with a limit of 120 pays 120 but
  // reports 500.
  awayMinutes_ = m;
  ShowOffline(std::min(static_cast<float>(m), OFFLINE_TIME_LIMIT));
}

void OfflineSystem::ShowOffline(float totalMin) {
  const BigNumber profit = CalcProfit(totalMin);
  if (QueueOfflinePopup) {
    QueueOfflinePopup(profit);
    return;
  }
  if (UIStation* station = UIStation::Instance()) {
    // The popup also says how long the player was away and where earnings stop.
    const int away = std::max(awayMinutes_, static_cast<int>(totalMin));
    // The popup must read these by position and exact type: BigNumber, int, int. The limit is cast
    // from float for that reason.
    station->Queue(eUI::Offline, {std::any(profit), std::any(away),
                                  std::any(static_cast<int>(OFFLINE_TIME_LIMIT))});
  }
}

BigNumber OfflineSystem::CalcProfit(float totalMin) const {
  // Floored once, after multiplying: a base of 2.5 over 3 minutes gives 7, not 6.
  return (ValueSystem::Instance()->TotalRewardBase() * BigNumber(totalMin)).Floor();
}

bool OfflineSystem::IsEnough() const {
  return engine::Clock::Now() > PlayerDataSystem::Instance()->GetCloseTime();
}

int OfflineSystem::OfflineMinutes() const {
  const int64_t ticks =
      engine::Clock::Now().Ticks() - PlayerDataSystem::Instance()->GetCloseTime().Ticks();
  if (ticks <= 0) return 0;
  // Whole minutes only, so 179 seconds count as 2; the next line caps at INT_MAX instead of
  // overflowing the int.
  const int64_t minutes = ticks / (60 * engine::DateTime::kTicksPerSecond);
  return minutes >= INT_MAX ? INT_MAX : static_cast<int>(minutes);
}

}  // namespace game
