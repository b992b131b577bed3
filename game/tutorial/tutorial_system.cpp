#include "game/tutorial/tutorial_system.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <memory>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/city/house.h"
#include "game/city/item_runner.h"
#include "game/city/popup_house.h"
#include "game/city/sale_sign.h"
#include "game/data/chd_index_table.h"
#include "game/data/house_table.h"
#include "game/data/localization_table.h"
#include "game/data/resource_station.h"
#include "game/save/player_data_system.h"
#include "game/tutorial/finger.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

// How often the "Shop" step looks again for a house to point at when it found none.
constexpr double kHouseSearchSeconds = 1.0;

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

// The first doge of the house (table order) below the top level; "" when every doge is there.
std::string NextDogeToBuy(const std::string& houseID) {
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  for (const std::string& doge : ResourceStation::LoadJson<CHDIndexTable>().Doges(houseID))
    if (!pd->IsDogeLevelCapped(doge)) return doge;
  return "";
}

// The house still has a doge that the player has never owned: buying it is the lesson.
bool HasDogeToAdopt(const std::string& houseID) {
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  if (pd->IsLockedHouse(houseID)) return false;
  for (const std::string& doge : ResourceStation::LoadJson<CHDIndexTable>().Doges(houseID))
    if (!pd->HasDoge(doge)) return true;
  return false;
}

// Where the house's marker (which opens the house popup) is tapped.
engine::Vec3 MarkerPoint(const House& house) {
  engine::Node* marker =
      house.makerRed && house.makerRed->ActiveSelf() ? house.makerRed : house.makerWht;
  if (!marker) return house.node()->Position();
  return marker->Position() + engine::Vec3{0, TutorialSystem::MARKER_TAP_Y, 0};
}

engine::Routine DoTaskAtEndOfNextFrame(TutorialSystem* self, std::string step) {
  co_await engine::NextFrame{};
  co_await engine::EndOfFrame{};
  // A step that was completed (or replaced) meanwhile is not shown any more.
  if (self->CurrentStep().Step == step && self->IsTeaching()) self->DoTask(self->CurrentStep());
}

}  // namespace

TutorialSystem::~TutorialSystem() {
  pendingTask_.Dispose();
  shopFollow_.Dispose();
}

const TutorialTable& TutorialSystem::Table() {
  if (!tutorialTable) tutorialTable = &ResourceStation::LoadJson<TutorialTable>();
  return *tutorialTable;
}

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
  const auto* steps = Table().Tasks().find(fmt::format("{:08d}", Bits(tip)));
  if (!steps || steps->empty()) return;
  const TutorialData& step = steps->front();
  if (step.ID == currStep.ID) return;  // taught already
  if (!CheckPreCondition(step)) return;
  StopShop();
  HideFinger();
  currStep = step;
  ScheduleTask();
}

void TutorialSystem::ActiveTipTask(const std::string& tip) {
  for (eFeatureTip member : {eFeatureTip::None, eFeatureTip::Click, eFeatureTip::UnlockDoge})
    if (tip == (member == eFeatureTip::None ? "None" : TipName(Bits(member)))) {
      ActiveTipTask(member);
      return;
    }
}

void TutorialSystem::TouchTip(eFeatureTip tip) {
  if (HadTip(tip)) return;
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
    if (game::Finger* f = finger.Get()) {
      f->SetText(TipText(step));
      f->Set(true, CLICK_POSITION);
    }
  } else if (step.Event == EVENT_SHOP) {
    CheckFinger();
    StopShop();
    shopText_ = TipText(step);
    // While the house's next purchase is an upgrade of a doge the player has, the caption says so.
    upgradeText_ = ResourceStation::LoadJson<LocalizationTable>().ContainsKey(UPGRADE_TEXT)
                       ? LocalizationTable::LocalizationText(UPGRADE_TEXT)
                       : shopText_;
    PointAtShop();
    shopFollow_ = engine::Routines::EveryFrame([this](int64_t) { PointAtShop(); });
  }
}

void TutorialSystem::NextStep(const std::string& nextStep) {
  // A copy: the name is often the current step's own NextStep, which the assignment replaces.
  const std::string name = nextStep;
  // The end of a chain is its empty name; a name that is not a row logs the table's miss.
  currStep = name.empty() ? TutorialData{} : Table().Data(name);
  currStep.Step = name;
}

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
  // Its caption on the map hides no house or sign: the lesson is about them. They stand still,
  // so the list is renewed once a second (houses replace signs when bought).
  struct Boxes {
    double until = -1;
    std::vector<engine::Rect> list;
  };
  auto boxes = std::make_shared<Boxes>();
  made->SetKeepClear([boxes] {
    const double now = engine::Time::TimeSinceStart();
    if (now < boxes->until) return boxes->list;
    boxes->until = now + 1.0;
    boxes->list.clear();
    engine::Scene* scene = engine::SceneManager::Active();
    if (!scene) return boxes->list;
    auto add = [&](const engine::Node* n) {
      if (!n->ActiveInHierarchy()) return;
      const engine::Vec3 p = n->Position();
      boxes->list.push_back(
          {p.x - HOUSE_BOX.x * 0.5f, p.y - HOUSE_BOX_BELOW, HOUSE_BOX.x, HOUSE_BOX.y});
    };
    for (const House* h : scene->FindAll<House>()) add(h->node());
    for (const SaleSign* s : scene->FindAll<SaleSign>()) add(s->node());
    return boxes->list;
  });
  finger = made;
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
  pendingTask_.Dispose();
  pendingTask_ = engine::Routines::Start(DoTaskAtEndOfNextFrame(this, currStep.Step));
}

void TutorialSystem::StopShop() {
  shopFollow_.Dispose();
  shopFollow_ = engine::Handle();
  shopHouse_ = nullptr;
  nextHouseSearch_ = 0;
}

std::string TutorialSystem::TipText(const TutorialData& step) {
  int tip = 0;
  if (step.ID.empty() || !ConverToIntValue(step.ID, tip)) return "";
  const std::string name = TipName(tip);
  if (name.empty()) return "";
  const std::string id = "Tutorial_" + name;
  if (!ResourceStation::LoadJson<LocalizationTable>().ContainsKey(id)) return "";
  return LocalizationTable::LocalizationText(id);
}

engine::Node* TutorialSystem::ShopButton(const PopupHouse& popup) {
  if (!HasDogeToAdopt(popup.houseID)) return nullptr;
  const std::string doge = NextDogeToBuy(popup.houseID);
  if (doge.empty()) return nullptr;
  for (const auto& weak : popup.runners) {
    const ItemRunner* row = weak.Get();
    if (!row || row->dogeID != doge) continue;
    const bool owned = PlayerDataSystem::Instance()->DogeLevel(doge) > 0;
    engine::Button* button = owned ? row->upgrade : row->unlock;
    return button && button->node()->ActiveInHierarchy() ? button->node() : nullptr;
  }
  return nullptr;
}

House* TutorialSystem::ShopHouse() {
  if (House* h = shopHouse_.Get();
      h && h->node()->ActiveInHierarchy() && HasDogeToAdopt(h->HouseID()))
    return h;
  shopHouse_ = nullptr;
  engine::Scene* scene = engine::SceneManager::Active();
  if (!scene || engine::Time::TimeSinceStart() < nextHouseSearch_) return nullptr;
  // The houses in table order, so that the first city's first house comes first.
  House* best = nullptr;
  size_t bestRank = 0;
  const std::vector<std::string>& order = ResourceStation::LoadJson<HouseTable>().GetListID();
  for (House* h : scene->FindAll<House>()) {
    if (!HasDogeToAdopt(h->HouseID())) continue;
    const size_t rank =
        static_cast<size_t>(std::find(order.begin(), order.end(), h->HouseID()) - order.begin());
    if (!best || rank < bestRank) {
      best = h;
      bestRank = rank;
    }
  }
  if (!best) nextHouseSearch_ = engine::Time::TimeSinceStart() + kHouseSearchSeconds;
  shopHouse_ = best;
  return best;
}

void TutorialSystem::PointAtShop() {
  game::Finger* f = finger.Get();
  if (!f) return;
  auto* popup = dynamic_cast<PopupHouse*>(UIStation::Get(eUI::House));
  if (popup && popup->IsOpen()) {
    // Once the popup has scaled in (its close button shows), on the purchase's button.
    engine::Node* button =
        popup->close && popup->close->ActiveSelf() ? ShopButton(*popup) : nullptr;
    if (!button) {
      if (f->IsShown()) f->Set(false);
    } else if (!f->IsShown() || f->UiTarget() != button) {
      f->SetText("");  // the button speaks for itself
      f->PointAt(button, SHOP_BUTTON_POINT);
    }
    return;
  }
  House* house = ShopHouse();
  if (!house) {
    if (f->IsShown()) f->Set(false);
    return;
  }
  const engine::Vec3 at = MarkerPoint(*house);
  if (!f->IsShown() || f->PointsAtUi() || !(f->WorldTarget() == at)) {
    f->Set(true, at);
    // The caption under the house, not over it.
    f->SetCaptionOffset(house->node()->Position() - at);
    f->Follow();
  }
  const std::string next = NextDogeToBuy(house->HouseID());
  const std::string& text =
      !next.empty() && PlayerDataSystem::Instance()->HasDoge(next) ? upgradeText_ : shopText_;
  if (f->Text() != text) f->SetText(text);
}

}  // namespace game
