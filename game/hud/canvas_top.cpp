#include "game/hud/canvas_top.h"

#include <string>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/base/game_session.h"
#include "game/economy/value_system.h"
#include "game/popups/popup_level_up_reward.h"
#include "game/popups/popup_option.h"
#include "game/popups/popup_rate.h"
#include "game/save/preference_system.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

// A rectangle hanging from the top edge of its parent at a share `x` of the parent's width.
engine::RectTransform* TopRect(Node* parent, const std::string& name, float x, Vec2 position,
                               Vec2 size) {
  return engine::UiBuilder::CreateRect(parent, name, position, size, {x, 1});
}

engine::Text* Label(Node* parent, const std::string& name, Vec2 position, Vec2 size,
                    float fontSize) {
  engine::Text* t =
      PopupWidgets::Title(parent, name, position, size, fontSize, PopupWidgets::kOutline);
  t->minFontSize = fontSize * 0.5f;
  t->wrap = false;
  return t;
}

// An amount in one of the bar's pills: its icon at the left end, the figure beside it.
void Pill(Node* bar, const std::string& name, float x, const char* icon) {
  Node* pill = TopRect(bar, name, x, {0, -94}, {300, 72})->node();
  PopupWidgets::Image(pill, "Icon", {-122, 0}, {88, 88}, Sprite("icon", icon));
  Label(pill, "Text", {22, 0}, {236, 64}, 50);
}

}  // namespace

CanvasTop* CanvasTop::Create(Node* parent) {
  Node* root = engine::UiBuilder::CreateStretched(parent, "CanvasTop")->node();

  // The bar spans the screen's width; what sits on it keeps its share of the width.
  engine::RectTransform* barRect =
      engine::UiBuilder::CreateRect(root, "Bar", {0, 0}, {0, 180}, {0, 1});
  barRect->anchorMax = {1, 1};
  barRect->pivot = {0.5f, 1};
  barRect->SetAnchoredPosition({0, 0});
  Node* bar = barRect->node();
  bar->AddComponent<engine::Image>(Sprite("ui", "Bar_Top"));

  Node* level = TopRect(bar, "Level", 72.f / 1080.f, {0, -82}, {150, 160})->node();
  PopupWidgets::Image(level, "Icon", {0, 30}, {84, 84}, Sprite("icon", "Level"));
  Label(level, "Text", {0, -38}, {150, 36}, 27);
  Pill(bar, "Money", 300.f / 1080.f, "Coin_Light");
  Pill(bar, "Cash", 660.f / 1080.f, "Cash");
  engine::Image* options = engine::UiBuilder::CreateImage(bar, "Options", Sprite("icon", "Options"),
                                                          {0, -88}, {116, 116});
  auto* optRect = options->rectTransform();
  optRect->anchorMin = optRect->anchorMax = {945.f / 1080.f, 1};
  optRect->SetAnchoredPosition({0, -88});
  options->preserveAspect = true;
  options->node()->AddComponent<engine::PointerListener>();

  // Under the bar: the experience bar, or in its place the level-up button.
  Node* exp = TopRect(root, "ExpGroup", 0.5f, {0, -226}, {600, 64})->node();
  PopupWidgets::Image(exp, "Star", {-290, 0}, {76, 76}, Sprite("icon", "Level"));
  engine::Image* back =
      engine::UiBuilder::CreateImage(exp, "Bar", Sprite("ui", "ProgressBg"), {20, 0}, {520, 52});
  back->raycastTarget = false;
  engine::Image* fill = engine::UiBuilder::CreateImage(
      back->node(), "Fill", Sprite("ui", "ProgressFill"), {0, 0}, {520, 52});
  fill->type = engine::Image::Type::Filled;
  fill->fillAmount = 0;
  fill->raycastTarget = false;
  // Taps on the experience bar must not fall through to the map.
  exp->AddComponent<engine::Image>()->color = Color::Clear();

  engine::Button* levelUp = engine::UiBuilder::CreateButton(
      root, "ButtonLevelUp", Sprite("ui", "Button_Orange"),
      PopupWidgets::LocalizedOr("Hud_LevelUp", "Level up!"), {0, -236}, {460, 124}, 52);
  auto* luRect = levelUp->node()->GetComponent<engine::RectTransform>();
  luRect->anchorMin = luRect->anchorMax = {0.5f, 1};
  luRect->SetAnchoredPosition({0, -236});
  if (auto* text = PopupWidgets::Child<engine::Text>(levelUp->node(), "Text")) {
    text->outlineWidth = 3;
    text->outlineColor = Color::FromBytes(0x9a, 0x46, 0x0c);
    text->wrap = false;
  }
  levelUp->pressedScale = 0.94f;
  auto* pulse = levelUp->node()->AddComponent<engine::Animator>();
  engine::AnimationClip beat("Pulse", 0.9f, true);
  beat.Scale("", {{0, {1, 1}}, {0.45f, {1.07f, 1.07f}}, {0.9f, {1, 1}}});
  pulse->AddClip(beat);
  pulse->defaultClip = "Pulse";
  levelUp->node()->SetActive(false);

  return root->AddComponent<CanvasTop>();
}

bool CanvasTop::ShouldAskRate(int newLevel, bool rated) {
  const int n = newLevel - 10;
  return !rated && n >= 0 && n <= 15 && n % 3 == 0;
}

void CanvasTop::Awake() {
  Node* n = node();
  if (!ObjectOption) ObjectOption = n->Find("Bar/Options");
  PopupWidgets::FindInto(TextMoney, n, "Bar/Money/Text");
  PopupWidgets::FindInto(TextCash, n, "Bar/Cash/Text");
  PopupWidgets::FindInto(TextLevel, n, "Bar/Level/Text");
  if (!ExpGroup) ExpGroup = n->Find("ExpGroup");
  PopupWidgets::FindInto(ExpFill, n, "ExpGroup/Bar/Fill");
  PopupWidgets::FindInto(ButtonLeveUp, n, "ButtonLevelUp");
  ExpBar.PartCount = EXP_BAR_PARTS;
  ExpBar.Awake();

  ValueSystem* vs = ValueSystem::Instance();
  vs->RegisterShowMoney(this);
  vs->RegisterCash(this);
  vs->RegisterLevel(this);
  vs->RegisterExp(this);
  observing_ = true;
}

void CanvasTop::OnDestroy() {
  if (!observing_ || !Singleton<ValueSystem>::HasInstance()) return;
  ValueSystem* vs = ValueSystem::Instance();
  vs->UnRegisterShowMoney(this);
  vs->UnRegisterCash(this);
  vs->UnRegisterLevel(this);
  vs->UnRegisterExp(this);
  observing_ = false;
}

void CanvasTop::Start() {
  if (engine::PointerListener* listener = PopupWidgets::Listener(ObjectOption)) {
    engine::Weak<CanvasTop> self(this);
    listener->onClick.AddListener([self](engine::PointerEventData& e) {
      if (CanvasTop* c = self.Get()) c->ShowOption(e.pointerPress);
    });
  }
  if (ButtonLeveUp) ButtonLeveUp->onClick.AddListener([this] { DoLevelUp(); });
  PopupWidgets::UseGameFont({TextMoney, TextCash, TextLevel});
  // Draw what the economy holds now; its start-up notifies again with the saved values.
  ValueSystem* vs = ValueSystem::Instance();
  OnShowMoneyChange(vs->ShowMoney());
  OnCashChange(vs->Cash());
  OnLevelChange(vs->Level());
  OnExpChange(vs->Exp());
}

void CanvasTop::ShowOption(Node* /*clicked*/) {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  iGameSession::TryVibrate();
  UIStation::Instance()->AddToLine(
      eUI::Option, {[](const std::vector<std::any>& p) { PopupOption::PopShow(p); }, {}});
}

void CanvasTop::DoLevelUp() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  ValueSystem* vs = ValueSystem::Instance();
  vs->DoLevelUp([](const BigNumber& reward) {
    UIStation::Instance()->AddToLine(eUI::LevelUpReward, {&PopupLevelUpReward::PopShow,
                                                          std::vector<std::any>{std::any(reward)}});
  });
  if (ExpGroup) ExpGroup->SetActive(true);
  if (ButtonLeveUp) ButtonLeveUp->node()->SetActive(false);
  if (ShouldAskRate(vs->Level(), PreferenceSystem::IsRate()))
    UIStation::Instance()->AddToLine(
        eUI::Rate, {[](const std::vector<std::any>& p) { PopupRate::PopShow(p); }, {}});
}

void CanvasTop::OnShowMoneyChange(const BigNumber& showMoney) {
  if (!TextMoney) return;
  // Whole amounts (the usual case) are shown as they are: a floored copy, or a conditional
  // expression mixing the reference with a floored temporary, would copy every digit. The
  // figure the economy holds now comes with its head kept up to date step by step.
  ValueSystem* vs = ValueSystem::Instance();
  if (&showMoney == &vs->ShowMoney() && showMoney.IsWhole()) {
    TextMoney->text = Common::BigNumberString(vs->ShowMoneyHead(Common::kShortHead));
  } else if (showMoney.IsWhole()) {
    TextMoney->text = Common::BigNumberString(showMoney);
  } else {
    TextMoney->text = Common::BigNumberString(showMoney.Floor());
  }
}

void CanvasTop::OnCashChange(int cash) {
  if (TextCash) TextCash->text = Common::BigNumberString(BigNumber(cash));
}

void CanvasTop::OnLevelChange(int level) {
  if (TextLevel) TextLevel->text = "Level " + std::to_string(level);
}

void CanvasTop::OnExpChange(const BigNumber& exp) {
  ValueSystem* vs = ValueSystem::Instance();
  const BigNumber required = vs->ExpRequirement(vs->Level());
  // Full is a comparison: the ratio of a huge experience would divide every digit on each lap.
  const bool full = required.Sign() <= 0 || exp >= required;
  ExpBar.ShowValue(full ? BigNumber(1) : exp / required);
  if (ExpFill) ExpFill->fillAmount = ExpBar.FillAmount();
  if (ExpGroup) ExpGroup->SetActive(!full);
  if (ButtonLeveUp) {
    Node* button = ButtonLeveUp->node();
    // The sound plays once, when the button first shows.
    if (!button->ActiveSelf() && full) MusicSystem::Instance()->PlaySound(SoundName::LevelUp);
    button->SetActive(full);
  }
}

}  // namespace game
