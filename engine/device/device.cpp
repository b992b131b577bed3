/*
 * Keeps one process-wide registry of device services and hands out references to them. A getter
 * that finds its slot empty fills it with a desktop implementation, so callers need no null check.
 * InstallLocal replaces every slot but the advertising one and sets the data folder, where
 * UniqueIdentifier later looks for its file. Install before fetching, because replacing a service
 * can leave earlier references dangling.
 */
#include "engine/device/device.h"

#include <filesystem>
#include <fstream>
#include <random>

#include "engine/core/log.h"
#include "engine/device/local_ad_provider.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Registry {
  std::shared_ptr<IAdProvider> ads;
  std::shared_ptr<IAnalyticsSink> analytics;
  std::shared_ptr<INotificationService> notifications;
  std::shared_ptr<IShareService> share;
  std::shared_ptr<IVibrator> vibrator;
  std::shared_ptr<IUrlOpener> urlOpener;
  std::string dataDir;
  std::string uniqueId;
};

// Built on first use, so calls made during static initialisation elsewhere still find a
// constructed registry.
Registry& R() {
  static Registry registry;
  return registry;
}

// An empty folder gives an empty path, not a bare file name, which would land in the working
// directory.
std::string FileIn(const std::string& dir, const char* name) {
  return dir.empty() ? std::string() : (fs::path(dir) / name).string();
}

// Gives 32 hex digits of 4 bits each, 128 bits in all; UniqueIdentifier() accepts just this form
// from its file.
std::string NewIdentifier() {
  // Not the game's Random: an identifier must not depend on --seed or shift its draws.
  std::random_device device;
  std::uniform_int_distribution<int> digit(0, 15);
  std::string id;
  for (int i = 0; i < 32; ++i) id += "0123456789abcdef"[digit(device)];
  return id;
}

}  // namespace

IAdProvider& Device::Ads() {
  // This fallback gets no card presenter, so its adverts load, count down and pay without drawing
  // anything.
  if (!R().ads) R().ads = std::make_shared<LocalAdProvider>();
  return *R().ads;
}

IAnalyticsSink& Device::Analytics() {
  if (!R().analytics) R().analytics = std::make_shared<LocalAnalyticsSink>(std::string());
  return *R().analytics;
}

INotificationService& Device::Notifications() {
  if (!R().notifications)
    R().notifications = std::make_shared<LocalNotificationService>(std::string());
  return *R().notifications;
}

IShareService& Device::Share() {
  if (!R().share) R().share = std::make_shared<LocalShareService>(std::string());
  return *R().share;
}

IVibrator& Device::Vibrator() {
  if (!R().vibrator) R().vibrator = std::make_shared<LocalVibrator>();
  return *R().vibrator;
}

IUrlOpener& Device::UrlOpener() {
  if (!R().urlOpener) R().urlOpener = std::make_shared<LocalUrlOpener>();
  return *R().urlOpener;
}

void Device::SetAds(std::shared_ptr<IAdProvider> provider) { R().ads = std::move(provider); }
void Device::SetAnalytics(std::shared_ptr<IAnalyticsSink> sink) { R().analytics = std::move(sink); }
void Device::SetNotifications(std::shared_ptr<INotificationService> service) {
  R().notifications = std::move(service);
}
void Device::SetShare(std::shared_ptr<IShareService> service) { R().share = std::move(service); }
void Device::SetVibrator(std::shared_ptr<IVibrator> vibrator) {
  R().vibrator = std::move(vibrator);
}
void Device::SetUrlOpener(std::shared_ptr<IUrlOpener> opener) { R().urlOpener = std::move(opener); }

// Looks at the slot directly, since asking Ads() would create a provider and make the answer true.
bool Device::HasAds() { return static_cast<bool>(R().ads); }

void Device::InstallLocal(const LocalDeviceConfig& config) {
  auto& r = R();
  r.dataDir = config.dataDir;
  // The cached identifier belongs to the previous folder; clearing it makes the next
  // UniqueIdentifier() call look in the new one.
  r.uniqueId.clear();
  if (!config.dataDir.empty()) {
    std::error_code ec;
    fs::create_directories(config.dataDir, ec);
  }
  r.analytics = std::make_shared<LocalAnalyticsSink>(FileIn(config.dataDir, "analytics.jsonl"));
  r.notifications =
      std::make_shared<LocalNotificationService>(FileIn(config.dataDir, "notifications.json"));
  r.share = std::make_shared<LocalShareService>(config.dataDir);
  r.vibrator = std::make_shared<LocalVibrator>();
  r.urlOpener = std::make_shared<LocalUrlOpener>(config.launchBrowser);
}

std::string Device::UniqueIdentifier() {
  auto& r = R();
  if (!r.uniqueId.empty()) return r.uniqueId;
  std::string path = FileIn(r.dataDir, "device_id");
  if (!path.empty()) {
    std::ifstream in(path);
    std::string id;
    // A line of 31 digits, or one holding an upper-case A, is refused, and a new identifier then
    // overwrites the file.
    if (in && std::getline(in, id) && id.size() == 32 &&
        id.find_first_not_of("0123456789abcdef") == std::string::npos) {
      r.uniqueId = id;
      return r.uniqueId;
    }
  }
  // Cached before the write, so later calls repeat the same identifier even if the file cannot be
  // written.
  r.uniqueId = NewIdentifier();
  if (!path.empty()) {
    std::ofstream out(path, std::ios::trunc);
    out << r.uniqueId << '\n';
    if (!out) Log::Warning("Device: cannot write " + path);
  }
  return r.uniqueId;
}

void Device::Reset() { R() = Registry{}; }

}  // namespace engine
