// AnimalRun: the base of every runner on a track (doges and the event animals). It owns the
// runner's TrackPlanner, moves the runner one frame at a time along the straights and round
// the semicircles, snaps it onto each segment's end, switches its speed trail and takes it
// off the map. The lap state machines live in the subclasses.
#pragma once

#include <functional>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/base/game_session.h"
#include "game/base/update_system.h"
#include "game/track/track_planner.h"

namespace engine {
class Node;
class TrailRenderer;
}  // namespace engine

namespace game {

class CoolDownSystem;
class iGameSession;

class AnimalRun : public engine::Component, public iUpdate {
 public:
  AnimalRun() = default;
  ~AnimalRun() override = default;

  // ---- scene references (set by the runner's template) ----
  engine::Node* rootTrans = nullptr;   // the node that moves; the component's own node if unset
  engine::Node* rootObject = nullptr;  // what goes back to the pool; the component's node if unset
  engine::TrailRenderer* TrailRendererSpeedUpTaril = nullptr;

  // Units per second on the straights and degrees per second on the semicircles, before any
  // multiplier.
  const float moveSpeed = 3.f;
  const float turnSpeed = 60.f;

  std::function<void()> departedAction;  // the spawner's departure callback (may be empty)
  engine::Node* runTrans = nullptr;      // the animated body loaded for this runner
  TrackPlanner trackPlanner;             // kept for the runner's whole life, across pool reuses

  // ---- iUpdate ----
  bool IsEnable() const override { return Enabled(); }
  bool IsActive() const override;
  void UpdateDo() override {}

  // One frame's step along the way the runner faces, and one frame's turn in degrees.
  virtual engine::Vec3 Translation() const;
  virtual float Angle() const;

  // Both straights: move by Translation in the root's own frame (its rotation picks the way).
  virtual void RunStraightUp();
  virtual void RunStraightDown();
  // Turn about the semicircle's centre by Angle, which moves the runner along the arc.
  virtual void RunUpperCircle();
  virtual void RunDownCircle();

  // Shows or hides the speed trail; a change clears its points, no change leaves them.
  virtual void CheckSpeedUp(bool show);
  // Puts the root exactly on the end of the segment just run (and, after a semicircle, turns it
  // to face along the next straight).
  virtual void SetRunEndPosition(eAnimalRunState runState);
  // Off the map: a puff of smoke, body and runner back to the pool, out of the update loop.
  virtual void MoveOut();

  void SetAction(std::function<void()> action) { departedAction = std::move(action); }
  void DoAction() {
    if (departedAction) departedAction();
  }

  // The planner's arrival tests at the root's world position.
  bool ArrivalStartingPoint() const { return trackPlanner.ArrivalStartingPoint(RootPos()); }
  bool ArrivalStraightUpEndPoint() const {
    return trackPlanner.ArrivalStraightUpEndPoint(RootPos());
  }
  bool ArrivalUpperCircleEndPoint() const {
    return trackPlanner.ArrivalUpperCircleEndPoint(RootPos());
  }
  bool ArrivalStraightDownEndPoint() const {
    return trackPlanner.ArrivalStraightDownEndPoint(RootPos());
  }
  bool ArrivalDownCircleEndPoint() const {
    return trackPlanner.ArrivalDownCircleEndPoint(RootPos());
  }
  bool ArrivalEndPoint() const { return trackPlanner.ArrivalEndPoint(RootPos()); }

  engine::Node* Root() const;
  engine::Node* RootObject() const;

  // The scene's GameSystem (nullptr when the scene has none; never creates one).
  static iGameSession* Game();
  // Its cat and unicorn events (nullptr without a GameSystem).
  static CoolDownSystem* CatEvent();
  static CoolDownSystem* UnicornEvent();

  // Takes a particle effect of bundle particle from the pool and puts it at `pos`.
  static engine::Node* ShowEffect(const char* name, engine::Vec3 pos);
  // Whether smoke was shown at about `pos` a moment ago (and if not, remembers this one).
  static bool SmokeJustShown(engine::Vec3 pos);

  // The running body's rotation under the runner: its art faces the way the runner moves once
  // turned by -90 degrees.
  static constexpr float BODY_ROTATION = -90.f;

  // Sorting orders of what runs on a track.
  static constexpr int TRAIL_ORDER = 18;
  static constexpr int BODY_ORDER = 20;
  static constexpr int EFFECT_ORDER = 22;
  static constexpr int LABEL_ORDER = 35;

 protected:
  engine::Vec2 RootPos() const;
  // Turns the root by `degrees` about `center` (moving it along the circle through it).
  void RotateAround(engine::Vec3 center, float degrees);
};

}  // namespace game
