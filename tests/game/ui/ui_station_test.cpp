/*
 * Checks UIStation as the place where popups are made, found, shown and closed. A popup is built
 * from its registered template on first request and then kept: closing moves it under the inactive
 * "Disable" holder, showing moves it back to the end of the canvas. The tests read this state from
 * the node tree as well as from the station's own answers. Failed lookups are checked through the
 * captured log, whose texts must match.
 */
#include "game/ui/ui_station.h"

#include <gtest/gtest.h>

#include "engine/assets/template_registry.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/base/game_options.h"
#include "game/data/resource_station.h"
#include "tests/support/test_app.h"

using namespace game;
using engine::Node;
using testing_support::TestApp;

namespace {

// The class names matter: GetUIClassType must answer eUI::Option for PopupOption and eUI::None for
// NotAPopup.
class PopupOption : public GUIBase {};
class PopupAlbum : public GUIBase {};
class NotAPopup : public GUIBase {};
struct Marker : engine::Component {};

template <class T>
void RegisterPopup(const char* name) {
  engine::TemplateRegistry::Register("ui", name, [](const std::string&, const std::string& n) {
    auto node = std::make_unique<Node>(n);
    // The popup's RectTrans() must answer this component, so the node gets it as well as the popup
    // class.
    node->AddComponent<engine::RectTransform>();
    node->AddComponent<T>();
    return node;
  });
}

class UIStationTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // With the shipped curve asset, so the popups scale in along the real "PopupScale" curve.
    GameOptions::Get().assetsDir =
        testing_support::TempAssets("ui_station", {"ui", "element", "animationcurve"});
    ResourceStation::ClearCaches();
    engine::TemplateRegistry::Clear();
    RegisterPopup<PopupOption>("PopupOption");
    RegisterPopup<PopupAlbum>("PopupAlbum");
    canvas = t.scene().CreateNode("PopupCanvas");
    canvas->AddComponent<engine::Canvas>();
    // Added before the station, which is expected to hold this scaler in canvasScaler.
    scaler = canvas->AddComponent<engine::CanvasScaler>();
    canvas->CreateChild("Disable");
    station = canvas->AddComponent<UIStation>();
  }
  void TearDown() override {
    ResourceStation::ClearCaches();
    engine::TemplateRegistry::Clear();
    GameOptions::Get().assetsDir.clear();
  }

  TestApp t{0.1};
  Node* canvas = nullptr;
  engine::CanvasScaler* scaler = nullptr;
  UIStation* station = nullptr;
  // Part of the fixture, so it also captures what SetUp logs. FindFamilyAnswersOrLogsTheExactLines
  // relies on a quiet SetUp when it expects no lines at all.
  engine::LogCapture log;
};

}  // namespace

// Follows one popup through its life: made open by the first Canvas call, returned again by the
// second, moved to the holder by Hide and brought back by Show. "Exists" and "open" are separate
// answers, and a closed popup still exists.
TEST_F(UIStationTest, PopupIsMadeOnceStartsOpenAndMovesBetweenCanvasAndHolder) {
  ASSERT_EQ(UIStation::Instance(), station);
  EXPECT_EQ(station->canvasScaler, scaler);
  Node* holder = UIStation::DisableCanvas();
  ASSERT_EQ(holder, canvas->Find("Disable"));
  EXPECT_FALSE(holder->ActiveSelf());
  EXPECT_FALSE(UIStation::HaveAnyPopupOpen());  // only the holder under the canvas
  EXPECT_FALSE(UIStation::IsExist(eUI::Option));

  PopupOption* option = UIStation::Canvas<PopupOption>();
  ASSERT_NE(option, nullptr);
  EXPECT_EQ(UIStation::Canvas<PopupOption>(), option);
  EXPECT_TRUE(UIStation::IsExist(eUI::Option));
  EXPECT_TRUE(UIStation::IsOpen(eUI::Option));
  EXPECT_TRUE(UIStation::HaveAnyPopupOpen());
  EXPECT_EQ(option->EnableCanvas(), canvas);
  EXPECT_EQ(option->DisableCanvas(), holder);
  EXPECT_EQ(option->RectTrans(), option->node()->GetComponent<engine::RectTransform>());

  UIStation::Hide(eUI::Option);
  EXPECT_EQ(option->node()->Parent(), holder);
  EXPECT_FALSE(UIStation::IsOpen(eUI::Option));
  EXPECT_TRUE(UIStation::IsExist(eUI::Option));  // kept, never destroyed
  EXPECT_FALSE(UIStation::HaveAnyPopupOpen());

  // Show puts a popup above the others.
  PopupAlbum* album = UIStation::Canvas<PopupAlbum>();
  option->Show();
  // The last child lies on top, so each Show must move its popup to the end, even when it is
  // already open, as the album is below.
  EXPECT_EQ(canvas->Child(canvas->ChildCount() - 1), option->node());
  album->Show();
  EXPECT_EQ(canvas->Child(canvas->ChildCount() - 1), album->node());
}

TEST_F(UIStationTest, ClassTypesAndTheTable) {
  EXPECT_EQ(UIStation::GetUIClassType<PopupOption>(), eUI::Option);
  EXPECT_EQ(UIStation::GetUIClassType<NotAPopup>(), eUI::None);
  EXPECT_EQ(UIStation::GetUIClassType("PopupHouse"), eUI::House);
  // File name and class name are separate columns of the table. For House they differ,
  // "PupopHouse" against "PopupHouse", so one cannot be derived from the other.
  EXPECT_EQ(aUIAttribute::GetFileName(eUI::House), "PupopHouse");
  EXPECT_EQ(aUIAttribute::GetClassType(eUI::Loading), "PopupLoading");
  aUIAttribute a;
  EXPECT_FALSE(aUIAttribute::Retrieve(eUI::None, a));
  EXPECT_TRUE(aUIAttribute::GetFileName(eUI::None).empty());

  EXPECT_EQ(UIStation::Canvas<NotAPopup>(), nullptr);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "NotAPopup is not a popup of eUI"));
  engine::TemplateRegistry::Clear();  // a popup whose template is missing
  EXPECT_EQ(UIStation::Canvas<PopupAlbum>(), nullptr);
  // A failed build leaves no entry behind; the kind still counts as not made.
  EXPECT_FALSE(UIStation::IsExist(eUI::Album));
}

TEST_F(UIStationTest, FindFamilyAnswersOrLogsTheExactLines) {
  Node* a = canvas->CreateChild("A");
  Node* b = a->CreateChild("B");
  b->AddComponent<Marker>();
  Node* c = b->CreateChild("C");
  c->AddComponent<Marker>();
  // C is switched off to show that FindChildrens also returns components on inactive nodes. The
  // count of 2 below is B itself, the start of the search, plus C.
  c->SetActive(false);

  EXPECT_EQ(UIStation::Find(canvas, "A/B"), b);
  EXPECT_EQ(UIStation::FindSceneObject(canvas, "A/X"), nullptr);
  EXPECT_EQ(UIStation::Find<Marker>(canvas, "A/B"), b->GetComponent<Marker>());
  EXPECT_EQ(UIStation::FindChildrens<Marker>(canvas, "A/B").size(), 2u);
  EXPECT_TRUE(log.Lines().empty());

  struct Case {
    std::function<void()> call;
    const char* line;
  };
  // The casts on nullptr choose between the Node and RectTransform overloads, which log different
  // lines.
  for (auto& c : std::vector<Case>{
           {[] { UIStation::Find(nullptr, "A"); }, "Find root id null"},
           {[] { UIStation::Find<Marker>(static_cast<Node*>(nullptr), "A"); },
            "Find<Marker> root is null"},
           {[&] { UIStation::Find<Marker>(canvas, "A/Nope"); }, "A/Nope is null"},
           {[] { UIStation::FindChildrens<Marker>(static_cast<Node*>(nullptr), "A"); },
            "Find<Marker> root is null"},
           {[] { UIStation::Find<Marker>(static_cast<engine::RectTransform*>(nullptr), "A"); },
            "Find<Marker> rect is null"},
       }) {
    // Two cases expect the same text, "Find<Marker> root is null". Without clearing, the line of
    // the first would let the second pass.
    log.Clear();
    c.call();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, c.line)) << c.line;
  }
}

TEST_F(UIStationTest, EscapeClosesTheTopmostOpenPopup) {
  EXPECT_FALSE(station->EscapeDo());
  PopupOption* option = UIStation::Canvas<PopupOption>();
  PopupAlbum* album = UIStation::Canvas<PopupAlbum>();
  // The album was made last and so lies on top. One call closes one popup and leaves the option
  // popup open.
  EXPECT_TRUE(station->EscapeDo());
  EXPECT_FALSE(album->IsOpen());
  EXPECT_TRUE(option->IsOpen());

  // The Escape key (and the phone's back button) does the same.
  engine::PlatformEvent esc;
  esc.type = engine::PlatformEvent::Type::KeyDown;
  esc.key = engine::Key::Escape;
  // The event only waits in the platform's queue until the next frame handles it.
  t.platform().Push(esc);
  t.Frames(1);
  EXPECT_FALSE(option->IsOpen());
  t.platform().Push(esc);
  t.Frames(1);  // nothing open: nothing happens
  EXPECT_FALSE(UIStation::HaveAnyPopupOpen());
}

// The scale is set to 0 at once, before a frame has run, and then follows the curve over 0.5 s.
// Three frames of 0.1 s give 0.3 / 0.5 = 0.6 as the curve position; two more reach the end, where
// the scale is 1 and the callback has run once.
TEST_F(UIStationTest, ShowPopupScaleFollowsThePopupScaleCurve) {
  PopupOption* option = UIStation::Canvas<PopupOption>();
  ASSERT_FALSE(option->AnimationCurveScale.Empty());
  Node* rect = option->node();
  int done = 0;
  option->ShowPopupScale(option->RectTrans(), [&] { ++done; });
  EXPECT_FLOAT_EQ(rect->LocalScale().x, 0);
  t.Frames(3);  // 0.3 of 0.5 s
  EXPECT_NEAR(rect->LocalScale().x, option->AnimationCurveScale.Evaluate(0.6f), 1e-4);
  EXPECT_GT(rect->LocalScale().x, 1.f);  // the pop overshoots
  t.Frames(2);
  EXPECT_FLOAT_EQ(rect->LocalScale().x, 1);
  EXPECT_EQ(done, 1);
}

TEST_F(UIStationTest, HideOfAClosedPopupReleasesItsQueueEntry) {
  // Makes the popup and closes it, so that the later Hide meets one that exists but is not open.
  UIStation::Canvas<PopupOption>()->Hide();
  // The entry's function does nothing and no frame runs, so only the Hide call can take it off the
  // queue. PopupOption has no Hide of its own here, unlike the popups in the queue's tests.
  station->AddToLine(eUI::Option, {[](const std::vector<std::any>&) {}, {}});
  EXPECT_TRUE(station->IsLiningUp(eUI::Option));
  UIStation::Hide(eUI::Album);  // never made: nothing
  UIStation::Hide(eUI::Option);
  EXPECT_FALSE(station->IsLiningUp(eUI::Option));
  EXPECT_FALSE(station->LineUp().isLiningUp);
}

// Runs without the fixture, so the scene has no popup canvas. Instance() then makes the station
// itself, and the holder becomes its inactive child. The TestApp must exist first, as it supplies
// the active scene.
TEST(UIStationOnDemand, StationMadeWithoutAHolderMakesAHiddenOne) {
  TestApp t;
  UIStation* station = UIStation::Instance();
  ASSERT_NE(station, nullptr);
  Node* holder = UIStation::DisableCanvas();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->Parent(), station->node());
  EXPECT_EQ(holder->Name(), "Disable");
  EXPECT_FALSE(holder->ActiveSelf());
  EXPECT_FALSE(UIStation::HaveAnyPopupOpen());
}
