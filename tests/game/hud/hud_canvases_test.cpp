// The left and right canvases of the heads-up display, driven by the real event systems.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <typeindex>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/input/pointer_event.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/base/singleton.h"
#include "game/data/localization_table.h"
#include "game/events/cool_down_system.h"
#include "game/hud/canvas_left.h"
#include "game/hud/canvas_right.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/scene/game_system.h"
#include "game/ui/ui_station.h"
#include "tests/support/test_app.h"

using namespace game;

namespace {

using State = CanvasLeft::AnimateUpperLeft;

// Builds a real GameSystem, save and popup station, then the two canvases, so that a state change
// made on a cooldown system reaches the screen the way it does in play. The save's end times are
// set before the canvases exist, which lets each test begin with no boost running.
class HudCanvasesTest : public ::testing::Test {
 protected:
  // The step is a twentieth of a second: Frames(2) moves the time on by 0.1 s and RunSeconds(1)
  // takes 20 frames. The expected times below count on this.
  testing_support::TestApp app{1.0 / 20};
  GameSystem* game = nullptr;
  CanvasLeft* left = nullptr;
  CanvasRight* right = nullptr;

  void SetUp() override {
    // A fixed start keeps In() and the remaining times built on it the same from run to run.
    engine::Clock::SetStart(engine::DateTime::FromParts(2026, 12, 23, 10, 0, 0, 0, 480));
    PreferenceSystem::IsLoading = false;  // the game service stays idle; the test drives events
    PreferenceSystem::SetIsRemoveAds(false);
    // The save is a singleton and outlives a test, so it is dropped before GameSystem is created;
    // otherwise the boosts and money of the previous test would carry over.
    Singleton<PlayerDataSystem>::ResetInstance();
    game = app.scene().CreateNode("GameSystem")->AddComponent<GameSystem>();  // loads the save
    PlayerDataSystem* save = Save();
    // Nothing runs and no cooldown holds the events back.
    const engine::DateTime past = In(-1);
    save->SetGlobalCDEndTime(past);
    save->SetProfit2XEffectTime(past);
    save->SetTurtle2XEffectTime(past);
    save->SetTurtle10XEffectTime(past);
    save->SetTurtle50XEffectTime(past);
    save->SetSpeedUpEffectTime(past);
    save->SetProfit4XEffectTime(past);
    engine::Canvas* popups = engine::UiBuilder::CreateCanvas(app.scene(), "CanvasPopup", 100);
    popups->node()->CreateChild("Disable");
    // The album button test reads its result from this station's queue.
    popups->node()->AddComponent<UIStation>()->LineUp().ControllingObserver(true);
    engine::Canvas* hud = engine::UiBuilder::CreateCanvas(app.scene(), "CanvasMain");
    left = CanvasLeft::Create(hud->node());
    right = CanvasRight::Create(hud->node());
    app.Frames(1);
  }
  // Both settings are static and outlive the fixture. The advert test switches the flag on, and
  // SetUp pins the clock, so both are put back for the tests that follow.
  void TearDown() override {
    PreferenceSystem::SetIsRemoveAds(false);
    engine::Clock::UseSystemTime();
  }

  static PlayerDataSystem* Save() { return PlayerDataSystem::Instance(); }
  static engine::DateTime In(double seconds) { return engine::Clock::Now().AddSeconds(seconds); }
  static Profit2XSystem* Profit() { return GameSystem::Profit2XSystem(); }
  static Turtle2XSystem* Turtle2X() { return GameSystem::TurtleSystem()->Turtle2XSystem(); }
  // Reads the node's own switch only; a hidden parent would not make this false.
  static bool Shown(const engine::Component* c) { return c->node()->ActiveSelf(); }
  std::string Playing() const { return left->AnimatorUpperLeft->CurrentClipName(0); }
};

TEST_F(HudCanvasesTest, WithNoBoostOnlyTheEmptySlotShowsAndTheTextsHide) {
  ASSERT_FALSE(GameSystem::IsAnythingActive());
  // No boost changes state in this test, so the canvas is brought up to date by a report from the
  // profit system alone.
  Profit()->NotifyCDChange();
  EXPECT_TRUE(Shown(left->ImageInventories[0]));
  // Slot 0 is the empty one. Slot 1 stands for profit doubling and slot 2 for the turtle's
  // doubling, as the next test shows.
  for (int i = 1; i < CanvasLeft::INVENTORY_COUNT; ++i)
    EXPECT_FALSE(Shown(left->ImageInventories[i])) << i;
  EXPECT_FALSE(Shown(left->TextNowMultiple));
  EXPECT_FALSE(Shown(left->TextActTime));
  EXPECT_EQ(Playing(), "Loop1");
  EXPECT_EQ(MusicSystem::Instance()->NowBGM, BGMName::Normal);
}

TEST_F(HudCanvasesTest, TheTimeShowsTheBoostThatEndsFirstThenTheOther) {
  // Off the frame grid: an effect end that falls exactly on a frame is the event system's
  // business, not this screen's.
  Save()->SetTurtle2XEffectTime(In(300.02));
  // Two frames later 90.02 - 0.1 = 89.92 s remain, shown as 01m:29s: the part of a second is cut
  // off, not rounded.
  Save()->SetProfit2XEffectTime(In(90.02));
  Turtle2X()->SetState(eCoolDownStateNow::Active);
  Profit()->SetState(eCoolDownStateNow::Active);
  app.Frames(2);

  EXPECT_FALSE(Shown(left->ImageInventories[0]));
  EXPECT_TRUE(Shown(left->ImageInventories[1]));
  EXPECT_TRUE(Shown(left->ImageInventories[2]));
  EXPECT_TRUE(Shown(left->TextActTime));
  // The two doublings multiply: 2 x 2 = 4. Once one has ended the text falls back to x2.
  EXPECT_EQ(left->TextNowMultiple->text, "x4");
  EXPECT_EQ(left->TextActTime->text, "01m:29s");
  // The profit-doubling offer runs and is offered for extension: both cards show.
  app.RunSeconds(1);
  // The second gives the group time to finish its Show clips and settle in a Loop.
  EXPECT_EQ(Playing(), "Loop4");
  EXPECT_EQ(MusicSystem::Instance()->NowBGM, BGMName::PowerUp);

  app.RunSeconds(90);  // profit doubling has ended and said so with its last report
  EXPECT_FALSE(Profit()->IsAct());
  EXPECT_FALSE(Shown(left->ImageInventories[1]));
  EXPECT_EQ(left->TextNowMultiple->text, "x2");
  // By now 0.1 + 1 + 90 = 91.1 s have passed, so the turtle has 300.02 - 91.1 = 208.92 s left,
  // which is cut to 208, or 300 - 92.
  EXPECT_EQ(left->TextActTime->text, Common::TimeStringHMS(300 - 92));
  // The ended boost must leave the map. A leftover entry would stay the shortest and hide the
  // turtle's time.
  EXPECT_EQ(left->nowSeconds.count(typeid(Profit2XSystem)), 0u);
  EXPECT_EQ(MusicSystem::Instance()->NowBGM, BGMName::PowerUp);

  // That makes 301.1 s in all, just past the turtle's end at 300.02 s.
  app.RunSeconds(210);  // nothing runs any more
  EXPECT_FALSE(GameSystem::IsAnythingActive());
  EXPECT_TRUE(Shown(left->ImageInventories[0]));
  EXPECT_FALSE(Shown(left->TextActTime));
  EXPECT_EQ(MusicSystem::Instance()->NowBGM, BGMName::Normal);
  EXPECT_TRUE(left->nowSeconds.empty());
}

TEST_F(HudCanvasesTest, AShortestTimeForgetsAStoppedBoostThatNeverReportedZero) {
  EXPECT_EQ(left->GetShortestSecond(typeid(Profit2XSystem), 90), 90);
  // The turtle reports 300, but the answer is the least of the times held, here the 90 stored by
  // the call before.
  EXPECT_EQ(left->GetShortestSecond(typeid(Turtle2XSystem), 300), 90);
  // Profit doubling was found ended on resume: its state changed without a last report.
  left->OnCD(eCoolDownStateNow::Unavailable, typeid(Profit2XSystem));
  // The state change has dropped the profit entry of 90, so the turtle's own 299 is now the least.
  EXPECT_EQ(left->GetShortestSecond(typeid(Turtle2XSystem), 299), 299);
  EXPECT_EQ(left->GetShortestSecond(typeid(Turtle2XSystem), 0), 0);
}

// Needs no fixture: the transition and name functions are static and work without a scene.
TEST(CanvasLeftAnimation, TransitionTable) {
  struct Case {
    State from;
    bool active, shown;
    // Empty means no new clip starts and the group stays with what it is playing.
    std::optional<State> play;
  };
  // Loop1 fits neither a boost nor an offer, Loop2 a boost, Loop3 an offer and Loop4 both; ShowAB
  // leads from layout A to B. Some moves take two steps: from Loop1 with both flags set, Show12
  // comes first and Show24 follows from Loop2. The Show rows give no transition, so a move under
  // way is not cut short.
  const Case cases[] = {
      {State::Loop1, false, false, std::nullopt},  {State::Loop1, true, false, State::Show12},
      {State::Loop1, true, true, State::Show12},   {State::Loop1, false, true, State::Show13},
      {State::Loop2, false, false, State::Show21}, {State::Loop2, false, true, State::Show23},
      {State::Loop2, true, true, State::Show24},   {State::Loop2, true, false, std::nullopt},
      {State::Loop3, false, false, State::Show31}, {State::Loop3, true, false, State::Show32},
      {State::Loop3, true, true, State::Show34},   {State::Loop3, false, true, std::nullopt},
      {State::Loop4, true, false, State::Show42},  {State::Loop4, false, true, State::Show43},
      {State::Loop4, true, true, std::nullopt},    {State::Loop4, false, false, std::nullopt},
      {State::Show12, false, false, std::nullopt}, {State::Show34, true, false, std::nullopt},
  };
  for (const Case& c : cases) {
    auto got = CanvasLeft::NextTransition(c.from, c.active, c.shown);
    EXPECT_EQ(got, c.play) << CanvasLeft::ToString(c.from) << " active=" << c.active
                           << " shown=" << c.shown;
  }
  // The values 0 to 13 are the four Loop and ten Show states. Clips are looked up by these names,
  // so each name must lead back to its own state.
  for (int i = 0; i <= 13; ++i) {
    auto s = static_cast<State>(i);
    EXPECT_EQ(CanvasLeft::ParseAnimateUpperLeft(CanvasLeft::ToString(s)), s);
  }
  EXPECT_EQ(CanvasLeft::ParseAnimateUpperLeft("Idle"), std::nullopt);
}

TEST_F(HudCanvasesTest, TheAnimatorHasEveryStateAndWalksToTheLayoutThatFits) {
  for (int i = 0; i <= 13; ++i)
    EXPECT_TRUE(left->AnimatorUpperLeft->HasClip(CanvasLeft::ToString(static_cast<State>(i)))) << i;
  Profit()->SetState(eCoolDownStateNow::Available);  // the offer: layout 3
  // No frame has run since the state was set: the clip starts inside the report itself.
  EXPECT_EQ(Playing(), "Show13");
  app.RunSeconds(1);
  EXPECT_EQ(Playing(), "Loop3");
  EXPECT_EQ(left->Text2XTime->text,
            Common::Format(LocalizationTable::LocalizationText("X2_Content"), {"5"}));

  // While the offer slides in, a boost starts: the group goes on to layout 4 without a stop.
  Profit()->SetState(eCoolDownStateNow::Unavailable);
  EXPECT_EQ(Playing(), "Show31");
  Save()->SetTurtle2XEffectTime(In(60.02));
  // Show31 is still playing when the boost starts. It runs to its end first, then Show12 leads on
  // to Loop2, and 1.5 s is enough for both.
  Turtle2X()->SetState(eCoolDownStateNow::Active);
  app.RunSeconds(1.5);
  EXPECT_EQ(Playing(), "Loop2");
}

TEST_F(HudCanvasesTest, TheProfitButtonAsksForTheAdvert) {
  PreferenceSystem::SetIsRemoveAds(true);  // the reward comes at once
  Profit()->SetState(eCoolDownStateNow::Available);
  app.Frames(1);
  left->ButtonProfit2X->Press();
  // No frame runs between the press and these checks, so the state, the music and the multiplier
  // have all followed within Press().
  EXPECT_EQ(Profit()->StateNow, eCoolDownStateNow::Active);
  EXPECT_TRUE(Profit()->IsAct());
  EXPECT_EQ(MusicSystem::Instance()->NowBGM, BGMName::PowerUp);
  EXPECT_EQ(left->TextNowMultiple->text, "x2");
}

TEST_F(HudCanvasesTest, TheAlbumButtonQueuesTheAlbum) {
  left->ButtonAlbum->Press();
  // The press puts the album in the station's queue; the test does not wait for it to open.
  EXPECT_TRUE(UIStation::Instance()->IsLiningUp(eUI::Album));
  EXPECT_EQ(MusicSystem::Instance()->LastSound(), SoundName::ButtonYes);
}

TEST_F(HudCanvasesTest, TheCatsFillRunsDownOverItsOwnAvailabilityTime) {
  right->UnicornAvailableTime = 60;  // a different length than the cat's, to tell them apart
  GameSystem::CatSystem()->SetState(eCoolDownStateNow::Available);
  EXPECT_TRUE(Shown(right->PanelSuperCat));
  EXPECT_FALSE(Shown(right->PanelUnicorn));
  EXPECT_EQ(MusicSystem::Instance()->LastSound(), SoundName::Available);
  app.Frames(1);
  EXPECT_NEAR(right->ImageSuperCat->fillAmount, 1.f, 0.01f);

  const float catTime = static_cast<float>(right->CatAvailableTime);
  // Above 2 s, one frame of 0.05 s moves the fill by less than 0.025, which keeps the checks at
  // half time meaningful.
  ASSERT_GT(catTime, 2);
  app.RunSeconds(catTime / 2);
  EXPECT_NEAR(right->ImageSuperCat->fillAmount, 0.5f, 0.02f);
  // The cat's reports must not touch the unicorn's picture, which is still full.
  EXPECT_FLOAT_EQ(right->ImageUnicorn->fillAmount, 1.f);

  // The type picks the picture and its length: 15 s of the unicorn's 60 give 0.25, while the cat's
  // half stays as it was.
  right->OnActTime(eCoolDownStateNow::Available, 15, typeid(UnicornSystem));
  EXPECT_FLOAT_EQ(right->ImageUnicorn->fillAmount, 0.25f);
  EXPECT_NEAR(right->ImageSuperCat->fillAmount, 0.5f, 0.02f);

  app.RunSeconds(catTime / 2 + 0.5);  // the offer ran out
  EXPECT_EQ(GameSystem::CatSystem()->StateNow, eCoolDownStateNow::Unavailable);
  EXPECT_FALSE(Shown(right->PanelSuperCat));
  // Hiding the panel does not refill the picture; it keeps the nearly empty value of the last
  // report.
  EXPECT_LT(right->ImageSuperCat->fillAmount, 0.02f);
}

TEST_F(HudCanvasesTest, TheCountdownLoopPlaysWhileEitherOfferStands) {
  auto countdownPlaying = [] { return MusicSystem::Instance()->CountDown->IsPlaying(); };
  // The canvas is called directly and the cat system keeps its own state, so the loop must follow
  // what was reported to the canvas.
  right->OnCD(eCoolDownStateNow::Available, typeid(CatSystem));
  EXPECT_TRUE(countdownPlaying());
  // The unicorn's own change leaves the cat's loop running.
  right->OnCD(eCoolDownStateNow::GCD, typeid(UnicornSystem));
  EXPECT_TRUE(countdownPlaying());
  right->OnCD(eCoolDownStateNow::Asking, typeid(CatSystem));
  EXPECT_FALSE(countdownPlaying());
  EXPECT_FALSE(Shown(right->PanelSuperCat));
}

TEST_F(HudCanvasesTest, TappingTheCatAsksForIt) {
  GameSystem::CatSystem()->SetState(eCoolDownStateNow::Available);
  engine::PointerEventData e;
  // The press is recorded on the same node that receives the release, as in a tap that begins and
  // ends on the cat.
  e.pointerPress = right->ImageSuperCat->node();
  right->ImageSuperCat->node()->GetComponent<engine::PointerListener>()->OnPointerUp(e);
  EXPECT_EQ(GameSystem::CatSystem()->StateNow, eCoolDownStateNow::Asking);
  EXPECT_FALSE(Shown(right->PanelSuperCat));
}

}  // namespace
