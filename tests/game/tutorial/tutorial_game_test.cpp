// The tutorial in the whole game, headless: the loading scene, the game scene and a player
// whose taps are real pointer events, so the finger is checked against what a tap at its tip
// reaches (and the finger's own canvas must let every tap through).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/city/cloner.h"
#include "game/city/house.h"
#include "game/city/sale_sign.h"
#include "game/data/localization_table.h"
#include "game/economy/value_system.h"
#include "game/popups/item_runner.h"
#include "game/popups/popup_house.h"
#include "game/popups/shop_guide.h"
#include "game/save/player_data_system.h"
#include "game/tutorial/finger.h"
#include "game/tutorial/tutorial_system.h"
#include "game/ui/ui_station.h"
#include "tests/support/game_session.h"
#include "tests/support/test_app.h"

using namespace game;

namespace {

class TutorialGame : public testing_support::GameSession {
 protected:
  void StartGame() {
    GameSession::StartGame();
    ASSERT_TRUE(Started());
  }
  // The tips the saved game on disk holds.
  int SavedTips() {
    const std::string s = SavedGame();
    const size_t at = s.find("\"FeatureTip\":");
    return at == std::string::npos ? -1 : std::stoi(s.substr(at + 13));
  }

  template <class Pred>
  bool RunUntil(Pred ready, double seconds) {
    const double end = engine::Time::TimeSinceStart() + seconds;
    while (!ready() && engine::Time::TimeSinceStart() < end) app->RunFrame();
    return ready();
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

  // The houses and sale signs on the screen that the finger's caption covers.
  std::vector<std::string> CoveredByCaption() {
    std::vector<std::string> covered;
    Finger* f = TutorialSystem::Instance()->Finger();
    auto* rect = f && f->caption ? f->caption->GetComponent<engine::RectTransform>() : nullptr;
    engine::Camera* camera = engine::Camera::Main();
    if (!rect || !camera || !f->caption->ActiveInHierarchy()) return covered;
    const engine::Rect r = rect->GetRect();
    const engine::Affine toScreen = engine::UiSystem::LocalToScreen(f->caption);
    const engine::Vec2 a = toScreen.Apply({r.x, r.y}), b = toScreen.Apply({r.x + r.w, r.y + r.h});
    auto check = [&](engine::Node* n) {
      const engine::Vec3 p = n->Position();
      const engine::Vec3 lo = camera->WorldToScreenPoint(
          {p.x - ShopGuide::HOUSE_BOX.x / 2, p.y - ShopGuide::HOUSE_BOX_BELOW, 0});
      const engine::Vec3 hi = camera->WorldToScreenPoint(
          {p.x + ShopGuide::HOUSE_BOX.x / 2,
           p.y - ShopGuide::HOUSE_BOX_BELOW + ShopGuide::HOUSE_BOX.y, 0});
      if (std::min(b.x, hi.x) > std::max(a.x, lo.x) && std::min(b.y, hi.y) > std::max(a.y, lo.y))
        covered.push_back(n->Name());
    };
    engine::Scene* scene = engine::SceneManager::Active();
    for (House* h : scene->FindAll<House>()) check(h->node());
    for (SaleSign* s : scene->FindAll<SaleSign>()) check(s->node());
    return covered;
  }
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
  // The caption hides no house and no sign (it went above the first house, under the bars).
  EXPECT_TRUE(f->caption->ActiveInHierarchy());
  EXPECT_EQ(CoveredByCaption(), std::vector<std::string>{});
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
  // The first purchase is an upgrade of the doge the player has: the caption says so.
  EXPECT_EQ(f->Text(), Text(ShopGuide::UPGRADE_TEXT));
  EXPECT_NE(f->Text(), Text("Tutorial_UnlockDoge"));
  EXPECT_EQ(CoveredByCaption(), std::vector<std::string>{});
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
  EXPECT_EQ(f->Text(), Text(ShopGuide::UPGRADE_TEXT));  // the first doge is still to upgrade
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
