/*
 * Chooses the next tip to teach, shows its current step with the finger, and moves along the chain
 * when the awaited touch is reported. currStep is the state everything turns on: an empty ID means
 * nothing is taught, and an empty Step ends a chain. Starting a step only schedules DoTask, which
 * a routine runs later if that step is still current. The pending routine, the per-frame shop
 * routine and the finger all belong to the current step, so they are stopped or hidden when it is
 * completed or dropped.
 */
#include "game/tutorial/tutorial_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>

#include "engine/assets/template_registry.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/data/chd_index_table.h"
#include "game/data/house_table.h"
#include "game/data/localization_table.h"
#include "game/data/resource_station.h"
#include "game/save/player_data_system.h"
#include "game/tutorial/finger.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

int Bits(eFeatureTip tip) { return static_cast<int>(tip); }

// The member name of a single tip ("Click"); "" for anything else.
std::string TipName(int tip) {
  switch (tip) {
    case static_cast<int>(eFeatureTip::Click):
      return "Click";
    case static_cast<int>(eFeatureTip::UnlockDoge):
      return "UnlockDoge";
    default:
      return "";
  }
}

// The step name is taken by value because the routine outlives the call. A reference to
// currStep.Step would change along with it, and the comparison below could never notice a replaced
// step.
engine::Routine DoTaskAtEndOfNextFrame(TutorialSystem* self, std::string step) {
  co_await engine::NextFrame{};
  co_await engine::EndOfFrame{};
  // A step that was completed (or replaced) meanwhile is not shown any more.
  if (self->CurrentStep().Step == step && self->IsTeaching()) self->DoTask(self->CurrentStep());
}

}  // namespace

// Both routines hold a raw pointer to this object, so they are disposed of before it goes.
TutorialSystem::~TutorialSystem() {
  pendingTask_.Dispose();
  shopFollow_.Dispose();
}

const TutorialTable& TutorialSystem::Table() {
  // Loaded on first need and then kept as a plain pointer. UseTable(nullptr) clears it, so the
  // next call loads the installed table again.
  if (!tutorialTable) tutorialTable = &ResourceStation::LoadJson<TutorialTable>();
  return *tutorialTable;
}

// The table is not owned and must outlive its use here. The current step is a copy and survives
// the switch.
void TutorialSystem::UseTable(const TutorialTable* table) { tutorialTable = table; }

void TutorialSystem::Initialize(eFeatureTip tip) {
  engine::Log::Error(fmt::format("FeatureTip = {0}", Bits(tip)));
  featureTip = tip;
  // The steps are read from the table when a tip is first looked for.
  pendingTask_.Dispose();
  StopShop();
  currStep = TutorialData{};
  HideFinger();
}

void TutorialSystem::ActiveTipTask() {
  for (const auto& [id, steps] : Table().Tasks()) {
    int tip = 0;
    // The parse comes first because it fills tip for the HadTip test. A key of 0 is skipped as
    // well, since a tip without bits counts as completed.
    if (!ConverToIntValue(id, tip) || HadTip(static_cast<eFeatureTip>(tip)) || steps.empty())
      continue;
    const TutorialData& step = steps.front();
    if (!CheckPreCondition(step)) continue;
    currStep = step;
    ScheduleTask();
    return;
  }
}

void TutorialSystem::ActiveTipTask(eFeatureTip tip) {
  if (HadTip(tip)) return;
  // Table keys are eight digits padded with zeros, so tip 2 is looked up as "00000002".
  const auto* steps = Table().Tasks().find(fmt::format("{:08d}", Bits(tip)));
  if (!steps || steps->empty()) return;
  const TutorialData& step = steps->front();
  // ID carries the tip's number (TipText parses it), so a repeated request does not restart a tip
  // that is being taught.
  if (step.ID == currStep.ID) return;  // taught already
  if (!CheckPreCondition(step)) return;
  // The old step's pointing stops before the new step is stored; otherwise the shop routine would
  // go on moving the finger for a step that is no longer current.
  StopShop();
  HideFinger();
  currStep = step;
  ScheduleTask();
}

void TutorialSystem::ActiveTipTask(const std::string& tip) {
  // TipName has no name for None, so it is spelled out here. Asking for it starts nothing, because
  // HadTip(None) is true.
  for (eFeatureTip member : {eFeatureTip::None, eFeatureTip::Click, eFeatureTip::UnlockDoge})
    if (tip == (member == eFeatureTip::None ? "None" : TipName(Bits(member)))) {
      ActiveTipTask(member);
      return;
    }
}

void TutorialSystem::TouchTip(eFeatureTip tip) {
  if (HadTip(tip)) return;
  // New bits join the old ones: with 1 completed, touching 2 gives 3, and the whole set is saved,
  // not just the new bit.
  const eFeatureTip now = featureTip | tip;
  engine::Log::Error(fmt::format("TouchTip({0}) : {1}", Bits(tip), Bits(now)));
  featureTip = now;
  PlayerDataSystem::Instance()->SetTip(featureTip);
}

bool TutorialSystem::CheckDone(const std::string& touchCondition) const {
  return touchCondition == currStep.TouchCondition;
}

void TutorialSystem::DoneStep(const std::string& touchCondition) {
  // Nothing is taught (every tip done, or none due): there is no step to complete.
  if (!IsTeaching() || !CheckDone(touchCondition)) return;
  int tip = 0;
  // The tip is recorded before NextStep replaces currStep, and before the next step's precondition
  // is checked, as that step may require this very tip. An empty TouchTip is passed over without
  // logging a parse error.
  if (!currStep.TouchTip.empty() && ConverToIntValue(currStep.TouchTip, tip))
    TouchTip(static_cast<eFeatureTip>(tip));
  pendingTask_.Dispose();
  StopShop();
  HideFinger();
  NextStep(currStep.NextStep);
  if (currStep.Step.empty()) return;  // the chain has ended
  // A next step that may not start yet stays current unseen; its touch still completes it.
  if (CheckPreCondition(currStep)) ScheduleTask();
}

bool TutorialSystem::CheckPreCondition(const TutorialData& step) const {
  if (!step.HadTip.empty()) {
    int tip = 0;
    // A required tip that cannot be parsed becomes 0, which HadTip accepts, so only the level then
    // decides.
    if (!ConverToIntValue(step.HadTip, tip)) tip = 0;
    if (!HadTip(static_cast<eFeatureTip>(tip))) return false;
  }
  return PlayerDataSystem::Instance()->GetLevel() >= step.Level;
}

void TutorialSystem::DoTask(const TutorialData& step) {
  engine::Log::Warning(fmt::format("DoTask({0}), Event = {1}, {2}", step.Step, step.Event,
                                   static_cast<float>(engine::Time::TimeSinceStart())));
  if (step.Event == EVENT_CLICK) {
    CheckFinger();
    // Without an active scene there is no finger; the step then stays current, and its touch can
    // still complete it.
    if (game::Finger* f = finger.Get()) {
      f->SetText(TipText(step));
      f->Set(true, CLICK_POSITION);
    }
  } else if (step.Event == EVENT_SHOP) {
    CheckFinger();
    StopShop();
    shopText_ = TipText(step);
    // Points once straight away, then every frame, because the target moves between the house
    // marker and the popup's button as the popup opens and closes.
    PointAtShop();
    shopFollow_ = engine::Routines::EveryFrame([this](int64_t) { PointAtShop(); });
  }
}

void TutorialSystem::NextStep(const std::string& nextStep) {
  // A copy: the name is often the current step's own NextStep, which the assignment replaces.
  const std::string name = nextStep;
  // The end of a chain is its empty name; a name that is not a row logs the table's miss.
  currStep = name.empty() ? TutorialData{} : Table().Data(name);
  // Stored even when the table has no such row, so that DoneStep does not take a missing row for
  // the end of the chain.
  currStep.Step = name;
}

// The whole text must be a number that fits an int: "00000012" gives 12, while "12a", "+12" and ""
// fail. On failure tip keeps its old value.
bool TutorialSystem::ConverToIntValue(const std::string& id, int& tip) {
  const char* first = id.data();
  const char* last = first + id.size();
  int value = 0;
  const auto [end, error] = std::from_chars(first, last, value);
  if (id.empty() || error != std::errc() || end != last) {
    engine::Log::Error(fmt::format("tip id : {0} Try Parse error !!!", id));
    return false;
  }
  tip = value;
  return true;
}

game::Finger* TutorialSystem::Finger() {
  CheckFinger();
  return finger.Get();
}

void TutorialSystem::CheckFinger() {
  // The reference is weak, so once a finger has been destroyed the next call builds another.
  if (finger.Get()) return;
  if (!engine::SceneManager::Active()) return;
  if (!engine::TemplateRegistry::Find("tutorial", game::Finger::TEMPLATE))
    game::Finger::RegisterTemplate();
  engine::Node* n = ResourceStation::LoadSceneObject(eBundle::tutorial, "FingerClick", nullptr);
  game::Finger* made = n ? n->GetComponent<game::Finger>() : nullptr;
  if (!made) {
    engine::Log::Error("tutorial/FingerClick has no Finger");
    if (n) n->Destroy();
    return;
  }
  made->Set(false);
  // The boxes are kept in this class too, so a finger made after SetCaptionKeepClear still
  // receives them.
  made->SetKeepClear(keepClear_);
  finger = made;
}

void TutorialSystem::SetCaptionKeepClear(Finger::KeepClear boxes) {
  keepClear_ = std::move(boxes);
  if (game::Finger* f = finger.Get()) f->SetKeepClear(keepClear_);
}

void TutorialSystem::HideFinger() {
  if (game::Finger* f = finger.Get()) f->Set(false);
}

void TutorialSystem::RegisterUIControlling(IUIControllingObserver* observer) {
  ctrlObservers.Register(observer);
}

void TutorialSystem::UnRegisterUIControlling(IUIControllingObserver* observer) {
  ctrlObservers.Unregister(observer);
}

void TutorialSystem::NotifyUIControlling(bool controlling) {
  ctrlObservers.Notify(
      [controlling](IUIControllingObserver* o) { o->ControllingObserver(controlling); });
}

void TutorialSystem::ScheduleTask() {
  // Drops a task still waiting, so at most one step is due to be shown.
  pendingTask_.Dispose();
  pendingTask_ = engine::Routines::Start(DoTaskAtEndOfNextFrame(this, currStep.Step));
}

void TutorialSystem::StopShop() {
  shopFollow_.Dispose();
  shopFollow_ = engine::Handle();
  if (shopGuide_) shopGuide_->Reset();
}

void TutorialSystem::PointAtShop() {
  // Uses only a finger that exists; this runs every frame and leaves creation to DoTask.
  if (game::Finger* f = finger.Get(); f && shopGuide_) shopGuide_->PointAt(*f, shopText_);
}

std::string TutorialSystem::TipText(const TutorialData& step) {
  int tip = 0;
  if (step.ID.empty() || !ConverToIntValue(step.ID, tip)) return "";
  const std::string name = TipName(tip);
  // Only a single known tip has a caption. A combination of bits has no name and gives "", as does
  // a text id absent from the localization table.
  if (name.empty()) return "";
  const std::string id = "Tutorial_" + name;
  if (!ResourceStation::LoadJson<LocalizationTable>().ContainsKey(id)) return "";
  return LocalizationTable::LocalizationText(id);
}

}  // namespace game
