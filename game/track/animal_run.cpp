/*
 * Moves a runner's root node by one frame's step or turn and handles what surrounds the run:
 * segment ends, speed trail, puffs of smoke and the return to the pool. The steps take their size
 * from the virtual Translation and Angle, so a subclass changes the speed by overriding those two.
 * Straights work on the local position, semicircles and snaps on the world position, with the
 * points supplied by trackPlanner. The list of recent puffs is shared by all runners.
 */
#include "game/track/animal_run.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/trail_renderer.h"
#include "game/base/game_session.h"
#include "game/data/pool_system.h"
#include "game/events/cool_down_system.h"
#include "game/events/timed_events.h"
#include "game/save/preference_system.h"

namespace game {

engine::Node* AnimalRun::Root() const { return rootTrans ? rootTrans : node(); }
engine::Node* AnimalRun::RootObject() const { return rootObject ? rootObject : node(); }

bool AnimalRun::IsActive() const { return RootObject()->ActiveSelf(); }

engine::Vec2 AnimalRun::RootPos() const { return Root()->Position().xy(); }

engine::Vec3 AnimalRun::Translation() const {
  return engine::Vec3{0, 1, 0} * (moveSpeed * engine::Time::DeltaTime());
}

float AnimalRun::Angle() const { return turnSpeed * engine::Time::DeltaTime(); }

void AnimalRun::RunStraightUp() {
  engine::Node* root = Root();
  // The step is in the root's own frame: rotate it into the parent's.
  engine::Vec3 step = Translation();
  float r = root->LocalRotation() * engine::kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  engine::Vec3 p = root->LocalPosition();
  // A plain 2D rotation of the step. At 3 units per second and a frame of 0.02 s the step is (0,
  // 0.06); with the root turned by 180 degrees, c is -1 and s is 0, so y falls by 0.06.
  root->SetLocalPosition({p.x + c * step.x - s * step.y, p.y + s * step.x + c * step.y, p.z});
}

// The qualified name bypasses virtual dispatch. A plain RunStraightUp() would land in a subclass's
// override and, in AnimalLapRun, run the hook and arrival test of the wrong segment.
void AnimalRun::RunStraightDown() { AnimalRun::RunStraightUp(); }

void AnimalRun::RotateAround(engine::Vec3 center, float degrees) {
  engine::Node* root = Root();
  float r = degrees * engine::kDegToRad;
  float c = std::cos(r), s = std::sin(r);
  engine::Vec3 p = root->Position();
  float dx = p.x - center.x, dy = p.y - center.y;
  root->SetPosition({center.x + c * dx - s * dy, center.y + s * dx + c * dy, p.z});
  // Turning the root by the same angle keeps it facing along the arc. Positive degrees go
  // counterclockwise: about (0, 0), a turn of 90 takes a runner from (1, 0) to (0, 1).
  root->SetRotation(root->Rotation() + degrees);
}

void AnimalRun::RunUpperCircle() { RotateAround(trackPlanner.UpperPoint, Angle()); }

void AnimalRun::RunDownCircle() { RotateAround(trackPlanner.SecondPoint, Angle()); }

void AnimalRun::CheckSpeedUp(bool show) {
  engine::TrailRenderer* trail = TrailRendererSpeedUpTaril;
  if (!trail || trail->Enabled() == show) return;
  trail->Clear();
  // Reduced motion: a short trail that does not streak across the track.
  if (show && PreferenceSystem::IsReducedMotion()) trail->time = std::min(trail->time, 0.12f);
  trail->SetEnabled(show);
}

// The straights leave the rotation alone, as their steps never change it. The semicircles set it,
// because a turn made of frame-sized steps can end a little past the exact angle. None moves
// nothing.
void AnimalRun::SetRunEndPosition(eAnimalRunState runState) {
  engine::Node* root = Root();
  switch (runState) {
    case eAnimalRunState::StraightUp:
      root->SetPosition(trackPlanner.StraightUpEndPoint());
      break;
    case eAnimalRunState::UpperCircle:
      root->SetPosition(trackPlanner.UpperCircleEndPoint());
      root->SetRotation(TrackPlanner::UpperCircleEndRotation());
      break;
    case eAnimalRunState::StraightDown:
      root->SetPosition(trackPlanner.StraightDownEndPoint());
      break;
    case eAnimalRunState::DownCircle:
      root->SetPosition(trackPlanner.DownCircleEndPoint());
      root->SetRotation(TrackPlanner::DownCircleEndRotation());
      break;
    default:
      break;
  }
}

bool AnimalRun::SmokeJustShown(engine::Vec3 pos) {
  // Doges leave a busy house several times a second: one puff cloud there at a time, not a
  // pile of them hiding the house.
  struct Recent {
    float x, y;
    double at;
  };
  // A refused puff is not recorded, so a steady stream still smokes: with requests at 0, 0.1, 0.2
  // and 0.3 s in one place, the first and the last are shown.
  static std::vector<Recent> recent;
  constexpr double kFor = 0.3;   // seconds, about the life of a puff
  constexpr float kNear = 0.3f;  // world units
  const double now = engine::Time::TimeSinceStart();
  // The second test drops entries from the future, which would otherwise keep blocking their place
  // if the clock had started again from a lower value.
  recent.erase(std::remove_if(recent.begin(), recent.end(),
                              [&](const Recent& r) { return now - r.at >= kFor || now < r.at; }),
               recent.end());
  for (const Recent& r : recent)
    if (std::fabs(r.x - pos.x) < kNear && std::fabs(r.y - pos.y) < kNear) return true;
  recent.push_back({pos.x, pos.y, now});
  return false;
}

iGameSession* AnimalRun::Game() { return iGameSession::Current(); }

CoolDownSystem* AnimalRun::CatEvent() { return TimedEvents::Cat(); }

CoolDownSystem* AnimalRun::UnicornEvent() { return TimedEvents::Unicorn(); }

engine::Node* AnimalRun::ShowEffect(const char* name, engine::Vec3 pos) {
  const bool smoke = std::string_view(name) == "ParticleShowSmoke";
  // Reduced motion keeps the smoke of arrivals and departures, not the burst of every lap.
  if (PreferenceSystem::IsReducedMotion() && !smoke) return nullptr;
  // SmokeJustShown also records the place, so it is asked for smoke only and after the other test.
  // Callers have to expect nullptr here.
  if (smoke && SmokeJustShown(pos)) return nullptr;
  engine::Node* fx = PoolSystem::Instance()->GetSceneObject(eBundle::particle, name, nullptr);
  if (fx) fx->SetPosition({pos.x, pos.y, 0});
  return fx;
}

void AnimalRun::MoveOut() {
  ShowEffect("ParticleShowSmoke", Root()->Position());
  PoolSystem* pool = PoolSystem::Instance();
  // The body goes back on its own before the root it hangs under, and the pointer is cleared so
  // that the next LoadBody does not return it a second time.
  if (runTrans) pool->Recover(runTrans);
  runTrans = nullptr;
  pool->Recover(RootObject());
  // Dropped without being called; a DoAction after this point does nothing.
  departedAction = nullptr;
  UpdateSystem::Instance()->RemoveFormList(this);
}

}  // namespace game
