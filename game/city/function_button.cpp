#include "game/city/function_button.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/music_system.h"
#include "game/city/city_parts.h"
#include "game/core/game_system.h"
#include "game/data/localization_table.h"
#include "game/economy/common.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

template <class T>
T* Child(engine::Node* root, const char* path) {
  engine::Node* n = root ? root->Find(path) : nullptr;
  return n ? n->GetComponent<T>() : nullptr;
}

engine::Node* NodeOf(engine::Component* c) { return c ? c->node() : nullptr; }

void SetScale(engine::Component* c, float s) {
  if (c) c->node()->SetLocalScale(engine::Vec3{s, s, 1});
}

}  // namespace

// ---- FunctionView ---------------------------------------------------------------------------

FunctionView::FunctionView(std::unique_ptr<Function> function, engine::Button* b)
    : button(b), function_(std::move(function)) {
  engine::Node* root = b ? b->node() : nullptr;
  level = Child<engine::Text>(root, "Value");
  levelOld = Child<engine::Text>(root, "ValueOld");
  cost = Child<engine::Text>(root, "Money");
  costOld = Child<engine::Text>(root, "MoneyOld");
  upgrade = Child<engine::Text>(root, "Upgrade");
  tick = root ? root->Find("LevelMax") : nullptr;
  locked = root ? root->Find("Locked") : nullptr;
  imagetick = Child<engine::Image>(root, "ImageTick");
  imagetickOld = Child<engine::Image>(root, "ImageTickOld");
  imagelocked = Child<engine::Image>(root, "ImageLocked");
  imagelockedOld = Child<engine::Image>(root, "ImageLockedOld");
  imageCoin = Child<engine::Image>(root, "Money/IconCoin");
  imageCoinOld = Child<engine::Image>(root, "MoneyOld/IconCoin");
  for (engine::Text* t : {level, levelOld, cost, costOld})
    if (t) t->font = LocalizationTable::DefaultFont;
}

engine::Node* FunctionView::WidgetNode(Handle h) const {
  switch (h) {
    case kLevel: return NodeOf(level);
    case kLevelOld: return NodeOf(levelOld);
    case kCost: return NodeOf(cost);
    case kCostOld: return NodeOf(costOld);
    case kTick: return NodeOf(imagetick);
    case kTickOld: return NodeOf(imagetickOld);
    case kLocked: return NodeOf(imagelocked);
    case kLockedOld: return NodeOf(imagelockedOld);
  }
  return nullptr;
}

void FunctionView::ScaleTo(Handle h, float to) {
  tweens[h].Kill();
  engine::Node* n = WidgetNode(h);
  if (!n) return;
  tweens[h] = engine::Tweens::Scale(n, engine::Vec3{to, to, 1}, kScaleSeconds).SetEase(engine::Ease::InCubic);
}

void FunctionView::Pulse() {
  tweens[kLevel].Kill();
  engine::Node* n = NodeOf(level);
  if (!n) return;
  tweens[kLevel] = engine::Tweens::Scale(n, engine::Vec3{1.2f, 1.2f, 1}, kScaleSeconds);
  tweens[kLevel].OnComplete([this, n] {
    tweens[kLevel] = engine::Tweens::Scale(n, engine::Vec3{1, 1, 1}, kScaleSeconds);
  });
}

void FunctionView::Refresh(int cityID) {
  if (PlayerDataSystem::Instance()->IsLockedCity(cityID)) {
    if (level) level->text = "-";
    if (cost) cost->text.clear();
    if (locked) locked->SetActive(true);
  } else {
    if (level) level->text = function_->LevelStr(cityID);
    Pulse();
    if (cost) cost->text = Common::BigNumberString(function_->Cost(cityID));
    if (locked) locked->SetActive(false);
  }
  const bool capped = function_->IsCappedLevel(cityID);
  if (tick) tick->SetActive(capped);
  if (capped) {
    tweens[kTick].Kill();
    SetScale(imagetick, 1);
    // The cap mark takes the price's place, as after a city change.
    tweens[kCost].Kill();
    SetScale(cost, 0);
  }
}

void FunctionView::RefreshAndScale(int cityID) {
  for (Handle h : {kLevelOld, kCostOld, kTickOld, kLockedOld}) tweens[h].Kill();
  auto copyScale = [](engine::Component* from, engine::Component* to) {
    if (from && to) to->node()->SetLocalScale(from->node()->LocalScale());
  };
  if (level && levelOld) levelOld->text = level->text;
  copyScale(level, levelOld);
  if (cost && costOld) costOld->text = cost->text;
  copyScale(cost, costOld);
  copyScale(imagetick, imagetickOld);
  copyScale(imagelocked, imagelockedOld);

  Refresh(cityID);
  InterActive(function_->Cost(cityID) <= ValueSystem::Instance()->Money());

  tweens[kLevel].Kill();
  SetScale(level, 0);
  ScaleTo(kLevel, 1);
  for (Handle h : {kLocked, kTick, kCost}) {
    tweens[h].Kill();
    SetScale(h == kLocked ? static_cast<engine::Component*>(imagelocked)
                          : h == kTick ? static_cast<engine::Component*>(imagetick)
                                       : static_cast<engine::Component*>(cost),
             0);
  }
  if (PlayerDataSystem::Instance()->IsLockedCity(cityID))
    ScaleTo(kLocked, 1);
  else if (function_->IsCappedLevel(cityID))
    ScaleTo(kTick, 1);
  else
    ScaleTo(kCost, 1);
  for (Handle h : {kLevelOld, kCostOld, kTickOld, kLockedOld}) ScaleTo(h, 0);
}

void FunctionView::InterActive(bool enabled) {
  if (button) button->SetInteractable(enabled);
  const engine::Color ink = enabled ? engine::Color::White() : Common::HexToColor("AAAAAA");
  for (engine::Text* t : {cost, costOld, upgrade})
    if (t) t->color = ink;
  const engine::Sprite coin("icon", enabled ? "Coin_Light" : "Coin_Dark");
  for (engine::Image* i : {imageCoin, imageCoinOld})
    if (i) i->sprite = coin;
}

// ---- FunctionButton -------------------------------------------------------------------------

void FunctionButton::Awake() {
  engine::Node* n = node();
  if (!speed) speed = Child<engine::Button>(n, "Speed");
  if (!price) price = Child<engine::Button>(n, "Price");
  if (!countDown) countDown = Child<engine::Button>(n, "CountDown");
  ValueSystem* vs = ValueSystem::Instance();
  vs->RegisterMoney(this);
  vs->RegisterSpeedLevel(this);
  vs->RegisterPriceLevel(this);
  vs->RegisterCountDownLevel(this);
}

void FunctionButton::OnDestroy() {
  if (!Singleton<ValueSystem>::HasInstance()) return;
  ValueSystem* vs = ValueSystem::Instance();
  vs->UnRegisterMoney(this);
  vs->UnRegisterSpeedLevel(this);
  vs->UnRegisterPriceLevel(this);
  vs->UnRegisterCountDownLevel(this);
}

void FunctionButton::Start() {
  engine::Weak<FunctionButton> self(this);
  auto wire = [&](engine::Button* b, void (FunctionButton::*click)()) {
    if (b) b->onClick.AddListener([self, click] {
        if (FunctionButton* f = self.Get()) (f->*click)();
      });
  };
  wire(speed, &FunctionButton::SpeedLevelUp);
  wire(price, &FunctionButton::PriceLevelUp);
  wire(countDown, &FunctionButton::CDLevelUp);
  EnsureFunctions();
}

void FunctionButton::EnsureFunctions() {
  if (!functions.empty()) return;
  if (speed) functions[speed] = std::make_unique<FunctionView>(std::make_unique<SpeedFun>(speed->node()), speed);
  if (price) functions[price] = std::make_unique<FunctionView>(std::make_unique<PriceFun>(price->node()), price);
  if (countDown)
    functions[countDown] =
        std::make_unique<FunctionView>(std::make_unique<CountDownFun>(countDown->node()), countDown);
}

FunctionView* FunctionButton::View(engine::Button* button) const {
  auto it = functions.find(button);
  return it == functions.end() ? nullptr : it->second.get();
}

int FunctionButton::CurrentCity() const {
  if (GameSystem* g = city_parts::Game()) return g->CurrCityID();
  return shownCity_;
}

bool FunctionButton::CurrentCityLocked() const {
  return PlayerDataSystem::Instance()->IsLockedCity(CurrentCity());
}

void FunctionButton::Refresh(int cityID) {
  EnsureFunctions();
  shownCity_ = cityID;
  for (engine::Button* b : {speed, price, countDown})
    if (FunctionView* v = View(b)) v->RefreshAndScale(cityID);
}

void FunctionButton::OnMoneyChange(const BigNumber& /*money*/) {
  const int city = CurrentCity();
  // A locked city has no upgrades to buy.
  const bool open = !PlayerDataSystem::Instance()->IsLockedCity(city);
  ValueSystem* vs = ValueSystem::Instance();
  if (FunctionView* v = View(speed)) v->InterActive(open && vs->IsEnoughSpeedCost(city));
  if (FunctionView* v = View(price)) v->InterActive(open && vs->IsEnoughPriceCost(city));
  if (FunctionView* v = View(countDown)) v->InterActive(open && vs->IsEnougeCDCost(city));
}

void FunctionButton::OnSpeedLevelChange(int cityID) {
  // Only the city on show is drawn (a level raised elsewhere shows on the next city change).
  if (cityID != CurrentCity()) return;
  if (FunctionView* v = View(speed)) v->Refresh(cityID);
}

void FunctionButton::OnPriceLevelChange(int cityID) {
  // Only the city on show is drawn (a level raised elsewhere shows on the next city change).
  if (cityID != CurrentCity()) return;
  if (FunctionView* v = View(price)) v->Refresh(cityID);
}

void FunctionButton::OnCountDownLevelChange(int cityID) {
  // Only the city on show is drawn (a level raised elsewhere shows on the next city change).
  if (cityID != CurrentCity()) return;
  if (FunctionView* v = View(countDown)) v->Refresh(cityID);
}

void FunctionButton::SpeedLevelUp() {
  MusicSystem::Instance()->PlaySound(SoundName::Upgrade_1);
  city_parts::Vibrate();
  if (!CurrentCityLocked()) ValueSystem::Instance()->SpeedLevelUp();
}

void FunctionButton::PriceLevelUp() {
  MusicSystem::Instance()->PlaySound(SoundName::Upgrade_2);
  city_parts::Vibrate();
  if (!CurrentCityLocked()) ValueSystem::Instance()->PriceLevelUp();
}

void FunctionButton::CDLevelUp() {
  MusicSystem::Instance()->PlaySound(SoundName::Upgrade_3);
  city_parts::Vibrate();
  if (!CurrentCityLocked()) ValueSystem::Instance()->CDLevelUp();
}

}  // namespace game
