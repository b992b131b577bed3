/*
 * Sends platform pointer events through the event system and checks who receives them: UI on a
 * canvas or colliders in the world. The fixture builds one button over the middle of a larger
 * house, so a tap's position decides between them. Positions are written in canvas or world units,
 * turned into screen pixels by the helpers, and pushed as platform events that take effect when a
 * frame runs. Further tests cover the order of hits, dragging inside a scroll view and the least
 * hit size of small buttons.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/input/collider2d.h"
#include "engine/input/event_system.h"
#include "engine/input/input.h"
#include "engine/input/physics2d.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

// The test screen is 1080 x 1920 with a 1080 x 1920 canvas (one canvas unit per pixel) and a
// camera of orthographic size 9.6 (100 pixels per world unit), both centred on the screen.
PlatformEvent At(PlatformEvent::Type type, Vec2 screen, int pointer = 0) {
  PlatformEvent e;
  e.type = type;
  e.x = screen.x;
  // Screen positions here count up from the bottom, so y 1560 becomes row 360.
  e.y = 1920 - screen.y;  // platform events count rows from the top
  e.pointerId = pointer;
  e.key = type == PlatformEvent::Type::PointerMove ? 1 : 0;
  return e;
}
// Canvas positions count from the centre, half of 1080 x 1920 away from the corner: (400, 400)
// becomes (940, 1360).
Vec2 FromCanvas(Vec2 c) { return {c.x + 540, c.y + 960}; }
// At 100 pixels per unit, world (0, -1.8) becomes screen (540, 780), 180 pixels below the centre.
Vec2 FromWorld(Vec2 w) { return {w.x * 100 + 540, w.y * 100 + 960}; }
Vec2 ScreenCenter(Component* c) {
  // Laid out first, so the rectangle reflects changes made since the last frame. The component's
  // node must have a RectTransform.
  UiSystem::Layout(*SceneManager::Active());
  Rect r = c->node()->GetComponent<RectTransform>()->GetRect();
  return UiSystem::LocalToScreen(c->node()).Apply({r.x + r.w / 2, r.y + r.h / 2});
}

class PointerRouting : public ::testing::Test {
 protected:
  void SetUp() override {
    events.Install(t.app());
    Node* cam = t.scene().CreateNode("Camera");
    cam->SetTag("MainCamera");
    cam->AddComponent<Camera>()->orthographicSize = 9.6f;

    house = t.scene().CreateNode("House");
    house->SetTag("House");
    Collider2D::Box(house, {4, 4});
    houseListener = house->AddComponent<PointerListener>();
    houseListener->onDown.AddListener([this](PointerEventData&) { ++houseDowns; });

    canvas = UiBuilder::CreateCanvas(t.scene(), "Canvas");
    // 300 units wide and centred, so it reaches 150 pixels, or 1.5 world units, each way; the
    // house below it shows past that edge.
    button = UiBuilder::CreateButton(canvas->node(), "Button", Sprite(), "OK", {0, 0}, {300, 300});
    button->onClick.AddListener([this] { ++clicks; });
    t.Frames(1);
  }

  // Press and release are queued together and handled in one frame, so a tap never leaves the
  // button pressed between frames. Tests that look at the pressed state push the two events in
  // separate frames.
  void Tap(Vec2 screen, int pointer = 0) {
    t.platform().Push(At(PlatformEvent::Type::PointerDown, screen, pointer));
    t.platform().Push(At(PlatformEvent::Type::PointerUp, screen, pointer));
    t.Frames(1);
  }

  TestApp t;
  // Declared after t, so it is destroyed before the app it is installed into.
  EventSystem events;
  Node* house = nullptr;
  PointerListener* houseListener = nullptr;
  Canvas* canvas = nullptr;
  Button* button = nullptr;
  int clicks = 0;
  int houseDowns = 0;
};

TEST_F(PointerRouting, UiAboveTheWorldTakesThePointer) {
  Tap(FromWorld({0, 0}));  // the button covers the middle of the house
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(houseDowns, 0);

  // 180 pixels below the centre is past the button's edge at 150, so only the house is hit.
  Tap(FromWorld({0, -1.8f}));  // the house reaches below the button
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(houseDowns, 1);

  // A canvas group that lets pointers through hands the tap to the world.
  canvas->node()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  Tap(FromWorld({0, 0}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(houseDowns, 2);
}

TEST_F(PointerRouting, DisabledButtonLooksDisabledIgnoresClicksAndStillCoversTheWorld) {
  button->SetInteractable(false);
  t.Frames(1);
  Tap(FromWorld({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(houseDowns, 0);
  auto* img = button->node()->GetComponent<Image>();
  EXPECT_EQ(img->TransitionTint(), button->colors.disabled);
  // Checks that the grey reaches the colour really drawn, not just the stored tint.
  Color drawn = img->DrawColor(1);
  EXPECT_LT(drawn.r, 0.6f);
  // The label greys with it.
  auto* label = button->node()->Find("Text")->GetComponent<Graphic>();
  EXPECT_EQ(label->TransitionTint(), button->colors.disabled);

  // A canvas group that is not interactable disables every selectable below it.
  button->SetInteractable(true);
  // The button's own flag is true again, so what IsInteractable() reports below can only come from
  // the group.
  canvas->node()->AddComponent<CanvasGroup>()->interactable = false;
  Tap(FromWorld({0, 0}));
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsInteractable());
}

TEST_F(PointerRouting, ClickNeedsReleaseOverThePressedButton) {
  t.platform().Push(At(PlatformEvent::Type::PointerDown, FromCanvas({0, 0})));
  t.Frames(1);
  EXPECT_TRUE(button->IsPressed());
  // (400, 400) lies well outside the button, which ends at 150. The release there must clear the
  // pressed state without counting as a click.
  t.platform().Push(At(PlatformEvent::Type::PointerMove, FromCanvas({400, 400})));
  t.platform().Push(At(PlatformEvent::Type::PointerUp, FromCanvas({400, 400})));
  t.Frames(1);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button->IsPressed());
}

TEST_F(PointerRouting, TwoFingersPressTwoThings) {
  // The two pointer ids keep the presses apart: finger 1 holds the button while finger 2 reaches
  // the house, and each release goes with its own press.
  t.platform().Push(At(PlatformEvent::Type::PointerDown, FromCanvas({0, 0}), 1));
  t.platform().Push(At(PlatformEvent::Type::PointerDown, FromWorld({0, -1.8f}), 2));
  t.Frames(1);
  EXPECT_EQ(Input::TouchCount(), 2);
  t.platform().Push(At(PlatformEvent::Type::PointerUp, FromCanvas({0, 0}), 1));
  t.platform().Push(At(PlatformEvent::Type::PointerUp, FromWorld({0, -1.8f}), 2));
  t.Frames(1);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(houseDowns, 1);
}

TEST_F(PointerRouting, RaycastReportsEveryHitTopmostFirstInAStableOrder) {
  auto addRunner = [&](const char* name, int order, float z) {
    Node* n = t.scene().CreateNode(name);
    n->SetTag("DogeRun");
    n->SetLocalPosition({1, -1.5f, z});
    Collider2D::Circle(n, 0.8f);
    // A negative order means no SpriteRenderer at all, which is how "Bare" is made.
    if (order >= 0) n->AddComponent<SpriteRenderer>()->sortingOrder = order;
    return n;
  };
  addRunner("Low", 1, 0);
  addRunner("High", 5, 0);
  addRunner("Bare", -1, 0);
  addRunner("Near", 1, -2);
  // (1, -1.6) lies inside the house too, outside the button.
  std::vector<std::string> want{"High", "Near", "Low", "Bare", "House"};
  // The higher sorting order wins, so High (5) leads. Near and Low tie at 1 and z decides, -2
  // before 0. Bare and the house have no renderer and come last. Repeating this over frames shows
  // that the order does not drift.
  for (int round = 0; round < 3; ++round) {
    std::vector<RaycastResult> hits = events.RaycastAll(FromWorld({1, -1.6f}));
    std::vector<std::string> names;
    for (auto& h : hits) {
      EXPECT_FALSE(h.ui);
      names.push_back(h.node->Name());
    }
    EXPECT_EQ(names, want) << "round " << round;
    t.Frames(1);
  }
  EXPECT_EQ(events.RaycastAll(FromWorld({1, -1.6f}))[0].tag, "DogeRun");

  // Over the button: the UI hit comes first, then everything in the world below it.
  std::vector<RaycastResult> hits = events.RaycastAll(FromWorld({0, 0}));
  ASSERT_GE(hits.size(), 2u);
  EXPECT_TRUE(hits[0].ui);
  EXPECT_EQ(hits.back().node, house);
  // The runners at (1, -1.5) are about 1.8 away from the origin and have a radius of 0.8, so only
  // the house is under this point.
  EXPECT_EQ(Physics2D::OverlapPointAll({0, 0}).size(), 1u);
}

TEST_F(PointerRouting, DragFromAButtonInAScrollViewScrollsWithoutClicking) {
  ScrollRect* scroll =
      UiBuilder::CreateScrollView(canvas->node(), "Scroll", {0, 600}, {400, 400}, {400, 1200});
  Button* item = UiBuilder::CreateButton(scroll->content->node(), "Item", Sprite(), "Item", {0, 0},
                                         {300, 100});
  RectTransform* irt = item->node()->GetComponent<RectTransform>();
  // Anchored to the top of the content, because only 400 of its 1200 units are visible at once and
  // the button must be in view to be pressed.
  irt->anchorMin = irt->anchorMax = {0.5f, 1};
  irt->SetAnchoredPosition({0, -100});
  int itemClicks = 0;
  item->onClick.AddListener([&] { ++itemClicks; });
  t.Frames(1);
  Vec2 itemScreen = ScreenCenter(item);
  float before = scroll->content->AnchoredPosition().y;
  t.platform().Push(At(PlatformEvent::Type::PointerDown, itemScreen));
  t.Frames(1);
  EXPECT_TRUE(item->IsPressed());
  // Moves up in steps of 30 to 120 pixels, one per frame, so that the drag starts and is followed
  // over several frames.
  for (int i = 1; i <= 4; ++i) {
    t.platform().Push(At(PlatformEvent::Type::PointerMove, itemScreen + Vec2{0, 30.f * i}));
    t.Frames(1);
  }
  EXPECT_FALSE(item->IsPressed());  // released when the drag began
  EXPECT_TRUE(scroll->IsDragging());
  // The content has moved along with the finger, so the release is over the same button again. It
  // is the drag that cancels the click, not the position.
  t.platform().Push(At(PlatformEvent::Type::PointerUp, itemScreen + Vec2{0, 120}));
  t.Frames(1);
  EXPECT_EQ(itemClicks, 0);
  // The content followed the finger from where it went down (and coasts on after release).
  EXPECT_GE(scroll->content->AnchoredPosition().y - before, 119);
}

}  // namespace

TEST(PointerRoutingHitSize, ASmallButtonTakesTapsOverTheLeastHitSizeAndLosesToWhatLiesAbove) {
  TestApp t;
  EventSystem events;
  events.Install(t.app());
  Canvas* canvas = UiBuilder::CreateCanvas(t.scene(), "Canvas");
  Button* small = UiBuilder::CreateButton(canvas->node(), "Small", Sprite(), "", {0, 0}, {60, 40});
  int clicks = 0;
  small->onClick.AddListener([&] { ++clicks; });
  // A panel drawn later covers the right of the grown area (50 to 150).
  Node* panel =
      UiBuilder::CreateImage(canvas->node(), "Panel", Sprite(), {100, 0}, {100, 100})->node();
  t.Frames(1);
  // The node of the topmost UI hit, "(none)" without one.
  const auto top = [&](Vec2 at) {
    std::vector<RaycastResult> hits = events.RaycastAll(FromCanvas(at));
    return hits.empty() || !hits[0].ui ? std::string("(none)") : hits[0].node->Name();
  };
  // minHitSize is shared by all buttons, so its value is saved here and put back at the end for
  // the tests that follow.
  const Vec2 least = Button::minHitSize;
  Button::minHitSize = {150, 150};
  // With a least size of 150 the 60 x 40 button takes taps up to 75 units each way: 74 hits and 76
  // misses. At (60, 0) the grown area and the panel overlap, and the panel, being on top, wins.
  const struct {
    Vec2 at;
    const char* top;
  } cases[] = {
      {{0, 0}, "Small"},   {{-74, 0}, "Small"}, {{0, 74}, "Small"}, {{-74, -74}, "Small"},
      {{-76, 0}, nullptr}, {{0, -76}, nullptr}, {{60, 0}, "Panel"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(top(c.at), c.top ? std::string(c.top) : std::string("(none)"))
        << c.at.x << "," << c.at.y;
  }
  Button::minHitSize = {0, 0};
  // Without a least size the button reaches only 30 units to the left, so -40 now misses.
  EXPECT_EQ(top({-40, 0}), "(none)");
  EXPECT_EQ(top({0, 0}), "Small");
  Button::minHitSize = least;
  (void)panel;
}
