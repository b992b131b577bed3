// AdsSystem: the one way the game asks for adverts. It keeps one rewarded video and one
// interstitial loaded (retrying five seconds after a failed load), shows an advert on request
// behind the loading popup with a time-out, and hands the network's events to the callback set
// the requester gave. A rewarded request's CloseEvent is the reward: it runs only when the
// network reported the reward, exactly once, one frame after the advert closed. When the
// request ends any other way (not loaded in time, failed to show, closed early) the set's
// NoRewardEvent runs instead, so the requester can give up its waiting state.
//
// Requesting a rewarded video:
//   game::AdsRewardVideoCallBack callBack([this] { GrantReward(); });
//   callBack.NoRewardEvent = [this] { BackToIdle(); };  // optional
//   game::AdsSystem::Instance()->ShowRewardVideo(std::move(callBack));
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/device/ad_provider.h"
#include "engine/device/local_ad_provider.h"
#include "engine/routine/routine.h"
#include "game/base/singleton.h"

namespace game {

class AdsRewardVideoCallBack {
 public:
  using RewardVideoCallBackEvent = std::function<void()>;

  AdsRewardVideoCallBack() = default;
  // The usual set: only the reward.
  explicit AdsRewardVideoCallBack(RewardVideoCallBackEvent closeEvent)
      : CloseEvent(std::move(closeEvent)) {}

  RewardVideoCallBackEvent LoadEvent;
  RewardVideoCallBackEvent FailToLoadEvent;
  RewardVideoCallBackEvent OpenEvent;
  RewardVideoCallBackEvent FailToShowEvent;
  RewardVideoCallBackEvent RewardEvent;
  RewardVideoCallBackEvent CloseEvent;
  // The request ended without a reward (time-out, failure to show, closed before the reward).
  RewardVideoCallBackEvent NoRewardEvent;

  void OnLoad();
  void OnFailToLoad();
  void OnOpen();
  void OnFailToShow();
  void OnReward();
  // Starts DelayOnClose: one frame later CloseEvent if the reward was earned (NoRewardEvent
  // otherwise), then a fresh rewarded video is loaded.
  void OnClose();
  void OnNoReward();

  bool IsRewarded() const { return IsAdReward; }

 private:
  static engine::Routine DelayOnClose(RewardVideoCallBackEvent closeEvent,
                                      RewardVideoCallBackEvent noRewardEvent, bool rewarded,
                                      int64_t closedFrame);
  bool IsAdReward = false;
};

class AdsInterstitialCallBack {
 public:
  using InterstitialCallBackEvent = std::function<void()>;

  InterstitialCallBackEvent LoadEvent;
  InterstitialCallBackEvent FailToLoadEvent;
  InterstitialCallBackEvent OpenEvent;
  InterstitialCallBackEvent CloseEvent;
  InterstitialCallBackEvent LeavingApplicationEvent;

  void OnLoad();
  void OnFailToLoad();
  void OnOpen();
  // One frame later CloseEvent, then a fresh interstitial is loaded.
  void OnClose();
  void OnLeavingApplication();

 private:
  static engine::Routine DelayOnClose(InterstitialCallBackEvent closeEvent, int64_t closedFrame);
};

class AdsBannerCallBack {
 public:
  using BannerCallBackEvent = std::function<void()>;

  BannerCallBackEvent LoadEvent;
  BannerCallBackEvent FailToLoadEvent;
  BannerCallBackEvent OpenEvent;
  BannerCallBackEvent CloseEvent;
  BannerCallBackEvent LeavingApplicationEvent;

  void OnLoad();
  void OnFailToLoad();
  void OnOpen();
  // One frame later CloseEvent.
  void OnClose();
  void OnLeavingApplication();

 private:
  static engine::Routine DelayOnClose(BannerCallBackEvent closeEvent, int64_t closedFrame);
};

class AdsSystem : public engine::Object {
 public:
  static AdsSystem* Instance() { return Singleton<AdsSystem>::Instance(); }

  AdsSystem() = default;
  ~AdsSystem() override;

  // The network's identifiers, read from "AdsSettings.json" (the installed assets folder, then
  // the data folder, whose copy wins) when the service is initialised.
  std::string AdsAppID_Android;
  std::string RewardBasedVideoAdID_Android;
  std::string InterstitialAdID_Android;
  std::string BannerAdID_Android;
  std::string RewardBasedVideoAdIdTest;
  std::string InterstitialAdTestId;
  std::string BannerAdTestId;

  std::shared_ptr<engine::IAd> RewardedAd;
  std::shared_ptr<engine::IAd> InterstitialAd;
  std::shared_ptr<engine::IAd> BannerView;
  game::AdsRewardVideoCallBack AdsRewardVideoCallBack;
  bool IsShowRewardVideo = false;
  game::AdsInterstitialCallBack AdsInterstitialCallBack;
  game::AdsBannerCallBack AdsBannerCallBack;

  // Reads the settings, installs the desktop network unless one is installed already
  // (engine::Device), initialises it, and loads the first rewarded video and interstitial.
  void Initialize();
  void ShowRewardVideo(game::AdsRewardVideoCallBack callBack);
  void ShowInterstitial(game::AdsInterstitialCallBack callBack);
  void SetAdsRewardVideoEvent();
  void SetInterstitialEvent();
  void SetBannerEvent();
  void HideBanner();

  engine::Routine DelaySetRewardVideo();
  engine::Routine DelaySetInterstitial();
  engine::Routine DelaySetBanner();
  engine::Routine RunRewardVideo();
  engine::Routine RunInterstitial();

  // The network's events.
  void RewardVideo_OnLoad();
  void RewardVideo_OnFailToLoad(const std::string& message);
  void RewardVideo_OnOpen();
  void RewardVideo_OnFailToShow(const std::string& message);
  void RewardVideo_OnReward();
  void RewardVideo_OnClose();
  void Interstitial_OnLoad();
  void Interstitial_OnFailToLoad(const std::string& message);
  void Interstitial_OnOpen();
  void Interstitial_OnClose();
  void Interstitial_OnLeavingApplication();
  void Banner_OnLoad();
  void Banner_OnFailToLoad(const std::string& message);
  void Banner_OnOpen();
  void Banner_OnClose();
  void Banner_OnLeavingApplication();

  // What is shown while an advert is awaited: by default the loading popup (dimmed with a
  // spinner for rewarded videos, clear for interstitials).
  struct WaitingScreen {
    std::function<void()> show;
    std::function<void()> showClear;
    std::function<void()> hide;
  };
  void SetWaitingScreen(WaitingScreen screen) { waitingScreen_ = std::move(screen); }

  // Reads "AdsSettings.json" from the two folders (the data folder's copy wins, member by
  // member) into the identifiers above, and answers the desktop network's settings found there
  // (member "LocalNetwork") with the mode of --ads and the automated player applied.
  engine::LocalAdSettings LoadSettings(const std::string& assetsDir, const std::string& dataDir);

 private:
  static bool IsRemoveAds();
  void ShowWaiting(bool dimmed);
  void HideWaiting();

  WaitingScreen waitingScreen_;
  engine::Handle runReward_;
  engine::Handle runInterstitial_;
};

}  // namespace game
