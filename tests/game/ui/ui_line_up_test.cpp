/*
 * Checks the popup queue of UIStation: which waiting popup opens next, when it opens, and what
 * releases the queue. Each test adds entries with AddToLine and then runs frames, because an idle
 * queue starts its first entry on a physics step. After that, closing the showing popup hands over
 * at once, inside the Hide call. The test popups record each opening in one global list, which the
 * tests compare with the order and parameters they expect.
 */
#include "game/ui/ui_line_up.h"

#include <gtest/gtest.h>

#include "engine/assets/template_registry.h"
#include "engine/core/log.h"
#include "game/base/game_options.h"
#include "game/data/resource_station.h"
#include "game/ui/ui_station.h"
#include "tests/support/test_app.h"

using namespace game;
using engine::Node;
using testing_support::TestApp;

namespace {

struct Shown {
  eUI ui;
  int parameter;
  bool operator==(const Shown&) const = default;
};
// Global because PopShow is static and has no fixture to write to. SetUp clears it, otherwise
// openings of an earlier test would be counted.
std::vector<Shown> g_shown;

// A queued popup as the game writes them: PopShow opens it (or gives up and releases the
// queue), Hide releases the queue.
template <class Self, eUI K>
class Queued : public GUIBase {
 public:
  static void PopShow(const std::vector<std::any>& p) {
    Self* popup = UIStation::Canvas<Self>();
    if (!popup) {
      UIStation::Instance()->RemoveAction(K);
      return;
    }
    popup->Show();
    // The parameter must be an int, since any_cast throws on another type. An entry without
    // parameters is recorded as -1.
    g_shown.push_back({K, p.empty() ? -1 : std::any_cast<int>(p[0])});
  }
  void Hide() override {
    // Close first, then release: RemoveAction can open the next popup before it returns, and this
    // one must no longer be open by then.
    GUIBase::Hide();
    UIStation::Instance()->RemoveAction(K);
  }
  static UiLineUp::Entry Entry(int parameter) { return {&PopShow, {parameter}}; }
};

class PopupHouse : public Queued<PopupHouse, eUI::House> {};
class PopupOption : public Queued<PopupOption, eUI::Option> {};
class PopupOffline : public Queued<PopupOffline, eUI::Offline> {};
class PopupAdsReward : public Queued<PopupAdsReward, eUI::AdsReward> {};

template <class T>
void RegisterPopup(const char* name) {
  engine::TemplateRegistry::Register("ui", name, [](const std::string&, const std::string& n) {
    auto node = std::make_unique<Node>(n);
    node->AddComponent<T>();
    return node;
  });
}

class UiLineUpTest : public ::testing::Test {
 protected:
  void SetUp() override {
    GameOptions::Get().assetsDir =
        testing_support::TempAssets("ui_line_up", {"ui", "animationcurve"});
    ResourceStation::ClearCaches();
    engine::TemplateRegistry::Clear();
    // The name has to match the file name the popup table gives for the kind, and for House that
    // is spelled "PupopHouse".
    RegisterPopup<PopupHouse>("PupopHouse");
    RegisterPopup<PopupOption>("PopupOption");
    RegisterPopup<PopupOffline>("PopupOffline");
    RegisterPopup<PopupAdsReward>("PopupAdsReward");
    Node* canvas = t.scene().CreateNode("PopupCanvas");
    // The holder for closed popups exists before the station is added, so the station finds this
    // one and makes none of its own.
    canvas->CreateChild("Disable");
    station = canvas->AddComponent<UIStation>();
    g_shown.clear();
  }
  void TearDown() override {
    ResourceStation::ClearCaches();
    engine::TemplateRegistry::Clear();
    GameOptions::Get().assetsDir.clear();
  }

  // Frames of 0.015 s: the first physics step (0.02 s) falls in the second frame.
  TestApp t{0.015};
  UIStation* station = nullptr;
};

}  // namespace

// House is added last but shows first, so the kind's priority decides and not the order of adding.
// Frame 1 ends at 0.015 s, before the 0.02 s step; frame 2 ends at 0.030 s, so the step has run
// and House opens.
TEST_F(UiLineUpTest, HouseQueuedWithOfflineInOneFrameShowsFirstOneStepLaterThenOffline) {
  station->AddToLine(eUI::Offline, PopupOffline::Entry(500));
  station->AddToLine(eUI::House, PopupHouse::Entry(11));
  t.Frames(1);
  EXPECT_TRUE(g_shown.empty());  // no physics step yet
  t.Frames(1);
  EXPECT_EQ(g_shown, (std::vector<Shown>{{eUI::House, 11}}));
  t.Frames(5);
  EXPECT_EQ(g_shown.size(), 1u);  // offline waits for the house popup to close

  UIStation::Canvas<PopupHouse>()->Hide();  // shows the offline popup at once
  EXPECT_EQ(g_shown.back(), (Shown{eUI::Offline, 500}));
  EXPECT_TRUE(UIStation::IsOpen(eUI::Offline));
  UIStation::Hide(eUI::Offline);
  EXPECT_FALSE(station->LineUp().isLiningUp);
  EXPECT_TRUE(station->LineUp().actions.empty());
}

// A kind that is waiting or showing takes no second entry. The entries with 2 and 3 are dropped,
// not postponed: nothing more opens after the first popup closes.
TEST_F(UiLineUpTest, KindQueuedTwiceShowsOnceWithTheFirstParameters) {
  station->AddToLine(eUI::Offline, PopupOffline::Entry(1));
  station->AddToLine(eUI::Offline, PopupOffline::Entry(2));
  t.Frames(3);
  station->AddToLine(eUI::Offline, PopupOffline::Entry(3));  // while it shows: dropped too
  t.Frames(3);
  EXPECT_EQ(g_shown, (std::vector<Shown>{{eUI::Offline, 1}}));
  UIStation::Hide(eUI::Offline);
  t.Frames(3);
  EXPECT_EQ(g_shown.size(), 1u);
}

TEST_F(UiLineUpTest, OfferWaitsBehindOptionsEvenWhenAHigherKindArrives) {
  station->AddToLine(eUI::Option, PopupOption::Entry(0));
  t.Frames(2);
  ASSERT_TRUE(UIStation::IsOpen(eUI::Option));
  station->AddToLine(eUI::AdsReward, PopupAdsReward::Entry(8));
  station->AddToLine(eUI::House, PopupHouse::Entry(1));
  t.Frames(30);
  EXPECT_EQ(g_shown.size(), 1u);
  // A waiting entry costs nothing yet: its popup is built only when its turn comes.
  EXPECT_FALSE(UIStation::IsExist(eUI::AdsReward));

  UIStation::Hide(eUI::Option);
  EXPECT_EQ(g_shown.back().ui, eUI::House);  // priority decides what comes next
  UIStation::Hide(eUI::House);
  EXPECT_EQ(g_shown.back(), (Shown{eUI::AdsReward, 8}));
  EXPECT_FALSE(UIStation::IsOpen(eUI::House));
}

TEST_F(UiLineUpTest, PopShowThatGivesUpReleasesTheNextEntryAtOnce) {
  engine::LogCapture log;
  engine::TemplateRegistry::Clear();
  RegisterPopup<PopupAdsReward>("PopupAdsReward");  // the offline popup cannot be built
  station->AddToLine(eUI::Offline, PopupOffline::Entry(5));
  station->AddToLine(eUI::AdsReward, PopupAdsReward::Entry(8));
  t.Frames(2);
  // Two frames make 0.030 s, which holds a single physics step. AdsReward therefore opened in the
  // same step in which the offline popup gave up.
  EXPECT_EQ(g_shown, (std::vector<Shown>{{eUI::AdsReward, 8}}));
  EXPECT_FALSE(station->IsLiningUp(eUI::Offline));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "PopupOffline"));
}

TEST_F(UiLineUpTest, ControllingPausesTheQueueAndReleasingItStartsTheNextEntry) {
  UiLineUp& q = station->LineUp();
  q.ControllingObserver(true);
  station->AddToLine(eUI::Offline, PopupOffline::Entry(5));
  t.Frames(10);
  EXPECT_TRUE(g_shown.empty());
  // The paused queue still counts as lining up, although nothing shows.
  EXPECT_TRUE(q.isLiningUp);
  // Releasing control opens the entry directly; no frame runs between this call and the check.
  q.ControllingObserver(false);
  EXPECT_EQ(g_shown.size(), 1u);

  // Releasing control again while a queued popup shows does not open a second one over it.
  station->AddToLine(eUI::House, PopupHouse::Entry(1));
  q.ControllingObserver(true);
  q.ControllingObserver(false);
  EXPECT_EQ(g_shown.size(), 1u);
  EXPECT_EQ(q.Showing(), eUI::Offline);
  UIStation::Hide(eUI::Offline);
  EXPECT_EQ(g_shown.back().ui, eUI::House);
}
