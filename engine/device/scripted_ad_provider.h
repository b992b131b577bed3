// A scripted advertising network for tests: every advert it creates is kept, loads only when
// told to (or at once, by choice), and the test raises the network's events by hand.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/device/ad_provider.h"

namespace engine {

class ScriptedAd : public IAd {
 public:
  ScriptedAd(AdKind kind, std::string unitId, AdSize size = {}, AdPosition position = {});

  AdKind Kind() const override { return kind_; }
  const std::string& UnitId() const override { return unitId_; }
  void Load() override;
  bool IsLoaded() const override { return loaded; }
  void Show() override;
  void Hide() override;

  // The network's side: each sets the matching state and raises the event.
  void FinishLoad();
  void FailLoad(const std::string& message = "No fill");
  void Open();
  void FailShow(const std::string& message = "Show failed");
  void EarnReward();
  void Close();
  void LeaveApplication();

  AdSize Size() const { return size_; }
  AdPosition Position() const { return position_; }

  bool loaded = false;
  bool visible = false;  // banner shown and not hidden
  int loadRequests = 0;
  int showRequests = 0;
  int hideRequests = 0;
  // What Load() does at once: nothing (the test finishes it), fill or fail.
  enum class OnLoad { Wait, Fill, Fail } onLoad = OnLoad::Wait;
  // Show() raises the opening event at once.
  bool openOnShow = true;

 private:
  AdKind kind_;
  std::string unitId_;
  AdSize size_;
  AdPosition position_;
};

class ScriptedAdProvider : public IAdProvider {
 public:
  void Initialize(const std::string& appId, std::function<void()> done) override;
  std::shared_ptr<IAd> CreateRewarded(const std::string& unitId) override;
  std::shared_ptr<IAd> CreateInterstitial(const std::string& unitId) override;
  std::shared_ptr<IAd> CreateBanner(const std::string& unitId, AdSize size,
                                    AdPosition position) override;
  float DeviceScale() const override { return deviceScale; }
  AdSize PortraitAnchoredAdaptiveBannerSize(int width) const override;

  // The last advert of a kind, or null.
  ScriptedAd* Last(AdKind kind) const;
  int CreatedCount(AdKind kind) const;

  // Copied into every advert created from now on.
  ScriptedAd::OnLoad onLoad = ScriptedAd::OnLoad::Wait;
  bool openOnShow = true;
  float deviceScale = 2.0f;

  int initializeCalls = 0;
  std::string appId;
  std::vector<std::shared_ptr<ScriptedAd>> created;

 private:
  std::shared_ptr<ScriptedAd> Make(AdKind kind, const std::string& unitId, AdSize size,
                                   AdPosition position);
};

}  // namespace engine
