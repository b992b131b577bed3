// The device services the game talks to, reached through one registry: the advertising network,
// analytics, local notifications, share sheet, vibration and URL opening. Each getter answers
// the installed implementation, or a desktop one (keeping no files) when none was installed.
#pragma once

#include <memory>
#include <string>

#include "engine/device/ad_provider.h"
#include "engine/device/analytics_sink.h"
#include "engine/device/notification_service.h"
#include "engine/device/share_service.h"
#include "engine/device/url_opener.h"
#include "engine/device/vibrator.h"

namespace engine {

struct LocalDeviceConfig {
  std::string dataDir;         // analytics.jsonl, notifications.json, device_id, Shared/
  bool launchBrowser = false;  // hand web addresses to the desktop browser
};

class Device {
 public:
  static IAdProvider& Ads();
  static IAnalyticsSink& Analytics();
  static INotificationService& Notifications();
  static IShareService& Share();
  static IVibrator& Vibrator();
  static IUrlOpener& UrlOpener();

  static void SetAds(std::shared_ptr<IAdProvider> provider);
  static void SetAnalytics(std::shared_ptr<IAnalyticsSink> sink);
  static void SetNotifications(std::shared_ptr<INotificationService> service);
  static void SetShare(std::shared_ptr<IShareService> service);
  static void SetVibrator(std::shared_ptr<IVibrator> vibrator);
  static void SetUrlOpener(std::shared_ptr<IUrlOpener> opener);
  // Whether an advertising network has been installed (or created by Ads()).
  static bool HasAds();

  // Installs the desktop analytics, notifications, share, vibration and URL services with
  // their files in `config.dataDir` (the advertising network is installed by the game, which
  // knows its settings).
  static void InstallLocal(const LocalDeviceConfig& config);

  // This installation's unique identifier: kept in "device_id" in the data folder, made once.
  static std::string UniqueIdentifier();

  // Drops every installed service (tests).
  static void Reset();
};

}  // namespace engine
