/*
 * Runs a house's release cycle, driven each frame by UpdateDo. Two gates must both be open before
 * CoutDowTime lets a doge go: cd_time must have run out, and departure must be set. Release closes
 * departure, returns the door model to the pool and restarts the countdown. The DogeRun's action
 * then calls DogeDepartured, which reopens departure and brings the next doge to the door. Taps,
 * the cat event and the tutorial work by opening these gates early.
 */
#include "game/city/cloner.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/random.h"
#include "engine/core/time.h"
#include "engine/ui/pointer_listener.h"
#include "game/audio/doge_bark.h"
#include "game/base/common.h"
#include "game/base/game_session.h"
#include "game/city/city.h"
#include "game/city/house.h"
#include "game/data/pool_system.h"
#include "game/economy/value_system.h"
#include "game/events/cool_down_core.h"
#include "game/track/doge_run.h"
#include "game/tutorial/tutorial_system.h"

namespace game {

bool Cloner::IsActive() const { return (thisObject ? thisObject : node())->ActiveSelf(); }

// The search begins at the parent, so the nearest City above the house wins. A city once found or
// set is kept, which makes the second call from Start harmless.
void Cloner::FindCity() {
  if (city) return;
  for (engine::Node* n = node()->Parent(); n; n = n->Parent())
    if (n->GetComponent<City>()) {
      city = n;
      return;
    }
}

void Cloner::Awake() {
  if (!thisObject) thisObject = node();
  FindCity();
  if (!house) house = node()->GetComponent<House>();
}

int Cloner::CityID() const { return house ? house->CityID() : 1; }

float Cloner::CityPosY() const { return city ? city->Position().y : 0.f; }

void Cloner::Start() {
  // A template builds the house before it joins the map: look again now that it has parents.
  FindCity();
  if (!house) house = node()->GetComponent<House>();
  if (!city) engine::Log::Error(fmt::format("{0}: no City above this house", node()->Name()));
  if (!house) {
    engine::Log::Error(fmt::format("{0}: a Cloner needs a House on its object", node()->Name()));
    return;
  }
  // Set only past the house check, so OnDestroy unregisters the observer only if it was registered
  // here.
  started_ = true;
  const int cityID = CityID();
  bundle = CityBundle(eCityBundle::Doge, cityID);
  bundleRun = CityBundle(eCityBundle::Run, cityID);
  PlayerDataSystem::Instance()->RegisterHouse(this);
  UpdateSystem::Instance()->AddToList(this);
  // spawning_ is still false at this point, so this call only fills allowedRunDoges. The first
  // doge comes from NextDogeWait at the end of Start; with spawning_ already set, it would be
  // brought twice.
  RefreshHouse(house->HouseID());

  listener_ = node()->GetComponent<engine::PointerListener>();
  if (!listener_) listener_ = node()->AddComponent<engine::PointerListener>();
  if (TutorialSystem::Instance()->HadTip(eFeatureTip::Click)) {
    cd_time = Common::GetRandom(0, ValueSystem::Instance()->GetCountDown(cityID), 2);
  } else {
    cd_time = TUTORIAL_WAIT_SECONDS;
    // The tutorial's listener has an id of its own, so it can be removed when the step ends while
    // the ordinary tap listener stays.
    tutorialListener_ = listener_->onDown.AddListener(
        [this](engine::PointerEventData&) { TutorialonDown(node()); });
    Check = [this] { CheckClickCount(); };
  }
  downListener_ =
      listener_->onDown.AddListener([this](engine::PointerEventData&) { onDown(node()); });

  engine::Weak<Cloner> self(this);
  // departure stays false until this timer fires. Before that an ordinary tap is ignored, and the
  // cat event can zero cd_time but not release the doge.
  disposable = Common::Timer(cd_time, [self] {
    if (Cloner* c = self.Get()) c->departure = true;
  });
  NextDogeWait();
  spawning_ = true;
}

void Cloner::OnDestroy() {
  disposable.Dispose();
  TweenerWaitDog.Kill();
  TweenerWaitPoint.Kill();
  UpdateSystem::Instance()->RemoveFormList(this);
  if (started_ && Singleton<PlayerDataSystem>::HasInstance())
    PlayerDataSystem::Instance()->UnRegisterHouse(this);
  if (listener_) {
    ClearTutorialListener();
    if (downListener_) listener_->onDown.RemoveListener(downListener_);
    downListener_ = 0;
  }
  started_ = false;
  spawning_ = false;
}

void Cloner::UpdateDo() {
  // The cat check comes first so that a cd_time it sets to zero counts in the same frame.
  CheckCatAct();
  CoutDowTime();
}

void Cloner::RefreshHouse(const std::string& houseID) {
  if (!house || houseID != house->HouseID()) return;
  allowedRunDoges = PlayerDataSystem::Instance()->GetAllowedRunDoges(houseID);
  // A house that had no doge to show at its door gets one as soon as it has a doge.
  if (spawning_ && dogeID.empty() && !allowedRunDoges.empty()) NextDogeWait();
}

void Cloner::onDown(engine::Node* /*sceneObject*/) {
  // While the previous doge is still on its way the tap does nothing at all, not even a sound.
  if (!departure) return;
  Common::PlayDogeSound(dogeID);
  house->Play("speedup");
  cd_time = 0;
  if (iGameSession* gs = AnimalRun::Game()) gs->DoVibrate();
}

void Cloner::Departure() {
  NewDogeRun();
  departure = false;
}

void Cloner::CheckCatAct() {
  CoolDownSystem* cat = AnimalRun::CatEvent();
  if (cat && cat->IsAct() && cd_time > 0) {
    cd_time = 0;
    house->Play("speedup");
  }
}

// cd_time goes on falling below zero while departure is closed, and is then set anew, not added
// to. With a countdown of 3 seconds and a doge that needs 5 to reach the track, it stands near -2
// at the next release and restarts at 3.
void Cloner::CoutDowTime() {
  cd_time -= engine::Time::DeltaTime();
  // Without a doge at the door (a house with no doge to run) the house keeps waiting.
  if (cd_time <= 0 && departure && !dogeID.empty()) {
    NewDogeRun();
    // dogeID still names the doge just sent, so an open gate would let the same one leave again
    // once the countdown ran out.
    departure = false;
    RecoverWaitDoge();
    cd_time = ValueSystem::Instance()->GetCountDown(CityID());
    // A copy: the tutorial's check replaces Check from inside the call.
    if (auto check = Check) check();
  }
}

void Cloner::NewDogeRun() {
  if (dogeID.empty()) return;  // nothing waits at the door
  DogeRun* run = PoolSystem::Instance()->Get<DogeRun>(eBundle::game, "DogeRun", nullptr);
  if (!run) return;
  engine::Vec3 pos = node()->Position();
  run->SetData(bundleRun, dogeID, CityPosY(), pos.y, GetRandomColor());
  run->Departure(pos.xy());
  engine::Weak<Cloner> self(this);
  run->SetAction([self] {
    if (Cloner* c = self.Get()) c->DogeDepartured();
  });
}

void Cloner::DogeDepartured() {
  departure = true;
  NextDogeWait();
}

void Cloner::NextDogeWait() {
  NextDogeID();
  if (dogeID.empty()) return;
  LoadWaitDoge(dogeID);
  house->PlayIdle();
}

void Cloner::NextDogeID() {
  const int count = static_cast<int>(allowedRunDoges.size());
  if (count == 0) {
    engine::Log::Error(fmt::format("house {0} has no doge to run", house ? house->HouseID() : ""));
    dogeID.clear();
    Index = -1;
    return;
  }
  // Steps through the list and wraps at its end: with three doges, Index 2 goes to 0. The loop
  // also passes over the doge that ran last, which may have moved when the list was refreshed. A
  // single doge has to repeat, hence the break.
  do {
    Index = Index + 1 >= count ? 0 : Index + 1;
    if (count <= 1) break;
  } while (allowedRunDoges[static_cast<size_t>(Index)] == dogeID);
  dogeID = allowedRunDoges[static_cast<size_t>(Index)];
}

void Cloner::LoadWaitDoge(const std::string& id) {
  PoolSystem* pool = PoolSystem::Instance();
  if (engine::Node* old = waitDoge.Get()) {
    engine::Log::Error(fmt::format("{0} recover yet!!!", old->Name()));
    pool->Recover(old);
  }
  waitDoge = nullptr;
  engine::Node* waitPoint = house->WaitPoint();
  engine::Node* model = pool->GetSceneObject(bundle, id, waitPoint);
  // The old move must stop before the position is set, or it would go on shifting the wait point
  // under the new model.
  TweenerWaitPoint.Kill();
  waitPoint->SetLocalPosition({0, WaitPointY, 0});
  TweenerWaitDog.Kill();
  if (!model) return;
  waitDoge = model;
  model->SetLocalPosition({0, 0, 0});
  model->SetLocalScale(engine::Vec3{0, 0, 0});
  TweenerWaitDog = engine::Tweens::Scale(model, WAIT_DOGE_SCALE, WAIT_TWEEN_SECONDS)
                       .SetEase(engine::Ease::OutBack);
  // The model hangs under the wait point, so two motions add up: it grows from 0 to 0.6 while the
  // point drops from 0.6 to -0.4, both in 0.3 seconds.
  waitPoint->SetLocalPosition({0, BornPointY, 0});
  TweenerWaitPoint = engine::Tweens::LocalMoveY(waitPoint, WaitPointY, WAIT_TWEEN_SECONDS);
}

void Cloner::RecoverWaitDoge() {
  if (engine::Node* model = waitDoge.Get()) {
    // Stopped before the model goes back to the pool, so the tween cannot keep scaling a node that
    // may be handed out again.
    TweenerWaitDog.Kill();
    PoolSystem::Instance()->Recover(model);
  }
  waitDoge = nullptr;
}

// Draws without putting back: the ten colours are each used once before the list is refilled. A
// repeat in a row is possible only across a refill.
std::string Cloner::GetRandomColor() {
  if (ListTrailColorLeft.empty()) ListTrailColorLeft = ListTrailColor;
  size_t index = 0;
  if (ListTrailColorLeft.size() != 1) {
    const int count = static_cast<int>(ListTrailColorLeft.size());
    index = static_cast<size_t>(std::clamp(engine::Random::Range(0, count), 0, count - 1));
  }
  std::string color = ListTrailColorLeft[index];
  ListTrailColorLeft.erase(ListTrailColorLeft.begin() + static_cast<long>(index));
  return color;
}

void Cloner::ClearTutorialListener() {
  if (listener_ && tutorialListener_) listener_->onDown.RemoveListener(tutorialListener_);
  tutorialListener_ = 0;
}

void Cloner::TutorialonDown(engine::Node* /*sceneObject*/) {
  // An even clickCount waits for a tap and an odd one for a departure, so extra taps before the
  // doge leaves do not count. The first tap also cancels the start timer and opens both gates.
  if (clickCount == 0) {
    cd_time = 0;
    disposable.Dispose();
    disposable = engine::Handle();
    departure = true;
  }
  if (clickCount % 2 == 0) ++clickCount;
}

void Cloner::CheckClickCount() {
  // Completes a pair only if a tap came before: tap 0 to 1, departure 1 to 2, and so on up to 10.
  // A doge that left untapped keeps the count even and unchanged.
  if (clickCount % 2 == 1) ++clickCount;
  if (clickCount >= TUTORIAL_CLICK_COUNT) {
    ClearTutorialListener();
    TutorialSystem::Instance()->DoneStep("");
    Check = [] {};
  }
}

}  // namespace game
