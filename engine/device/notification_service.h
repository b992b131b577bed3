// Local notifications: schedule (time, title, text, identifier, profile, badge), cancel all,
// and the badge number. LocalNotificationService keeps the schedule in a JSON file in the data
// folder, so it survives a restart; ScriptedNotificationService keeps it in memory for tests.
#pragma once

#include <string>
#include <vector>

#include "engine/core/clock.h"

namespace engine {

struct LocalNotification {
  int id = 0;
  std::string title;
  std::string text;
  std::string profile;
  DateTime fireTime;
  int badge = 0;
};

class INotificationService {
 public:
  virtual ~INotificationService() = default;
  virtual void Initialize() = 0;
  // Adds a notification; one with the same identifier is replaced.
  virtual void Schedule(const LocalNotification& notification) = 0;
  virtual void CancelAll() = 0;
  virtual int BadgeNumber() const = 0;
  virtual void SetBadgeNumber(int badge) = 0;
  // Pending notifications in identifier order.
  virtual std::vector<LocalNotification> Scheduled() const = 0;
};

// The in-memory schedule shared by both implementations.
class MemoryNotificationService : public INotificationService {
 public:
  void Initialize() override { initialized = true; }
  void Schedule(const LocalNotification& notification) override;
  void CancelAll() override { scheduled_.clear(); }
  int BadgeNumber() const override { return badge_; }
  void SetBadgeNumber(int badge) override { badge_ = badge; }
  std::vector<LocalNotification> Scheduled() const override { return scheduled_; }

  bool initialized = false;

 protected:
  std::vector<LocalNotification> scheduled_;
  int badge_ = 0;
};

using ScriptedNotificationService = MemoryNotificationService;

class LocalNotificationService : public MemoryNotificationService {
 public:
  // Reads the schedule from `path` if it exists; an empty path keeps it in memory only.
  explicit LocalNotificationService(std::string path);
  void Schedule(const LocalNotification& notification) override;
  void CancelAll() override;
  void SetBadgeNumber(int badge) override;

 private:
  void Read();
  void Write() const;
  std::string path_;
};

}  // namespace engine
