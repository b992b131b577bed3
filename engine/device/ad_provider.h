// The advertising network seam: an IAdProvider creates advert objects (rewarded video,
// interstitial, banner) that load, report whether they are loaded, show, and raise the network's
// events through the callbacks their owner subscribes. The desktop build serves it with
// LocalAdProvider, tests with ScriptedAdProvider.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

enum class AdKind { Rewarded, Interstitial, Banner };

const char* AdKindName(AdKind kind);

// The network's events. Any of them may be empty. Messages are the network's own error text.
struct AdEvents {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void(const std::string& message)> failedToShow;  // rewarded only
  std::function<void()> userEarnedReward;                        // rewarded only
  std::function<void()> closed;
  std::function<void()> leavingApplication;  // interstitial and banner
};

// Banner size in density-independent pixels.
struct AdSize {
  int width = 0;
  int height = 0;
  bool operator==(const AdSize&) const = default;
};

enum class AdPosition { Top, Bottom };

// Raises one of an advert's events (an AdEvents member), if subscribed. Runs a copy: a handler
// may replace the advert's subscriptions.
template <class F, class... Args>
void RaiseAdEvent(const F& event, Args&&... args) {
  if (auto copy = event) copy(std::forward<Args>(args)...);
}

// One advert of one unit. An advert object is loaded once and shown at most once; its owner
// creates a new object for the next advert.
class IAd {
 public:
  virtual ~IAd() = default;
  virtual AdKind Kind() const = 0;
  virtual const std::string& UnitId() const = 0;
  // Requests an advert with a default request (no targeting, no extras).
  virtual void Load() = 0;
  virtual bool IsLoaded() const = 0;
  // Shows the loaded advert (full screen, or the banner in its place).
  virtual void Show() = 0;
  // Hides a banner; full-screen adverts ignore it.
  virtual void Hide() = 0;

  // Subscriptions; set before Load().
  AdEvents events;
};

class IAdProvider {
 public:
  virtual ~IAdProvider() = default;
  // Initialises the network with the application identifier; `done` runs when it is ready.
  virtual void Initialize(const std::string& appId, std::function<void()> done) = 0;
  virtual std::shared_ptr<IAd> CreateRewarded(const std::string& unitId) = 0;
  virtual std::shared_ptr<IAd> CreateInterstitial(const std::string& unitId) = 0;
  virtual std::shared_ptr<IAd> CreateBanner(const std::string& unitId, AdSize size,
                                            AdPosition position) = 0;
  // Physical pixels per density-independent pixel.
  virtual float DeviceScale() const = 0;
  // The anchored adaptive banner size for portrait orientation at `width` dp.
  virtual AdSize PortraitAnchoredAdaptiveBannerSize(int width) const = 0;
};

}  // namespace engine
