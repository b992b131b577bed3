/*
 * Builds the node trees of the house popup, its doge rows, its purchase and reset panels and the
 * level-up reward popup, and registers a factory for each under a bundle and a name. Each builder
 * lays out its widgets, fills in the fixed captions, adds the controlling component last and hands
 * the finished tree to its caller as a unique_ptr. Siblings are added from back to front: a later
 * one draws over an earlier one and gets the tap first, so the order of the calls matters.
 */
#include "game/popups/house_popup_templates.h"

#include <memory>
#include <string>

#include "engine/assets/template_registry.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/city/buy_amount_toggle.h"
#include "game/city/city_parts.h"
#include "game/popups/house_reset_ui.h"
#include "game/popups/item_runner.h"
#include "game/popups/popup_house.h"
#include "game/popups/popup_level_up_reward.h"
#include "game/popups/unlock_info_ui.h"
#include "game/ui/e_ui.h"
#include "game/ui/popup_widgets.h"

namespace game {

namespace {

using namespace city_parts;
using engine::Color;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

constexpr Color kInk = PopupWidgets::kInk;
constexpr Color kInkSoft = PopupWidgets::kInkSoft;

std::unique_ptr<Node> BuildItemRunner(const std::string& name) {
  auto root = std::make_unique<Node>(name);
  // The root is 5 units taller than the Back picture, so rows stacked by root height keep a narrow
  // gap.
  RootRect(root.get(), {840, 165});
  PopupWidgets::Image(root.get(), "Back", {0, 0}, {840, 160}, Sprite("ui", "Row"), false);
  PopupWidgets::Image(root.get(), "DogeImage", {-334, 6}, {124, 124});
  PopupWidgets::Image(root.get(), "LevelBack", {-334, -56}, {100, 40},
                      Sprite("ui", "Button_Orange"), false);
  engine::Text* lv = UiText(root.get(), "Level", {-334, -54}, {90, 32}, 26, Color::White());
  lv->style = engine::FontStyle::Bold;
  lv->outlineWidth = 3;
  lv->outlineColor = Color::FromBytes(0xb8, 0x6e, 0x1c);
  engine::Text* dogeName = UiText(root.get(), "DogeName", {-110, 30}, {300, 50}, 36, kInk);
  dogeName->style = engine::FontStyle::Bold;
  dogeName->alignment = engine::TextAnchor::MiddleLeft;
  PopupWidgets::Image(root.get(), "ProfitCoin", {-240, -28}, {38, 38},
                      Sprite("icon", "Coin_Light"));
  engine::Text* profit = UiText(root.get(), "Profit", {-90, -28}, {250, 40}, 30, kInkSoft);
  // The text's left edge is at -90 - 125 = -215, just right of the coin's edge at -240 + 19 =
  // -221. Left alignment keeps a short figure beside the coin; centring would let it drift away.
  profit->alignment = engine::TextAnchor::MiddleLeft;
  // Under the buttons: seen only once the doge is fully upgraded and its buttons are gone.
  engine::Text* max =
      UiText(root.get(), "MaxTag", {250, 2}, {240, 70}, 50, Color::FromBytes(0xf0, 0x85, 0x1e));
  max->style = engine::FontStyle::Bold;
  max->text = PopupWidgets::LocalizedOr("House_Max", "MAX");
  // Both buttons share one place and size, so the later one, Unlock, hides Upgrade if both are
  // active. The Afford line is a child of its button and hides along with it; 59 is half the
  // button's height, and 12 more puts the line's centre at -71.
  for (engine::Button* b :
       {PriceButton(root.get(), "Upgrade", "Button_Green", {250, 2}, {270, 118}),
        PriceButton(root.get(), "Unlock", "Button_Orange", {250, 2}, {270, 118})})
    // The time until the price can be paid, just under the button.
    UiText(b->node(), "Afford", {0, -59 - 12}, {270, 28}, 26, kInkSoft);

  // Over the whole row while the house is not bought or the doge before this one is not fully
  // upgraded; it catches the taps meant for the buttons under it.
  Node* cover = PopupWidgets::Rect(root.get(), "Locked", {0, 0}, {840, 160});
  auto* shade = cover->AddComponent<engine::Image>(Sprite("ui", "Row"));
  shade->color = Color(0.36f, 0.28f, 0.22f, 0.84f);
  // The button gets no action here: lying in front and taking the tap is enough to keep it from
  // the price buttons.
  cover->AddComponent<engine::Button>();
  // A solid plate hides the price buttons under the reason, so its text stands on one colour.
  PopupWidgets::Image(cover, "Plate", {236, 2}, {330, 128}, Sprite("ui", "Button_Grey"), false)
      ->color = Color(0.42f, 0.33f, 0.26f, 1);
  // Icon and reason both stay on the plate, which spans 71 to 401: the icon takes 82 to 158 and
  // the text 174 to 370.
  PopupWidgets::Image(cover, "LockIcon", {120, 4}, {76, 76}, Sprite("game", "Lock"));
  engine::Text* why = UiText(cover, "Text", {272, 2}, {196, 110}, 26, Color::White());
  why->wrap = true;
  why->text = PopupWidgets::LocalizedOr("House_NeedPrevious", "Max out the doge above to unlock");
  root->AddComponent<ItemRunner>();
  return root;
}

std::unique_ptr<Node> BuildUnlockInfo(const std::string& name) {
  auto root = std::make_unique<Node>(name);
  RootRect(root.get(), {860, 340});
  PopupWidgets::Image(root.get(), "Back", {0, 0}, {860, 340}, Sprite("ui", "Panel"), false);
  PopupWidgets::Image(root.get(), "Sign", {-270, 0}, {230, 230}, Sprite("game", "SaleSign"));
  engine::Text* level = UiText(root.get(), "Level", {110, 92}, {520, 64}, 42, kInk);
  level->style = engine::FontStyle::Bold;
  engine::Button* buy =
      UiButton(root.get(), "UnlockBtn", "Button_Green", {110, -52}, {440, 150}, 34);
  // The caption is raised to leave room for the price: it spans 8 to 52 above the button's middle,
  // and the price below spans -47 to 3.
  PopupWidgets::PlaceCaption(buy, {0, 30}, {380, 44});
  PopupWidgets::CaptionOf(buy)->text = PopupWidgets::LocalizedOr("House_Buy", "Buy house");
  engine::Text* money = WhiteLabel(buy->node(), "Money", {24, -22}, {300, 50}, 40);
  // The coin is a child of the price text rather than of the button, so moving or hiding the price
  // takes the coin along.
  PopupWidgets::Image(money->node(), "Coin", {-175, 0}, {48, 48}, Sprite("icon", "Coin_Light"));

  // While the level is too low the buy button is covered (its price still shows through).
  Node* cover = PopupWidgets::Rect(root.get(), "Locked", {110, -52}, {450, 160});
  // The cover is 450 by 160 over a button of 440 by 150, so it reaches 5 units past each edge and
  // leaves no strip of the button open to a tap.
  auto* shade = cover->AddComponent<engine::Image>(Sprite("ui", "Button_Grey"));
  shade->color = Color(0.35f, 0.35f, 0.4f, 0.7f);
  cover->AddComponent<engine::Button>();
  PopupWidgets::Image(cover, "LockIcon", {-178, 8}, {86, 86}, Sprite("game", "Lock"));
  root->AddComponent<UnlockInfoUI>();
  return root;
}

std::unique_ptr<Node> BuildHouseReset(const std::string& name) {
  auto root = std::make_unique<Node>(name);
  // The same size as the purchase panel, so either one fits the same place in the house popup.
  RootRect(root.get(), {860, 340});
  PopupWidgets::Image(root.get(), "Back", {0, 0}, {860, 340}, Sprite("ui", "Panel"), false);
  engine::Text* title = UiText(root.get(), "Title", {110, 115}, {520, 56}, 38, kInkSoft);
  title->text = PopupWidgets::LocalizedOr("Reset_Title", "Renovate the house");
  PopupWidgets::Image(root.get(), "Glow", {-250, 0}, {300, 300}, Sprite("ui", "Glow"));
  PopupWidgets::Image(root.get(), "Badge", {-250, 0}, {210, 210}, Sprite("icon", "badge1_L"));
  engine::Text* info = UiText(root.get(), "ProfitInfo", {110, 52}, {520, 76}, 50, kInk);
  info->style = engine::FontStyle::Bold;
  engine::Button* btn = UiButton(root.get(), "Btn", "Button_Orange", {110, -78}, {440, 140}, 40);
  // The caption moves 36 to the right to make room for the video mark, which is 80 wide and ends
  // at -100.
  PopupWidgets::PlaceCaption(btn, {36, 6});
  PopupWidgets::CaptionOf(btn)->text = PopupWidgets::LocalizedOr("Reset_Button", "Renovate");
  PopupWidgets::Image(btn->node(), "Video", {-140, 6}, {80, 80}, Sprite("icon", "Video"));
  root->AddComponent<HouseResetUI>();
  return root;
}

std::unique_ptr<Node> BuildPopupHouse(const std::string& name) {
  auto root = PopupWidgets::Root(name);
  PopupWidgets::Dim(root.get());

  // The panel: the house picture on top, the four doge rows below it; the purchase and reset
  // panels (at (0, -220)) cover the lower rows.
  Node* group = PopupWidgets::Rect(root.get(), "PopupGroup", {0, 0}, {980, 1060});
  // The picture sits 110 above the group's centre and so spans -420 to 640. The other children are
  // placed from the group's centre, which is why the close button at 600 lies near the top edge.
  PopupWidgets::Image(group, "Back", {0, 110}, {980, 1060}, Sprite("ui", "Panel"), false);
  Node* house = PopupWidgets::Rect(group, "House", {0, 115}, {960, 700});
  engine::Image* back =
      PopupWidgets::Image(house, "Background", {0, 370}, {400, 400}, Sprite("ui", "Glow"));
  back->color = Color::White();
  // The house fills most of its glow (the picture is scaled 1.8 while the house has no badges).
  Node* tran = PopupWidgets::Image(house, "HouseTran", {0, 340}, {190, 190})->node();
  // The roof is a child of the house picture and has the same size, so scaling or moving HouseTran
  // carries both.
  PopupWidgets::Image(tran, "Roof", {0, 0}, {190, 190});
  Node* badges = PopupWidgets::Rect(house, "Badges", {0, 262}, {300, 70});
  // Makes Badge1 to Badge3 at -76, 0 and 76. With pictures 62 wide this leaves gaps of 14 and
  // keeps the row within -107 to 107.
  for (int i = 0; i < 3; ++i)
    PopupWidgets::Image(badges, "Badge" + std::to_string(i + 1), {-76.f + 76.f * i, 0}, {62, 62},
                        Sprite("icon", "badge0_S"));
  // Just the container, with no rows built here. Four rows of 165 take 660 of its 740 units.
  PopupWidgets::Rect(group, "Runners", {0, -20}, {840, 740});

  engine::Button* closeButton = UiButton(group, "Close", "Button_Grey", {420, 600}, {112, 112}, 10);
  // UiButton makes a captioned button on a plate; swapping the sprite and hiding the caption turns
  // it into a plain icon, so the font size of 10 is never seen.
  closeButton->node()->GetComponent<engine::Image>()->sprite = Sprite("icon", "Close");
  PopupWidgets::CaptionOf(closeButton)->node()->SetActive(false);
  // How many levels a row's button buys (the same choice as on the bottom bar).
  BuyAmountToggle::Create(group, {-370, 565}, {170, 90});
  root->AddComponent<PopupHouse>();
  return root;
}

std::unique_ptr<Node> BuildPopupLevelUpReward(const std::string& name) {
  auto root = PopupWidgets::Root(name);
  PopupWidgets::Dim(root.get());

  Node* panel = PopupWidgets::Panel(root.get(), "PanelPopupGroup", {0, 20}, {880, 1060});
  // The panel's top edge is at 530, half of 1060. The ribbon, 177 high and centred at 500, stands
  // about 58 units above it.
  PopupWidgets::Image(panel, "Ribbon", {0, 500}, {760, 177}, Sprite("ui", "Ribbon"));
  engine::Text* title = UiText(panel, "Title", {0, 514}, {560, 80}, 56, Color::White());
  title->style = engine::FontStyle::Bold;
  title->outlineWidth = 3;
  title->outlineColor = Color::FromBytes(0x9a, 0x2a, 0x2a);
  title->text = PopupWidgets::LocalizedOr("LevelUp_Title", "Level up!");
  UiText(panel, "TextContent", {0, 410}, {720, 60}, 36, kInkSoft);
  PopupWidgets::Image(panel, "Glow", {0, 200}, {520, 520}, Sprite("ui", "Glow"));
  PopupWidgets::Image(panel, "Picture", {0, 200}, {480, 360}, Sprite("ui", "LevelUp"));
  PopupWidgets::Image(panel, "Coin", {-230, -60}, {90, 90}, Sprite("icon", "Coin_Light"));
  // The amount is left blank here because it differs with each level-up; only its place and style
  // are fixed.
  engine::Text* reward = UiText(panel, "TextReward", {40, -60}, {460, 110}, 92, kInk);
  reward->style = engine::FontStyle::Bold;
  engine::Button* ads = UiButton(panel, "ButtonAds", "Button_Green", {0, -230}, {560, 150}, 50);
  PopupWidgets::PlaceCaption(ads, {40, 6});
  PopupWidgets::CaptionOf(ads)->text = PopupWidgets::LocalizedOr("LevelUp_Triple", "Collect x3");
  PopupWidgets::Image(ads->node(), "Video", {-190, 6}, {84, 84}, Sprite("icon", "Video"));
  engine::Button* close = UiButton(panel, "ButtonClose", "Button_Grey", {0, -390}, {380, 116}, 42);
  PopupWidgets::CaptionOf(close)->text = PopupWidgets::LocalizedOr("LevelUp_Collect", "Collect");
  root->AddComponent<PopupLevelUpReward>();
  return root;
}

}  // namespace

// Has to run before any of these templates is asked for. The popup's name comes from eUI::House
// through aUIAttribute instead of being spelled out, so a change in that table carries over to the
// registration.
void RegisterHousePopupTemplates() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register("element", "ItemRunner", Factory<BuildItemRunner>());
  TemplateRegistry::Register("element", "UnlockInfoUI", Factory<BuildUnlockInfo>());
  TemplateRegistry::Register("element", "HouseResetUI", Factory<BuildHouseReset>());
  TemplateRegistry::Register("ui", std::string(aUIAttribute::GetFileName(eUI::House)),
                             Factory<BuildPopupHouse>());
}

// Separate from the house templates, so the reward popup can be registered without them.
void RegisterLevelUpRewardTemplate() {
  engine::TemplateRegistry::Register("ui",
                                     std::string(aUIAttribute::GetFileName(eUI::LevelUpReward)),
                                     Factory<BuildPopupLevelUpReward>());
}

}  // namespace game
