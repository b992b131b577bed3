/*
 * Draws the three upgrade buttons and passes their clicks on to ValueSystem. FunctionButton
 * listens for money and level changes and hands each to the FunctionView of the button concerned;
 * the views hold the widgets, texts and tweens. Click handlers draw nothing themselves: new values
 * show up through the observer calls. A city change takes the animated path through
 * RefreshAndScale, while a level change on the shown city takes the plain Refresh. Both end in
 * ShowBulk, which also serves money changes.
 */
#include "game/city/function_button.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/base/game_session.h"
#include "game/city/city_parts.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/ui/popup_widgets.h"

namespace game {

namespace {

// Lets a missing widget travel on as null, which ScaleTo, ScaleNow and Pulse skip.
engine::Node* NodeOf(engine::Component* c) { return c ? c->node() : nullptr; }

}  // namespace

// ---- FunctionView ---------------------------------------------------------------------------

FunctionView::FunctionView(std::unique_ptr<Function> function, engine::Button* b)
    : button(b), function_(std::move(function)) {
  // The methods below test each widget pointer before using it, so a button may lack some of these
  // children.
  engine::Node* root = b ? b->node() : nullptr;
  level = PopupWidgets::Child<engine::Text>(root, "Value");
  levelOld = PopupWidgets::Child<engine::Text>(root, "ValueOld");
  cost = PopupWidgets::Child<engine::Text>(root, "Money");
  costOld = PopupWidgets::Child<engine::Text>(root, "MoneyOld");
  upgrade = PopupWidgets::Child<engine::Text>(root, "Upgrade");
  tick = root ? root->Find("LevelMax") : nullptr;
  locked = root ? root->Find("Locked") : nullptr;
  imagetick = PopupWidgets::Child<engine::Image>(root, "ImageTick");
  imagetickOld = PopupWidgets::Child<engine::Image>(root, "ImageTickOld");
  imagelocked = PopupWidgets::Child<engine::Image>(root, "ImageLocked");
  imagelockedOld = PopupWidgets::Child<engine::Image>(root, "ImageLockedOld");
  imageCoin = PopupWidgets::Child<engine::Image>(root, "Money/IconCoin");
  imageCoinOld = PopupWidgets::Child<engine::Image>(root, "MoneyOld/IconCoin");
  afford = PopupWidgets::Child<engine::Text>(root, "Afford");
  city_parts::KeepInkWhenGreyed(b);
  PopupWidgets::UseGameFont({level, levelOld, cost, costOld, afford});
}

// The tick and lock handles lead to the images, which are scaled. The separate nodes tick and
// locked are not animated; Refresh switches them on and off.
engine::Node* FunctionView::WidgetNode(Handle h) const {
  switch (h) {
    case kLevel:
      return NodeOf(level);
    case kLevelOld:
      return NodeOf(levelOld);
    case kCost:
      return NodeOf(cost);
    case kCostOld:
      return NodeOf(costOld);
    case kTick:
      return NodeOf(imagetick);
    case kTickOld:
      return NodeOf(imagetickOld);
    case kLocked:
      return NodeOf(imagelocked);
    case kLockedOld:
      return NodeOf(imagelockedOld);
  }
  return nullptr;
}

void FunctionView::ScaleTo(Handle h, float to) {
  // Each handle has one tween slot. The running tween is stopped first, since two tweens on one
  // node would fight over its scale.
  tweens[h].Kill();
  engine::Node* n = WidgetNode(h);
  if (!n) return;
  tweens[h] = engine::Tweens::Scale(n, engine::Vec3{to, to, 1}, kScaleSeconds)
                  .SetEase(engine::Ease::InCubic);
}

void FunctionView::ScaleNow(Handle h, float to) {
  tweens[h].Kill();
  if (engine::Node* n = WidgetNode(h)) n->SetLocalScale(engine::Vec3{to, to, 1});
}

// Grows the level to 1.2 and back to 1, 0.1 seconds each way. Both halves live in the kLevel slot,
// so a later ScaleNow or ScaleTo on the level ends the pulse whichever half is running.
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
    if (cost) cost->text = Common::BigNumberString(Bulk(cityID).total.Floor());
    if (locked) locked->SetActive(false);
  }
  // Passing no open flag leaves the button's enabled state alone; RefreshAndScale sets it itself,
  // and money changes set it through ShowBulk.
  ShowBulk(cityID, std::nullopt);
  // Needed when a purchase reaches the cap in the city on show: RefreshAndScale does not run then,
  // so the mark and the price must change places here.
  const bool capped = function_->IsCappedLevel(cityID);
  if (tick) tick->SetActive(capped);
  if (capped) {
    // The cap mark takes the price's place, as after a city change.
    ScaleNow(kTick, 1);
    ScaleNow(kCost, 0);
  }
}

void FunctionView::RefreshAndScale(int cityID) {
  // The old widgets may still be shrinking from the previous city change; a live tween would
  // overwrite the scales copied below.
  for (Handle h : {kLevelOld, kCostOld, kTickOld, kLockedOld}) tweens[h].Kill();
  auto copyScale = [](engine::Component* from, engine::Component* to) {
    if (from && to) to->node()->SetLocalScale(from->node()->LocalScale());
  };
  // The copies must be taken before Refresh overwrites the texts. Scales are copied too, so if the
  // city changes in the middle of an animation, the old values shrink from the size they had on
  // screen.
  if (level && levelOld) levelOld->text = level->text;
  copyScale(level, levelOld);
  if (cost && costOld) costOld->text = cost->text;
  copyScale(cost, costOld);
  copyScale(imagetick, imagetickOld);
  copyScale(imagelocked, imagelockedOld);

  Refresh(cityID);
  InterActive(Bulk(cityID).total.Floor() <= ValueSystem::Instance()->Money());

  // Refresh has just started a pulse on the level. ScaleNow stops it, and the level grows from 0
  // instead.
  ScaleNow(kLevel, 0);
  ScaleTo(kLevel, 1);
  // All three are hidden first and exactly one grows back. A locked city shows its lock even when
  // the upgrade counts as capped, because the lock is tested first.
  for (Handle h : {kLocked, kTick, kCost}) ScaleNow(h, 0);
  if (PlayerDataSystem::Instance()->IsLockedCity(cityID))
    ScaleTo(kLocked, 1);
  else if (function_->IsCappedLevel(cityID))
    ScaleTo(kTick, 1);
  else
    ScaleTo(kCost, 1);
  for (Handle h : {kLevelOld, kCostOld, kTickOld, kLockedOld}) ScaleTo(h, 0);
}

ValueSystem::BulkPrice FunctionView::Bulk(int cityID) const {
  // The buy amount is read at each call, so a changed preference takes effect at the next draw
  // without being stored here.
  return function_->Bulk(cityID, PreferenceSystem::BuyAmount());
}

void FunctionView::ShowBulk(int cityID, std::optional<bool> open) {
  const bool locked = PlayerDataSystem::Instance()->IsLockedCity(cityID);
  const bool capped = function_->IsCappedLevel(cityID);
  const ValueSystem::BulkPrice bulk = Bulk(cityID);
  ValueSystem* vs = ValueSystem::Instance();
  // The price is floored only for display, while the enabled state below compares the exact total.
  // A total of 10.5 reads as 10, yet money of 10.2 leaves the button grey here.
  if (!locked && cost) cost->text = Common::BigNumberString(bulk.total.Floor());
  if (afford) {
    // Under the price: the levels a tap adds (when buying more than one) and the wait.
    std::string line;
    if (!locked && !capped) {
      if (PreferenceSystem::BuyAmount() != ValueSystem::BuyOne)
        line = "+" + std::to_string(bulk.levels);
      const std::string wait =
          IncomeMeter::AffordText(bulk.total, vs->Money(), vs->IncomePerSecond(),
                                  PopupWidgets::LocalizedOr("Afford_In", "in {0}"));
      // Two spaces part the pieces only if both are there. Buying several levels gives "+10", two
      // spaces and the wait; buying one gives the wait alone, and an empty wait adds nothing.
      if (!wait.empty()) line += (line.empty() ? "" : "  ") + wait;
    }
    afford->text = line;
  }
  // open has three states: none keeps the enabled state, false greys the button whatever the
  // money, and true lets the money decide.
  if (open) InterActive(*open && vs->Money() >= bulk.total);
}

// The old price gets the same ink and coin as the new one, so the two match while one shrinks and
// the other grows.
void FunctionView::InterActive(bool enabled) {
  if (button) button->SetInteractable(enabled);
  const engine::Color ink = enabled ? engine::Color::White() : city_parts::kDisabledInk;
  for (engine::Text* t : {cost, costOld, upgrade})
    if (t) t->color = ink;
  const engine::Sprite coin("icon", enabled ? "Coin_Light" : "Coin_Dark");
  for (engine::Image* i : {imageCoin, imageCoinOld})
    if (i) i->sprite = coin;
}

// ---- FunctionButton -------------------------------------------------------------------------

void FunctionButton::Awake() {
  engine::Node* n = node();
  if (!speed) speed = PopupWidgets::Child<engine::Button>(n, "Speed");
  if (!price) price = PopupWidgets::Child<engine::Button>(n, "Price");
  if (!countDown) countDown = PopupWidgets::Child<engine::Button>(n, "CountDown");
  ValueSystem* vs = ValueSystem::Instance();
  // Notices can arrive from here on, before any view exists. View then returns null and the
  // observer methods do nothing.
  vs->RegisterMoney(this);
  vs->RegisterSpeedLevel(this);
  vs->RegisterPriceLevel(this);
  vs->RegisterCountDownLevel(this);
}

void FunctionButton::OnDestroy() {
  // At shutdown ValueSystem may already be gone, and then there is nothing to unregister from.
  if (!Singleton<ValueSystem>::HasInstance()) return;
  ValueSystem* vs = ValueSystem::Instance();
  vs->UnRegisterMoney(this);
  vs->UnRegisterSpeedLevel(this);
  vs->UnRegisterPriceLevel(this);
  vs->UnRegisterCountDownLevel(this);
}

void FunctionButton::Start() {
  // The buttons keep these listeners, so they hold the panel weakly and a click after its
  // destruction does nothing.
  engine::Weak<FunctionButton> self(this);
  auto wire = [&](engine::Button* b, void (FunctionButton::*click)()) {
    if (b)
      b->onClick.AddListener([self, click] {
        if (FunctionButton* f = self.Get()) (f->*click)();
      });
  };
  wire(speed, &FunctionButton::SpeedLevelUp);
  wire(price, &FunctionButton::PriceLevelUp);
  wire(countDown, &FunctionButton::CDLevelUp);
  EnsureFunctions();
}

void FunctionButton::EnsureFunctions() {
  // Start and Refresh both call this, as either may come first. The filled map turns the later
  // call into a no-op and keeps the views with their running tweens.
  if (!functions.empty()) return;
  if (speed)
    functions[speed] =
        std::make_unique<FunctionView>(std::make_unique<SpeedFun>(speed->node()), speed);
  if (price)
    functions[price] =
        std::make_unique<FunctionView>(std::make_unique<PriceFun>(price->node()), price);
  if (countDown)
    functions[countDown] = std::make_unique<FunctionView>(
        std::make_unique<CountDownFun>(countDown->node()), countDown);
}

FunctionView* FunctionButton::View(engine::Button* button) const {
  // Uses find because operator[] would insert an empty entry for an unknown button, and a map that
  // is no longer empty makes EnsureFunctions skip building the views.
  auto it = functions.find(button);
  return it == functions.end() ? nullptr : it->second.get();
}

int FunctionButton::CurrentCity() const {
  // The running session decides. Without one, the city of the last Refresh is used, or 1 before
  // the first.
  if (iGameSession* g = iGameSession::Current()) return g->CurrCityID();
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
  // The amount passed in is not needed, since ShowBulk reads the money from ValueSystem. A locked
  // city passes false for open, which keeps its buttons grey.
  const int city = CurrentCity();
  // A locked city has no upgrades to buy.
  const bool open = !PlayerDataSystem::Instance()->IsLockedCity(city);
  for (engine::Button* b : {speed, price, countDown})
    if (FunctionView* v = View(b)) v->ShowBulk(city, open);
}

void FunctionButton::RefreshShown(engine::Button* button, int cityID) {
  // Only the city on show is drawn (a level raised elsewhere shows on the next city change).
  if (cityID != CurrentCity()) return;
  if (FunctionView* v = View(button)) v->Refresh(cityID);
}

void FunctionButton::OnSpeedLevelChange(int cityID) { RefreshShown(speed, cityID); }
void FunctionButton::OnPriceLevelChange(int cityID) { RefreshShown(price, cityID); }
void FunctionButton::OnCountDownLevelChange(int cityID) { RefreshShown(countDown, cityID); }

// Sound and vibration answer every click; only the purchase depends on the city being unlocked.
// The buy amount is read at the moment of the click.
void FunctionButton::SpeedLevelUp() {
  MusicSystem::Instance()->PlaySound(SoundName::Upgrade_1);
  iGameSession::TryVibrate();
  if (!CurrentCityLocked())
    ValueSystem::Instance()->BuyUpgrades(ValueSystem::Upgrade::Speed,
                                         PreferenceSystem::BuyAmount());
}

void FunctionButton::PriceLevelUp() {
  MusicSystem::Instance()->PlaySound(SoundName::Upgrade_2);
  iGameSession::TryVibrate();
  if (!CurrentCityLocked())
    ValueSystem::Instance()->BuyUpgrades(ValueSystem::Upgrade::Price,
                                         PreferenceSystem::BuyAmount());
}

void FunctionButton::CDLevelUp() {
  MusicSystem::Instance()->PlaySound(SoundName::Upgrade_3);
  iGameSession::TryVibrate();
  // Money is not checked in the click handlers; the panel's own guard is that ShowBulk disables a
  // button whose price exceeds the money.
  if (!CurrentCityLocked())
    ValueSystem::Instance()->BuyUpgrades(ValueSystem::Upgrade::CountDown,
                                         PreferenceSystem::BuyAmount());
}

}  // namespace game
