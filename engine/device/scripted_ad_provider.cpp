/*
 * Stands in for an advertising network with counters, flags and events raised by hand. The three
 * Create methods go through Make, which copies the provider's onLoad and openOnShow into the new
 * advert and keeps a shared reference in created, so a test can fetch it with Last and drive it.
 * Load and Show count the request first and then, depending on those settings, run the same event
 * methods a test would call.
 */
#include "engine/device/scripted_ad_provider.h"

#include <utility>

namespace engine {

ScriptedAd::ScriptedAd(AdKind kind, std::string unitId, AdSize size, AdPosition position)
    : kind_(kind), unitId_(std::move(unitId)), size_(size), position_(position) {}

void ScriptedAd::Load() {
  // With Fill or Fail the event is raised before Load returns, so its handlers must be attached
  // beforehand.
  ++loadRequests;
  if (onLoad == OnLoad::Fill)
    FinishLoad();
  else if (onLoad == OnLoad::Fail)
    FailLoad();
}

void ScriptedAd::Show() {
  ++showRequests;
  // A banner raises no opening event and stays loaded, so it can be hidden and shown again.
  if (kind_ == AdKind::Banner) {
    visible = true;
    return;
  }
  if (openOnShow) Open();
}

void ScriptedAd::Hide() {
  ++hideRequests;
  visible = false;
}

void ScriptedAd::FinishLoad() {
  // Set before the event, so a handler that asks IsLoaded gets the new answer.
  loaded = true;
  RaiseAdEvent(events.loaded);
}

void ScriptedAd::FailLoad(const std::string& message) {
  loaded = false;
  RaiseAdEvent(events.failedToLoad, message);
}

void ScriptedAd::Open() {
  loaded = false;  // a full-screen advert is used up once it shows
  RaiseAdEvent(events.opening);
}

void ScriptedAd::FailShow(const std::string& message) {
  RaiseAdEvent(events.failedToShow, message);
}

void ScriptedAd::EarnReward() { RaiseAdEvent(events.userEarnedReward); }

void ScriptedAd::Close() { RaiseAdEvent(events.closed); }

void ScriptedAd::LeaveApplication() { RaiseAdEvent(events.leavingApplication); }

void ScriptedAdProvider::Initialize(const std::string& id, std::function<void()> done) {
  ++initializeCalls;
  appId = id;
  // Runs before Initialize returns; an empty callback is skipped.
  if (done) done();
}

std::shared_ptr<ScriptedAd> ScriptedAdProvider::Make(AdKind kind, const std::string& unitId,
                                                     AdSize size, AdPosition position) {
  auto ad = std::make_shared<ScriptedAd>(kind, unitId, size, position);
  ad->onLoad = onLoad;
  ad->openOnShow = openOnShow;
  created.push_back(ad);
  return ad;
}

std::shared_ptr<IAd> ScriptedAdProvider::CreateRewarded(const std::string& unitId) {
  return Make(AdKind::Rewarded, unitId, {}, AdPosition::Bottom);
}

std::shared_ptr<IAd> ScriptedAdProvider::CreateInterstitial(const std::string& unitId) {
  return Make(AdKind::Interstitial, unitId, {}, AdPosition::Bottom);
}

std::shared_ptr<IAd> ScriptedAdProvider::CreateBanner(const std::string& unitId, AdSize size,
                                                      AdPosition position) {
  return Make(AdKind::Banner, unitId, size, position);
}

AdSize ScriptedAdProvider::PortraitAnchoredAdaptiveBannerSize(int width) const {
  return {width, 50};
}

// Searches from the newest backwards. The pointer is borrowed: created holds the advert, so don't
// keep the result after clearing that list.
ScriptedAd* ScriptedAdProvider::Last(AdKind kind) const {
  for (auto it = created.rbegin(); it != created.rend(); ++it)
    if ((*it)->Kind() == kind) return it->get();
  return nullptr;
}

int ScriptedAdProvider::CreatedCount(AdKind kind) const {
  int n = 0;
  for (auto& ad : created)
    if (ad->Kind() == kind) ++n;
  return n;
}

}  // namespace engine
