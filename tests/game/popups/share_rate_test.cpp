/*
 * Tests sharing a picture and asking for a rating. For sharing, a replaced capture function writes
 * a small text file, so the tests can follow one picture from the removal of the old file through
 * the capture to the shared copy, and look at the screen at the very moment it is taken. For
 * rating, the tests level up through the top bar to see when the popup is queued, then open it and
 * follow both of its buttons. Both halves rely on frames and time being stepped by hand.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/device/share_service.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_builder.h"
#include "game/audio/music_system.h"
#include "game/data/pool_system.h"
#include "game/hud/canvas_top.h"
#include "game/popups/popup_album.h"
#include "game/popups/popup_rate.h"
#include "game/popups/popup_share.h"
#include "game/services/share_control.h"
#include "tests/game/popups/menu_popup_fixture.h"

using game::eUI;
using game::PreferenceSystem;
namespace fs = std::filesystem;

namespace menu_test {
namespace {

// ---- share -------------------------------------------------------------------------------------

class ShareTest : public MenuPopupTest {
 protected:
  void SetUp() override {
    MenuPopupTest::SetUp();
    share = std::make_shared<engine::LocalShareService>(dataDir);
    engine::Device::SetShare(share);
    // Takes the place of the real screen capture. It notes the frame and whether the old file was
    // already gone, then runs onCapture while the screen is as the picture would show it. The file
    // gets a running number, so its text tells which capture it came from. With writePicture off
    // it returns false and leaves no file.
    share->SetCapture([this](const std::string& path) {
      ++captures;
      capturedAtFrame = frame;
      oldPictureGone = !fs::exists(path);
      if (onCapture) onCapture();
      if (!writePicture) return false;
      std::ofstream(path) << "picture " << captures;
      return true;
    });
  }
  void Frame() {
    // The counter goes up before the frame runs, so work done in the first Frame() sees 1, and 0
    // means it ran before any frame.
    ++frame;
    t.Frames(1);
  }
  std::string Picture() const { return dataDir + "/ScreenShot.png"; }

  std::shared_ptr<engine::LocalShareService> share;
  int frame = 0;
  int captures = 0;
  int capturedAtFrame = -1;
  bool oldPictureGone = false;
  bool writePicture = true;
  std::function<void()> onCapture;
};

TEST_F(ShareTest, CapturesAFreshPictureBetweenBeforeAndAfterAndSharesIt) {
  EXPECT_EQ(game::ShareControl::PathName(), Picture());
  std::ofstream(Picture()) << "an old picture";
  int beforeAt = -1, afterAt = -1;
  game::ShareControl::Share([&] { beforeAt = frame; }, [&] { afterAt = frame; });
  EXPECT_TRUE(game::ShareControl::IsSharing());
  for (int i = 0; i < 6; ++i) Frame();
  // One step a frame: before, the old picture removed, the capture, after, the share.
  EXPECT_EQ(beforeAt, 0);
  // With before at 0, inside the Share call itself, frame 1 is left for removing the old picture
  // and frame 2 takes the new one.
  EXPECT_EQ(capturedAtFrame, 2);
  EXPECT_EQ(afterAt, 3);
  EXPECT_TRUE(oldPictureGone);
  ASSERT_FALSE(share->LastShared().empty());
  std::ifstream shared(share->LastShared());
  std::string text;
  std::getline(shared, text);
  // The text proves that the shared file is the first capture and not the old picture that lay at
  // the same path.
  EXPECT_EQ(text, "picture 1");
  EXPECT_FALSE(game::ShareControl::IsSharing());
}

TEST_F(ShareTest, NothingIsSharedWhenNoPictureAppearsWithinASecond) {
  std::ofstream(Picture()) << "an old picture";
  writePicture = false;
  game::ShareControl::Share();
  t.RunSeconds(0.9);
  EXPECT_TRUE(game::ShareControl::IsSharing());
  // 0.9 seconds is still inside the wait and 1.4 is past it. The single capture counted below
  // shows that a failed one is not tried again.
  t.RunSeconds(0.5);
  EXPECT_FALSE(game::ShareControl::IsSharing());
  EXPECT_EQ(captures, 1);
  EXPECT_TRUE(share->LastShared().empty());
  EXPECT_FALSE(fs::exists(Picture()));  // the old picture was never shared
}

TEST_F(ShareTest, TheCardsPictureHasTheLogoButNeitherTheCloseButtonNorTheAlbum) {
  Pd()->UnlockHouse("1_3");
  Pd()->AddDogeLevel("Doge1_3_1");
  Queue(eUI::Album, [](const std::vector<std::any>& p) { game::PopupAlbum::PopShow(p); });
  auto* album = dynamic_cast<game::PopupAlbum*>(game::UIStation::Get(eUI::Album));
  ASSERT_NE(album, nullptr);
  game::PopupShare* card = game::PopupShare::Open();
  ASSERT_NE(card, nullptr);
  card->Show("Doge1_3_1");
  Settle();
  ASSERT_TRUE(card->ButtonClose->node()->ActiveSelf());

  // Each flag starts at the opposite of what is expected, so a capture that never ran would fail
  // the checks below.
  bool albumOpen = true, closeShown = true, logoShown = false;
  // The state is read inside the capture because the album, the close button and the logo are all
  // put back before the loop of frames ends.
  onCapture = [&] {
    albumOpen = album->IsOpen();
    closeShown = card->ButtonClose->node()->ActiveSelf();
    logoShown = card->ImageLogo->node()->ActiveSelf();
  };
  card->ButtonShare->Press();
  card->ButtonShare->Press();  // a second tap while sharing takes no second picture
  for (int i = 0; i < 6; ++i) Frame();
  EXPECT_EQ(captures, 1);
  EXPECT_FALSE(albumOpen);
  EXPECT_FALSE(closeShown);
  EXPECT_TRUE(logoShown);
  EXPECT_FALSE(share->LastShared().empty());
  // Afterwards all is back, the card still over the album, and the album keeps its queue entry.
  EXPECT_TRUE(album->IsOpen());
  EXPECT_TRUE(station->IsLiningUp(eUI::Album));
  EXPECT_TRUE(card->IsOpen());
  EXPECT_GT(card->node()->SiblingIndex(), album->node()->SiblingIndex());
  EXPECT_TRUE(card->ButtonClose->node()->ActiveSelf());
  EXPECT_FALSE(card->ImageLogo->node()->ActiveSelf());

  // Closing gives the doge's picture back to the pool.
  card->ButtonClose->Press();
  EXPECT_FALSE(card->IsOpen());
  EXPECT_EQ(card->DogObject.Get(), nullptr);
  // The card lets go of the picture and the pool holds one under the doge's name plus "_Share",
  // ready for reuse.
  EXPECT_EQ(game::PoolSystem::Instance()->WaitingCount("Doge1_3_1_Share"), 1u);
  EXPECT_EQ(game::MusicSystem::Instance()->LastSound(), game::SoundName::ButtonNo);
  EXPECT_TRUE(album->IsOpen());
}

TEST_F(ShareTest, ShowingAnotherDogeSwapsThePicture) {
  game::PopupShare* card = game::PopupShare::Open();
  ASSERT_NE(card, nullptr);
  card->Show("Doge1_1_1");
  engine::Node* first = card->DogObject.Get();
  ASSERT_NE(first, nullptr);
  // Showing a second doge on the open card must first hand back the earlier picture. One child
  // under DogParent and one waiting in the pool show that it was neither left behind nor lost.
  card->Show("Doge3_6_4");
  ASSERT_NE(card->DogObject.Get(), nullptr);
  EXPECT_EQ(card->DogObject.Get()->Name(), "Doge3_6_4_Share");
  EXPECT_EQ(card->ImageBack->sprite, engine::Sprite("share", "ShareBg3"));
  EXPECT_EQ(card->DogParent->ChildCount(), 1u);
  EXPECT_EQ(game::PoolSystem::Instance()->WaitingCount("Doge1_1_1_Share"), 1u);
}

// ---- rate --------------------------------------------------------------------------------------

class RateTest : public MenuPopupTest {
 protected:
  game::PopupRate* Ask() {
    Queue(eUI::Rate, [](const std::vector<std::any>& p) { game::PopupRate::PopShow(p); });
    return dynamic_cast<game::PopupRate*>(game::UIStation::Get(eUI::Rate));
  }
};

TEST_F(RateTest, TheLevelUpAsksAtLevelsTenToTwentyFiveEveryThirdUntilRated) {
  engine::Canvas* hud = engine::UiBuilder::CreateCanvas(t.scene(), "CanvasMain");
  game::CanvasTop* top = game::CanvasTop::Create(hud->node());
  // Keep entries waiting, to see what the level-up queued.
  station->LineUp().ControllingObserver(true);
  t.Frames(1);
  game::ValueSystem* values = game::ValueSystem::Instance();
  // Brings the game to one level below the target with exactly the experience needed, then levels
  // up once. The queue is emptied first, since an entry left by an earlier round would look like a
  // new question. Returns whether the rate popup was queued.
  auto reach = [&](int level, bool rated) {
    station->LineUp().actions.clear();
    PreferenceSystem::SetIsRate(rated);
    values->SetLevel(level - 1);
    values->SetExp(values->ExpRequirement(level - 1));
    top->DoLevelUp();
    EXPECT_EQ(values->Level(), level);
    return station->IsLiningUp(eUI::Rate);
  };
  for (int level = 9; level <= 30; ++level) {
    // This gives 10, 13, 16, 19, 22 and 25. Level 28 fits the step of three but lies above the
    // range, so it must not ask.
    const bool asks = level >= 10 && level <= 25 && (level - 10) % 3 == 0;
    EXPECT_EQ(reach(level, false), asks) << level;
    EXPECT_FALSE(reach(level, true)) << level;
  }
  // The queued entry is the rate popup itself.
  ASSERT_TRUE(reach(13, false));
  // The first half of a queue entry is its callable; running it by hand stands in for the entry's
  // turn.
  station->LineUp().actions.at(static_cast<int>(eUI::Rate)).first({});
  EXPECT_TRUE(game::UIStation::IsOpen(eUI::Rate));
}

TEST_F(RateTest, RatingOpensTheStorePageAndIsRememberedEvenWhenTheStoreFails) {
  // Opening the page is made to report failure, yet the rating below is still remembered.
  urls->result = false;
  game::PopupRate* rate = Ask();
  ASSERT_NE(rate, nullptr);
  EXPECT_TRUE(rate->IsOpen());
  // The close button is not there from the start; it shows once the popup has settled.
  EXPECT_FALSE(rate->ButtonClose->node()->ActiveSelf());
  Settle();
  EXPECT_TRUE(rate->ButtonClose->node()->ActiveSelf());
  rate->ButtonRate->Press();
  rate->ButtonRate->Press();  // the second tap before it closes opens nothing more
  EXPECT_TRUE(PreferenceSystem::IsRate());
  ASSERT_EQ(urls->opened.size(), 1u);
  EXPECT_EQ(urls->opened[0], "market://details?id=com.dogedash.idle");
  EXPECT_EQ(urls->opened[0], game::PopupRate::RATE_URL());
  EXPECT_EQ(game::MusicSystem::Instance()->LastSound(), game::SoundName::ButtonYes);
  // The popup outlives the press, still open after 0.15 seconds and closed by 0.35, so a second
  // tap can reach the button in that gap.
  t.RunSeconds(0.15);
  EXPECT_TRUE(rate->IsOpen());
  t.RunSeconds(0.2);
  EXPECT_FALSE(rate->IsOpen());
  EXPECT_FALSE(station->IsLiningUp(eUI::Rate));
}

TEST_F(RateTest, LaterClosesWithoutRemembering) {
  game::PopupRate* rate = Ask();
  ASSERT_NE(rate, nullptr);
  Settle();
  rate->ButtonClose->Press();
  EXPECT_FALSE(rate->IsOpen());
  // The flag stays off, and that is what lets a later level-up queue the question again.
  EXPECT_FALSE(PreferenceSystem::IsRate());
  EXPECT_TRUE(urls->opened.empty());
  EXPECT_FALSE(station->IsLiningUp(eUI::Rate));
  EXPECT_EQ(game::MusicSystem::Instance()->LastSound(), game::SoundName::ButtonNo);
  // Asked again at the next qualifying level: the same popup opens once more.
  EXPECT_EQ(Ask(), rate);
  EXPECT_TRUE(rate->IsOpen());
}

}  // namespace
}  // namespace menu_test
