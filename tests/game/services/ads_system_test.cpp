/*
 * Drives AdsSystem against a scripted ad network, with time moved on by fixed frame steps. A
 * request puts up the waiting screen and polls until an ad is loaded or the wait runs out; when
 * the ad closes, the outcome reaches the caller's callbacks and a fresh ad starts loading. Failed
 * loads are tried again after five seconds. When ads are removed, requests are granted at once and
 * nothing is shown.
 */
#include "game/services/ads_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/device/scripted_ad_provider.h"
#include "engine/prefs/preference_store.h"
#include "game/base/game_options.h"
#include "game/save/preference_system.h"
#include "tests/support/test_app.h"

using namespace game;
using engine::AdKind;
using engine::LogCapture;
using engine::LogLevel;
using engine::ScriptedAd;
using testing_support::TestApp;

namespace {

// The service on a scripted network, with a waiting screen that only counts.
class AdsSystemTest : public ::testing::Test {
 protected:
  void SetUp() override { Start(1.0 / 60.0); }

  // Builds the whole setting anew, so a test can call it again after SetUp to get another frame
  // step or a network that misbehaves from the start.
  void Start(double dt, std::function<void(engine::ScriptedAdProvider&)> configure = {}) {
    // The reset on the next line ends the object this points to.
    ads = nullptr;
    Singleton<AdsSystem>::ResetInstance();
    engine::Device::Reset();
    engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    // The old app is destroyed before the new one is built. Plain assignment would construct the
    // new one first, and both would exist for a moment.
    app.reset();
    app = std::make_unique<TestApp>(dt);
    network = std::make_shared<engine::ScriptedAdProvider>();
    // The network is configured before Initialize, because the first loads are requested there and
    // must already follow the script.
    if (configure) configure(*network);
    engine::Device::SetAds(network);
    ads = AdsSystem::Instance();
    ads->SetWaitingScreen({[this] { ++shown; }, [this] { ++shownClear; }, [this] { ++hidden; }});
    ads->Initialize();
  }

  void TearDown() override {
    Singleton<AdsSystem>::ResetInstance();
    app.reset();
    engine::Device::Reset();
  }

  // This is the newest ad of its kind, so the result changes once a replacement has been created.
  ScriptedAd* Rewarded() { return network->Last(AdKind::Rewarded); }
  ScriptedAd* Interstitial() { return network->Last(AdKind::Interstitial); }

  // A request that counts what it was told.
  AdsRewardVideoCallBack Request() {
    AdsRewardVideoCallBack cb([this] {
      ++rewards;
      // The frame number lets a test check when the reward came, not just that it did.
      rewardFrame = engine::Time::FrameCount();
    });
    cb.NoRewardEvent = [this] { ++noRewards; };
    return cb;
  }

  std::unique_ptr<TestApp> app;
  // Shared with the device, so the test can go on scripting the network that the service uses.
  std::shared_ptr<engine::ScriptedAdProvider> network;
  AdsSystem* ads = nullptr;
  int shown = 0, shownClear = 0, hidden = 0;
  int rewards = 0, noRewards = 0;
  int64_t rewardFrame = -1;
};

}  // namespace

TEST_F(AdsSystemTest, InitializeLoadsOneOfEachKind) {
  EXPECT_EQ(network->initializeCalls, 1);
  EXPECT_EQ(network->CreatedCount(AdKind::Rewarded), 1);
  EXPECT_EQ(network->CreatedCount(AdKind::Interstitial), 1);
  // Initialize leaves the banner alone; SetBannerEvent creates it.
  EXPECT_EQ(network->CreatedCount(AdKind::Banner), 0);
  EXPECT_EQ(Rewarded()->loadRequests, 1);
  EXPECT_EQ(Interstitial()->loadRequests, 1);
}

TEST_F(AdsSystemTest, LoadedVideoShowsAtOnceWithTimeZero) {
  Rewarded()->FinishLoad();
  LogCapture log;
  ads->ShowRewardVideo(Request());
  EXPECT_EQ(Rewarded()->showRequests, 1);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "RewardVideo Load ad Time:0"));
  // One line in total: a video that is ready must not log a second wait time.
  EXPECT_EQ(log.Count("RewardVideo Load ad Time:"), 1);
  EXPECT_EQ(shown, 1);
  // Even without a wait the screen is put up and taken down again, so the two counts match.
  EXPECT_EQ(hidden, 1);
  EXPECT_TRUE(ads->IsShowRewardVideo);
}

TEST_F(AdsSystemTest, WaitTimeIsLoggedInSinglePrecision) {
  Start(0.1);  // one poll per frame
  ads->ShowRewardVideo(Request());
  app->Frames(6);
  Rewarded()->FinishLoad();
  // Capturing starts just before the frame that ends the wait, so the line found below comes from
  // that poll.
  LogCapture log;
  app->Frames(1);  // the seventh wait ends: 0.1f added seven times
  // The digits show rounding in single precision; the same sum in double precision would print
  // differently.
  EXPECT_TRUE(log.Contains("RewardVideo Load ad Time:0.70000005"));
  EXPECT_EQ(Rewarded()->showRequests, 1);
}

TEST_F(AdsSystemTest, RewardRunsTheCloseCallbackOnceOneFrameLater) {
  Rewarded()->FinishLoad();
  ads->ShowRewardVideo(Request());
  ScriptedAd* shownAd = Rewarded();
  shownAd->EarnReward();
  shownAd->Close();
  int64_t closedFrame = engine::Time::FrameCount();
  EXPECT_FALSE(ads->IsShowRewardVideo);
  EXPECT_EQ(rewards, 0);
  // Close does not replace the video by itself. The new one appears in the next frame, together
  // with the reward callback.
  EXPECT_EQ(network->CreatedCount(AdKind::Rewarded), 1);
  app->Frames(1);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(rewardFrame, closedFrame + 1);
  // ... and a fresh video is loading.
  EXPECT_EQ(network->CreatedCount(AdKind::Rewarded), 2);
  EXPECT_EQ(Rewarded()->loadRequests, 1);
  // The extra frames would expose a callback that is called again.
  app->Frames(10);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(noRewards, 0);
}

TEST_F(AdsSystemTest, ClosingBeforeTheRewardPaysNothingAndFreesTheService) {
  Rewarded()->FinishLoad();
  ads->ShowRewardVideo(Request());
  // Closing without EarnReward takes the other path: NoRewardEvent is called once and the reward
  // callback not at all.
  Rewarded()->Close();
  app->Frames(3);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(noRewards, 1);
  EXPECT_FALSE(ads->IsShowRewardVideo);
  EXPECT_EQ(network->CreatedCount(AdKind::Rewarded), 2);
  EXPECT_EQ(Rewarded()->loadRequests, 1);
  // The next request is accepted.
  ads->ShowRewardVideo(Request());
  EXPECT_TRUE(ads->IsShowRewardVideo);
  EXPECT_EQ(shown, 2);
}

TEST_F(AdsSystemTest, SecondRequestWhileOneWaitsOrShowsIsIgnored) {
  int secondCalls = 0;
  // All three callbacks raise the same counter, so a final 0 proves that the second request was
  // not rewarded, refused or opened.
  AdsRewardVideoCallBack second([&] { ++secondCalls; });
  second.NoRewardEvent = [&] { ++secondCalls; };
  second.OpenEvent = [&] { ++secondCalls; };

  ads->ShowRewardVideo(Request());  // nothing loaded yet: waits
  ads->ShowRewardVideo(second);
  EXPECT_EQ(shown, 1);
  app->Frames(12);
  Rewarded()->FinishLoad();
  // Six frames at a sixtieth of a second make the tenth of a second between polls, so the loaded
  // video is noticed within them.
  app->Frames(6);
  ASSERT_EQ(Rewarded()->showRequests, 1);
  ads->ShowRewardVideo(second);  // while showing
  Rewarded()->EarnReward();
  Rewarded()->Close();
  app->Frames(2);
  EXPECT_EQ(rewards, 1);
  EXPECT_EQ(secondCalls, 0);
}

TEST_F(AdsSystemTest, NeverLoadingGivesUpAfterFiftyOnePolls) {
  Start(0.1);
  ads->ShowRewardVideo(Request());
  // One poll per frame: after fifty the request is still open, and the fifty-first ends it with
  // NoRewardEvent.
  app->Frames(50);
  EXPECT_TRUE(ads->IsShowRewardVideo);
  EXPECT_EQ(hidden, 0);
  app->Frames(1);
  EXPECT_FALSE(ads->IsShowRewardVideo);
  EXPECT_EQ(hidden, 1);
  EXPECT_EQ(rewards, 0);
  EXPECT_EQ(noRewards, 1);
  // A late load shows nothing.
  Rewarded()->FinishLoad();
  app->Frames(5);
  // The request is over, so a video that finishes loading now stays unshown and waits for the next
  // request.
  EXPECT_EQ(Rewarded()->showRequests, 0);
}

TEST_F(AdsSystemTest, FailedLoadsRetryEveryFiveSeconds) {
  // The first loads fail inside Start, so capturing has to begin before it.
  LogCapture log;
  Start(0.05, [](engine::ScriptedAdProvider& n) { n.onLoad = ScriptedAd::OnLoad::Fail; });
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "RewardVideo_OnFailToLoad"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Interstitial_OnFailToLoad"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "No fill"));
  for (int attempt = 1; attempt <= 3; ++attempt) {
    EXPECT_EQ(network->CreatedCount(AdKind::Rewarded), attempt);
    EXPECT_EQ(network->CreatedCount(AdKind::Interstitial), attempt);
    // One frame short of five seconds nothing new has been created; the last 0.05 seconds bring
    // the next attempt.
    app->RunSeconds(4.95);
    EXPECT_EQ(network->CreatedCount(AdKind::Rewarded), attempt);
    app->RunSeconds(0.05);
  }
  // The first load and three retries make four failures.
  EXPECT_EQ(log.Count("RewardVideo_OnFailToLoad"), 4);
}

TEST_F(AdsSystemTest, FailureToShowEndsTheRequestWithoutReward) {
  // The ad does not open by itself when shown, which leaves the request pending so that FailShow
  // can end it.
  Start(1.0 / 60.0, [](engine::ScriptedAdProvider& n) { n.openOnShow = false; });
  Rewarded()->FinishLoad();
  LogCapture log;
  ads->ShowRewardVideo(Request());
  Rewarded()->FailShow("broken");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "RewardVideo_OnFailToShow"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "broken"));
  EXPECT_FALSE(ads->IsShowRewardVideo);
  // This is told immediately, with no frame in between, unlike an earned reward.
  EXPECT_EQ(noRewards, 1);
  app->Frames(3);
  EXPECT_EQ(rewards, 0);
}

TEST_F(AdsSystemTest, InterstitialWaitsOneSecondBehindAClearScreen) {
  Start(0.1);
  int closes = 0;
  AdsInterstitialCallBack cb;
  cb.CloseEvent = [&] { ++closes; };
  ads->ShowInterstitial(cb);
  EXPECT_EQ(shownClear, 1);
  // Nine polls come to about 0.9 seconds, so the clear screen is still up.
  app->Frames(9);
  EXPECT_EQ(hidden, 0);
  app->Frames(1);  // ten polls: t passes 1.0
  EXPECT_EQ(hidden, 1);

  Interstitial()->FinishLoad();
  ads->ShowInterstitial(cb);
  EXPECT_EQ(Interstitial()->showRequests, 1);
  Interstitial()->Close();
  // The count is still 0, so neither the wait that ran out earlier nor Close itself has called
  // CloseEvent. The next frame does.
  EXPECT_EQ(closes, 0);
  app->Frames(1);
  EXPECT_EQ(closes, 1);
  EXPECT_EQ(network->CreatedCount(AdKind::Interstitial), 2);
}

TEST_F(AdsSystemTest, BannerIsSizedFromTheScreenAndRetriesAfterFailure) {
  // The scale has to be set before SetBannerEvent, which works out the banner's width from it.
  network->deviceScale = 2.5f;
  ads->SetBannerEvent();
  ScriptedAd* banner = network->Last(AdKind::Banner);
  ASSERT_NE(banner, nullptr);
  EXPECT_EQ(banner->Size().width, 432);  // floor(1080 / 2.5)
  EXPECT_EQ(banner->Position(), engine::AdPosition::Bottom);
  EXPECT_EQ(banner->loadRequests, 1);
  LogCapture log;
  banner->FailLoad("no banner");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Banner_OnFailToLoad"));
  // Slightly more than the five seconds after which a failed load is tried again.
  app->RunSeconds(5.1);
  EXPECT_EQ(network->CreatedCount(AdKind::Banner), 2);
  // Made visible by hand so that HideBanner has something to change.
  network->Last(AdKind::Banner)->visible = true;
  ads->HideBanner();
  EXPECT_FALSE(network->Last(AdKind::Banner)->visible);
}

TEST_F(AdsSystemTest, SettingsComeFromTheAssetsAndTheDataFolder) {
  std::string assets = testing_support::TempDir("ads_assets");
  std::string data = testing_support::TempDir("ads_data");
  std::ofstream(std::filesystem::path(assets) / "AdsSettings.json") << R"({
    "AdsAppID_Android": "app-1", "RewardBasedVideoAdID_Android": "rv-1",
    "InterstitialAdID_Android": "is-1", "BannerAdTestId": "bn-test",
    "LocalNetwork": {"LoadDelaySeconds": 2, "FillRate": 0.25}})";
  // The data folder overrides the assets value by value, inside nested objects too: rv-2 replaces
  // rv-1 and 0.75 replaces 0.25, while the delay of 2 and the other ids remain.
  std::ofstream(std::filesystem::path(data) / "AdsSettings.json")
      << R"({"RewardBasedVideoAdID_Android": "rv-2", "LocalNetwork": {"FillRate": 0.75}})";
  // LoadSettings reads this global option to choose the mode, so it is put back right after the
  // call.
  GameOptions::Get().ads = "never";
  engine::LocalAdSettings local = ads->LoadSettings(assets, data);
  GameOptions::Get().ads = "ok";
  EXPECT_EQ(ads->AdsAppID_Android, "app-1");
  EXPECT_EQ(ads->RewardBasedVideoAdID_Android, "rv-2");
  EXPECT_EQ(ads->InterstitialAdID_Android, "is-1");
  EXPECT_EQ(ads->BannerAdTestId, "bn-test");
  EXPECT_EQ(local.loadDelaySeconds, 2);
  EXPECT_EQ(local.fillRate, 0.75);
  EXPECT_EQ(local.mode, engine::LocalAdMode::Never);

  // An ad gets its unit id when it is created, so a new video is needed to see the changed one.
  ads->SetAdsRewardVideoEvent();
  EXPECT_EQ(Rewarded()->UnitId(), "rv-2");

  LogCapture log;
  // The array is cut off. The failure is logged as an error that names the file, and nothing is
  // thrown.
  std::ofstream(std::filesystem::path(data) / "AdsSettings.json") << "[1, 2";
  ads->LoadSettings("", data);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "AdsSettings.json"));
}

TEST_F(AdsSystemTest, RemovedAdsGrantAtOnceAndShowNothing) {
  PreferenceSystem::SetIsRemoveAds(true);
  ads->ShowRewardVideo(Request());
  EXPECT_EQ(rewards, 1);  // before ShowRewardVideo returned
  EXPECT_FALSE(ads->IsShowRewardVideo);
  ads->ShowRewardVideo(Request());
  // The first request left nothing pending, so the second is granted without a frame in between.
  EXPECT_EQ(rewards, 2);

  int closes = 0;
  AdsInterstitialCallBack interstitial;
  interstitial.CloseEvent = [&] { ++closes; };
  ads->ShowInterstitial(interstitial);
  ads->ShowInterstitial(AdsInterstitialCallBack{});  // an empty set is fine
  EXPECT_EQ(closes, 1);

  ads->SetBannerEvent();
  app->Frames(3);
  // The sum covers both forms of the waiting screen; neither may appear.
  EXPECT_EQ(shown + shownClear, 0);
  EXPECT_EQ(Rewarded()->showRequests, 0);
  EXPECT_EQ(network->CreatedCount(AdKind::Banner), 0);
}
