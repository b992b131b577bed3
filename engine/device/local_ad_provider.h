// The desktop's advertising network: adverts load after a delay and fill at a set rate (or
// always fail, or never answer), and a shown advert is a full-screen card with a countdown.
// A rewarded advert pays only when its countdown has run out; the player may close it earlier
// and get nothing. The card itself is drawn by an IAdCardPresenter (AdCard in the game).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/device/ad_provider.h"

namespace engine {

// How loads end: at the fill rate, always failing, or never finishing.
enum class LocalAdMode { Fill, Fail, Never };

struct LocalAdSettings {
  LocalAdMode mode = LocalAdMode::Fill;
  double loadDelaySeconds = 1.5;
  double fillRate = 1.0;  // share of loads that fill, 0..1
  double rewardedSeconds = 15.0;
  double interstitialSeconds = 5.0;
  // Close a watched advert by itself (the automated player; a person presses close).
  bool closeWhenWatched = false;
  // Seed of the network's own random draws, kept apart from the game's randomness.
  uint64_t seed = 1;

  // "ok" -> Fill, "fail" -> Fail, "never" -> Never; false (and `out` untouched) otherwise.
  static bool ParseMode(const std::string& text, LocalAdMode& out);
  // Reads the members present in `json` ("LoadDelaySeconds", "FillRate", "RewardedSeconds",
  // "InterstitialSeconds", "CloseWhenWatched", "Seed"); bad values are logged and skipped.
  void Apply(const nlohmann::ordered_json& json);
};

// Draws the advert card and the banner strip. The provider calls these; the card's close
// button calls the `close` action it was given.
class IAdCardPresenter {
 public:
  virtual ~IAdCardPresenter() = default;
  virtual void Open(AdKind kind, double seconds, std::function<void()> close) = 0;
  // Once per frame while open; `watched` once the countdown has run out.
  virtual void Tick(double secondsLeft, bool watched) = 0;
  virtual void Close() = 0;
  virtual void SetBannerVisible(bool visible) = 0;
};

class LocalAdProvider : public IAdProvider {
 public:
  explicit LocalAdProvider(LocalAdSettings settings = {});
  ~LocalAdProvider() override;

  void Initialize(const std::string& appId, std::function<void()> done) override;
  std::shared_ptr<IAd> CreateRewarded(const std::string& unitId) override;
  std::shared_ptr<IAd> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<IAd> CreateBanner(const std::string& unitId, AdSize size,
                                    AdPosition position) override;
  float DeviceScale() const override { return 1.0f; }
  AdSize PortraitAnchoredAdaptiveBannerSize(int width) const override;

  const LocalAdSettings& Settings() const;
  void SetSettings(const LocalAdSettings& settings);
  void SetCardPresenter(std::unique_ptr<IAdCardPresenter> presenter);

  // The full-screen advert on screen, if any.
  bool IsShowing() const;
  AdKind ShowingKind() const;
  double SecondsLeft() const;
  // The countdown has run out (a rewarded advert has paid).
  bool IsWatched() const;
  // The card's close button: ends the advert; before the countdown ends nothing is paid.
  void CloseShowing();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace engine
