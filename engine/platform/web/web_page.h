// The browser page around the web build: the page's visibility as pause and resume (with the
// save written and synced when the page is hidden), the browser's back action as the back key,
// and the device services through the browser's own interfaces (new tab, Web Share or a
// download, Notification API once the player allowed it, Vibration API). Web build only.
#pragma once

#include <memory>
#include <string>

namespace engine {

class App;
class SdlPlatform;

class WebPage {
 public:
  // Installs the page's handlers and the web device services; they stay until destroyed.
  static std::unique_ptr<WebPage> Install(App& app, SdlPlatform& platform,
                                          const std::string& dataDir);
  ~WebPage();
  WebPage(const WebPage&) = delete;
  WebPage& operator=(const WebPage&) = delete;

 private:
  WebPage() = default;
};

}  // namespace engine
