/*
 * Runs a share as one routine, first the capture and then the wait for the file, while a counter
 * of running routines answers IsSharing.
 */
#include "game/services/share_control.h"

#include <filesystem>
#include <system_error>
#include <utility>

#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "game/base/game_options.h"

namespace game {

namespace {

namespace fs = std::filesystem;

// Shares still running (a second share while one runs starts its own steps).
int running = 0;

// Counts through its lifetime, so the number also drops when the routine ends by an exception.
// Copying is barred because a copy would be subtracted without having been added.
struct RunningGuard {
  RunningGuard() { ++running; }
  ~RunningGuard() { --running; }
  RunningGuard(const RunningGuard&) = delete;
  RunningGuard& operator=(const RunningGuard&) = delete;
};

// A path that cannot be examined counts as not there yet, so the wait goes on.
bool Exists(const std::string& path) {
  std::error_code ec;
  return fs::exists(path, ec);
}

// Takes its strings by value because the routine outlives the call that started it.
engine::Routine Run(std::string pathName, std::string fileName, ShareControl::Callback before,
                    ShareControl::Callback after) {
  RunningGuard guard;
  co_await ShareControl::Ready(pathName, std::move(fileName), std::move(before), std::move(after));
  co_await ShareControl::WaitingCaptrue(std::move(pathName));
}

}  // namespace

std::string ShareControl::PHOTO_PATH_NAME() {
  const std::string& dir = GameOptions::Get().dataDir;
  return dir.empty() ? std::string(SHARE_PHOTO_NAME) : dir + "/" + SHARE_PHOTO_NAME;
}

void ShareControl::Share() { Share(PHOTO_PATH_NAME(), SHARE_PHOTO_NAME, {}, {}); }

void ShareControl::Share(Callback before, Callback after) {
  Share(PHOTO_PATH_NAME(), SHARE_PHOTO_NAME, std::move(before), std::move(after));
}

void ShareControl::Share(const std::string& pathName, const std::string& fileName, Callback before,
                         Callback after) {
  engine::Routines::Start(Run(pathName, fileName, std::move(before), std::move(after)));
}

engine::Routine ShareControl::Ready(std::string pathName, std::string fileName, Callback before,
                                    Callback after) {
  if (before) before();
  co_await engine::NextFrame{};
  // An old picture must never be shared in place of this one.
  std::error_code ec;
  // Removing a file that does not exist is no error, so a first share logs no warning.
  fs::remove(pathName, ec);
  if (ec) engine::Log::Warning("Share: cannot remove " + pathName + ": " + ec.message());
  co_await engine::NextFrame{};
  // The capture gets the file name but the wait checks the full path; both must mean the same
  // file.
  engine::Device::Share().CaptureScreenshot(fileName);
  co_await engine::NextFrame{};
  if (after) after();
  co_await engine::NextFrame{};
}

engine::Routine ShareControl::WaitingCaptrue(std::string pathName) {
  float waited = 0;
  while (true) {
    if (Exists(pathName)) {
      engine::Device::Share().ShareFile(pathName);
      co_return;
    }
    // Unscaled time lets the limit pass while the game is paused. At 0.25 seconds a frame the file
    // is checked four times before the wait ends.
    waited += engine::Time::UnscaledDeltaTime();
    if (waited >= WAITTING_TIME) co_return;
    co_await engine::NextFrame{};
  }
}

bool ShareControl::IsSharing() { return running > 0; }

}  // namespace game
