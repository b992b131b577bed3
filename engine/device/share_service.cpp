/*
 * Captures the screen through an installed hook and shares a file by copying it under a
 * time-stamped name. Trouble goes to the log and not to the caller, and lastShared_ changes only
 * after a successful copy.
 */
#include "engine/device/share_service.h"

#include <filesystem>
#include <utility>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace engine {

namespace fs = std::filesystem;

LocalShareService::LocalShareService(std::string dataDir) : dataDir_(std::move(dataDir)) {}

void LocalShareService::CaptureScreenshot(const std::string& fileName) {
  fs::path target = dataDir_.empty() ? fs::path(fileName) : fs::path(dataDir_) / fileName;
  if (!capture_) {
    Log::Warning("Share: no screen capture available");
    return;
  }
  if (!capture_(target.string()))
    Log::Warning("Share: screen capture failed for " + target.string());
}

void LocalShareService::ShareFile(const std::string& path) {
  std::error_code ec;
  if (!fs::exists(path, ec)) {
    Log::Warning("Share: nothing to share at " + path);
    return;
  }
  // The desktop's share sheet: a dated copy in the data folder's Shared folder.
  fs::path folder = (dataDir_.empty() ? fs::current_path() : fs::path(dataDir_)) / "Shared";
  fs::create_directories(folder, ec);
  DateTime now = Clock::Now();
  // Zero padding makes names sort by time: hour 9, minute 7, second 2 gives 090702. Sharing the
  // same file name twice within a second overwrites the first copy.
  std::string stamp = fmt::format("{:04}{:02}{:02}_{:02}{:02}{:02}_", now.Year(), now.Month(),
                                  now.Day(), now.Hour(), now.Minute(), now.Second());
  fs::path target = folder / (stamp + fs::path(path).filename().string());
  // A folder that could not be created shows up here too, as a failed copy.
  fs::copy_file(path, target, fs::copy_options::overwrite_existing, ec);
  if (ec) {
    Log::Warning("Share: cannot copy " + path + ": " + ec.message());
    return;
  }
  lastShared_ = target.string();
  Log::Info("Shared " + lastShared_);
}

}  // namespace engine
