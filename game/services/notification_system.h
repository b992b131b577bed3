// Local notifications: scheduling on leave and cancelling on return. Until the notification
// texts and schedule are built, the calls only record that they happened.
#pragma once

namespace game {

class NotificationSystem {
 public:
  static void Init();
  static void DoPush();
  static void CancelPush();
  static int PushCount();
  static int CancelCount();
};

}  // namespace game
