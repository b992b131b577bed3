// EventRunner: the animal an event keeps on the track, taken from the pool by its template name
// (bundle game) and followed without owning it (a runner destroyed with its scene is simply gone).
// The event knows its runner only as an iEventRunner: a new animal is a new template.
//
//   EventRunner turtle{"TurtleRun"};
//   turtle.Put();     // onto the track, sending off the one already there
//   turtle.Remove();  // off the track
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace game {

// What an event asks of the animal it sends onto the track.
class iEventRunner {
 public:
  virtual ~iEventRunner() = default;
  // Onto the track of the highest unlocked city.
  virtual void SetData() = 0;
  // Off the track, back to the pool once out of sight.
  virtual void MoveOut() = 0;
};

class EventRunner {
 public:
  explicit EventRunner(const char* templateName) : templateName_(templateName) {}

  // Takes a runner from the pool and puts it on the track, after sending off the one there.
  void Put();
  // Sends the runner off the track (nothing when there is none).
  void Remove();
  // The runner on the track, or nullptr.
  iEventRunner* Get() const;

 private:
  const char* templateName_;
  engine::Weak<engine::Component> run_;
};

}  // namespace game
