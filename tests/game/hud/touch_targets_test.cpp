// Every button and tap listener of the interface, in the HUD and in every popup kind, takes taps
// over at least 44 x 44 points on the smallest phone the game supports: 320 points wide, whose
// width shows the 1080 units of the portrait layout, so 44 points are 44 * 1080 / 320 = 148.5
// canvas units.
#include <gtest/gtest.h>

#include <algorithm>
#include <any>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/base/big_number.h"
#include "game/camera/dpi_system.h"
#include "game/city/house.h"
#include "game/services/e_reward_style.h"
#include "game/ui/e_ui.h"
#include "game/ui/ui_station.h"
#include "tests/support/game_session.h"
#include "tests/support/test_app.h"

using namespace game;

namespace {

constexpr float kMinTarget = kMinTouchTarget;

std::string PathOf(const engine::Node* n) {
  std::string p = n->Name();
  for (const engine::Node* q = n->Parent(); q; q = q->Parent()) p = q->Name() + "/" + p;
  return p;
}

bool Handles(const engine::Node* n) {
  auto* b = n->GetComponent<engine::Button>();
  if (b && b->Enabled()) return true;
  auto* l = n->GetComponent<engine::PointerListener>();
  return l && l->Enabled();
}

// Grows `box` (canvas units) by the rectangle `r` of `n`'s space.
void Add(engine::Rect& box, bool& any, const engine::Node* n, engine::Rect r) {
  engine::Canvas* canvas = engine::UiSystem::CanvasOf(n);
  const float s = canvas ? canvas->ScaleFactor() : 1.f;
  const engine::Affine m = engine::UiSystem::LocalToScreen(n);
  const engine::Vec2 corners[] = {m.Apply({r.x, r.y}), m.Apply({r.x + r.w, r.y}),
                                  m.Apply({r.x, r.y + r.h}), m.Apply({r.x + r.w, r.y + r.h})};
  for (engine::Vec2 c : corners) {
    c = {c.x / s, c.y / s};
    if (!any) {
      box = {c.x, c.y, 0, 0};
      any = true;
      continue;
    }
    const float x1 = std::max(box.x + box.w, c.x), y1 = std::max(box.y + box.h, c.y);
    box.x = std::min(box.x, c.x);
    box.y = std::min(box.y, c.y);
    box.w = x1 - box.x;
    box.h = y1 - box.y;
  }
}

// The area where a tap reaches the handler on `root`: its raycast targets and those of its
// subtree down to the next handler, grown to the buttons' least hit size.
void HitBox(const engine::Node* n, const engine::Node* root, engine::Rect& box, bool& any) {
  if (!n->ActiveSelf()) return;
  if (n != root && Handles(n)) return;
  for (auto& c : n->Components()) {
    auto* g = dynamic_cast<engine::Graphic*>(c.get());
    if (g && g->Enabled() && g->raycastTarget && g->rectTransform())
      Add(box, any, n, g->rectTransform()->GetRect());
  }
  for (size_t i = 0; i < n->ChildCount(); ++i) HitBox(n->Child(i), root, box, any);
}

// The node draws a raycast target of its own.
bool OwnTarget(const engine::Node* n) {
  for (auto& c : n->Components()) {
    auto* g = dynamic_cast<engine::Graphic*>(c.get());
    if (g && g->Enabled() && g->raycastTarget) return true;
  }
  return false;
}

class TouchTargets : public testing_support::GameSession {
 protected:
  int checked = 0;  // the handlers Offenders measured

  // The handlers of the active interface smaller than kMinTarget, by path, with their size.
  std::vector<std::string> Offenders() {
    engine::Scene& scene = *engine::SceneManager::Active();
    engine::UiSystem::Layout(scene);
    std::vector<std::string> out;
    std::vector<const engine::Node*> handlers;
    for (auto* b : scene.FindAll<engine::Button>())
      if (b->Enabled() && b->IsInteractable()) handlers.push_back(b->node());
    for (auto* l : scene.FindAll<engine::PointerListener>())
      if (l->Enabled()) handlers.push_back(l->node());
    for (const engine::Node* n : handlers) {
      if (!n->ActiveInHierarchy() || !engine::UiSystem::CanvasOf(n)) continue;
      if (!engine::UiSystem::GroupsAllowInteraction(n)) continue;
      engine::Rect box{};
      bool any = false;
      HitBox(n, n, box, any);
      if (!any) continue;  // nothing to tap
      ++checked;
      if (OwnTarget(n)) {
        // The least hit size the handlers take, centred on their rectangle.
        engine::Rect r = n->GetComponent<engine::RectTransform>()->GetRect();
        const engine::Vec2 least = engine::Button::minHitSize;
        const float w = std::max(r.w, least.x), h = std::max(r.h, least.y);
        Add(box, any, n, {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h});
      }
      if (box.w + 0.01f < kMinTarget || box.h + 0.01f < kMinTarget)
        out.push_back(PathOf(n) + " " + std::to_string(box.w) + "x" + std::to_string(box.h));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST_F(TouchTargets, EveryButtonOfTheHudAndOfEveryPopupIsAtLeast44PointsSquare) {
  dir = testing_support::TempDir("touch_targets");
  StartGame();
  ASSERT_TRUE(Started());
  Frames(40);
  std::vector<std::string> offenders = Offenders();
  EXPECT_TRUE(offenders.empty()) << "HUD: " << ::testing::PrintToString(offenders);
  EXPECT_GE(checked, 5);  // the HUD of a new game shows five: options, album, bulk buy, ...

  auto* house = engine::SceneManager::Active()->FindFirst<House>();
  ASSERT_NE(house, nullptr);
  const struct {
    eUI ui;
    std::vector<std::any> parameters;
  } popups[] = {
      {eUI::House, {std::any(house->HouseID())}},
      {eUI::Option, {}},
      {eUI::Offline, {std::any(BigNumber(1000)), std::any(3600)}},
      {eUI::LevelUpReward, {std::any(BigNumber(1000))}},
      {eUI::Rate, {}},
      {eUI::Album, {}},
      {eUI::Share, {}},
      {eUI::AdsReward, {std::any(eRewardStyle::Cat), std::any(nullptr), std::any(nullptr)}},
      {eUI::Loading, {std::any(true)}},
  };
  for (const auto& p : popups) {
    UIStation::OpenNow(p.ui, p.parameters);
    Frames(40);  // the opening animation has ended
    EXPECT_TRUE(UIStation::IsOpen(p.ui)) << UIName(p.ui);
    offenders = Offenders();
    EXPECT_TRUE(offenders.empty()) << UIName(p.ui) << ": " << ::testing::PrintToString(offenders);
    if (p.ui == eUI::Loading)
      UIStation::CloseNow(p.ui);
    else
      UIStation::Hide(p.ui);
    Frames(40);
    EXPECT_FALSE(UIStation::IsOpen(p.ui)) << UIName(p.ui);
  }
}

}  // namespace
