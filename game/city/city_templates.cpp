#include "game/city/city_templates.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/core/node.h"
#include "engine/input/collider2d.h"
#include "engine/render/animator.h"
#include "engine/render/puppet.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/world_text.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/city/city.h"
#include "game/city/city_mask.h"
#include "game/city/city_parts.h"
#include "game/city/function_button.h"
#include "game/city/house.h"
#include "game/city/house_reset_ui.h"
#include "game/city/item_runner.h"
#include "game/city/popup_house.h"
#include "game/city/popup_level_up_reward.h"
#include "game/city/sale_sign.h"
#include "game/city/unlock_info_ui.h"
#include "game/track/cloner.h"
#include "game/ui/e_ui.h"
#include "game/ui/popup_widgets.h"

namespace game {

namespace {

using namespace city_parts;
using engine::Color;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

// Where the land slots of a city lie, in slot order, relative to the city's centre: two
// staggered columns inside the oval, so every departure path leaves sideways between the houses
// to the right straight. Slot 1 is where the first tutorial points (world (1.4, -4) in city 1).
constexpr Vec2 kSlots[6] = {{1.4f, -4.0f}, {-1.0f, -2.4f}, {1.4f, -0.8f},
                            {-1.0f, 0.8f}, {1.4f, 2.4f},   {-1.0f, 4.0f}};
// The start arch stands over the right straight, its feet on the finish line (0.6 above the
// lower semicircle's centre).
constexpr Vec2 kArch{3.25f, -4.55f};
// Heights (from the city's centre) at which the camera makes the city current when it comes
// from below (MoveUpPoint) or from above (MoveDownPoint); the gap between them keeps the
// current city from flickering at the border.
constexpr float kMoveUpY = -12.0f;
constexpr float kMoveDownY = 12.0f;
// The background is a little wider than the art so that wide screens (4:3) see no edge.
constexpr Vec2 kBackgroundSize{14.6f, 26.0f};

constexpr Color kInk = PopupWidgets::kInk;
constexpr Color kInkSoft = PopupWidgets::kInkSoft;
const Color kSignInk = Color::FromBytes(0x6b, 0x3f, 0x1d);
const Color kMaskInk = Color::FromBytes(0x3c, 0x5a, 0x8a);

// ---- world ------------------------------------------------------------------------------------

std::unique_ptr<Node> BuildCity(const std::string& name) {
  auto root = std::make_unique<Node>(name);
  WorldSprite(root.get(), "Background", Sprite("city", "Background1"), {0, 0}, kBackgroundSize,
              kOrderBackground);
  WorldSprite(root.get(), "Track", Sprite("city", "Track"), {0, 0}, {8.5f, 19.5f}, kOrderTrack);
  Node* lands = root->CreateChild("Lands");
  for (int i = 0; i < 6; ++i) {
    Node* slot = WorldNode(lands, "Land" + std::to_string(i + 1), kSlots[i]);
    WorldSprite(slot, "Plot", Sprite("city", "Land"), {0, -0.35f}, {2.2f, 1.8f}, kOrderLand);
  }
  WorldNode(root.get(), "MoveDownPoint", {0, kMoveDownY});
  WorldNode(root.get(), "MoveUpPoint", {0, kMoveUpY});

  engine::SpriteRenderer* arch =
      WorldSprite(root.get(), "Arch", Sprite("icon", "Start_Green"), kArch, {2.8f, 1.4f}, kOrderArch);
  auto* animator = arch->node()->AddComponent<engine::Animator>();
  engine::AnimationClip idle(City::AnimeNormal, 2.4f, true);
  idle.Scale("", {{0, {1, 1}}, {1.2f, {1.02f, 0.985f}}, {2.4f, {1, 1}}});
  engine::AnimationClip boost(City::Anime2X, 0.6f, true);
  boost.Scale("", {{0, {1, 1}}, {0.15f, {1.12f, 1.1f}}, {0.3f, {0.97f, 1.02f}}, {0.6f, {1, 1}}});
  boost.Tint("", {{0, Color::White()}, {0.15f, Color(1, 0.93f, 0.62f)}, {0.6f, Color::White()}});
  animator->AddClip(idle);
  animator->AddClip(boost);
  animator->defaultClip = City::AnimeNormal;
  root->AddComponent<City>();
  return root;
}

std::unique_ptr<Node> BuildDeco(const std::string& name) {
  auto root = std::make_unique<Node>(name);
  auto* sr = root->AddComponent<engine::SpriteRenderer>(Sprite("city", name));
  sr->size = {13.5f, 27.0f};
  sr->sortingOrder = kOrderDeco;
  return root;
}

Node* Marker(Node* parent, const char* name, const char* sprite, Vec2 at) {
  Node* m = WorldNode(parent, name, at);
  auto* sr = m->AddComponent<engine::SpriteRenderer>(Sprite("game", sprite));
  sr->size = {0.72f, 0.84f};
  sr->pivot = {0.5f, 0.f};
  sr->sortingOrder = kOrderMarker;
  MakeTappable(m, {0.9f, 1.0f}, {0, 0.45f});
  AddBob(m);
  return m;
}

std::unique_ptr<Node> BuildHouse(const std::string& name) {
  auto root = std::make_unique<Node>(name);
  MakeTappable(root.get(), {1.8f, 1.7f}, {0, 0.05f});
  WorldSprite(root.get(), "WaitMat", Sprite("game", "WaitPoint"), {0, -0.72f}, {0.9f, 0.6f},
              kOrderWaitMat + 25);
  WorldNode(root.get(), "HouseRoot", {0, 0});
  WorldNode(root.get(), "WaitPoint", {0, -0.4f});
  Node* badges = WorldNode(root.get(), "BadgeRoot", {-0.86f, 0.25f});
  for (int i = 0; i < 3; ++i)
    WorldSprite(badges, "Badge" + std::to_string(i + 1), Sprite(), {0, -0.4f * i}, {0.38f, 0.38f},
                kOrderBadge);
  Marker(root.get(), "MarkerRed", "MarkerRed", {0.05f, 0.72f});
  Marker(root.get(), "MarkerWhite", "MarkerWhite", {0.05f, 0.72f});
  WorldLabel(root.get(), "TipNum", "", {0, 1.75f}, 0.3f, Color::White(), kOrderMarker + 1);
  root->AddComponent<House>();
  root->AddComponent<Cloner>();
  return root;
}

// The animated building of a house: its walls and its roof (tinted with the house's colour)
// standing on the ground line, breathing while idle and hopping when sped up.
std::unique_ptr<Node> BuildBuilding(const std::string& name) {
  auto root = std::make_unique<Node>(name);
  auto* puppet = root->AddComponent<engine::Puppet>();
  // The art's ground line is 0.475 below its centre; the parts stand on it so that the clips
  // squash them from the ground.
  constexpr float kGround = -0.475f;
  constexpr Vec2 kPivot{0.5f, 0.2625f};
  engine::Puppet::Part base;
  base.name = "Base";
  base.sprite = Sprite("house", name);
  base.position = {0, kGround};
  base.size = {2, 2};
  base.pivot = kPivot;
  puppet->AddPart(base);
  engine::Puppet::Part roof = base;
  roof.name = "Roof";
  roof.sprite = Sprite("house", name + "_Roof");
  roof.order = 1;
  puppet->AddPart(roof);

  engine::AnimationClip idle(House::ANIMA_IDLE, 1.8f);
  for (const char* part : {"Base", "Roof"})
    idle.Scale(part, {{0, {1, 1}}, {0.9f, {1.015f, 0.985f}}, {1.8f, {1, 1}}});
  engine::AnimationClip speedup(House::ANIMA_SPEEDUP, 0.55f);
  for (const char* part : {"Base", "Roof"})
    speedup.Scale(part, {{0, {1, 1}}, {0.1f, {1.1f, 0.88f}}, {0.25f, {0.94f, 1.1f}},
                         {0.4f, {1.03f, 0.97f}}, {0.55f, {1, 1}}});
  speedup.Sprites("Base", {{0, Sprite("house", name + "_Speedup")}, {0.55f, Sprite("house", name)}});
  speedup.Then(House::ANIMA_IDLE);
  puppet->AddClip(idle, true);
  puppet->AddClip(speedup, false);
  puppet->SetDefaultClip(House::ANIMA_IDLE);
  return root;
}

std::vector<std::string> BuildingNames() {
  std::vector<std::string> names;
  for (int c = 1; c <= 3; ++c)
    for (int s = 1; s <= 6; ++s) names.push_back(std::to_string(c) + "_" + std::to_string(s));
  return names;
}

std::unique_ptr<Node> BuildSaleSign(const std::string& name) {
  auto root = std::make_unique<Node>(name);
  auto* sr = root->AddComponent<engine::SpriteRenderer>(Sprite("game", "SaleSign"));
  sr->size = {2, 2};
  sr->sortingOrder = kOrderSign;
  MakeTappable(root.get(), {1.8f, 1.8f});
  WorldLabel(root.get(), "UnlockLv", "", {0, 0.13f}, 0.2f, kSignInk, kOrderSign + 1)->wrapWidth = 1.3f;
  WorldLabel(root.get(), "TipNum", "", {0, -0.22f}, 0.22f, kSignInk, kOrderSign + 1);
  Marker(root.get(), "MarkerWhite", "MarkerWhite", {0.7f, 0.45f});
  Marker(root.get(), "MarkerRed", "MarkerRed", {0.7f, 0.45f});
  root->AddComponent<SaleSign>();
  return root;
}

engine::WorldText* MaskLabel(Node* parent, const char* name, const std::string& text, Vec2 at,
                             float size, Color color, Color outline) {
  engine::WorldText* t = WorldLabel(parent, name, text, at, size, color, kOrderMask + 3);
  t->outline = size * 0.08f;
  t->outlineColor = outline;
  return t;
}

std::unique_ptr<Node> BuildCityMask(const std::string& name) {
  auto root = std::make_unique<Node>(name);
  auto* sr = root->AddComponent<engine::SpriteRenderer>(Sprite("game", "CityMask"));
  sr->size = {13.5f, 26.0f};
  sr->sortingOrder = kOrderMask;
  // The fog reaches past the art's sides on wide screens.
  WorldSprite(root.get(), "SideLeft", Sprite("game", "CityMask"), {-13.5f, 0}, {13.5f, 26}, kOrderMask);
  WorldSprite(root.get(), "SideRight", Sprite("game", "CityMask"), {13.5f, 0}, {13.5f, 26}, kOrderMask);
  // Taps on the fog reach nothing under it.
  engine::Collider2D::Box(root.get(), {13.5f, 26.0f});

  Node* locked = WorldNode(root.get(), "Locked", {0, 0.9f});
  WorldSprite(locked, "LockIcon", Sprite("game", "Lock"), {0, 0.75f}, {2.1f, 2.1f}, kOrderMask + 2);
  MaskLabel(locked, "Level", "", {0, -0.95f}, 0.78f, Color::White(), kMaskInk);

  Node* ads = WorldNode(root.get(), "PlayAds", {0, -2.0f});
  WorldSprite(ads, "Button", Sprite("ui", "Button_Blue"), {0, 0}, {4.2f, 1.63f}, kOrderMask + 2);
  WorldSprite(ads, "Icon", Sprite("icon", "Video"), {-1.15f, 0.08f}, {0.95f, 0.95f}, kOrderMask + 3);
  MaskLabel(ads, "PlayTimes", "", {0.4f, 0.1f}, 0.55f, Color::White(), Color::FromBytes(0x1b, 0x4d, 0x8a));
  MakeTappable(ads, {4.2f, 1.5f});
  ads->SetActive(false);

  Node* unlock = WorldNode(root.get(), "Unlock", {0, -0.4f});
  WorldSprite(unlock, "Flag", Sprite(), {0, 2.9f}, {1.9f, 1.9f}, kOrderMask + 2);
  WorldSprite(unlock, "CostCoin", Sprite("icon", "Coin_Light"), {-1.6f, 1.3f}, {0.95f, 0.95f},
              kOrderMask + 2);
  MaskLabel(unlock, "Cost", "", {0.35f, 1.3f}, 0.8f, Color::White(), kMaskInk);
  WorldSprite(unlock, "Button", Sprite("ui", "Button_Green"), {0, -0.9f}, {4.4f, 1.71f}, kOrderMask + 2);
  MaskLabel(unlock, "Text", "", {0, -0.8f}, 0.6f, Color::White(), Color::FromBytes(0x22, 0x6b, 0x29));
  MakeTappable(unlock, {4.4f, 1.6f}, {0, -0.9f});
  unlock->SetActive(false);
  root->AddComponent<CityMask>();
  return root;
}

// ---- interface --------------------------------------------------------------------------------

engine::RectTransform* RootRect(Node* root, Vec2 size) {
  auto* r = root->AddComponent<engine::RectTransform>();
  r->sizeDelta = size;
  return r;
}

// A bold white outlined text over a button, like the button's caption.
engine::Text* WhiteLabel(Node* parent, const char* name, Vec2 at, Vec2 size, float fontSize) {
  engine::Text* t = UiText(parent, name, at, size, fontSize, Color::White());
  t->style = engine::FontStyle::Bold;
  t->outlineWidth = 2;
  return t;
}

// A price button: the caption "Text" above, the price "Cost" with its coin "Cost/Image" below.
engine::Button* PriceButton(Node* parent, const char* name, const char* sprite, Vec2 at,
                            Vec2 size) {
  engine::Button* b = UiButton(parent, name, sprite, at, size, 30);
  PopupWidgets::PlaceCaption(b, {0, 24}, {size.x - 50, 40});
  engine::Text* cost = WhiteLabel(b->node(), "Cost", {22, -20}, {size.x - 100, 42}, 34);
  PopupWidgets::Image(cost->node(), "Image", {-(size.x - 100) / 2 - 20, 0}, {40, 40},
                      Sprite("icon", "Coin_Light"));
  return b;
}

std::unique_ptr<Node> BuildItemRunner(const std::string& name) {
  auto root = std::make_unique<Node>(name);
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
  profit->alignment = engine::TextAnchor::MiddleLeft;
  // Under the buttons: seen only once the doge is fully upgraded and its buttons are gone.
  engine::Text* max =
      UiText(root.get(), "MaxTag", {250, 2}, {240, 70}, 50, Color::FromBytes(0xf0, 0x85, 0x1e));
  max->style = engine::FontStyle::Bold;
  max->text = PopupWidgets::LocalizedOr("House_Max", "MAX");
  PriceButton(root.get(), "Upgrade", "Button_Green", {250, 2}, {270, 118});
  PriceButton(root.get(), "Unlock", "Button_Orange", {250, 2}, {270, 118});

  // Over the whole row while the doge before this one is not fully upgraded; it catches the
  // taps meant for the buttons under it.
  Node* cover = PopupWidgets::Rect(root.get(), "Locked", {0, 0}, {840, 160});
  auto* shade = cover->AddComponent<engine::Image>(Sprite("ui", "Row"));
  shade->color = Color(0.36f, 0.28f, 0.22f, 0.84f);
  cover->AddComponent<engine::Button>();
  // A solid plate hides the price buttons under the reason, so its text stands on one colour.
  PopupWidgets::Image(cover, "Plate", {236, 2}, {330, 128}, Sprite("ui", "Button_Grey"), false)
      ->color = Color(0.42f, 0.33f, 0.26f, 1);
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
  PopupWidgets::PlaceCaption(buy, {0, 30}, {380, 44});
  PopupWidgets::CaptionOf(buy)->text = PopupWidgets::LocalizedOr("House_Buy", "Buy house");
  engine::Text* money = WhiteLabel(buy->node(), "Money", {24, -22}, {300, 50}, 40);
  PopupWidgets::Image(money->node(), "Coin", {-175, 0}, {48, 48}, Sprite("icon", "Coin_Light"));

  // While the level is too low the buy button is covered (its price still shows through).
  Node* cover = PopupWidgets::Rect(root.get(), "Locked", {110, -52}, {450, 160});
  auto* shade = cover->AddComponent<engine::Image>(Sprite("ui", "Button_Grey"));
  shade->color = Color(0.35f, 0.35f, 0.4f, 0.7f);
  cover->AddComponent<engine::Button>();
  PopupWidgets::Image(cover, "LockIcon", {-178, 8}, {86, 86}, Sprite("game", "Lock"));
  root->AddComponent<UnlockInfoUI>();
  return root;
}

std::unique_ptr<Node> BuildHouseReset(const std::string& name) {
  auto root = std::make_unique<Node>(name);
  RootRect(root.get(), {860, 340});
  PopupWidgets::Image(root.get(), "Back", {0, 0}, {860, 340}, Sprite("ui", "Panel"), false);
  engine::Text* title = UiText(root.get(), "Title", {110, 115}, {520, 56}, 38, kInkSoft);
  title->text = PopupWidgets::LocalizedOr("Reset_Title", "Renovate the house");
  PopupWidgets::Image(root.get(), "Glow", {-250, 0}, {300, 300}, Sprite("ui", "Glow"));
  PopupWidgets::Image(root.get(), "Badge", {-250, 0}, {210, 210}, Sprite("icon", "badge1_L"));
  engine::Text* info = UiText(root.get(), "ProfitInfo", {110, 52}, {520, 76}, 50, kInk);
  info->style = engine::FontStyle::Bold;
  engine::Button* btn = UiButton(root.get(), "Btn", "Button_Orange", {110, -78}, {440, 140}, 40);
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
  PopupWidgets::Image(group, "Back", {0, 110}, {980, 1060}, Sprite("ui", "Panel"), false);
  Node* house = PopupWidgets::Rect(group, "House", {0, 115}, {960, 700});
  engine::Image* back =
      PopupWidgets::Image(house, "Background", {0, 370}, {400, 400}, Sprite("ui", "Glow"));
  back->color = Color::White();
  Node* tran = PopupWidgets::Image(house, "HouseTran", {0, 340}, {160, 160})->node();
  PopupWidgets::Image(tran, "Roof", {0, 0}, {160, 160});
  Node* badges = PopupWidgets::Rect(house, "Badges", {0, 262}, {300, 70});
  for (int i = 0; i < 3; ++i)
    PopupWidgets::Image(badges, "Badge" + std::to_string(i + 1), {-76.f + 76.f * i, 0}, {62, 62},
                        Sprite("icon", "badge0_S"));
  PopupWidgets::Rect(group, "Runners", {0, -20}, {840, 740});

  engine::Button* closeButton = UiButton(group, "Close", "Button_Grey", {420, 600}, {112, 112}, 10);
  closeButton->node()->GetComponent<engine::Image>()->sprite = Sprite("icon", "Close");
  PopupWidgets::CaptionOf(closeButton)->node()->SetActive(false);
  root->AddComponent<PopupHouse>();
  return root;
}

std::unique_ptr<Node> BuildPopupLevelUpReward(const std::string& name) {
  auto root = PopupWidgets::Root(name);
  PopupWidgets::Dim(root.get());

  Node* panel = PopupWidgets::Panel(root.get(), "PanelPopupGroup", {0, 20}, {880, 1060});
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

// One upgrade button of the bottom bar: its picture and level on the left, the caption and the
// price (or the cap or lock mark) on the right.
void UpgradeSlot(Node* parent, const char* name, const char* icon, const char* captionID, Vec2 at) {
  engine::Button* b = UiButton(parent, name, "Button_Green", at, {310, 158}, 30);
  // The caption keeps clear of the right edge (long words such as "Frequency" shrink to fit).
  PopupWidgets::PlaceCaption(b, {40, 28}, {150, 38});
  engine::Text* caption = PopupWidgets::CaptionOf(b);
  caption->text = PopupWidgets::LocalizedOr(captionID, name);
  caption->node()->SetName("Upgrade");
  Node* n = b->node();
  PopupWidgets::Image(n, "Icon", {-92, 22}, {80, 80}, Sprite("icon", icon));
  for (const char* v : {"Value", "ValueOld"}) WhiteLabel(n, v, {-92, -36}, {110, 40}, 32);
  for (const char* m : {"Money", "MoneyOld"}) {
    engine::Text* t = WhiteLabel(n, m, {78, -22}, {136, 44}, 32);
    t->alignment = engine::TextAnchor::MiddleLeft;
    PopupWidgets::Image(t->node(), "IconCoin", {-92, 0}, {38, 38}, Sprite("icon", "Coin_Light"));
  }
  // At the cap a plate covers the price: the cap mark and "MAX".
  Node* max = PopupWidgets::Rect(n, "LevelMax", {52, -22}, {196, 58});
  max->AddComponent<engine::Image>(Sprite("ui", "Button_Green"))->raycastTarget = false;
  engine::Text* maxText =
      UiText(max, "Text", {22, 3}, {130, 44}, 34, Color::FromBytes(0xff, 0xe0, 0x66));
  maxText->style = engine::FontStyle::Bold;
  maxText->outlineWidth = 3;
  maxText->outlineColor = Color::FromBytes(0x22, 0x6b, 0x29);
  maxText->text = PopupWidgets::LocalizedOr("Upgrade_Max", "MAX");
  max->SetActive(false);
  for (const char* t : {"ImageTick", "ImageTickOld"}) {
    engine::Image* tick = PopupWidgets::Image(n, t, {-10, -20}, {50, 50}, Sprite("icon", "Level"));
    tick->node()->SetLocalScale(0.f);
  }
  Node* cover = PopupWidgets::Rect(n, "Locked", {0, 0}, {310, 158});
  auto* shade = cover->AddComponent<engine::Image>(Sprite("ui", "Button_Grey"));
  shade->color = Color(1, 1, 1, 0.92f);
  shade->raycastTarget = false;
  cover->SetActive(false);
  for (const char* l : {"ImageLocked", "ImageLockedOld"}) {
    engine::Image* lock = PopupWidgets::Image(n, l, {52, -20}, {60, 60}, Sprite("game", "Lock"));
    lock->node()->SetLocalScale(0.f);
  }
}

std::unique_ptr<Node> BuildFunctionButton(const std::string& name) {
  auto root = std::make_unique<Node>(name);
  RootRect(root.get(), {1080, 260});
  UpgradeSlot(root.get(), "Speed", "Speed", "Upgrade_Speed", {-360, -22});
  UpgradeSlot(root.get(), "Price", "Price", "Upgrade_Price", {0, -22});
  UpgradeSlot(root.get(), "CountDown", "CountDown", "Upgrade_CountDown", {360, -22});
  root->AddComponent<FunctionButton>();
  return root;
}

template <std::unique_ptr<Node> (*Build)(const std::string&)>
engine::TemplateFactory Factory() {
  return [](const std::string&, const std::string& n) { return Build(n); };
}

}  // namespace

void RegisterCityTemplates() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register("city", "City", Factory<BuildCity>());
  for (int c = 1; c <= 3; ++c)
    TemplateRegistry::Register("city", "Deco" + std::to_string(c), Factory<BuildDeco>());
  TemplateRegistry::Register("game", "House", Factory<BuildHouse>());
  TemplateRegistry::Register("game", "SaleSign", Factory<BuildSaleSign>());
  TemplateRegistry::Register("game", "CityMask", Factory<BuildCityMask>());
  TemplateRegistry::RegisterFamily("house", BuildingNames, Factory<BuildBuilding>());
  TemplateRegistry::Register("element", "ItemRunner", Factory<BuildItemRunner>());
  TemplateRegistry::Register("element", "UnlockInfoUI", Factory<BuildUnlockInfo>());
  TemplateRegistry::Register("element", "HouseResetUI", Factory<BuildHouseReset>());
  TemplateRegistry::Register("element", "FunctionButton", Factory<BuildFunctionButton>());
  TemplateRegistry::Register("ui", std::string(aUIAttribute::GetFileName(eUI::House)),
                             Factory<BuildPopupHouse>());
  TemplateRegistry::Register("ui", std::string(aUIAttribute::GetFileName(eUI::LevelUpReward)),
                             Factory<BuildPopupLevelUpReward>());
}

}  // namespace game
