#include "game/city/city_templates.h"

#include <iterator>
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
#include "game/city/cloner.h"
#include "game/city/function_button.h"
#include "game/city/house.h"
#include "game/city/sale_sign.h"
#include "game/data/content_counts.h"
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
  for (int i = 0; i < static_cast<int>(std::size(kSlots)); ++i) {
    Node* slot = WorldNode(lands, "Land" + std::to_string(i + 1), kSlots[i]);
    WorldSprite(slot, "Plot", Sprite("city", "Land"), {0, -0.35f}, {2.2f, 1.8f}, kOrderLand);
  }
  WorldNode(root.get(), "MoveDownPoint", {0, kMoveDownY});
  WorldNode(root.get(), "MoveUpPoint", {0, kMoveUpY});

  engine::SpriteRenderer* arch = WorldSprite(root.get(), "Arch", Sprite("icon", "Start_Green"),
                                             kArch, {2.8f, 1.4f}, kOrderArch);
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
    speedup.Scale(part, {{0, {1, 1}},
                         {0.1f, {1.1f, 0.88f}},
                         {0.25f, {0.94f, 1.1f}},
                         {0.4f, {1.03f, 0.97f}},
                         {0.55f, {1, 1}}});
  speedup.Sprites("Base",
                  {{0, Sprite("house", name + "_Speedup")}, {0.55f, Sprite("house", name)}});
  speedup.Then(House::ANIMA_IDLE);
  puppet->AddClip(idle, true);
  puppet->AddClip(speedup, false);
  puppet->SetDefaultClip(House::ANIMA_IDLE);
  return root;
}

std::vector<std::string> BuildingNames() {
  std::vector<std::string> names;
  // One building a house of the tables, named by its house ID ("1_1").
  for (int c = 1, n = ContentCounts::Cities(); c <= n; ++c)
    for (const std::string& house : ContentCounts::HousesOfCity(c)) names.push_back(house);
  return names;
}

std::unique_ptr<Node> BuildSaleSign(const std::string& name) {
  auto root = std::make_unique<Node>(name);
  auto* sr = root->AddComponent<engine::SpriteRenderer>(Sprite("game", "SaleSign"));
  sr->size = {2, 2};
  sr->sortingOrder = kOrderSign;
  MakeTappable(root.get(), {1.8f, 1.8f});
  WorldLabel(root.get(), "UnlockLv", "", {0, 0.13f}, 0.2f, kSignInk, kOrderSign + 1)->wrapWidth =
      1.3f;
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
  // As wide as the background: the widest view (4:3; a wider window shows that shape between
  // borders) sees fog from edge to edge, with no seam.
  sr->size = kBackgroundSize;
  sr->sortingOrder = kOrderMask;
  // Taps on the fog reach nothing under it.
  engine::Collider2D::Box(root.get(), kBackgroundSize);

  Node* locked = WorldNode(root.get(), "Locked", {0, 0.9f});
  WorldSprite(locked, "LockIcon", Sprite("game", "Lock"), {0, 0.75f}, {2.1f, 2.1f}, kOrderMask + 2);
  MaskLabel(locked, "Level", "", {0, -0.95f}, 0.78f, Color::White(), kMaskInk);

  Node* ads = WorldNode(root.get(), "PlayAds", {0, -2.0f});
  WorldSprite(ads, "Button", Sprite("ui", "Button_Blue"), {0, 0}, {4.2f, 1.63f}, kOrderMask + 2);
  WorldSprite(ads, "Icon", Sprite("icon", "Video"), {-1.15f, 0.08f}, {0.95f, 0.95f},
              kOrderMask + 3);
  MaskLabel(ads, "PlayTimes", "", {0.4f, 0.1f}, 0.55f, Color::White(),
            Color::FromBytes(0x1b, 0x4d, 0x8a));
  MakeTappable(ads, {4.2f, 1.5f});
  ads->SetActive(false);

  Node* unlock = WorldNode(root.get(), "Unlock", {0, -0.4f});
  WorldSprite(unlock, "Flag", Sprite(), {0, 2.9f}, {1.9f, 1.9f}, kOrderMask + 2);
  WorldSprite(unlock, "CostCoin", Sprite("icon", "Coin_Light"), {-1.6f, 1.3f}, {0.95f, 0.95f},
              kOrderMask + 2);
  MaskLabel(unlock, "Cost", "", {0.35f, 1.3f}, 0.8f, Color::White(), kMaskInk);
  WorldSprite(unlock, "Button", Sprite("ui", "Button_Green"), {0, -0.9f}, {4.4f, 1.71f},
              kOrderMask + 2);
  MaskLabel(unlock, "Text", "", {0, -0.8f}, 0.6f, Color::White(),
            Color::FromBytes(0x22, 0x6b, 0x29));
  MakeTappable(unlock, {4.4f, 1.6f}, {0, -0.9f});
  unlock->SetActive(false);
  root->AddComponent<CityMask>();
  return root;
}

// ---- interface --------------------------------------------------------------------------------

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
  // The time until the price can be paid, under it.
  WhiteLabel(n, "Afford", {40, -62}, {230, 32}, 26);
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

}  // namespace

void RegisterCityTemplates() {
  using engine::TemplateRegistry;
  TemplateRegistry::Register("city", "City", Factory<BuildCity>());
  for (int c = 1, n = ContentCounts::Cities(); c <= n; ++c)
    TemplateRegistry::Register("city", "Deco" + std::to_string(c), Factory<BuildDeco>());
  TemplateRegistry::Register("game", "House", Factory<BuildHouse>());
  TemplateRegistry::Register("game", "SaleSign", Factory<BuildSaleSign>());
  TemplateRegistry::Register("game", "CityMask", Factory<BuildCityMask>());
  TemplateRegistry::RegisterFamily("house", BuildingNames, Factory<BuildBuilding>());
  TemplateRegistry::Register("element", "FunctionButton", Factory<BuildFunctionButton>());
}

}  // namespace game
