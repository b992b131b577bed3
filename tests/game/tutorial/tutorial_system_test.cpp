// TutorialSystem on its own: a headless scene, an in-memory saved game (a new game at level 1),
// the shipped tutorial table or a small one of the test's own.
#include "game/tutorial/tutorial_system.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/log.h"
#include "engine/prefs/preference_store.h"
#include "game/base/game_options.h"
#include "game/base/singleton.h"
#include "game/data/resource_station.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/tutorial/finger.h"
#include "tests/support/test_app.h"

using namespace game;

namespace {

class TutorialSystemTest : public ::testing::Test {
 protected:
  std::unique_ptr<testing_support::TestApp> app;
  GameOptions options = GameOptions::Get();

  void SetUp() override {
    GameOptions::Get().dev = false;  // the saved game in the preference store
    PreferenceSystem::IsDelete = false;
    engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    Singleton<PlayerDataSystem>::ResetInstance();
    Singleton<TutorialSystem>::ResetInstance();
    app = std::make_unique<testing_support::TestApp>();
    PlayerDataSystem::Instance()->Load();
  }
  void TearDown() override {
    Singleton<TutorialSystem>::ResetInstance();
    app.reset();
    Singleton<PlayerDataSystem>::ResetInstance();
    engine::Preferences::Close();
    GameOptions::Get() = options;
  }
  static TutorialSystem* Tutorial() { return TutorialSystem::Instance(); }
  // The tips as the stored game has them (read back from the preference store).
  static int StoredTips() {
    PlayerDataSystem reloaded;
    reloaded.Load();
    return static_cast<int>(reloaded.FeatureTip());
  }
  void StartNewGame() {
    Tutorial()->Initialize(eFeatureTip::None);
    Tutorial()->ActiveTipTask();
  }
};

TEST_F(TutorialSystemTest, ANewGameShowsTheFirstStepAtTheEndOfTheNextFrame) {
  engine::LogCapture log;
  StartNewGame();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "FeatureTip = 0"));
  EXPECT_TRUE(Tutorial()->IsTeaching());
  EXPECT_EQ(Tutorial()->CurrentStep().Step, "Step_Click");
  EXPECT_FALSE(Tutorial()->IsFingerExist());
  app->Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DoTask(Step_Click), Event = Click, "));
  ASSERT_TRUE(Tutorial()->IsFingerExist());
  Finger* f = Tutorial()->Finger();
  EXPECT_TRUE(f->IsShown());
  EXPECT_EQ(f->WorldTarget(), (engine::Vec3{1.4f, -4.f, 0.f}));
  // One finger for the whole game: asking again makes no second one.
  EXPECT_EQ(app->scene().FindAll<Finger>(true).size(), 1u);
}

// A step completes only on the touch it waits for; any other touch changes nothing.
TEST_F(TutorialSystemTest, AStepIgnoresEveryTouchItDoesNotWaitFor) {
  struct Case {
    const char* waitingStep;
    const char* touch;
  };
  for (const Case& c : {Case{"Step_Click", "UnlockDoge"}, Case{"Step_Click", "Click"},
                        Case{"Step_UnlockDoge", ""}, Case{"Step_UnlockDoge", "unlockdoge"}}) {
    SCOPED_TRACE(std::string(c.waitingStep) + " / \"" + c.touch + "\"");
    Singleton<TutorialSystem>::ResetInstance();
    const bool second = std::string(c.waitingStep) == "Step_UnlockDoge";
    Tutorial()->Initialize(second ? eFeatureTip::Click : eFeatureTip::None);
    Tutorial()->ActiveTipTask();
    ASSERT_EQ(Tutorial()->CurrentStep().Step, c.waitingStep);
    const eFeatureTip before = Tutorial()->FeatureTip();
    Tutorial()->DoneStep(c.touch);
    EXPECT_EQ(Tutorial()->CurrentStep().Step, c.waitingStep);
    EXPECT_EQ(Tutorial()->FeatureTip(), before);
    EXPECT_EQ(StoredTips(), 0);
  }
}

TEST_F(TutorialSystemTest, CompletedTipsAreSavedOnceAndHandOverToTheNextStep) {
  StartNewGame();
  app->Frames(1);
  engine::LogCapture log;
  Tutorial()->DoneStep("");
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "TouchTip(1) : 1"));
  EXPECT_TRUE(Tutorial()->HadTip(eFeatureTip::Click));
  EXPECT_FALSE(Tutorial()->HadTip(eFeatureTip::Click | eFeatureTip::UnlockDoge));
  EXPECT_TRUE(Tutorial()->HadTip(eFeatureTip::None));
  EXPECT_EQ(StoredTips(), 1);
  EXPECT_FALSE(Tutorial()->Finger()->IsShown());
  EXPECT_EQ(Tutorial()->CurrentStep().Step, "Step_UnlockDoge");

  // A tip already done: no log line, nothing new.
  log.Clear();
  Tutorial()->TouchTip(eFeatureTip::Click);
  EXPECT_FALSE(log.Contains("TouchTip("));

  app->Frames(1);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "DoTask(Step_UnlockDoge), Event = Shop, "));
  Tutorial()->DoneStep("UnlockDoge");
  EXPECT_EQ(Tutorial()->FeatureTip(), eFeatureTip::Click | eFeatureTip::UnlockDoge);
  EXPECT_EQ(StoredTips(), 3);
  EXPECT_FALSE(Tutorial()->IsTeaching());
  // The end of the chain is not a missing row.
  EXPECT_FALSE(log.Contains("Not ContainsKey"));
  // Nothing left to teach at the next start.
  Singleton<TutorialSystem>::ResetInstance();
  Tutorial()->Initialize(eFeatureTip::Click | eFeatureTip::UnlockDoge);
  Tutorial()->ActiveTipTask();
  app->Frames(2);
  EXPECT_FALSE(Tutorial()->IsTeaching());
  EXPECT_FALSE(Tutorial()->IsFingerExist());
}

TEST_F(TutorialSystemTest, StartingAGivenTip) {
  Tutorial()->Initialize(eFeatureTip::None);
  // Not a member name, or a tip whose required tip is not done: nothing starts.
  Tutorial()->ActiveTipTask("Banana");
  Tutorial()->ActiveTipTask("UnlockDoge");
  EXPECT_FALSE(Tutorial()->IsTeaching());
  Tutorial()->ActiveTipTask("Click");
  EXPECT_EQ(Tutorial()->CurrentStep().Step, "Step_Click");
  Tutorial()->TouchTip(eFeatureTip::Click);
  Tutorial()->ActiveTipTask(eFeatureTip::UnlockDoge);
  EXPECT_EQ(Tutorial()->CurrentStep().Step, "Step_UnlockDoge");
  // A completed tip is not taught again.
  Tutorial()->ActiveTipTask(eFeatureTip::Click);
  EXPECT_EQ(Tutorial()->CurrentStep().Step, "Step_UnlockDoge");
}

// A table of our own: a group whose ID is no number, a next step that may not start yet, and
// a next step that names no row.
TEST_F(TutorialSystemTest, BadIdsAreSkippedAndAStepThatMayNotStartStillCompletes) {
  const TutorialTable table(R"({
    "odd":  {"Step": "odd", "ID": "x1", "Event": "Click", "Level": 1, "TouchTip": "1"},
    "tap":  {"Step": "tap", "ID": "00000001", "Event": "Click", "Level": 1,
             "TouchCondition": "", "NextStep": "buy", "TouchTip": "1"},
    "buy":  {"Step": "buy", "ID": "00000002", "Event": "Click", "Level": 5, "HadTip": "1",
             "TouchCondition": "UnlockDoge", "NextStep": "gone", "TouchTip": "2"}})");
  engine::LogCapture log;
  Tutorial()->UseTable(&table);
  Tutorial()->Initialize(eFeatureTip::None);
  Tutorial()->ActiveTipTask();
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "tip id : x1 Try Parse error !!!"));
  EXPECT_EQ(Tutorial()->CurrentStep().Step, "tap");
  app->Frames(1);
  Finger* f = Tutorial()->Finger();
  EXPECT_TRUE(f->IsShown());

  // Level 5 is not reached: "buy" is current but not shown...
  Tutorial()->DoneStep("");
  app->Frames(2);
  EXPECT_EQ(Tutorial()->CurrentStep().Step, "buy");
  EXPECT_FALSE(f->IsShown());
  EXPECT_FALSE(log.Contains("DoTask(buy)"));
  // ...and its touch still completes it; the chain ends at the row that is not there.
  Tutorial()->DoneStep("UnlockDoge");
  EXPECT_TRUE(Tutorial()->HadTip(eFeatureTip::UnlockDoge));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Not ContainsKey : gone"));
  EXPECT_FALSE(Tutorial()->IsTeaching());
  Tutorial()->UseTable(nullptr);
}

}  // namespace
