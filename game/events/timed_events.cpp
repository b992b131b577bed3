/*
 * Builds the set of timed events and answers questions about them as a group. The static lookups
 * go through current_, which the constructor points at the new set and the destructor hands back
 * to the one before.
 */
#include "game/events/timed_events.h"

#include "game/events/cat_system.h"
#include "game/events/profit2x_system.h"
#include "game/events/turtle_system.h"
#include "game/events/unicorn_system.h"

namespace game {

namespace {

// The game's timed events, in the order they start up and catch up.
std::vector<std::unique_ptr<CoolDownSystem>> MakeEventList() {
  std::vector<std::unique_ptr<CoolDownSystem>> list;
  list.push_back(std::make_unique<CatSystem>());
  list.push_back(std::make_unique<UnicornSystem>());
  list.push_back(std::make_unique<TurtleSystem>());
  list.push_back(std::make_unique<Profit2XSystem>());
  return list;
}

}  // namespace

// previous_ takes the old current_ before the body replaces it.
TimedEvents::TimedEvents() : events_(MakeEventList()), previous_(current_) { current_ = this; }

TimedEvents::~TimedEvents() {
  // A set that is no longer current leaves current_ alone.
  if (current_ == this) current_ = previous_;
}

CatSystem* TimedEvents::Cat() { return Find<CatSystem>(); }
UnicornSystem* TimedEvents::Unicorn() { return Find<UnicornSystem>(); }
TurtleSystem* TimedEvents::Turtle() { return Find<TurtleSystem>(); }
Profit2XSystem* TimedEvents::Profit2X() { return Find<Profit2XSystem>(); }

void TimedEvents::InitAll() {
  for (const auto& e : events_) e->Init();
}

void TimedEvents::UpdateAllCD() {
  for (const auto& e : events_) e->UpdateCD();
}

// Boosts add up and do not multiply: profit doubling with the x10 turtle boost gives 2 + 10 = 12.
// Idle events add 0, and a total of 0 becomes 1 so profits are not wiped out.
int TimedEvents::NowProfitMultiple() const {
  int m = 0;
  for (const auto& e : events_) m += e->ProfitMultipleNow();
  return m == 0 ? 1 : m;
}

bool TimedEvents::IsAnythingActive() {
  if (!current_) return false;
  for (const auto& e : current_->events_)
    if (e->ProfitMultipleNow() > 0) return true;
  return false;
}

// An event may pass on other systems than itself: the turtle hands over its three boosts.
void TimedEvents::ForEachArchEffect(const std::function<void(CoolDownSystem&)>& fn) const {
  for (const auto& e : events_)
    if (e->ShowsArch()) e->ForEachEffect(fn);
}

}  // namespace game
