// The play area in windows of every shape: the game keeps its portrait shape (at most 3:4)
// centred at full height, taps land where they are drawn, and a resize while playing is
// followed.
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/camera/dpi_system.h"
#include "game/hud/canvas_top.h"
#include "game/popups/popup_option.h"
#include "game/ui/ui_station.h"
#include "tests/support/game_session.h"
#include "tests/support/test_app.h"

namespace {

using engine::Rect;
using engine::Screen;

TEST(PlayArea, AWindowWiderThanThreeToFourShowsThatShapeCentred) {
  const float before = Screen::WidestShape();
  Screen::SetWidestShape(0.75f);
  const struct {
    int w, h;
    Rect area;
  } cases[] = {
      {540, 960, {0, 0, 540, 960}},       // a phone
      {768, 1024, {0, 0, 768, 1024}},     // a 4:3 tablet, exactly the widest shape
      {1440, 1080, {315, 0, 810, 1080}},  // a monitor, a tablet on its side
      {1000, 1000, {125, 0, 750, 1000}}, {3000, 500, {1312, 0, 375, 500}},
  };
  for (const auto& c : cases) {
    const Rect a = Screen::PlayAreaOf(c.w, c.h);
    EXPECT_FLOAT_EQ(a.x, c.area.x) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(a.y, c.area.y) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(a.w, c.area.w) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(a.h, c.area.h) << c.w << "x" << c.h;
  }
  Screen::SetWidestShape(0);
  EXPECT_FLOAT_EQ(Screen::PlayAreaOf(1440, 1080).w, 1440);
  Screen::SetWidestShape(before);
}

class WideWindow : public testing_support::GameSession {
 protected:
  // The top bar's options button, pressed where it is drawn.
  void PressOptions() {
    auto* top = engine::SceneManager::Active()->FindFirst<game::CanvasTop>();
    ASSERT_NE(top, nullptr);
    ASSERT_NE(top->ObjectOption, nullptr);
    engine::Node* n = top->ObjectOption;
    engine::UiSystem::Layout(*engine::SceneManager::Active());
    const Rect r = n->GetComponent<engine::RectTransform>()->GetRect();
    TapScreen(engine::UiSystem::LocalToScreen(n).Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
    Frames(20);
  }
  // The options popup's panel lies inside the play area, whole.
  void ExpectOptionsInside() {
    auto* popup = game::UIStation::Canvas<game::PopupOption>();
    ASSERT_TRUE(popup && popup->IsOpen());
    ASSERT_NE(popup->popupGroup, nullptr);
    engine::Node* panel = popup->popupGroup->node();
    engine::UiSystem::Layout(*engine::SceneManager::Active());
    const Rect r = panel->GetComponent<engine::RectTransform>()->GetRect();
    const engine::Affine m = engine::UiSystem::LocalToScreen(panel);
    const engine::Vec2 lo = m.Apply({r.x, r.y}), hi = m.Apply({r.x + r.w, r.y + r.h});
    EXPECT_GE(lo.x, 0);
    EXPECT_GE(lo.y, 0);
    EXPECT_LE(hi.x, Screen::Width());
    EXPECT_LE(hi.y, Screen::Height());
  }
};

TEST_F(WideWindow, PopupsFitAndTapsLandInAWideWindowAndAfterAResize) {
  dir = testing_support::TempDir("play_area");
  StartGame();
  // Turned on its side while playing: 1440 x 1080.
  platform.SetSize(1440, 1080);
  Frames(3);
  EXPECT_EQ(Screen::Width(), 810);
  EXPECT_EQ(Screen::Height(), 1080);
  EXPECT_EQ(game::DpiSystem::NowDPI(), game::eDPI::DPI_4_3);
  EXPECT_FLOAT_EQ(engine::Camera::Main()->orthographicSize, 9.6f);
  PressOptions();
  ExpectOptionsInside();
  // A press beside the play area touches nothing.
  engine::PlatformEvent e;
  e.type = engine::PlatformEvent::Type::PointerDown;
  e.x = 100;
  e.y = 540;
  platform.Push(e);
  e.type = engine::PlatformEvent::Type::PointerUp;
  platform.Push(e);
  Frames(2);
  EXPECT_TRUE(game::UIStation::Canvas<game::PopupOption>()->IsOpen());
}

}  // namespace
