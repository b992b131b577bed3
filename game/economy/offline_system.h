// OfflineSystem: earnings for the time the game was closed or in the background. Measures the
// time since the saved game's close time, caps it, and offers the map's income per minute for
// that many minutes through the offline popup. Owned by GameSystem.
#pragma once

#include <functional>

#include "game/base/big_number.h"

namespace game {

class OfflineSystem {
 public:
  // Shortest absence that earns anything, and the longest that is paid, in minutes. Read from
  // the value table at start-up; these are the values until then.
  int OFFLINE_TIME_MIN = 3;
  float OFFLINE_TIME_LIMIT = 120.0f;

  // Where the offered amount goes instead of the popup queue when set (tests, tools). Unset,
  // ShowOffline queues the offline popup (eUI::Offline) with the amount.
  static inline std::function<void(const BigNumber& profit)> QueueOfflinePopup;

  // Start-up: read the limits, then offer what the absence earned.
  void Init();
  void SetOfflineLimit();
  // Back from the background.
  void MathOffline();
  void OfflineMoney();
  void ShowOffline(float totalMin);
  // Floor(S x totalMin), S being the sum of every city's reward base.
  BigNumber CalcProfit(float totalMin) const;
  // Now lies strictly after the saved close time (a clock set back pays nothing).
  bool IsEnough() const;
  // Whole minutes from the close time to now, fraction dropped (0 when now is not after it).
  int OfflineMinutes() const;

 private:
  // The whole absence of the offer being made, in minutes, before the cap: the popup says it.
  int awayMinutes_ = 0;
};

}  // namespace game
