#include "game/camera/scroll_camera.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/input/collider2d.h"
#include "engine/input/event_system.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_builder.h"
#include "game/track/doge_run.h"
#include "tests/support/test_app.h"

using namespace game;

namespace {

class ScrollCameraTest : public ::testing::Test {
 protected:
  testing_support::TestApp app;
  engine::Node* camNode = nullptr;
  ScrollCamera* sc = nullptr;

  void SetUp() override {
    camNode = app.scene().CreateNode("Main Camera");
    camNode->SetTag("MainCamera");
    camNode->SetLocalPosition({0, 0, -10});
    camNode->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
    engine::Canvas* canvas = engine::UiBuilder::CreateCanvas(app.scene(), "CanvasMain");
    sc = ScrollCamera::Create(canvas, camNode, 52);
    app.Frames(1);
  }
  engine::RectTransform* Content() { return sc->scrollRect->content.Get(); }
  void MoveContent(float dy) {
    engine::Vec2 p = Content()->AnchoredPosition();
    Content()->SetAnchoredPosition({p.x, p.y + dy});
    app.Frames(1);
  }
  float CameraY() { return camNode->Position().y; }
};

TEST_F(ScrollCameraTest, ContentMovementMovesTheCameraAndBackToTheStartIsZero) {
  EXPECT_FLOAT_EQ(sc->MaxHeight(), 52.f);
  MoveContent(-100);  // content down by 100 canvas units: the camera rises one unit
  EXPECT_NEAR(CameraY(), 1.f, 1e-4f);
  MoveContent(-2350);
  EXPECT_NEAR(CameraY(), 24.5f, 1e-3f);
  EXPECT_FLOAT_EQ(camNode->Position().z, -10.f);
  MoveContent(2450);  // back where it started
  EXPECT_FLOAT_EQ(CameraY(), 0.f);

  sc->ScrollTo(26);
  EXPECT_NEAR(CameraY(), 26.f, 1e-3f);
  sc->ScrollTo(500);  // beyond the top city: clamped
  EXPECT_NEAR(CameraY(), 52.f, 1e-3f);
}

TEST_F(ScrollCameraTest, TheWheelScrollsTheMap) {
  engine::EventSystem events;
  events.Install(app.app());
  engine::PlatformEvent wheel;
  wheel.type = engine::PlatformEvent::Type::Wheel;
  wheel.x = 540;
  wheel.y = 960;
  wheel.wheel = 3;  // away from the user: what is above comes into view
  app.platform().Push(wheel);
  app.Frames(2);
  EXPECT_NEAR(CameraY(), 3 * 1.2f, 1e-3f);
}

TEST_F(ScrollCameraTest, ADragMovesTheMapWithThePointer) {
  engine::EventSystem events;
  events.Install(app.app());
  auto push = [&](engine::PlatformEvent::Type type, float y) {
    engine::PlatformEvent e;
    e.type = type;
    e.x = 540;
    e.y = y;  // window pixels, y down
    e.key = type == engine::PlatformEvent::Type::PointerMove ? 1 : 0;
    app.platform().Push(e);
    app.Frames(1);
  };
  // The pointer moves down the window by 300 pixels (300 canvas units on this 1080-wide
  // screen): the map follows it down, so the camera rises by 3 units.
  push(engine::PlatformEvent::Type::PointerDown, 600);
  for (float y = 650; y <= 900; y += 50) push(engine::PlatformEvent::Type::PointerMove, y);
  EXPECT_NEAR(CameraY(), 3.f, 0.05f);
  push(engine::PlatformEvent::Type::PointerUp, 900);
  EXPECT_GE(CameraY(), 3.f - 0.05f);  // inertia may carry it on a little, never back
}

TEST_F(ScrollCameraTest, ConvertsBetweenWorldAndCanvasUnits) {
  engine::RectTransform* r = sc->canvasTrans;
  // The camera's centre is the canvas's centre; the top of the view is half the canvas up.
  EXPECT_NEAR(ScrollCamera::WorldToUI(r, {0, 0, 0}).y, 0.f, 1e-3f);
  EXPECT_NEAR(ScrollCamera::WorldToUI(r, {0, 9.6f, 0}).y, r->Height() * 0.5f, 1e-2f);
  engine::Vec3 back = ScrollCamera::UIToWorld(r, {120, -300, 0});
  engine::Vec2 again = ScrollCamera::WorldToUI(r, back);
  EXPECT_NEAR(again.x, 120.f, 1e-2f);
  EXPECT_NEAR(again.y, -300.f, 1e-2f);
}

TEST_F(ScrollCameraTest, ATapReachesEverythingUnderIt) {
  // A house and a running doge overlap under the tap; a second doge object has lost its
  // runner; a runner elsewhere is not touched.
  engine::Node* house = app.scene().CreateNode("House");
  engine::Collider2D::Box(house, {2, 2});
  house->SetTag("House");
  int houseDowns = 0;
  house->AddComponent<engine::PointerListener>()->onDown.AddListener(
      [&](engine::PointerEventData&) { ++houseDowns; });
  engine::Node* doge = app.scene().CreateNode("DogeRun");
  doge->SetTag("DogeRun");
  engine::Collider2D::Box(doge, {1, 1});
  auto* run = doge->AddComponent<DogeRun>();
  engine::Node* broken = app.scene().CreateNode("Broken");
  broken->SetTag("DogeRun");
  engine::Collider2D::Box(broken, {1, 1});
  engine::Node* far = app.scene().CreateNode("Far");
  far->SetTag("DogeRun");
  far->SetLocalPosition({4, 6, 0});
  engine::Collider2D::Box(far, {1, 1});
  auto* farRun = far->AddComponent<DogeRun>();
  app.Frames(1);

  engine::LogCapture logs;
  engine::PointerEventData e;
  e.position = {540, 960};  // the screen's centre: world (0, 0)
  sc->OnPointerDown(e);
  EXPECT_EQ(houseDowns, 1);
  EXPECT_GT(run->speedUpSeconds, 0.f);
  EXPECT_EQ(farRun->speedUpSeconds, 0.f);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "dog == null"));

  // Through the whole input path: a real press on the scroll view forwards the same way.
  engine::EventSystem events;
  events.Install(app.app());
  engine::PlatformEvent down;
  down.type = engine::PlatformEvent::Type::PointerDown;
  down.x = 540;
  down.y = 960;
  app.platform().Push(down);
  engine::PlatformEvent up = down;
  up.type = engine::PlatformEvent::Type::PointerUp;
  app.platform().Push(up);
  app.Frames(1);
  EXPECT_EQ(houseDowns, 2);
}

TEST_F(ScrollCameraTest, EventAnimalsWithoutTheirRunnerAreLogged) {
  engine::LogCapture logs;
  for (const char* tag : {"TurtleRun", "RabbitRun"}) {
    engine::Node* n = app.scene().CreateNode(tag);
    n->SetTag(tag);
    engine::Collider2D::Box(n, {1, 1});
  }
  engine::Node* other = app.scene().CreateNode("Tree");
  other->SetTag("Deco");
  engine::Collider2D::Box(other, {1, 1});
  engine::PointerEventData e;
  e.position = {540, 960};
  sc->OnPointerDown(e);
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "turtle == null"));
  EXPECT_TRUE(logs.Contains(engine::LogLevel::Error, "rabbit == null"));
  EXPECT_EQ(logs.Lines().size(), 2u);
}

}  // namespace
