// Local notifications that call the player back: when leaving, one for the moment the offline
// earnings reach their cap and three reminders one, two and four days later; on return they
// are all cancelled and the badge cleared. Works over the device's local-notification service.
#pragma once

#include <string>
#include <vector>

namespace game {

class NotificationSystem {
 public:
  // Every notification is scheduled under this profile (its sound and icon are the device's).
  static constexpr const char* notificationProfile1 = "trevalo0";

  // Identifiers: the offline-cap notice, then the reminders of one, two and four days.
  static constexpr int OfflineId = 1;
  static constexpr int FirstLeaveId = 2;
  static constexpr int TestId = 100;

  static bool IsInit;

  // Initialises the device service and clears anything left over (the loading scene's first
  // step).
  static void Init();
  // Schedules the offline-cap notice and the three reminders (pause and quit). Nothing before
  // Init.
  static void DoPush();
  // Cancels every scheduled notification and clears the badge (gaining focus). Nothing before
  // Init.
  static void CancelPush();

  static void OfflinePush();
  static void PushAfterHours(int hours, const std::string& content, int id);
  // A uniform index into the list, clamped to it (0 for an empty list).
  static int GetRandomIndex(const std::vector<std::string>& list);
  // A notification 30 seconds ahead, for trying the device's service by hand.
  static void TestPush();

  // Calls of DoPush and CancelPush in this process, scheduled or not (lifecycle tests).
  static int PushCount();
  static int CancelCount();

 private:
  static void Push(double seconds, const std::string& title, const std::string& content, int id);
};

}  // namespace game
