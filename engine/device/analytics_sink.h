// Analytics: a user identifier and named custom events. LocalAnalyticsSink appends one JSON
// line per event to a file in the data folder; ScriptedAnalyticsSink records them for tests.
#pragma once

#include <string>
#include <vector>

namespace engine {

class IAnalyticsSink {
 public:
  virtual ~IAnalyticsSink() = default;
  virtual void SetUserId(const std::string& userId) = 0;
  virtual void LogEvent(const std::string& name) = 0;
};

class LocalAnalyticsSink : public IAnalyticsSink {
 public:
  // Lines go to `path` ({"time": local ISO date-time, "user": id, "event": name});
  // an empty path keeps nothing.
  explicit LocalAnalyticsSink(std::string path);
  void SetUserId(const std::string& userId) override { userId_ = userId; }
  void LogEvent(const std::string& name) override;

 private:
  std::string path_;
  std::string userId_;
  bool warned_ = false;
};

class ScriptedAnalyticsSink : public IAnalyticsSink {
 public:
  void SetUserId(const std::string& id) override {
    userId = id;
    ++setUserIdCalls;
  }
  void LogEvent(const std::string& name) override { events.push_back(name); }

  std::string userId;
  int setUserIdCalls = 0;
  std::vector<std::string> events;
};

}  // namespace engine
