// Progress and advert events for the analytics service. Senders pass one of the event functions to
// SendAnalytics, which gives the service the player's identity before the first event.
#pragma once

#include <functional>
#include <string>

namespace game {

class AnalyticsSystem {
 public:
  static bool IsInit;

  static void Init();
  static void SendAnalytics(const std::function<void()>& callback);

  static void LevelUp(int level);
  static void UnlockHouse(const std::string& houseID);
  static void UnlockCity(int cityID);
  static void WatchAds_Offline3X();
  static void FinishAds_Offline3X();
  static void WatchAds_LevelUpReward3X();
  static void FinishAds_LevelUpRewardX();
  static void WatchAds_Profit2X();
  static void FinishAds_Profit2X();
  static void WatchAds_Cat();
  static void FinishAds_Cat();
  static void WatchAds_Unicorn();
  static void FinishAds_Unicorn();
  static void WatchAds_Turtle2X();
  static void FinishAds_Turtle2X();
  static void WatchAds_Turtle10X();
  static void FinishAds_Turtle10X();
  static void WatchAds_Turtle50X();
  static void FinishAds_Turtle50X();
  static void WatchAds_UnlockCity();
  static void FinishAds_UnlockCity();
};

}  // namespace game
