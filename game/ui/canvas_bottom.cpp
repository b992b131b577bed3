/*
 * Builds the bottom bar and the current city's tab in code, then fills the tab for whichever city
 * is shown. Create makes the nodes first and attaches the component last, so that Awake can find
 * them by the names given here. ChangeCity then updates the flag, the name and the function button
 * through those references, each of which may be null.
 */
#include "game/ui/canvas_bottom.h"

#include <string>

#include "engine/core/node.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/city/function_button.h"
#include "game/data/city_table.h"
#include "game/data/e_bundle.h"
#include "game/data/localization_table.h"
#include "game/data/resource_station.h"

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
    // A piece whose left and right anchors differ already stretches with the panel, so it is left
    // alone.
    if (!rt || rt->anchorMin.x != rt->anchorMax.x) continue;
    Vec2 p = rt->AnchoredPosition();
    // For example, a piece anchored at 0.5 with x = -270 gets 0.5 - 270/1080 = 0.25. On a bar 1440
    // wide it then stands at 360 rather than 450. The offset now lives in the anchor, so x is
    // cleared below.
    float share = rt->anchorMin.x + p.x / kReferenceWidth;
    rt->anchorMin.x = rt->anchorMax.x = share;
    rt->SetAnchoredPosition({0, p.y});
  }
}

}  // namespace

CanvasBottom* CanvasBottom::Create(Node* parent) {
  Node* root = engine::UiBuilder::CreateStretched(parent, "CanvasBottom")->node();

  engine::RectTransform* barRect =
      engine::UiBuilder::CreateRect(root, "Bar", {0, 0}, {0, kBarHeight}, {0, 0});
  // Anchors from 0 to 1 with a width of 0 make the bar exactly as wide as its parent, while its
  // height stays fixed.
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
  // The plate alone takes touches for the tab; the flag and name above it are switched off as
  // targets.
  plate->raycastTarget = true;
  engine::Image* flag =
      engine::UiBuilder::CreateImage(tab, "Flag", Sprite("icon", "Flag1"), {-140, 6}, {92, 92});
  flag->preserveAspect = true;
  flag->raycastTarget = false;
  engine::Text* name = engine::UiBuilder::CreateText(tab, "Name", "", 38, {40, 0}, {270, 64});
  name->style = engine::FontStyle::Bold;
  name->outlineWidth = 3;
  name->outlineColor = Color::FromBytes(0x8a, 0x4a, 0x10, 0xe6);
  name->bestFit = true;
  name->minFontSize = 20;
  name->wrap = false;
  name->raycastTarget = false;

  return root->AddComponent<CanvasBottom>();
}

void CanvasBottom::Awake() {
  Node* n = node();
  // References that are already set are kept. A node that is not found leaves its reference null,
  // for instance funBtn when the panel's template did not load.
  if (!cityFlag)
    if (Node* f = n->Find("City/Flag")) cityFlag = f->GetComponent<engine::Image>();
  if (!cityName)
    if (Node* t = n->Find("City/Name")) cityName = t->GetComponent<engine::Text>();
  if (!funBtn)
    if (Node* p = n->Find("Bar/FunctionButton")) funBtn = p->GetComponent<FunctionButton>();
}

void CanvasBottom::Start() {
  if (cityName) cityName->font = LocalizationTable::DefaultFont;
}

void CanvasBottom::ChangeCity(int cityID) {
  const sCityData r = ResourceStation::LoadJson<CityTable>()[cityID];
  if (cityFlag) cityFlag->sprite = Sprite(std::string(BundleName(eBundle::icon)), r.Flag);
  if (cityName) cityName->text = LocalizationTable::LocalizationText(r.Name);
  if (funBtn) funBtn->Refresh(cityID);
  shownCity_ = cityID;
}

}  // namespace game
