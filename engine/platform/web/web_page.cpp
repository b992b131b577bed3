#include "engine/platform/web/web_page.h"

#include <emscripten.h>

#include <fstream>
#include <iterator>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/platform/sdl_platform.h"
#include "engine/prefs/preference_store.h"

// The page's side of these lives in web/library_doges.js (the dogesWeb object).
extern "C" {
void doges_web_open_url(const char* url);
void doges_web_vibrate(int milliseconds);
void doges_web_share(const char* name, const unsigned char* bytes, int size);
void doges_web_notify_schedule(int id, const char* title, const char* text, double delaySeconds);
void doges_web_notify_cancel_all();
void doges_web_sync();
void doges_web_ready();
}

namespace engine {
namespace {

App* g_app = nullptr;
SdlPlatform* g_platform = nullptr;

class WebUrlOpener : public IUrlOpener {
 public:
  bool Open(const std::string& url) override {
    Log::Info("Open URL " + url);
    // Only web addresses: a phone store's own scheme means nothing to a browser.
    if (url.rfind("https://", 0) != 0 && url.rfind("http://", 0) != 0) return false;
    doges_web_open_url(url.c_str());
    return true;
  }
};

class WebVibrator : public IVibrator {
 public:
  void Vibrate() override { doges_web_vibrate(60); }
};

// The capture is written into the data folder as on the desktop; sharing hands its bytes to
// the page (Web Share where the browser has it, else a download).
class WebShareService : public LocalShareService {
 public:
  using LocalShareService::LocalShareService;
  void ShareFile(const std::string& path) override {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (bytes.empty()) {
      Log::Warning("Share: nothing to share at " + path);
      return;
    }
    std::string name = path.substr(path.find_last_of('/') + 1);
    doges_web_share(name.c_str(), bytes.data(), static_cast<int>(bytes.size()));
  }
};

// The schedule is kept in the data folder as on the desktop; the page shows the due ones
// through the Notification API, and only once the player has allowed notifications there.
class WebNotificationService : public LocalNotificationService {
 public:
  using LocalNotificationService::LocalNotificationService;
  void Schedule(const LocalNotification& n) override {
    LocalNotificationService::Schedule(n);
    doges_web_notify_schedule(n.id, n.title.c_str(), n.text.c_str(),
                              n.fireTime.SecondsSince(Clock::Now()));
  }
  void CancelAll() override {
    LocalNotificationService::CancelAll();
    doges_web_notify_cancel_all();
  }
};

void Queue(PlatformEvent::Type type, int key = 0) {
  if (!g_platform) return;
  PlatformEvent e;
  e.type = type;
  e.key = key;
  g_platform->Queue(e);
}

}  // namespace

std::unique_ptr<WebPage> WebPage::Install(App& app, SdlPlatform& platform,
                                          const std::string& dataDir) {
  g_app = &app;
  g_platform = &platform;
  Device::SetUrlOpener(std::make_shared<WebUrlOpener>());
  Device::SetVibrator(std::make_shared<WebVibrator>());
  Device::SetShare(std::make_shared<WebShareService>(dataDir));
  Device::SetNotifications(
      std::make_shared<WebNotificationService>(dataDir + "/notifications.json"));
  doges_web_ready();
  return std::unique_ptr<WebPage>(new WebPage());
}

WebPage::~WebPage() {
  g_app = nullptr;
  g_platform = nullptr;
}

}  // namespace engine

extern "C" {

// The browser's back action: the phone's back key.
EMSCRIPTEN_KEEPALIVE void doges_web_back() {
  engine::Queue(engine::PlatformEvent::Type::KeyDown, engine::Key::Escape);
  engine::Queue(engine::PlatformEvent::Type::KeyUp, engine::Key::Escape);
}

// The page was hidden (1) or shown again (0). A hidden page gets no more animation frames, so
// the pause (and the save it writes) runs in a frame of its own now, and the files are synced.
EMSCRIPTEN_KEEPALIVE void doges_web_visibility(int hidden) {
  if (!engine::g_app) return;
  if (hidden) {
    engine::Queue(engine::PlatformEvent::Type::Pause);
    engine::g_app->RunFrame();
    doges_web_sync();
  } else {
    engine::Queue(engine::PlatformEvent::Type::Resume);
  }
}

// One stored preference as text ("" when absent): lets the page and its tests read the save
// as the game wrote it.
EMSCRIPTEN_KEEPALIVE const char* doges_web_preference(const char* key) {
  static std::string value;
  value = engine::Preferences::HasStore() ? engine::Preferences::Store().GetString(key, "") : "";
  return value.c_str();
}

}  // extern "C"
