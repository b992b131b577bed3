// The tutorial in the whole game, headless: the loading scene, the game scene and a player
// whose taps are real pointer events, so the finger is checked against what a tap at its tip
// reaches (and the finger's own canvas must let every tap through).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/core/app.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/input/event_system.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "engine/routine/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/ui_system.h"
#include "game/city/house.h"
#include "game/city/item_runner.h"
#include "game/city/popup_house.h"
#include "game/core/game_boot.h"
#include "game/core/game_options.h"
#include "game/core/game_system.h"
#include "game/core/pre_load_system.h"
#include "game/core/update_system.h"
#include "game/data/localization_table.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/services/ads_system.h"
#include "game/track/cloner.h"
#include "game/tutorial/finger.h"
#include "game/tutorial/tutorial_system.h"
#include "game/ui/ui_station.h"
#include "tests/support/test_app.h"

using namespace game;

namespace {

constexpr double kDt = 0.05;
constexpr int kWidth = 540, kHeight = 960;

class TutorialGame : public ::testing::Test {
 protected:
  engine::NullPlatform platform{kWidth, kHeight};
  std::unique_ptr<engine::App> app;
  std::unique_ptr<engine::EventSystem> events;
  std::string dir;
  GameOptions options = GameOptions::Get();

  void TearDown() override {
    StopGame();
    GameOptions::Get() = options;
  }

  // Starts the program on the data folder `dir` (a new game when it is empty).
  void StartGame() {
    StopGame();
    GameOptions& o = GameOptions::Get();
    o.dataDir = dir;
    o.dev = true;
    o.autoplay = false;
    o.seed = 1;
    o.ads = "ok";
    Singleton<PlayerDataSystem>::ResetInstance();
    Singleton<ValueSystem>::ResetInstance();
    Singleton<UpdateSystem>::ResetInstance();
    Singleton<TutorialSystem>::ResetInstance();
    Singleton<AdsSystem>::ResetInstance();
    PreferenceSystem::IsLoading = false;
    PreLoadSystem::SetPreloaded(false);
    engine::Device::Reset();
    engine::Device::InstallLocal({dir, false});
    engine::Routines::Reset();
    engine::SceneManager::Reset();
    engine::Time::Reset();
    engine::Random::Seed(1);
    engine::AppConfig cfg;
    cfg.fixedDt = kDt;
    app = std::make_unique<engine::App>(platform, cfg);
    events = std::make_unique<engine::EventSystem>();
    events->Install(*app);
    RegisterScenes();
    engine::SceneManager::LoadScene(0);
    for (int i = 0; i < 600 && !Started(); ++i) app->RunFrame();
    ASSERT_TRUE(Started());
  }
  void StopGame() {
    if (!app) return;
    app->Shutdown();
    events.reset();
    engine::SceneManager::Reset();
    engine::Routines::Reset();
    app.reset();
    engine::Preferences::Close();
    engine::Device::Reset();
  }
  bool Started() {
    engine::Scene* scene = engine::SceneManager::Active();
    GameSystem* g = scene ? scene->FindFirst<GameSystem>() : nullptr;
    return g && g->Startup() == GameSystem::StartupState::Ended;
  }
  // The tips the saved game on disk holds.
  int SavedTips() {
    std::ifstream in(dir + "/GameSave1.dat");
    std::stringstream text;
    text << in.rdbuf();
    const std::string s = text.str();
    const size_t at = s.find("\"FeatureTip\":");
    return at == std::string::npos ? -1 : std::stoi(s.substr(at + 13));
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->RunFrame();
  }
  template <class Pred>
  bool RunUntil(Pred ready, double seconds) {
    const double end = engine::Time::TimeSinceStart() + seconds;
    while (!ready() && engine::Time::TimeSinceStart() < end) app->RunFrame();
    return ready();
  }
  void TapScreen(engine::Vec2 p) {
    for (auto type :
         {engine::PlatformEvent::Type::PointerDown, engine::PlatformEvent::Type::PointerUp}) {
      engine::PlatformEvent e;
      e.type = type;
      e.x = p.x;
      e.y = static_cast<float>(kHeight) - p.y;
      platform.Push(e);
    }
    app->RunFrame();
  }
  void TapWorld(engine::Vec3 world) {
    engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
    TapScreen({s.x, s.y});
  }
  // A tap exactly where the fingertip is drawn.
  void TapFinger() {
    Finger* f = TutorialSystem::Instance()->Finger();
    ASSERT_TRUE(f && f->IsVisible());
    engine::UiSystem::Layout(*engine::SceneManager::Active());
    TapScreen(f->canvas->CanvasToScreen(f->TipPosition()));
  }

  House* FirstHouse() {
    for (House* h : engine::SceneManager::Active()->FindAll<House>())
      if (h->HouseID() == "1_1") return h;
    return nullptr;
  }
  PopupHouse* HousePopup() { return dynamic_cast<PopupHouse*>(UIStation::Get(eUI::House)); }
  ItemRunner* Row(const std::string& doge) {
    PopupHouse* popup = HousePopup();
    if (!popup) return nullptr;
    for (const auto& weak : popup->runners)
      if (ItemRunner* row = weak.Get(); row && row->dogeID == doge) return row;
    return nullptr;
  }
  bool PopupReady() {
    PopupHouse* p = HousePopup();
    return p && p->IsOpen() && p->close && p->close->ActiveSelf();
  }

  // The spawner's tutorial: a tap sends the waiting doge, five taps with their departures.
  void TapHouseAndDepart(Cloner* cloner) {
    if (cloner->clickCount > 0) {
      ASSERT_TRUE(RunUntil([&] { return cloner->departure; }, 20));
    }
    TapWorld(cloner->node()->Position() + engine::Vec3{0, -0.3f, 0});
    Frames(1);
  }
  // The tap tip done, and the purchase step on screen.
  void FinishClick() {
    House* house = FirstHouse();
    ASSERT_NE(house, nullptr);
    Cloner* cloner = house->node()->GetComponent<Cloner>();
    for (int i = 0; i < 5; ++i) TapHouseAndDepart(cloner);
    ASSERT_TRUE(TutorialSystem::Instance()->HadTip(eFeatureTip::Click));
    Frames(2);
  }
  static std::string Text(const char* id) { return LocalizationTable::LocalizationText(id); }
};

TEST_F(TutorialGame, ANewGameTeachesTheTapAndThenTheFirstDogePurchase) {
  dir = testing_support::TempDir("tutorial_new_game");
  StartGame();
  TutorialSystem* tutorial = TutorialSystem::Instance();
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  House* house = FirstHouse();
  ASSERT_NE(house, nullptr);
  Cloner* cloner = house->node()->GetComponent<Cloner>();
  ASSERT_NE(cloner, nullptr);

  // The first step: the finger taps on the first house, with its caption.
  Frames(1);
  EXPECT_EQ(tutorial->CurrentStep().Step, "Step_Click");
  Finger* f = tutorial->Finger();
  ASSERT_TRUE(f && f->IsVisible());
  EXPECT_FALSE(f->PointsAtUi());
  EXPECT_EQ(f->WorldTarget(), TutorialSystem::CLICK_POSITION);
  EXPECT_NEAR(house->node()->Position().x, TutorialSystem::CLICK_POSITION.x, 1e-4);
  EXPECT_NEAR(house->node()->Position().y, TutorialSystem::CLICK_POSITION.y, 1e-4);
  EXPECT_EQ(f->Text(), Text("Tutorial_Click"));
  EXPECT_EQ(cloner->node()->GetComponent<engine::PointerListener>()->onDown.ListenerCount(), 2u);

  // Tapping the house: four taps with their departures are not enough, the fifth completes it.
  for (int i = 0; i < 4; ++i) TapHouseAndDepart(cloner);
  EXPECT_FALSE(tutorial->HadTip(eFeatureTip::Click));
  EXPECT_TRUE(f->IsVisible());
  TapHouseAndDepart(cloner);
  EXPECT_TRUE(tutorial->HadTip(eFeatureTip::Click));
  EXPECT_EQ(SavedTips(), 1);
  EXPECT_EQ(cloner->node()->GetComponent<engine::PointerListener>()->onDown.ListenerCount(), 1u);

  // The next step points at the house's marker, which opens the doge shop.
  Frames(2);
  EXPECT_EQ(tutorial->CurrentStep().Step, "Step_UnlockDoge");
  ASSERT_TRUE(f->IsVisible());
  EXPECT_FALSE(f->PointsAtUi());
  EXPECT_EQ(f->Text(), Text("Tutorial_UnlockDoge"));
  TapFinger();
  ASSERT_TRUE(RunUntil([&] { return PopupReady(); }, 3));
  Frames(1);

  // In the shop the finger is on the first doge's upgrade until it is fully upgraded, then on
  // the second doge's unlock button; each tap at the fingertip buys.
  ValueSystem::Instance()->AddMoneyNoExp(BigNumber(1000));
  Frames(1);
  for (int level = 1; level < 4; ++level) {
    ASSERT_TRUE(f->IsVisible()) << level;
    ASSERT_TRUE(f->PointsAtUi());
    EXPECT_EQ(f->UiTarget(), Row("Doge1_1_1")->upgrade->node());
    EXPECT_EQ(f->Text(), "");
    TapFinger();
    Frames(1);
    EXPECT_EQ(pd->DogeLevel("Doge1_1_1"), level + 1);
  }
  EXPECT_FALSE(tutorial->HadTip(eFeatureTip::UnlockDoge));
  ASSERT_TRUE(f->IsVisible());
  EXPECT_EQ(f->UiTarget(), Row("Doge1_1_2")->unlock->node());
  TapFinger();
  EXPECT_EQ(pd->DogeLevel("Doge1_1_2"), 1);
  EXPECT_TRUE(tutorial->HadTip(eFeatureTip::Click | eFeatureTip::UnlockDoge));
  EXPECT_EQ(SavedTips(), 3);
  EXPECT_FALSE(tutorial->IsTeaching());
  Frames(3);
  EXPECT_FALSE(f->IsShown());

  // Closing the shop brings nothing back.
  HousePopup()->Close();
  Frames(3);
  EXPECT_FALSE(f->IsShown());
}

TEST_F(TutorialGame, WhileTheMapFingerShowsAPopupCoversItAndItComesBackAfter) {
  dir = testing_support::TempDir("tutorial_popup_cover");
  StartGame();
  Frames(1);
  Finger* f = TutorialSystem::Instance()->Finger();
  ASSERT_TRUE(f && f->IsVisible());
  House* house = FirstHouse();
  house->Open();
  ASSERT_TRUE(RunUntil([&] { return PopupReady(); }, 3));
  EXPECT_TRUE(f->IsShown());
  EXPECT_FALSE(f->IsVisible());
  HousePopup()->Close();
  Frames(2);
  EXPECT_TRUE(f->IsVisible());
}

TEST_F(TutorialGame, ARestartResumesAtTheStepThatWasNotDone) {
  dir = testing_support::TempDir("tutorial_restart");
  StartGame();
  FinishClick();
  ASSERT_EQ(TutorialSystem::Instance()->CurrentStep().Step, "Step_UnlockDoge");

  StartGame();
  TutorialSystem* tutorial = TutorialSystem::Instance();
  EXPECT_TRUE(tutorial->HadTip(eFeatureTip::Click));
  EXPECT_FALSE(tutorial->HadTip(eFeatureTip::UnlockDoge));
  Frames(1);
  EXPECT_EQ(tutorial->CurrentStep().Step, "Step_UnlockDoge");
  Finger* f = tutorial->Finger();
  ASSERT_TRUE(f && f->IsVisible());
  EXPECT_EQ(f->Text(), Text("Tutorial_UnlockDoge"));
  // The spawner is out of its tutorial mode: one tap listener, the normal one.
  Cloner* cloner = FirstHouse()->node()->GetComponent<Cloner>();
  EXPECT_EQ(cloner->node()->GetComponent<engine::PointerListener>()->onDown.ListenerCount(), 1u);
}

TEST_F(TutorialGame, AGameWithBothTipsDoneShowsNoFinger) {
  dir = testing_support::TempDir("tutorial_done");
  StartGame();
  TutorialSystem::Instance()->TouchTip(eFeatureTip::Click | eFeatureTip::UnlockDoge);
  ASSERT_EQ(SavedTips(), 3);

  StartGame();
  Frames(5);
  TutorialSystem* tutorial = TutorialSystem::Instance();
  EXPECT_FALSE(tutorial->IsTeaching());
  EXPECT_FALSE(tutorial->IsFingerExist());
  House* house = FirstHouse();
  house->Open();
  ASSERT_TRUE(RunUntil([&] { return PopupReady(); }, 3));
  Frames(2);
  EXPECT_FALSE(tutorial->IsFingerExist());
}

}  // namespace
