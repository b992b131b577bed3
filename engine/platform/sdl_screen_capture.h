// Screen capture for the share sheet on the SDL back end. A capture request makes the App draw
// the current frame (also headless) and writes it as PNG right after it was drawn; the file is
// there by the end of that frame. Installed into the desktop share service (LocalShareService)
// by main().
#pragma once

#include <memory>
#include <string>
#include <vector>

namespace engine {

class App;
class IShareService;
class SdlPlatform;

class SdlScreenCapture {
 public:
  SdlScreenCapture(App& app, SdlPlatform& platform);
  ~SdlScreenCapture();
  SdlScreenCapture(const SdlScreenCapture&) = delete;
  SdlScreenCapture& operator=(const SdlScreenCapture&) = delete;

  // Asks for the frame now being built to be written to `path`; false when no capture can be
  // made any more (the capture was destroyed).
  bool Request(const std::string& path);
  // Becomes the capture of `service` when it is the desktop share service; false otherwise.
  bool InstallInto(IShareService& service);
  // Captures asked for and not yet written.
  size_t Pending() const;

 private:
  struct State;
  std::shared_ptr<State> state_;
  int hook_ = 0;
};

// Creates the capture and installs it into the share service in use (engine::Device::Share()).
// Keep the returned object alive for as long as the App runs.
std::unique_ptr<SdlScreenCapture> InstallSdlScreenCapture(App& app, SdlPlatform& platform);

}  // namespace engine
