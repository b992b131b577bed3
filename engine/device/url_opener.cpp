#include "engine/device/url_opener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <vector>

#include "engine/core/log.h"

extern char** environ;

namespace engine {

namespace {
// Browsers started earlier; reaped without waiting so the game never blocks on one.
std::vector<pid_t>& Children() {
  static std::vector<pid_t> children;
  return children;
}

void ReapFinished() {
  auto& children = Children();
  for (size_t i = 0; i < children.size();) {
    int status = 0;
    if (waitpid(children[i], &status, WNOHANG) != 0)
      children.erase(children.begin() + static_cast<long>(i));
    else
      ++i;
  }
}
}  // namespace

bool LocalUrlOpener::Open(const std::string& url) {
  Log::Info("Open URL " + url);
  ReapFinished();
  bool web = url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
  if (!web || !launchBrowser_) return false;
  // No shell: the address is passed as one argument, whatever it contains.
  std::string program = "xdg-open";
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
    Log::Warning(
        "Open URL: no program opens web addresses here (xdg-open, of the Debian package "
        "xdg-utils, is not installed); " +
        url + " was not opened");
    return false;
  }
  Children().push_back(pid);
  return true;
}

}  // namespace engine
