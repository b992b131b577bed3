/*
 * Drives a doge through one lap with two state machines that UpdateDo steps in turn: the lap
 * states move the runner, then the speed states turn the tap window into a motion boost. The track
 * states call back into DogeRun, whose segment methods move through AnimalRun and ask for the next
 * state on arrival. SetData must come before Departure, because the path and its duration come
 * from the planner and speed it fills in. Leaving ToTheEnd pays the lap and moves the doge out.
 */
#include "game/track/doge_run.h"

#include <algorithm>
#include <cmath>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/trail_renderer.h"
#include "game/audio/doge_bark.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/base/game_session.h"
#include "game/data/chd_index_table.h"
#include "game/data/dog_table.h"
#include "game/data/pool_system.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/events/cat_system.h"
#include "game/track/animal_run_state.h"
#include "game/track/get_profit.h"

namespace game {

namespace {

int CityOf(const std::string& dogeID) {
  return ResourceStation::LoadJson<CHDIndexTable>().CityID(dogeID);
}

float SpeedOf(const std::string& dogeID) {
  return ResourceStation::LoadJson<DogTable>().Speed(dogeID) *
         ValueSystem::Instance()->GetRunSpeed(CityOf(dogeID));
}

}  // namespace

// Both contexts only store the pointer here and call no StateStart, so the doge is not used before
// it is fully built.
DogeRun::DogeRun()
    : dogeRunStateContext(std::make_unique<DogeRunStateContext>(this)),
      DogSpeedStateContext(std::make_unique<game::DogSpeedStateContext>(this)) {}

DogeRun::~DogeRun() = default;

// The boosts add to the factor rather than compound: with a speedMultiple of 1.5 it is 3 under the
// tap or the cat, and 4.5 under both, not 6.
engine::Vec3 DogeRun::Translation() const { return AnimalRun::Translation() * SpeedFactor(); }

float DogeRun::Angle() const { return AnimalRun::Angle() * SpeedFactor(); }

eDogSpeedState DogeRun::SpeedState() const { return DogSpeedStateContext->StateNow(); }

// registered_ keeps a repeated Start from registering twice and tells OnDestroy whether there is
// anything to undo.
void DogeRun::Start() {
  if (registered_) return;
  registered_ = true;
  ValueSystem::Instance()->RegisterSpeedLevel(this);
  catSystem_ = CatEvent();
  if (catSystem_) catSystem_->RegisterCD(this);
}

void DogeRun::OnDestroy() {
  departureTween.Kill();
  speedUpRoutine_.Dispose();
  // SetData, not Start, puts the doge on the update list, so it comes off before the registered_
  // check.
  UpdateSystem::Instance()->RemoveFormList(this);
  if (!registered_) return;
  registered_ = false;
  if (Singleton<ValueSystem>::HasInstance()) ValueSystem::Instance()->UnRegisterSpeedLevel(this);
  // The cat system belongs to GameSystem: if that has gone, so has the list this doge was on.
  if (catSystem_ && iGameSession::Current() && CatEvent() == catSystem_)
    catSystem_->UnRegisterCD(this);
  catSystem_ = nullptr;
}

void DogeRun::SetData(eBundle bundle, const std::string& dogeID, float centerY, float housePosY,
                      const std::string& trailColor) {
  // Set first, because DogeRunID and the size lookup in LoadRunObject both read it.
  DogeID = dogeID;
  trackPlanner.SetData(centerY, housePosY);
  engine::Node* root = Root();
  engine::Vec2 start = trackPlanner.StartingPoint();
  root->SetPosition({start.x, start.y, 0});
  root->SetRotation(0);
  LoadRunObject(bundle, DogeRunID());
  priceBase = ValueSystem::Instance()->GetDogePriceBase(dogeID);
  speedMultiple = SpeedOf(dogeID);
  if (TrailRendererSpeedUpTaril) {
    // A short, see-through streak in a soft tint of the colour that fades out behind the doge:
    // a boost stays plain to see without full-colour stripes hiding the runners.
    engine::Color c = Common::HexToColor(trailColor);
    // Moves each channel 30 percent of the way to white: for "FF3232" red stays at 1, while green
    // and blue go from about 0.20 to 0.44.
    c = {c.r + (1 - c.r) * 0.3f, c.g + (1 - c.g) * 0.3f, c.b + (1 - c.b) * 0.3f, 0.65f};
    TrailRendererSpeedUpTaril->startColor = c;
    c.a = 0;
    TrailRendererSpeedUpTaril->endColor = c;
  }
  // Feeds the cat's present state through the observer entry, so a doge set up in the middle of
  // the event is boosted from the start.
  if (CoolDownSystem* cat = CatEvent()) OnCD(cat->StateNow, std::type_index(typeid(CatSystem)));
  UpdateSystem::Instance()->AddToList(this);
}

void DogeRun::LoadRunObject(eBundle bundle, const std::string& dogeRunID) {
  // Bigger breeds run bigger (the doge table's size class), so the houses' doges tell apart on
  // the track; the lane stays the same.
  const int size = std::clamp<int>(ResourceStation::LoadJson<DogTable>().Size(DogeID), 0, 2);
  // The clamp keeps the index inside SIZE_SCALE: a table size of 5 counts as 2 and gives a scale
  // of 1.5 * 1.32 = 1.98.
  AnimalLap::LoadBody(this, bundle, dogeRunID, BODY_SCALE * SIZE_SCALE[size]);
}

void DogeRun::Departure(engine::Vec2 housepos) {
  engine::Vec2 departurePoint = housepos + engine::Vec2{1, 0};
  trackPlanner.SetDeparturePoint(departurePoint);
  engine::Node* root = Root();
  root->SetPosition({departurePoint.x, departurePoint.y, 0});
  // The head leads along the runner's +y, so -90 degrees points it along +x, away from the house.
  root->SetRotation(-90);
  // Comes last, because entering ReadyState reads the planner's path and puts the smoke at the
  // root's position.
  SetState(eDogeRunState::ReadyState);
}

void DogeRun::SetState(eDogeRunState state) { dogeRunStateContext->SetState(state); }

void DogeRun::SetSpeedUpState(eDogSpeedState state) { DogSpeedStateContext->SetState(state); }

void DogeRun::SetRunEndPosition(eDogeRunState runState) {
  if (runState == eDogeRunState::ReadyState) {
    engine::Vec2 start = trackPlanner.StartingPoint();
    Root()->SetPosition({start.x, start.y, 0});
    Root()->SetRotation(0);
    return;
  }
  // The cast holds because both enums share 0 to 4; ReadyState has returned above, and ToTheEnd's
  // StateEnd does not call this.
  AnimalRun::SetRunEndPosition(static_cast<eAnimalRunState>(runState));
}

bool DogeRun::ShowSpeedUp(bool show) const {
  return (show || IsCatActive) && LapState() != eDogeRunState::ReadyState;
}

// The cat is folded in here, so a tap boost that ends with show false leaves the trail on while
// the cat is active.
void DogeRun::CheckSpeedUp(bool show) { AnimalRun::CheckSpeedUp(ShowSpeedUp(show)); }

void DogeRun::GetProfit() {
  MusicSystem::Instance()->PlaySound(SoundName::AddMoney);
  CoolDownSystem* unicorn = UnicornEvent();
  const bool unicornActive = unicorn && unicorn->IsAct();
  engine::Vec3 pos = Root()->Position();
  ShowEffect(unicornActive ? "ParticleUnicornEnd" : "ParticleEarn", pos);
  iGameSession* gs = Game();
  const int m = gs ? gs->NowProfitMultiple() : 1;
  ValueSystem* vs = ValueSystem::Instance();
  // Only priceBase dates from the start of the lap; the city price, the multiple and the unicorn
  // count as they stand at the finish. A base of 10 at a price of 1.5, with a multiple of 2 and
  // the unicorn active, pays 10 * 1.5 * 2 * 4 = 120.
  BigNumber amount =
      priceBase * vs->GetPrice(CityOf(DogeID)) * BigNumber(m) * BigNumber(unicornActive ? 4 : 1);
  // Rounded down before both uses, so the label and the balance get the same amount.
  amount = amount.Floor();
  game::GetProfit::ShowLapPay(amount, pos + engine::Vec3{0, LABEL_HEIGHT, 0});
  // Credited apart from the label, which may merge with another lap's or fail to appear.
  vs->AddLapProfit(amount);
}

// Arrival is tested after the move, so the change happens in the frame that reaches the end, and
// the old state's StateEnd calls SetRunEndPosition before the next segment starts. The other
// segments work the same way.
void DogeRun::RunStraightUp() {
  AnimalRun::RunStraightUp();
  if (ArrivalStraightUpEndPoint()) SetState(eDogeRunState::UpperCircle);
}

void DogeRun::RunUpperCircle() {
  AnimalRun::RunUpperCircle();
  if (ArrivalUpperCircleEndPoint()) SetState(eDogeRunState::StraightDown);
}

void DogeRun::RunStraightDown() {
  AnimalRun::RunStraightDown();
  if (ArrivalStraightDownEndPoint()) SetState(eDogeRunState::DownCircle);
}

void DogeRun::RunDownCircle() {
  AnimalRun::RunDownCircle();
  // Goes to ToTheEnd rather than back to StraightUp, which is what limits a doge to one lap.
  if (ArrivalDownCircleEndPoint()) SetState(eDogeRunState::ToTheEnd);
}

void DogeRun::MoveOut() {
  departureTween.Kill();
  AnimalRun::MoveOut();
}

// The lap moves before the speed state is updated, so a change of IsClickSpeedUp made here first
// shows in the next frame's step.
void DogeRun::UpdateDo() {
  dogeRunStateContext->StateUpdate();
  DogSpeedStateContext->StateUpdate();
}

void DogeRun::OnSpeedLevelChange(int cityID) {
  if (DogeID.empty() || cityID != CityOf(DogeID)) return;
  // Acts from the next motion step on; a departure tween already running keeps the duration it was
  // given.
  speedMultiple = SpeedOf(DogeID);
}

void DogeRun::OnCD(eCoolDownStateNow stateNow, std::type_index type) {
  if (type != std::type_index(typeid(CatSystem))) return;
  IsCatActive = stateNow == eCoolDownStateNow::Active;
  // IsCatActive has to be updated first, because ShowSpeedUp reads it and a stale true would keep
  // the trail on.
  CheckSpeedUp(IsCatActive);
}

void DogeRun::OnPointerDown(engine::PointerEventData& /*e*/) {
  if (LapState() == eDogeRunState::ReadyState) return;
  Common::PlayDogeSound(DogeID);
  if (iGameSession* gs = Game()) gs->DoVibrate();
  // A tap refills the window instead of adding to it: with 0.4 seconds left it goes back to 1, not
  // to 1.4.
  speedUpSeconds = SPEED_UP_SECONDS;
  // A running routine picks up the refilled time by itself; a second one beside it would drain the
  // window twice as fast.
  if (!isClickDogSpeedUp) speedUpRoutine_ = engine::Routines::Start(SpeedUPInTime(), this);
}

// Only marks the tap window as open or closed; the speed states read that flag and set
// IsClickSpeedUp, which the motion uses.
engine::Routine DogeRun::SpeedUPInTime() {
  isClickDogSpeedUp = true;
  while (speedUpSeconds > 0) {
    speedUpSeconds -= engine::Time::DeltaTime();
    co_await engine::NextFrame{};
  }
  speedUpSeconds = 0;
  isClickDogSpeedUp = false;
}

// ---- lap states ------------------------------------------------------------------------------

void ReadySetState::StateStart() {
  DogeRun* run = dogeRun;
  engine::Node* root = run->Root();
  AnimalRun::ShowEffect("ParticleShowSmoke", root->Position());
  points = run->GetPath();
  tweenTime = run->GetTweenTime();
  engine::Weak<DogeRun> weak(run);
  // Shared with the callback: this state object may be gone by the time a waypoint is reached.
  auto path = std::make_shared<const std::vector<engine::Vec3>>(points);
  run->departureTween =
      engine::Tweens::Path(root, points, tweenTime)
          .SetEase(engine::Ease::Linear)
          .SetLink(run)
          .OnWaypointChange([weak, path](int id) {
            // The callbacks hold the doge weakly, so one that fires after the doge has gone does
            // nothing.
            DogeRun* r = weak.Get();
            const std::vector<engine::Vec3>& p = *path;
            // Waypoint 0 has no point before it to take a direction from.
            if (!r || id <= 0 || id >= static_cast<int>(p.size())) return;
            engine::Vec3 d = p[static_cast<size_t>(id)] - p[static_cast<size_t>(id - 1)];
            // The direction is measured from +x but the head leads along +y, hence the 90 degrees
            // taken off: a step to the right gives 0 - 90 = -90, a step up gives 90 - 90 = 0.
            r->Root()->SetRotation(std::atan2(d.y, d.x) / engine::kDegToRad - 90.f);
          })
          .OnComplete([weak] {
            DogeRun* r = weak.Get();
            if (!r) return;
            // A path that already ends at the top of the straight skips StraightUp.
            r->SetState(r->ArrivalStraightUpEndPoint() ? eDogeRunState::UpperCircle
                                                       : eDogeRunState::StraightUp);
          });
  // The context already holds this state, so ShowSpeedUp sees ReadyState and hides the trail even
  // while the cat is active.
  run->CheckSpeedUp(false);
}

void ReadySetState::StateEnd() {
  // Killed first, so that a departure cut short by another SetState cannot go on moving the doge
  // after it is placed below.
  dogeRun->departureTween.Kill();
  dogeRun->SetRunEndPosition(eDogeRunState::ReadyState);
  dogeRun->DoAction();
}

// The departure path hid the trail, so it is worked out again here for a doge that joins the
// straight already boosted.
void StraightUpRunState::StateStart() { dogeRun->CheckSpeedUp(dogeRun->IsClickSpeedUp); }
void StraightUpRunState::StateUpdate() { dogeRun->RunStraightUp(); }
void StraightUpRunState::StateEnd() { dogeRun->SetRunEndPosition(eDogeRunState::StraightUp); }

void UpperCircleRunState::StateUpdate() { dogeRun->RunUpperCircle(); }
void UpperCircleRunState::StateEnd() { dogeRun->SetRunEndPosition(eDogeRunState::UpperCircle); }

void StraightDownRunState::StateUpdate() { dogeRun->RunStraightDown(); }
void StraightDownRunState::StateEnd() { dogeRun->SetRunEndPosition(eDogeRunState::StraightDown); }

void DownCircleRunState::StateUpdate() { dogeRun->RunDownCircle(); }
void DownCircleRunState::StateEnd() { dogeRun->SetRunEndPosition(eDogeRunState::DownCircle); }

void ToTheEnd::StateUpdate() {
  // Calls the base version on purpose: DogeRun's own RunStraightUp would switch to UpperCircle at
  // the end of the straight instead of stopping at the pay mark.
  dogeRun->AnimalRun::RunStraightUp();
  if (dogeRun->ArrivalEndPoint()) dogeRun->SetState(eDogeRunState::None);
}

void ToTheEnd::StateEnd() {
  // Paid before MoveOut, because GetProfit still reads the doge's position and id. Any change away
  // from ToTheEnd pays, so a lap may leave this state only once.
  dogeRun->GetProfit();
  dogeRun->MoveOut();
}

DogeRunStateContext::DogeRunStateContext(DogeRun* run)
    : dogeRun(run), state(std::make_unique<DogRunSate>(run)) {}

DogeRunStateContext::~DogeRunStateContext() = default;

void DogeRunStateContext::SetState(eDogeRunState next) {
  // StateNow still reports the old state during its StateEnd.
  if (state) state->StateEnd();
  std::unique_ptr<aDogeRunState> made;
  switch (next) {
    case eDogeRunState::StraightUp:
      made = std::make_unique<StraightUpRunState>(dogeRun);
      break;
    case eDogeRunState::UpperCircle:
      made = std::make_unique<UpperCircleRunState>(dogeRun);
      break;
    case eDogeRunState::StraightDown:
      made = std::make_unique<StraightDownRunState>(dogeRun);
      break;
    case eDogeRunState::DownCircle:
      made = std::make_unique<DownCircleRunState>(dogeRun);
      break;
    case eDogeRunState::ReadyState:
      made = std::make_unique<ReadySetState>(dogeRun);
      break;
    case eDogeRunState::ToTheEnd:
      made = std::make_unique<ToTheEnd>(dogeRun);
      break;
    default:
      made = std::make_unique<DogRunSate>(dogeRun);
      break;
  }
  // The caller is often the old state itself, as when its StateUpdate calls RunStraightUp and that
  // reaches SetState, so it must outlive this call.
  if (state) retired_.push_back(std::move(state));
  state = std::move(made);
  // Started only once installed, so that LapState already gives the new state to what StateStart
  // calls.
  state->StateStart();
}

void DogeRunStateContext::StateUpdate() {
  retired_.clear();
  if (state) state->StateUpdate();
}

// ---- speed states ----------------------------------------------------------------------------

void DogSpeedStateIdle::StateUpdate() {
  // On the update that finds the window open only the state and the trail change; the next one
  // sets IsClickSpeedUp. Closing runs the same way in reverse.
  if (DogeRun->IsClickDogSpeedUp())
    DogeRun->SetSpeedUpState(eDogSpeedState::SpeedUp);
  else
    DogeRun->IsClickSpeedUp = false;
}

void DogSpeedStateSpeedUp::StateStart() { DogeRun->CheckSpeedUp(true); }

void DogSpeedStateSpeedUp::StateUpdate() {
  if (!DogeRun->IsClickDogSpeedUp())
    DogeRun->SetSpeedUpState(eDogSpeedState::Idle);
  else
    DogeRun->IsClickSpeedUp = true;
}

void DogSpeedStateSpeedUp::StateEnd() { DogeRun->CheckSpeedUp(false); }

DogSpeedStateContext::DogSpeedStateContext(game::DogeRun* run)
    : DogSpeedState(std::make_unique<DogSpeedStateIdle>(run)), DogeRun(run) {}

DogSpeedStateContext::~DogSpeedStateContext() = default;

// Anything other than SpeedUp, None included, gives Idle, so there is always a current state.
void DogSpeedStateContext::SetState(eDogSpeedState next) {
  if (DogSpeedState) DogSpeedState->StateEnd();
  std::unique_ptr<IDogSpeedState> made;
  if (next == eDogSpeedState::SpeedUp)
    made = std::make_unique<DogSpeedStateSpeedUp>(DogeRun);
  else
    made = std::make_unique<DogSpeedStateIdle>(DogeRun);
  if (DogSpeedState) retired_.push_back(std::move(DogSpeedState));
  DogSpeedState = std::move(made);
  DogSpeedState->StateStart();
}

void DogSpeedStateContext::StateUpdate() {
  // Cleared on entry, before the current state runs and can retire itself.
  retired_.clear();
  if (DogSpeedState) DogSpeedState->StateUpdate();
}

}  // namespace game
