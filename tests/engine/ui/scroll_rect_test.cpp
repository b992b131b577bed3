#include "engine/ui/scroll_rect.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/event_system.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

// A 400 x 400 vertical scroll view in the middle of a 1080 x 1920 canvas (one unit per pixel)
// with 1200 units of content, starting at its top end.
class ScrollFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    events.Install(t.app());
    Canvas* canvas = UiBuilder::CreateCanvas(t.scene(), "Canvas");
    scroll = UiBuilder::CreateScrollView(canvas->node(), "Scroll", {0, 0}, {400, 400}, {400, 1200});
    scroll->onValueChanged.AddListener([this](Vec2 p) { changes.push_back(p.y); });
    t.Frames(1);
  }
  float Y() { return scroll->content->AnchoredPosition().y; }
  void Send(PlatformEvent::Type type, float screenY) {
    PlatformEvent e;
    e.type = type;
    e.x = 540;
    e.y = 1920 - screenY;
    e.key = 1;
    t.platform().Push(e);
  }
  // Drags from the view's centre by `dy` (positive: up) in `steps` frames, then lets go.
  void Fling(float dy, int steps) {
    Send(PlatformEvent::Type::PointerDown, 960);
    t.Frames(1);
    for (int i = 1; i <= steps; ++i) {
      Send(PlatformEvent::Type::PointerMove, 960 + dy * i / steps);
      t.Frames(1);
    }
    Send(PlatformEvent::Type::PointerUp, 960 + dy);
    t.Frames(1);
  }

  TestApp t;
  EventSystem events;
  ScrollRect* scroll = nullptr;
  std::vector<float> changes;
};

TEST_F(ScrollFixture, InertiaCarriesTheContentOnAndSlowsItDown) {
  scroll->movementType = ScrollRect::MovementType::Clamped;
  Fling(240, 4);  // 60 units a frame
  float released = Y();
  float v0 = scroll->Velocity().y;
  EXPECT_GT(v0, 1000);
  t.Frames(10);
  float later = Y();
  EXPECT_GT(later, released);           // it kept going
  EXPECT_LT(scroll->Velocity().y, v0);  // and slowed down
  t.RunSeconds(6);
  EXPECT_EQ(scroll->Velocity().y, 0);  // and stopped
  EXPECT_LE(Y(), 800.f + 1e-3f);       // never past the bottom end
  EXPECT_FALSE(changes.empty());
  EXPECT_LT(scroll->VerticalNormalizedPosition(), 1.f);

  // Without inertia it stops where the finger let go.
  scroll->inertia = false;
  scroll->SetVerticalNormalizedPosition(1);
  Fling(100, 2);
  float stop = Y();
  t.Frames(20);
  EXPECT_FLOAT_EQ(Y(), stop);
}

TEST_F(ScrollFixture, ElasticEndsStretchWithResistanceAndSpringBack) {
  // At the top end already: pulling down goes past the end.
  Fling(-200, 4);
  float over = -Y();
  EXPECT_GT(over, 10);
  EXPECT_LT(over, 200);  // resisted, not followed one to one
  t.RunSeconds(1.0);
  EXPECT_NEAR(Y(), 0, 0.5f);
  EXPECT_LT(scroll->Overshoot().y, 0.5f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.f, 1e-3f);
}

TEST_F(ScrollFixture, MovementTypesAtTheEnds) {
  struct Case {
    ScrollRect::MovementType type;
    float minOver, maxOver;  // how far past the top end while dragged 200 down
  };
  for (const Case& c : {Case{ScrollRect::MovementType::Clamped, 0, 0},
                        Case{ScrollRect::MovementType::Elastic, 10, 199},
                        Case{ScrollRect::MovementType::Unrestricted, 199, 201}}) {
    scroll->movementType = c.type;
    scroll->SetVerticalNormalizedPosition(1);
    scroll->StopMovement();
    t.Frames(1);
    Send(PlatformEvent::Type::PointerDown, 960);
    t.Frames(1);
    Send(PlatformEvent::Type::PointerMove, 960 - 200);
    t.Frames(1);
    float over = -Y();
    EXPECT_GE(over, c.minOver) << static_cast<int>(c.type);
    EXPECT_LE(over, c.maxOver) << static_cast<int>(c.type);
    Send(PlatformEvent::Type::PointerUp, 960 - 200);
    t.Frames(1);
  }
}

TEST_F(ScrollFixture, WheelAndNormalisedPosition) {
  PlatformEvent wheel;
  wheel.type = PlatformEvent::Type::Wheel;
  wheel.x = 540;
  wheel.y = 960;
  wheel.wheel = -2;  // towards the user: further down the list
  t.platform().Push(wheel);
  t.Frames(2);
  EXPECT_NEAR(Y(), 2 * scroll->scrollSensitivity, 1e-3f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - Y() / 800.f, 1e-4f);
  ASSERT_FALSE(changes.empty());
  EXPECT_NEAR(changes.back(), 1 - Y() / 800.f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(Y(), 800, 1e-3f);
}

TEST(RectTransform, AnchorsFollowTheParentAndNodeMovesAreKept) {
  TestApp t;
  Canvas* canvas = UiBuilder::CreateCanvas(t.scene(), "Canvas");
  // Hangs from the top-right corner, 50 in from each edge.
  RectTransform* corner =
      UiBuilder::CreateRect(canvas->node(), "Corner", {-50, -50}, {100, 100}, {1, 1});
  UiSystem::Layout(t.scene());
  EXPECT_FLOAT_EQ(corner->node()->LocalPosition().x, 540 - 50);
  EXPECT_FLOAT_EQ(corner->node()->LocalPosition().y, 960 - 50);
  // A taller reference resolution makes the canvas taller: the corner follows.
  canvas->node()->GetComponent<CanvasScaler>()->referenceResolution = {1150, 2300};
  UiSystem::Layout(t.scene());
  Vec2 size = canvas->Size();
  EXPECT_NEAR(corner->node()->LocalPosition().y, size.y / 2 - 50, 1e-3f);
  // Moving the node (as a tween does) moves its anchored position.
  Vec3 p = corner->node()->LocalPosition();
  corner->node()->SetLocalPosition({p.x, p.y - 30, 0});
  UiSystem::Layout(t.scene());
  EXPECT_NEAR(corner->AnchoredPosition().y, -80, 1e-3f);
  EXPECT_NEAR(corner->node()->LocalPosition().y, size.y / 2 - 80, 1e-3f);
  // Stretched children take the parent's size less their inset.
  RectTransform* fill = UiBuilder::CreateStretched(corner->node(), "Fill", 10);
  EXPECT_FLOAT_EQ(fill->Width(), 80);
}

TEST(CanvasScaler, ScaleFactorMatchesWidthHeightOrBoth) {
  CanvasScaler s;
  struct Case {
    float w, h, match, want;
  };
  for (const Case& c : {Case{540, 960, 0, 0.5f}, Case{540, 960, 1, 0.5f}, Case{1080, 2340, 0, 1.f},
                        Case{1080, 2340, 1, 2340.f / 1920}, Case{1440, 1920, 0.5f, 1.1547005f}}) {
    s.matchWidthOrHeight = c.match;
    EXPECT_NEAR(s.ScaleFactorFor(c.w, c.h), c.want, 1e-4f)
        << c.w << "x" << c.h << " match " << c.match;
  }
}

}  // namespace
