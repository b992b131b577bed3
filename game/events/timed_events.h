// TimedEvents: the game's timed events, built from the one list in timed_events.cpp and owned
// by the game scene's system. Cities, canvases, runners and the save reach the events through
// here, by type or all together; adding an event means adding its system to that list.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "game/events/cool_down_core.h"

namespace game {

class CatSystem;
class UnicornSystem;
class TurtleSystem;
class Profit2XSystem;

class TimedEvents {
 public:
  // Builds every event of the list; the newest set of events is the current one while it lives.
  TimedEvents();
  ~TimedEvents();
  TimedEvents(const TimedEvents&) = delete;
  TimedEvents& operator=(const TimedEvents&) = delete;

  // The running game's events, or nullptr when no game runs.
  static TimedEvents* Current() { return current_; }

  // Every event, in list order.
  const std::vector<std::unique_ptr<CoolDownSystem>>& All() const { return events_; }
  // The event of that type, or nullptr.
  template <class T>
  T* Get() const {
    for (const auto& e : events_)
      if (auto* t = dynamic_cast<T*>(e.get())) return t;
    return nullptr;
  }
  // The current events' system of that type, or nullptr when no game runs.
  template <class T>
  static T* Find() {
    return current_ ? current_->Get<T>() : nullptr;
  }
  static CatSystem* Cat();
  static UnicornSystem* Unicorn();
  static TurtleSystem* Turtle();
  static Profit2XSystem* Profit2X();

  // Start-up and catching up after a pause, for every event.
  void InitAll();
  void UpdateAllCD();
  // The product of the running profit boosts (1 when none runs).
  int NowProfitMultiple() const;
  // Whether a profit boost runs (false when no game runs).
  static bool IsAnythingActive();
  // Every effect the city's boost arch follows.
  void ForEachArchEffect(const std::function<void(CoolDownSystem&)>& fn) const;

 private:
  std::vector<std::unique_ptr<CoolDownSystem>> events_;
  TimedEvents* previous_ = nullptr;
  static inline TimedEvents* current_ = nullptr;
};

}  // namespace game
