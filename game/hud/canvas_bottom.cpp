/*
 * Builds the map's bottom bar in code and fills it for one city at a time. Create() lays out the
 * bar, the upgrade panel, the city tab and the buy-amount toggle, then adds the component. Awake()
 * finds the widgets again by their node names, and ChangeCity() writes the city's table row into
 * them.
 */
#include "game/hud/canvas_bottom.h"

#include <string>

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/city/buy_amount_toggle.h"
#include "game/city/function_button.h"
#include "game/data/city_table.h"
#include "game/data/e_bundle.h"
#include "game/data/localization_table.h"
#include "game/data/resource_station.h"
#include "game/ui/popup_widgets.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

constexpr float kBarHeight = 260;
constexpr float kReferenceWidth = 1080;

// Spreads the panel's pieces over a bar wider than the layout's 1080 units: each keeps its
// share of the width instead of its distance from the centre.
void SpreadOverWidth(Node* panel) {
  for (size_t i = 0; i < panel->ChildCount(); ++i) {
    auto* rt = panel->Child(i)->GetComponent<engine::RectTransform>();
    // Pieces whose left and right anchors differ already stretch with the bar, so they are left
    // alone.
    if (!rt || rt->anchorMin.x != rt->anchorMax.x) continue;
    Vec2 p = rt->AnchoredPosition();
    // A piece anchored at 0.5 with x = -270 gets the share 0.5 - 0.25 = 0.25, which is the same
    // spot on a bar 1080 wide.
    float share = rt->anchorMin.x + p.x / kReferenceWidth;
    rt->anchorMin.x = rt->anchorMax.x = share;
    // The offset now lives in the anchor; keeping x as well would count it twice.
    rt->SetAnchoredPosition({0, p.y});
  }
}

}  // namespace

CanvasBottom* CanvasBottom::Create(Node* parent) {
  Node* root = engine::UiBuilder::CreateStretched(parent, "CanvasBottom")->node();

  engine::RectTransform* barRect =
      engine::UiBuilder::CreateRect(root, "Bar", {0, 0}, {0, kBarHeight}, {0, 0});
  // With the anchors at both ends of the parent, the width of 0 given above means exactly the
  // parent's width.
  barRect->anchorMax = {1, 0};
  barRect->pivot = {0.5f, 0};
  barRect->SetAnchoredPosition({0, 0});
  Node* bar = barRect->node();
  bar->AddComponent<engine::Image>(Sprite("ui", "Bar_Bottom"));
  if (Node* panel = ResourceStation::LoadSceneObject(eBundle::element, "FunctionButton", bar)) {
    if (auto* rt = panel->GetComponent<engine::RectTransform>()) rt->Stretch();
    SpreadOverWidth(panel);
  }

  // The current city's tab stands on the bar's left end.
  engine::RectTransform* tabRect =
      engine::UiBuilder::CreateRect(root, "City", {210, kBarHeight + 34}, {380, 84}, {0, 0});
  Node* tab = tabRect->node();
  engine::Image* plate = tab->AddComponent<engine::Image>(Sprite("ui", "PanelHeader"));
  plate->raycastTarget = true;
  PopupWidgets::Image(tab, "Flag", {-140, 6}, {92, 92}, Sprite("icon", "Flag1"));
  engine::Text* name = PopupWidgets::Title(tab, "Name", {40, 0}, {270, 64}, 38,
                                           Color::FromBytes(0x8a, 0x4a, 0x10, 0xe6));
  name->minFontSize = 20;
  name->wrap = false;

  // How many levels a tap buys, at the bar's right end.
  engine::RectTransform* buyRect = engine::UiBuilder::CreateRect(
      root, "BuyAmountSlot", {-120, kBarHeight + 40}, {200, 100}, {1, 0});
  BuyAmountToggle::Create(buyRect->node(), {0, 0}, {200, 100});

  // The component goes on last, when the nodes that Awake() looks up already exist.
  return root->AddComponent<CanvasBottom>();
}

void CanvasBottom::Awake() {
  Node* n = node();
  PopupWidgets::FindInto(cityFlag, n, "City/Flag");
  PopupWidgets::FindInto(cityName, n, "City/Name");
  PopupWidgets::FindInto(funBtn, n, "Bar/FunctionButton");
}

void CanvasBottom::Start() { PopupWidgets::UseGameFont({cityName}); }

void CanvasBottom::ChangeCity(int cityID) {
  const sCityData r = ResourceStation::LoadJson<CityTable>()[cityID];
  if (cityFlag) cityFlag->sprite = Sprite(std::string(BundleName(eBundle::icon)), r.Flag);
  if (cityName) cityName->text = LocalizationTable::LocalizationText(r.Name);
  if (funBtn) funBtn->Refresh(cityID);
  // The id is recorded even if some of the widgets were not found.
  shownCity_ = cityID;
}

}  // namespace game
