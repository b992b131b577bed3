/*
 * Drives the loading popup on its own and then as the screen the advert service raises while it
 * waits for an advert. Open(true) gives a dimmed block and a white turning image, Open(false)
 * makes both images clear, and in both modes the block stays a raycast target. The service test
 * moves time by hand and decides through the scripted network whether an advert loads.
 */
#include "game/popups/popup_loading.h"

#include <gtest/gtest.h>

#include "game/base/common.h"
#include "tests/game/popups/popup_fixture.h"

using engine::AdKind;
using game::eUI;
using game::PopupLoading;

namespace popup_test {
namespace {

class PopupLoadingTest : public PopupTest {
 protected:
  PopupLoading* Loading() { return static_cast<PopupLoading*>(game::UIStation::Get(eUI::Loading)); }
};

TEST_F(PopupLoadingTest, DimmedWithSpinnerOrClearAndTheBackKeyKeepsIt) {
  PopupLoading::Open(true);
  PopupLoading* p = Loading();
  ASSERT_NE(p, nullptr);
  EXPECT_TRUE(p->IsOpen());
  EXPECT_EQ(p->RawImageBlock->color, game::Common::HexToColor("00000080"));
  EXPECT_TRUE(p->RawImageBlock->raycastTarget);
  EXPECT_EQ(p->ImageLoading->color, engine::Color::White());
  float before = p->ImageLoading->node()->LocalRotation();
  t.Frames(3);
  EXPECT_NE(p->ImageLoading->node()->LocalRotation(), before);

  // The back key call returns true and the popup stays open, so the player cannot dismiss the
  // wait.
  EXPECT_TRUE(station->EscapeDo());
  EXPECT_TRUE(p->IsOpen());

  PopupLoading::Open(false);
  EXPECT_EQ(p->RawImageBlock->color.a, 0);
  EXPECT_EQ(p->ImageLoading->color.a, 0);
  EXPECT_TRUE(p->RawImageBlock->raycastTarget);  // still takes every touch
  PopupLoading::Close();
  EXPECT_FALSE(p->IsOpen());
}

TEST_F(PopupLoadingTest, AdsServiceWaitsBehindIt) {
  game::AdsSystem* ads = game::AdsSystem::Instance();
  ads->ShowRewardVideo(game::AdsRewardVideoCallBack([] {}));
  ASSERT_NE(Loading(), nullptr);
  EXPECT_TRUE(Loading()->IsOpen());
  EXPECT_EQ(Loading()->ImageLoading->color, engine::Color::White());
  // No load is finished for this rewarded advert, so the wait has to run out by itself.
  t.RunSeconds(5.2);
  EXPECT_FALSE(Loading()->IsOpen());  // gave up: nothing granted, the screen is free again

  ads->ShowInterstitial({});
  EXPECT_TRUE(Loading()->IsOpen());
  EXPECT_EQ(Loading()->RawImageBlock->color.a, 0);
  network->Last(AdKind::Interstitial)->FinishLoad();
  t.RunSeconds(0.1);
  EXPECT_FALSE(Loading()->IsOpen());
  EXPECT_EQ(network->Last(AdKind::Interstitial)->showRequests, 1);
}

}  // namespace
}  // namespace popup_test
