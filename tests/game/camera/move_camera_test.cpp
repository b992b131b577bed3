#include "game/camera/move_camera.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/input/input.h"
#include "game/camera/hand_move_camera.h"
#include "tests/support/test_app.h"

using namespace game;

namespace {

engine::PlatformEvent Mouse(engine::PlatformEvent::Type type, float x, float y) {
  engine::PlatformEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  e.pointerId = 0;
  e.key = type == engine::PlatformEvent::Type::PointerMove ? 1 : 0;
  return e;
}

TEST(MoveCamera, RefusesMovesThatReachTheLimits) {
  engine::Node cam("Camera");
  MoveCamera m(&cam, 54, -5.5f);
  struct Case {
    float start, pixels;
    bool allowed;
  } cases[] = {
      {0, 550, false},    // to exactly -5.5
      {0, 549, true},     // just above it
      {53, -100, false},  // to exactly 54
      {53, -99, true},    // just below it
      {0, 600, false},    // well past the bottom
  };
  for (const auto& c : cases) {
    cam.SetLocalPosition({0, c.start, -10});
    EXPECT_EQ(m.TryMove(c.pixels), c.allowed) << c.start << " " << c.pixels;
    float want = c.allowed ? c.start - c.pixels * 0.01f : c.start;
    EXPECT_NEAR(cam.Position().y, want, 1e-4f);
  }
}

TEST(MoveCamera, TheMouseDragsTheMapAndCarriesARefusedDistance) {
  engine::Input::Reset();
  engine::Node cam("Camera");
  cam.SetLocalPosition({0, 0, -10});
  MouseInputMove m(&cam, 54, -5.5f);
  // Window pixels, y down: 1080 x 1920.
  engine::Input::Feed(Mouse(engine::PlatformEvent::Type::PointerDown, 500, 1000), 1920);
  m.Tick();
  engine::Input::EndFrame();
  // The pointer moves up by 200 pixels: the map follows, the camera goes down 2 units.
  engine::Input::Feed(Mouse(engine::PlatformEvent::Type::PointerMove, 500, 800), 1920);
  m.Tick();
  engine::Input::EndFrame();
  EXPECT_NEAR(cam.Position().y, -2.f, 1e-4f);
  // 400 more would reach -6: refused, and the start point stays.
  engine::Input::Feed(Mouse(engine::PlatformEvent::Type::PointerMove, 500, 400), 1920);
  m.Tick();
  engine::Input::EndFrame();
  EXPECT_NEAR(cam.Position().y, -2.f, 1e-4f);
  // Back down by 100 from there: measured from the kept start, 300 in all, so -5.
  engine::Input::Feed(Mouse(engine::PlatformEvent::Type::PointerMove, 500, 500), 1920);
  m.Tick();
  engine::Input::EndFrame();
  EXPECT_NEAR(cam.Position().y, -5.f, 1e-4f);
  engine::Input::Feed(Mouse(engine::PlatformEvent::Type::PointerUp, 500, 500), 1920);
  engine::Input::EndFrame();

  // The wheel: one line away from the user moves the camera up.
  engine::PlatformEvent wheel;
  wheel.type = engine::PlatformEvent::Type::Wheel;
  wheel.wheel = 1;
  engine::Input::Feed(wheel, 1920);
  m.Tick();
  engine::Input::EndFrame();
  EXPECT_NEAR(cam.Position().y, -5.f + MouseInputMove::WHEEL_PIXELS * 0.01f, 1e-4f);
  engine::Input::Reset();
}

TEST(HandMoveCamera, UsesTheMapLimitsAndMovesOnlyThroughTheLoop) {
  testing_support::TestApp app;
  engine::Node* cam = app.scene().CreateNode("Camera");
  auto* hand = app.scene().CreateNode("Hand")->AddComponent<HandMoveCamera>();
  hand->cameraTran = cam;
  EXPECT_FLOAT_EQ(hand->LowerLimit, -5.5f);
  EXPECT_FLOAT_EQ(hand->UpperLimit, 54.f);
  ASSERT_NE(dynamic_cast<MobileInputMove*>(hand->moveCamera.get()), nullptr);
  hand->Use<MouseInputMove>();
  EXPECT_FLOAT_EQ(hand->moveCamera->UpperLimit, 54.f);
  EXPECT_TRUE(hand->IsActive());
}

}  // namespace
