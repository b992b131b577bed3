// Screen capture and the share sheet. LocalShareService captures through a hook that the
// renderer installs and "shares" a file by copying it into the data folder's "Shared" folder;
// ScriptedShareService records the requests for tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

class IShareService {
 public:
  virtual ~IShareService() = default;
  // Writes a picture of the screen to `fileName` in the data folder; it may appear a frame or
  // two later.
  virtual void CaptureScreenshot(const std::string& fileName) = 0;
  // Hands one file (no text) to the share sheet.
  virtual void ShareFile(const std::string& path) = 0;
};

class LocalShareService : public IShareService {
 public:
  // Writes the current frame as PNG to a path; true when it was (or will be) written.
  using Capture = std::function<bool(const std::string& path)>;

  explicit LocalShareService(std::string dataDir);
  void CaptureScreenshot(const std::string& fileName) override;
  void ShareFile(const std::string& path) override;
  void SetCapture(Capture capture) { capture_ = std::move(capture); }
  // Where the last shared file was copied to (empty before the first share).
  const std::string& LastShared() const { return lastShared_; }

 private:
  std::string dataDir_;
  Capture capture_;
  std::string lastShared_;
};

class ScriptedShareService : public IShareService {
 public:
  void CaptureScreenshot(const std::string& fileName) override { captures.push_back(fileName); }
  void ShareFile(const std::string& path) override { shared.push_back(path); }

  std::vector<std::string> captures;
  std::vector<std::string> shared;
};

}  // namespace engine
