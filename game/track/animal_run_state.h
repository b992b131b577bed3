// The lap state machine of the event animals (cat, unicorn, turtle, rabbit): the four segments
// of the track looped forever, and None. Each transition ends the old state, makes a new state
// object and starts it.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "game/audio/music_system.h"
#include "game/base/big_number.h"
#include "game/data/e_bundle.h"
#include "game/track/track_planner.h"

namespace engine {
class Component;
class Node;
}  // namespace engine

namespace game {

class AnimalRun;

class aAnimalRunState {
 public:
  explicit aAnimalRunState(AnimalRun* run) : animalRun(run) {}
  virtual ~aAnimalRunState() = default;
  virtual eAnimalRunState State() const { return eAnimalRunState::None; }
  virtual void StateStart() = 0;
  virtual void StateUpdate() = 0;
  virtual void StateEnd() = 0;

  AnimalRun* animalRun;
};

// None: does nothing.
class AnimalRunSate : public aAnimalRunState {
 public:
  using aAnimalRunState::aAnimalRunState;
  void StateStart() override {}
  void StateUpdate() override {}
  void StateEnd() override {}
};

// One of the four segments (StraightUp..DownCircle): each update runs the animal one step
// along it; the end puts the animal exactly on the segment's end.
class AnimalSegmentRunState : public AnimalRunSate {
 public:
  AnimalSegmentRunState(AnimalRun* run, eAnimalRunState segment)
      : AnimalRunSate(run), segment_(segment) {}
  eAnimalRunState State() const override { return segment_; }
  void StateUpdate() override;
  void StateEnd() override;

 private:
  eAnimalRunState segment_;
};

class AnimalRunStateContext {
 public:
  explicit AnimalRunStateContext(AnimalRun* run);
  virtual ~AnimalRunStateContext();

  virtual eAnimalRunState GetState() const {
    return state ? state->State() : eAnimalRunState::None;
  }
  // StraightUp..DownCircle make their segment states; any other value the None state.
  void SetState(eAnimalRunState next);
  void StateUpdate();

  AnimalRun* animalRun;
  std::unique_ptr<aAnimalRunState> state;

 private:
  // States replaced while one of their own calls may still be running; freed at the next update.
  std::vector<std::unique_ptr<aAnimalRunState>> retired_;
};

// Steps the event animals (AnimalLapRun and its kinds) are built from.
struct AnimalLap {
  // Lays the runner's lane out on the track of the highest unlocked city (the city at height 0
  // when the scene has no game).
  static void LayOutTrack(AnimalRun* run);
  // Takes the body `id` of `bundle` from the pool under the runner (a body left from an earlier
  // run goes back first), starts its default animation and sets it on the runner as runTrans.
  static engine::Node* LoadBody(AnimalRun* run, eBundle bundle, const std::string& id, float scale);
  // The start of segment `k`: its first point and the way the runner faces there.
  static engine::Vec3 SegmentStart(const TrackPlanner& planner, eAnimalRunState k);
  static float SegmentStartRotation(eAnimalRunState k);
  // A random segment (1 to 4): lap state `k`, the root on its start facing along it.
  static eAnimalRunState StartOnRandomSegment(AnimalRun* run, AnimalRunStateContext& lap);
  // Pays `times` reward bases of the highest unlocked city times the profit multiple: `sound`,
  // coins at the runner, a pay label at the runner + `labelOffset`, the money. Answers the
  // (whole) amount paid.
  static BigNumber PayBonus(AnimalRun* run, int times, SoundName sound, engine::Vec3 labelOffset);
  // Every frame after the update pass, moves `owner`'s node to the last place among its
  // siblings, so that it is drawn over the doges of the same sorting order.
  static engine::Handle KeepDrawnOnTop(engine::Component* owner);
};

}  // namespace game
