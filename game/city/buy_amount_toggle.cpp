/*
 * Cycles the stored buy amount and shows it on a button. A tap runs Advance, which writes the
 * preference and sends out the unchanged money value again so that its observers redraw. The
 * caption is not touched there: Update polls the preference, so a toggle needs no link to the
 * others.
 */
#include "game/city/buy_amount_toggle.h"

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/audio/music_system.h"
#include "game/economy/value_system.h"
#include "game/save/preference_system.h"
#include "game/ui/popup_widgets.h"

namespace game {

BuyAmountToggle* BuyAmountToggle::Create(engine::Node* parent, engine::Vec2 position,
                                         engine::Vec2 size) {
  engine::Button* b = PopupWidgets::Button(parent, "BuyAmount", position, size, "Button_Orange",
                                           {{0, 4}, {24, 20}, size.y * 0.5f});
  if (engine::Text* t = PopupWidgets::CaptionOf(b)) t->style = engine::FontStyle::Bold;
  return b->node()->AddComponent<BuyAmountToggle>();
}

int BuyAmountToggle::Next(int amount) {
  switch (amount) {
    case ValueSystem::BuyOne:
      return ValueSystem::BuyTen;
    case ValueSystem::BuyTen:
      return ValueSystem::BuyMax;
    // Takes Max back to 1, and likewise brings any stored value outside the three steps back into
    // the cycle.
    default:
      return ValueSystem::BuyOne;
  }
}

std::string BuyAmountToggle::Caption(int amount) {
  if (amount == ValueSystem::BuyMax) return PopupWidgets::LocalizedOr("Buy_Max", "Max");
  return "x" + std::to_string(amount);
}

void BuyAmountToggle::Advance() {
  PreferenceSystem::SetBuyAmount(Next(PreferenceSystem::BuyAmount()));
  if (MusicSystem* music = MusicSystem::Instance()) music->PlaySound(SoundName::ButtonYes);
  ValueSystem* vs = ValueSystem::Instance();
  vs->NotifyMoney(vs->Money());
}

void BuyAmountToggle::Start() {
  // Advance is static and the lambda captures nothing, so the listener holds no pointer to this
  // component.
  if (auto* b = node()->GetComponent<engine::Button>()) b->onClick.AddListener([] { Advance(); });
  caption_ = PopupWidgets::Child<engine::Text>(node(), "Text");
  PopupWidgets::UseGameFont({caption_});
}

void BuyAmountToggle::Update() {
  // Follows the stored amount, whichever toggle changed it.
  const int amount = PreferenceSystem::BuyAmount();
  // shown_ changes together with the text, so the caption string is rebuilt only when the amount
  // differs from the one on display.
  if (amount == shown_ || !caption_) return;
  shown_ = amount;
  caption_->text = Caption(amount);
}

}  // namespace game
