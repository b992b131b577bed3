// AnimalLapRun: the base of the event animals (cat, unicorn, turtle, rabbit). It owns the lap
// state machine that loops the track's four segments, moves at `speedFactor` times the base
// speed, loads the animal's running body and leaves the update loop when it is destroyed.
// BonusLapRun adds what the animals of the timed events (cat, unicorn) share, TappableAnimalRun
// what the animals the player taps (turtle, rabbit) share.
//
//   class TurtleRun : public TappableAnimalRun {
//    public:
//     TurtleRun() : TappableAnimalRun(BODY_ID, BODY_SCALE, 1.f) {}
//     void SetData() override { PutOnRandomSegment(); }
//     void OnPointerDown(engine::PointerEventData& e) override;
//   };
#pragma once

#include <memory>
#include <string>

#include "engine/core/math.h"
#include "engine/input/pointer_event.h"
#include "engine/routine/routine.h"
#include "game/camera/tappable.h"
#include "game/data/e_bundle.h"
#include "game/events/event_runner.h"
#include "game/track/animal_run.h"
#include "game/track/animal_run_state.h"

namespace game {

class AnimalLapRun : public AnimalRun, public iEventRunner {
 public:
  ~AnimalLapRun() override;
  void MoveOut() override { AnimalRun::MoveOut(); }

  std::unique_ptr<AnimalRunStateContext> animalRunStateContext;

  // Onto the track of the highest unlocked city.
  void SetData() override = 0;
  // Takes the body `id` of `bundle` from the pool at the animal's body scale.
  void LoadRunObject(eBundle bundle, const std::string& id);

  eAnimalRunState LapState() const { return animalRunStateContext->GetState(); }
  void SetState(eAnimalRunState state) { animalRunStateContext->SetState(state); }

  engine::Vec3 Translation() const override;
  float Angle() const override;
  // Each segment: one step, then the next segment once its end is reached.
  void RunStraightUp() override;
  void RunUpperCircle() override;
  void RunStraightDown() override;
  void RunDownCircle() override;

  void UpdateDo() override;

  // Engine hooks.
  void OnDestroy() override;

 protected:
  AnimalLapRun(const char* bodyId, float bodyScale, float speedFactor);

  // After each step on `segment`, before its end is tested.
  virtual void OnLapStep(eAnimalRunState /*segment*/) {}
  // Lays the track out, loads the body, starts on a random segment with a puff of smoke and
  // joins the update loop.
  void PutOnRandomSegment();
  const char* BodyId() const { return bodyId_; }

 private:
  const char* bodyId_;
  float bodyScale_;
  float speedFactor_;
};

// An animal of a timed event: it loops the track at one and a half times the base speed with
// its trail on, and pays a bonus once per lap on the right straight.
class BonusLapRun : public AnimalLapRun {
 public:
  static constexpr float SPEED_FACTOR = 1.5f;
  static constexpr float BODY_SCALE = 1.5f;
  // The lap bonus in reward bases of the highest unlocked city (times the profit multiple).
  static constexpr int REWARD_TIMES = 5;

  bool got = false;  // this lap is paid

  // Onto the track of the highest unlocked city, at the top of the right straight.
  void SetData() override;
  void GetProfit();

 protected:
  // `trailColor` (hex) recolours the trail on every run; nullptr keeps the template's colour.
  BonusLapRun(const char* bodyId, const char* trailColor);
  // A new lap on the upper semicircle; the pay on the right straight's mark.
  void OnLapStep(eAnimalRunState segment) override;

 private:
  const char* trailColor_;
};

// An animal the player taps: it takes pointer presses and, every frame after the update pass,
// moves its node to the last place among its siblings, so that it is drawn over the doges of
// the same sorting order.
class TappableAnimalRun : public AnimalLapRun,
                          public engine::IPointerDownHandler,
                          public iTappable {
 public:
  void OnTap(engine::PointerEventData& e) override { OnPointerDown(e); }
  // Engine hooks.
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 protected:
  using AnimalLapRun::AnimalLapRun;

 private:
  engine::Handle lastSibling_;
};

}  // namespace game
