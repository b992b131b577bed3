/*
 * Simulates an advertising network: each advert loads through a delayed routine, then a settings
 * check or random draw decides whether it fills. The provider owns a State that its adverts reach
 * through weak pointers, so an advert that outlives its provider goes inert. Showing a full-screen
 * advert puts it in the State's single showing slot, opens the card and starts a per-frame
 * countdown that pays a rewarded advert at zero. The close button, CloseShowing and the automatic
 * close all end in State::Close, which frees the slot before raising the closed event. Banners
 * skip the slot and the countdown and just switch the strip on or off.
 */
#include "engine/device/local_ad_provider.h"

#include <algorithm>
#include <random>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/routine/routine.h"

namespace engine {

namespace {

// Both limits are inclusive. On a missing key or a bad value `out` keeps what it held, so settings
// can be layered over defaults.
bool ReadNumber(const nlohmann::ordered_json& json, const char* key, double min, double max,
                double& out) {
  auto it = json.find(key);
  if (it == json.end()) return false;
  if (!it->is_number() || it->get<double>() < min || it->get<double>() > max) {
    Log::Warning(fmt::format("Advert settings: {} must be a number from {} to {}; kept {}", key,
                             min, max, out));
    return false;
  }
  out = it->get<double>();
  return true;
}

}  // namespace

bool LocalAdSettings::ParseMode(const std::string& text, LocalAdMode& out) {
  if (text == "ok") {
    out = LocalAdMode::Fill;
  } else if (text == "fail") {
    out = LocalAdMode::Fail;
  } else if (text == "never") {
    out = LocalAdMode::Never;
  } else {
    return false;
  }
  return true;
}

// The mode is not read from the JSON; ParseMode handles it separately. Changes take effect once
// the settings are passed to SetSettings.
void LocalAdSettings::Apply(const nlohmann::ordered_json& json) {
  if (!json.is_object()) return;
  ReadNumber(json, "LoadDelaySeconds", 0, 600, loadDelaySeconds);
  ReadNumber(json, "FillRate", 0, 1, fillRate);
  ReadNumber(json, "RewardedSeconds", 0, 600, rewardedSeconds);
  ReadNumber(json, "InterstitialSeconds", 0, 600, interstitialSeconds);
  if (auto it = json.find("CloseWhenWatched"); it != json.end()) {
    if (it->is_boolean())
      closeWhenWatched = it->get<bool>();
    else
      Log::Warning("Advert settings: CloseWhenWatched must be true or false");
  }
  if (auto it = json.find("Seed"); it != json.end()) {
    // Parsed JSON such as -3 or 1.5 is not an unsigned integer, so it is logged and the old seed
    // stays.
    if (it->is_number_unsigned())
      seed = it->get<uint64_t>();
    else
      Log::Warning("Advert settings: Seed must be a whole number");
  }
}

class LocalAd;

struct LocalAdProvider::State {
  LocalAdSettings settings;
  std::mt19937_64 rng;
  std::unique_ptr<IAdCardPresenter> presenter;
  // Owning, so the advert on screen survives even if the game drops its own pointer. Non-null
  // means the full-screen slot is taken.
  std::shared_ptr<LocalAd> showing;
  double endTime = 0;  // unscaled time at which the countdown runs out
  bool watched = false;
  Handle countdown;

  // Clamped because a frame usually lands a little past endTime, which would otherwise give a
  // negative remainder.
  double SecondsLeft() const { return std::max(0.0, endTime - Time::UnscaledTimeSinceStart()); }
  void Close();
};

class LocalAd : public IAd, public std::enable_shared_from_this<LocalAd> {
 public:
  LocalAd(std::weak_ptr<LocalAdProvider::State> state, AdKind kind, std::string unitId)
      : state_(std::move(state)), kind_(kind), unitId_(std::move(unitId)) {}
  // No Dispose here: the pending load holds only a weak reference and ends harmlessly, and an
  // advert may be dropped at process exit, after the routine scheduler itself is gone.

  AdKind Kind() const override { return kind_; }
  const std::string& UnitId() const override { return unitId_; }
  bool IsLoaded() const override { return loaded_; }

  void Load() override {
    auto s = state_.lock();
    // A repeated call while loaded or still loading is ignored, so one request gives one answer.
    if (!s || loaded_ || loading_.IsRunning()) return;
    if (s->settings.mode == LocalAdMode::Never) return;  // the request is never answered
    // The delay is fixed here, but mode and fill rate are read when it ends, so a settings change
    // in between affects the outcome.
    loading_ = Routines::Start(LoadAfter(weak_from_this(), s->settings.loadDelaySeconds));
  }

  void Show() override {
    auto s = state_.lock();
    if (!s) return;
    if (kind_ == AdKind::Banner) {
      if (!loaded_) return;
      // A banner stays loaded after being shown, so it can be shown again after Hide().
      visible_ = true;
      if (s->presenter) s->presenter->SetBannerVisible(true);
      return;
    }
    if (!loaded_) {
      RaiseAdEvent(events.failedToShow, std::string("The advert is not loaded"));
      return;
    }
    if (s->showing) {
      RaiseAdEvent(events.failedToShow, std::string("Another advert is showing"));
      return;
    }
    loaded_ = false;  // used up
    double seconds =
        kind_ == AdKind::Rewarded ? s->settings.rewardedSeconds : s->settings.interstitialSeconds;
    // The slot and end time are set before the card opens and the event runs, so both already see
    // this advert as showing.
    s->showing = shared_from_this();
    s->watched = false;
    s->endTime = Time::UnscaledTimeSinceStart() + seconds;
    // The State owns the presenter, which keeps this callback; a strong pointer here would make a
    // cycle and leak both.
    std::weak_ptr<LocalAdProvider::State> weak = s;
    if (s->presenter)
      s->presenter->Open(kind_, seconds, [weak] {
        if (auto st = weak.lock()) st->Close();
      });
    RaiseAdEvent(events.opening);
    // The opening handler may have closed this advert already, and then no countdown must start.
    if (s->showing.get() == this) s->countdown = Routines::Start(Countdown(weak));
  }

  void Hide() override {
    if (kind_ != AdKind::Banner || !visible_) return;
    visible_ = false;
    if (auto s = state_.lock(); s && s->presenter) s->presenter->SetBannerVisible(false);
  }

  void Watched() {
    if (kind_ == AdKind::Rewarded) RaiseAdEvent(events.userEarnedReward);
  }

 private:
  static Routine LoadAfter(std::weak_ptr<LocalAd> weak, double delay) {
    co_await Seconds(delay, true);
    if (auto ad = weak.lock()) ad->FinishLoading();
  }

  // Takes a fresh strong pointer after each wait and lets it go before the next, so a suspended
  // countdown does not keep the State alive. With a length of 0 seconds it still waits one frame,
  // then pays.
  static Routine Countdown(std::weak_ptr<LocalAdProvider::State> weak) {
    for (;;) {
      co_await NextFrame{};
      auto s = weak.lock();
      if (!s || !s->showing) co_return;
      double left = s->SecondsLeft();
      // The tiny tolerance treats a rounding remainder as zero instead of ticking one more frame.
      if (left <= 1e-9) break;
      if (s->presenter) s->presenter->Tick(left, false);
    }
    {
      auto s = weak.lock();
      if (!s || !s->showing) co_return;
      s->watched = true;
      if (s->presenter) s->presenter->Tick(0, true);
      // A separate owner, because the reward handler may close the advert and empty the slot while
      // its own event is running.
      auto ad = s->showing;
      ad->Watched();
      if (!s->settings.closeWhenWatched) co_return;
    }
    // Leaves the finished card up for one frame; the slot is checked again since the advert may
    // have been closed meanwhile.
    co_await NextFrame{};
    if (auto s = weak.lock(); s && s->showing) s->Close();
  }

  void FinishLoading() {
    auto s = state_.lock();
    if (!s) return;
    bool fill = false;
    std::string message = "No fill";
    if (s->settings.mode == LocalAdMode::Fail) {
      message = "No fill: the local network fails every load";
    } else {
      std::uniform_real_distribution<double> draw(0.0, 1.0);
      // At a rate of 1 nothing is drawn, so the random sequence does not advance. At 0.25 a draw
      // of 0.1 fills and 0.6 does not.
      fill = s->settings.fillRate >= 1.0 || draw(s->rng) < s->settings.fillRate;
    }
    if (fill) {
      // Set before the event, so a loaded handler can call Show() at once.
      loaded_ = true;
      RaiseAdEvent(events.loaded);
    } else {
      RaiseAdEvent(events.failedToLoad, message);
    }
  }

  std::weak_ptr<LocalAdProvider::State> state_;
  AdKind kind_;
  std::string unitId_;
  bool loaded_ = false;
  bool visible_ = false;
  Handle loading_;
};

// The order matters: the slot is freed, the countdown stopped and the card closed before the
// closed event, because its handler may show the next advert. Doing these afterwards would refuse
// that advert or tear it down. A second call finds the slot empty and does nothing.
void LocalAdProvider::State::Close() {
  if (!showing) return;
  auto ad = std::move(showing);
  showing.reset();
  countdown.Dispose();
  if (presenter) presenter->Close();
  RaiseAdEvent(ad->events.closed);
}

LocalAdProvider::LocalAdProvider(LocalAdSettings settings) : state_(std::make_shared<State>()) {
  SetSettings(settings);
}

LocalAdProvider::~LocalAdProvider() = default;

void LocalAdProvider::Initialize(const std::string& appId, std::function<void()> done) {
  Log::Info(fmt::format("Local advert network ready for {}", appId.empty() ? "(no id)" : appId));
  // Runs before Initialize returns, so the caller must have its own state ready first.
  if (done) done();
}

std::shared_ptr<IAd> LocalAdProvider::CreateRewarded(const std::string& unitId) {
  return std::make_shared<LocalAd>(state_, AdKind::Rewarded, unitId);
}

std::shared_ptr<IAd> LocalAdProvider::CreateInterstitial(const std::string& unitId) {
  return std::make_shared<LocalAd>(state_, AdKind::Interstitial, unitId);
}

std::shared_ptr<IAd> LocalAdProvider::CreateBanner(const std::string& unitId, AdSize /*size*/,
                                                   AdPosition /*position*/) {
  return std::make_shared<LocalAd>(state_, AdKind::Banner, unitId);
}

// Integer division, then limits: width 360 gives 60, 240 gives 40 raised to 50, and 600 gives 100
// lowered to 90.
AdSize LocalAdProvider::PortraitAnchoredAdaptiveBannerSize(int width) const {
  // Adaptive banners are about a sixth of the width tall, within the networks' usual limits.
  return {width, std::clamp(width / 6, 50, 90)};
}

const LocalAdSettings& LocalAdProvider::Settings() const { return state_->settings; }

// Reseeding restarts the random sequence even if the seed is unchanged. An advert already on
// screen keeps its end time.
void LocalAdProvider::SetSettings(const LocalAdSettings& settings) {
  state_->settings = settings;
  state_->rng.seed(settings.seed);
}

void LocalAdProvider::SetCardPresenter(std::unique_ptr<IAdCardPresenter> presenter) {
  state_->presenter = std::move(presenter);
}

bool LocalAdProvider::IsShowing() const { return static_cast<bool>(state_->showing); }

// Answers Rewarded when nothing is showing, so check IsShowing() first.
AdKind LocalAdProvider::ShowingKind() const {
  return state_->showing ? state_->showing->Kind() : AdKind::Rewarded;
}

double LocalAdProvider::SecondsLeft() const { return state_->showing ? state_->SecondsLeft() : 0; }

// The watched flag outlives the advert until the next Show(), so it counts only while the slot is
// taken.
bool LocalAdProvider::IsWatched() const { return state_->showing && state_->watched; }

void LocalAdProvider::CloseShowing() { state_->Close(); }

const char* AdKindName(AdKind kind) {
  switch (kind) {
    case AdKind::Rewarded:
      return "Rewarded";
    case AdKind::Interstitial:
      return "Interstitial";
    case AdKind::Banner:
      return "Banner";
  }
  return "";
}

}  // namespace engine
