/*
 * Carries advert requests to the network and its events back to the requester. A show request
 * stores the caller's callback set and starts a routine that polls the advert until it is loaded
 * or time runs out. The advert's events return through Forward to the service's handlers, which
 * pass them to the stored set. Closing a rewarded video or interstitial raises the final event a
 * frame later and then loads a fresh advert, while a failed load schedules a retry. Initialize has
 * to run first, because it reads the identifiers and creates the first two adverts; banners start
 * only with SetBannerEvent.
 */
#include "game/services/ads_system.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/app.h"
#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/ad_card.h"
#include "engine/device/device.h"
#include "game/base/game_options.h"
#include "game/save/preference_system.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

constexpr const char* kSettingsFile = "AdsSettings.json";

// Calls a copy, because the event may replace the set it is stored in: a CloseEvent that makes a
// new request would otherwise destroy the function while it runs. An empty event is skipped.
void Raise(const std::function<void()>& event) {
  if (auto copy = event) copy();
}

// A network event handler that calls `handler` on the service while it is alive.
template <class... Args>
std::function<void(Args...)> Forward(engine::Weak<AdsSystem> self,
                                     void (AdsSystem::*handler)(Args...)) {
  // The weak reference is looked up at each event, so one that arrives after the service is gone
  // does nothing.
  return [self, handler](Args... args) {
    if (AdsSystem* s = self.Get()) (s->*handler)(args...);
  };
}

// Resumes on the frame after `frame`, however late in that frame the wait began.
engine::WaitUntil FrameAfter(int64_t frame) {
  // Compares frame numbers instead of counting one resumption: a close in frame 10 resumes at the
  // first check that sees frame 11 or later.
  return engine::WaitUntil{[frame] { return engine::Time::FrameCount() > frame; }};
}

// A missing file answers false silently, as either folder may lack one; a file that is no JSON
// object also answers false, but is logged.
bool ReadJsonFile(const std::filesystem::path& path, nlohmann::ordered_json& out) {
  std::error_code ec;
  // With the error code, a path that cannot be examined counts as missing instead of throwing.
  if (!std::filesystem::exists(path, ec)) return false;
  std::ifstream in(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // Depth is checked before parsing. Parsing runs with exceptions off, so text that is too deep
  // and text that is malformed both end as a discarded value, and the one test below covers them.
  out = engine::JsonDepthOver(text)
            ? nlohmann::ordered_json(nlohmann::ordered_json::value_t::discarded)
            : nlohmann::ordered_json::parse(text, nullptr, false);
  if (out.is_discarded() || !out.is_object()) {
    engine::Log::Error("Advert settings: " + path.string() + " is not a JSON object; ignored");
    return false;
  }
  return true;
}

}  // namespace

// ---- AdsRewardVideoCallBack ----

void AdsRewardVideoCallBack::OnLoad() { Raise(LoadEvent); }
void AdsRewardVideoCallBack::OnFailToLoad() { Raise(FailToLoadEvent); }

void AdsRewardVideoCallBack::OnOpen() {
  // Cleared at each opening, so that a reward earned earlier with the same set does not count for
  // this advert.
  IsAdReward = false;
  Raise(OpenEvent);
}

void AdsRewardVideoCallBack::OnFailToShow() { Raise(FailToShowEvent); }

void AdsRewardVideoCallBack::OnReward() {
  IsAdReward = true;
  Raise(RewardEvent);
}

// The reward flag is passed by value as it stands now, so OnReward has to come before OnClose for
// CloseEvent to run.
void AdsRewardVideoCallBack::OnClose() {
  // The routine keeps its own copies: the set may be replaced by the next request before the
  // frame is over.
  engine::Routines::Start(
      DelayOnClose(CloseEvent, NoRewardEvent, IsAdReward, engine::Time::FrameCount()));
}

void AdsRewardVideoCallBack::OnNoReward() { Raise(NoRewardEvent); }

engine::Routine AdsRewardVideoCallBack::DelayOnClose(RewardVideoCallBackEvent closeEvent,
                                                     RewardVideoCallBackEvent noRewardEvent,
                                                     bool rewarded, int64_t closedFrame) {
  co_await FrameAfter(closedFrame);
  if (rewarded)
    Raise(closeEvent);
  else
    Raise(noRewardEvent);
  // Runs after the event and whatever the outcome: the closed advert is replaced by a newly
  // created one for the next request.
  AdsSystem::Instance()->SetAdsRewardVideoEvent();
}

// ---- AdsInterstitialCallBack ----

void AdsInterstitialCallBack::OnLoad() { Raise(LoadEvent); }
void AdsInterstitialCallBack::OnFailToLoad() { Raise(FailToLoadEvent); }
void AdsInterstitialCallBack::OnOpen() { Raise(OpenEvent); }
void AdsInterstitialCallBack::OnLeavingApplication() { Raise(LeavingApplicationEvent); }

void AdsInterstitialCallBack::OnClose() {
  engine::Routines::Start(DelayOnClose(CloseEvent, engine::Time::FrameCount()));
}

engine::Routine AdsInterstitialCallBack::DelayOnClose(InterstitialCallBackEvent closeEvent,
                                                      int64_t closedFrame) {
  co_await FrameAfter(closedFrame);
  Raise(closeEvent);
  // As for rewarded videos, the next interstitial is requested only once the close event has run.
  AdsSystem::Instance()->SetInterstitialEvent();
}

// ---- AdsBannerCallBack ----

void AdsBannerCallBack::OnLoad() { Raise(LoadEvent); }
void AdsBannerCallBack::OnFailToLoad() { Raise(FailToLoadEvent); }
void AdsBannerCallBack::OnOpen() { Raise(OpenEvent); }
void AdsBannerCallBack::OnLeavingApplication() { Raise(LeavingApplicationEvent); }

void AdsBannerCallBack::OnClose() {
  engine::Routines::Start(DelayOnClose(CloseEvent, engine::Time::FrameCount()));
}

// Unlike the other two sets, this one loads nothing after the event; a closed banner stays closed
// until SetBannerEvent is called.
engine::Routine AdsBannerCallBack::DelayOnClose(BannerCallBackEvent closeEvent,
                                                int64_t closedFrame) {
  co_await FrameAfter(closedFrame);
  Raise(closeEvent);
}

// ---- AdsSystem ----

// The service's routines are owned by it and stop with it; nothing is disposed here because the
// process-wide service may be destroyed at exit, after the routine scheduler.
AdsSystem::~AdsSystem() = default;

// The files are merged before any member is read, so a bad value in the data folder hides a good
// one in the assets: with "a" in the assets and 5 in the data folder, the error is logged and the
// identifier keeps its previous value.
engine::LocalAdSettings AdsSystem::LoadSettings(const std::string& assetsDir,
                                                const std::string& dataDir) {
  nlohmann::ordered_json merged = nlohmann::ordered_json::object();
  bool found = false;
  for (const std::string& dir : {assetsDir, dataDir}) {
    // An empty folder name would make the path relative to the working directory and could pick up
    // an unrelated file.
    if (dir.empty()) continue;
    nlohmann::ordered_json json;
    if (!ReadJsonFile(std::filesystem::path(dir) / kSettingsFile, json)) continue;
    found = true;
    // A merge patch combines nested objects member by member, and a null removes the member: "a"
    // in the assets and null in the data folder count as no value.
    merged.merge_patch(json);
  }
  if (!found)
    engine::Log::Warning(std::string("Advert settings: no ") + kSettingsFile +
                         " found; the advert identifiers are empty");

  struct Field {
    const char* key;
    std::string* value;
  };
  // Pairs each JSON key with the member it fills; a new identifier needs a row here to be read.
  const Field fields[] = {
      {"AdsAppID_Android", &AdsAppID_Android},
      {"RewardBasedVideoAdID_Android", &RewardBasedVideoAdID_Android},
      {"InterstitialAdID_Android", &InterstitialAdID_Android},
      {"BannerAdID_Android", &BannerAdID_Android},
      {"RewardBasedVideoAdIdTest", &RewardBasedVideoAdIdTest},
      {"InterstitialAdTestId", &InterstitialAdTestId},
      {"BannerAdTestId", &BannerAdTestId},
  };
  for (const Field& f : fields) {
    auto it = merged.find(f.key);
    // An absent key leaves the identifier as it was, which is empty on the first load.
    if (it == merged.end()) continue;
    if (it->is_string())
      *f.value = it->get<std::string>();
    else
      engine::Log::Error(std::string("Advert settings: ") + f.key + " must be a string");
  }

  engine::LocalAdSettings local;
  if (auto it = merged.find("LocalNetwork"); it != merged.end()) local.Apply(*it);
  // The program's options are applied after the file's LocalNetwork member, so they win over it.
  const GameOptions& options = GameOptions::Get();
  if (!engine::LocalAdSettings::ParseMode(options.ads, local.mode))
    engine::Log::Warning("Advert settings: unknown advert mode " + options.ads + "; using ok");
  if (options.autoplay) local.closeWhenWatched = true;  // the automated player watches to the end
  if (options.seed) local.seed = *options.seed;
  return local;
}

// The order matters: the settings supply the application identifier for the network and the advert
// identifiers for the two loads at the end.
void AdsSystem::Initialize() {
  const GameOptions& options = GameOptions::Get();
  engine::LocalAdSettings local = LoadSettings(options.assetsDir, options.dataDir);
  // The LocalNetwork settings reach only the provider made here; one that was installed earlier
  // receives just the application identifier.
  if (!engine::Device::HasAds()) {
    auto provider = std::make_shared<engine::LocalAdProvider>(local);
    provider->SetCardPresenter(std::make_unique<engine::AdCard>(engine::AdCard::Look{
        engine::Sprite("ui", "AdCard"), engine::Sprite("icon", "Close"), "DOGES",
        "Run laps, earn coins, collect every doge!", "More doges are waiting for you!"}));
    engine::Device::SetAds(provider);
  }
  engine::Device::Ads().Initialize(AdsAppID_Android, {});
  SetAdsRewardVideoEvent();
  SetInterstitialEvent();
  engine::Log::Info("Init Ads");
}

bool AdsSystem::IsRemoveAds() { return PreferenceSystem::IsRemoveAds(); }

// Each function of the waiting screen is tested on its own, and a missing one falls back to the
// popup. Supply all three together, or a custom screen may be opened and the popup closed in its
// place.
void AdsSystem::ShowWaiting(bool dimmed) {
  auto& f = dimmed ? waitingScreen_.show : waitingScreen_.showClear;
  if (f) {
    f();
    return;
  }
  UIStation::OpenNow(eUI::Loading, {std::any(dimmed)});
}

void AdsSystem::HideWaiting() {
  if (waitingScreen_.hide) {
    waitingScreen_.hide();
    return;
  }
  UIStation::CloseNow(eUI::Loading);
}

// One rewarded request runs at a time: while IsShowRewardVideo is set, a further call returns at
// once, its set is dropped and none of its events run.
void AdsSystem::ShowRewardVideo(game::AdsRewardVideoCallBack callBack) {
  if (IsShowRewardVideo) return;
  AdsRewardVideoCallBack = std::move(callBack);
  IsShowRewardVideo = true;
  // With adverts removed the reward is given without a video, inside this call rather than a frame
  // later. The busy flag is cleared first, so CloseEvent may make another request.
  if (IsRemoveAds()) {
    IsShowRewardVideo = false;
    Raise(AdsRewardVideoCallBack.CloseEvent);
    return;
  }
  runReward_ = engine::Routines::Start(RunRewardVideo(), this);
}

// There is no busy flag here: a second call replaces the set at once, and later network events go
// to the new one.
void AdsSystem::ShowInterstitial(game::AdsInterstitialCallBack callBack) {
  AdsInterstitialCallBack = std::move(callBack);
  if (IsRemoveAds()) {
    Raise(AdsInterstitialCallBack.CloseEvent);
    return;
  }
  runInterstitial_ = engine::Routines::Start(RunInterstitial(), this);
}

// Polls about ten times a second. Fifty additions of 0.1f leave t just under 5, so the fifty-first
// wait is the one that reaches the limit.
engine::Routine AdsSystem::RunRewardVideo() {
  ShowWaiting(true);
  float t = 0;  // single precision on purpose: the time-out falls after 51 waits
  for (;;) {
    // Tested before the time-out, so an advert that becomes ready during the last wait is still
    // shown, and one loaded beforehand is shown without waiting.
    if (RewardedAd && RewardedAd->IsLoaded()) {
      engine::Log::Info(fmt::format("RewardVideo Load ad Time:{}", t));
      HideWaiting();
      // The busy flag stays set from here on; the close or the failure to show clears it.
      RewardedAd->Show();
      co_return;
    }
    if (t >= 5.0f) {
      HideWaiting();
      // Cleared before NoRewardEvent, so the requester may ask again from inside it. The advert
      // still loading is kept and can serve that next request.
      IsShowRewardVideo = false;
      AdsRewardVideoCallBack.OnNoReward();
      co_return;
    }
    co_await engine::Seconds(0.1, true);
    t += 0.1f;
  }
}

// Same polling with a shorter limit: ten additions of 0.1f give slightly more than 1, so it gives
// up after ten waits.
engine::Routine AdsSystem::RunInterstitial() {
  ShowWaiting(false);
  float t = 0;
  for (;;) {
    if (InterstitialAd && InterstitialAd->IsLoaded()) {
      engine::Log::Info(fmt::format("Interstitial Load ad Time:{}", t));
      HideWaiting();
      InterstitialAd->Show();
      co_return;
    }
    // A time-out only removes the waiting screen. No event of the set is raised, CloseEvent
    // included.
    if (t >= 1.0f) {
      HideWaiting();
      co_return;
    }
    co_await engine::Seconds(0.1, true);
    t += 0.1f;
  }
}

// Each call creates a new advert object and drops the service's hold on the old one. The handlers
// are attached before Load, so that an event raised during loading is not missed.
void AdsSystem::SetAdsRewardVideoEvent() {
  RewardedAd = engine::Device::Ads().CreateRewarded(RewardBasedVideoAdID_Android);
  engine::Weak<AdsSystem> self(this);
  auto& e = RewardedAd->events;
  e.loaded = Forward(self, &AdsSystem::RewardVideo_OnLoad);
  e.failedToLoad = Forward(self, &AdsSystem::RewardVideo_OnFailToLoad);
  e.opening = Forward(self, &AdsSystem::RewardVideo_OnOpen);
  e.failedToShow = Forward(self, &AdsSystem::RewardVideo_OnFailToShow);
  e.userEarnedReward = Forward(self, &AdsSystem::RewardVideo_OnReward);
  e.closed = Forward(self, &AdsSystem::RewardVideo_OnClose);
  RewardedAd->Load();
}

void AdsSystem::SetInterstitialEvent() {
  InterstitialAd = engine::Device::Ads().CreateInterstitial(InterstitialAdID_Android);
  engine::Weak<AdsSystem> self(this);
  auto& e = InterstitialAd->events;
  e.loaded = Forward(self, &AdsSystem::Interstitial_OnLoad);
  e.failedToLoad = Forward(self, &AdsSystem::Interstitial_OnFailToLoad);
  e.opening = Forward(self, &AdsSystem::Interstitial_OnOpen);
  e.closed = Forward(self, &AdsSystem::Interstitial_OnClose);
  e.leavingApplication = Forward(self, &AdsSystem::Interstitial_OnLeavingApplication);
  InterstitialAd->Load();
}

void AdsSystem::SetBannerEvent() {
  // The retry after a failed load comes through here too, so it also ends once adverts are
  // removed.
  if (IsRemoveAds()) return;
  engine::IAdProvider& ads = engine::Device::Ads();
  int pixels = engine::App::Current() ? engine::App::Current()->Platform().Width() : 0;
  // A scale of zero or less counts as 1, which keeps the division below valid.
  float scale = ads.DeviceScale() > 0 ? ads.DeviceScale() : 1.0f;
  // Converts pixels to the network's density-independent units, rounding down: 1080 pixels at
  // scale 2.625 give 411. Without an app the width is 0.
  int width = static_cast<int>(std::floor(static_cast<float>(pixels) / scale));
  engine::AdSize size = ads.PortraitAnchoredAdaptiveBannerSize(width);
  BannerView = ads.CreateBanner(BannerAdTestId, size, engine::AdPosition::Bottom);
  engine::Weak<AdsSystem> self(this);
  auto& e = BannerView->events;
  e.loaded = Forward(self, &AdsSystem::Banner_OnLoad);
  e.failedToLoad = Forward(self, &AdsSystem::Banner_OnFailToLoad);
  e.opening = Forward(self, &AdsSystem::Banner_OnOpen);
  e.closed = Forward(self, &AdsSystem::Banner_OnClose);
  e.leavingApplication = Forward(self, &AdsSystem::Banner_OnLeavingApplication);
  BannerView->Load();
}

// Does nothing before the first banner is made; a hidden banner stays in BannerView.
void AdsSystem::HideBanner() {
  if (BannerView) BannerView->Hide();
}

// If the new load fails as well, its handler starts this wait again, so retries go on without a
// limit on their number.
engine::Routine AdsSystem::DelaySetRewardVideo() {
  co_await engine::Seconds(5);
  SetAdsRewardVideoEvent();
}

engine::Routine AdsSystem::DelaySetInterstitial() {
  co_await engine::Seconds(5);
  SetInterstitialEvent();
}

engine::Routine AdsSystem::DelaySetBanner() {
  co_await engine::Seconds(5);
  SetBannerEvent();
}

// ---- the network's events ----

void AdsSystem::RewardVideo_OnLoad() { AdsRewardVideoCallBack.OnLoad(); }

// A failed load does not end a waiting request: RunRewardVideo keeps polling, and its time-out is
// what raises NoRewardEvent.
void AdsSystem::RewardVideo_OnFailToLoad(const std::string& message) {
  engine::Log::Warning("RewardVideo_OnFailToLoad");
  engine::Log::Error(message);
  engine::Routines::Start(DelaySetRewardVideo(), this);
  AdsRewardVideoCallBack.OnFailToLoad();
}

void AdsSystem::RewardVideo_OnOpen() {
  engine::Log::Warning("RewardVideo_OnOpen");
  AdsRewardVideoCallBack.OnOpen();
}

void AdsSystem::RewardVideo_OnFailToShow(const std::string& message) {
  engine::Log::Warning("RewardVideo_OnFailToShow");
  engine::Log::Error(message);
  IsShowRewardVideo = false;
  // One failure raises two events, FailToShowEvent and then NoRewardEvent, which ends the request
  // for the requester.
  AdsRewardVideoCallBack.OnFailToShow();
  AdsRewardVideoCallBack.OnNoReward();
  // An advert that cannot be shown any more would fail every later request; fetch another.
  if (RewardedAd && !RewardedAd->IsLoaded()) SetAdsRewardVideoEvent();
}

// Only records the reward; the requester's CloseEvent waits until the advert has closed.
void AdsSystem::RewardVideo_OnReward() {
  engine::Log::Warning("RewardVideo_OnReward");
  AdsRewardVideoCallBack.OnReward();
}

void AdsSystem::RewardVideo_OnClose() {
  engine::Log::Warning("RewardVideo_OnClose");
  // Cleared a frame before the final event runs, so a new request from inside that event is
  // accepted.
  IsShowRewardVideo = false;
  AdsRewardVideoCallBack.OnClose();
}

void AdsSystem::Interstitial_OnLoad() {
  engine::Log::Warning("Interstitial_OnLoad");
  AdsInterstitialCallBack.OnLoad();
}

void AdsSystem::Interstitial_OnFailToLoad(const std::string& message) {
  engine::Log::Warning("Interstitial_OnFailToLoad");
  engine::Log::Error(message);
  // The retry delay is longer than the one-second limit of RunInterstitial, so the new advert
  // normally serves a later request.
  engine::Routines::Start(DelaySetInterstitial(), this);
  AdsInterstitialCallBack.OnFailToLoad();
}

void AdsSystem::Interstitial_OnOpen() {
  engine::Log::Warning("Interstitial_OnOpen");
  AdsInterstitialCallBack.OnOpen();
}

void AdsSystem::Interstitial_OnClose() {
  engine::Log::Warning("Interstitial_OnClose");
  AdsInterstitialCallBack.OnClose();
}

void AdsSystem::Interstitial_OnLeavingApplication() {
  engine::Log::Warning("Interstitial_OnLeavingApplication");
  AdsInterstitialCallBack.OnLeavingApplication();
}

// Banner events go to the public AdsBannerCallBack member. No method here fills it, so they only
// log until its events are assigned.
void AdsSystem::Banner_OnLoad() {
  engine::Log::Warning("Banner_OnLoad");
  AdsBannerCallBack.OnLoad();
}

void AdsSystem::Banner_OnFailToLoad(const std::string& message) {
  engine::Log::Warning("Banner_OnFailToLoad");
  engine::Log::Error(message);
  engine::Routines::Start(DelaySetBanner(), this);
  AdsBannerCallBack.OnFailToLoad();
}

void AdsSystem::Banner_OnOpen() {
  engine::Log::Warning("Banner_OnOpen");
  AdsBannerCallBack.OnOpen();
}

void AdsSystem::Banner_OnClose() {
  engine::Log::Warning("Banner_OnClose");
  AdsBannerCallBack.OnClose();
}

void AdsSystem::Banner_OnLeavingApplication() {
  engine::Log::Warning("Banner_OnLeavingApplication");
  AdsBannerCallBack.OnLeavingApplication();
}

}  // namespace game
