// Opening an address outside the game (the store page). LocalUrlOpener logs every address and,
// when allowed, hands web addresses to the desktop's browser; ScriptedUrlOpener records them.
#pragma once

#include <string>
#include <vector>

namespace engine {

class IUrlOpener {
 public:
  virtual ~IUrlOpener() = default;
  // True when the address was handed to something that can open it.
  virtual bool Open(const std::string& url) = 0;
};

class LocalUrlOpener : public IUrlOpener {
 public:
  // With launchBrowser, http and https addresses go to xdg-open; other schemes (a phone
  // store's market:) have no desktop handler and are only logged.
  explicit LocalUrlOpener(bool launchBrowser = false) : launchBrowser_(launchBrowser) {}
  bool Open(const std::string& url) override;

 private:
  bool launchBrowser_;
};

class ScriptedUrlOpener : public IUrlOpener {
 public:
  bool Open(const std::string& url) override {
    opened.push_back(url);
    return result;
  }
  std::vector<std::string> opened;
  bool result = true;
};

}  // namespace engine
