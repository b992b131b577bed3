#include "engine/platform/sdl_screen_capture.h"

#include <utility>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/device/device.h"
#include "engine/device/share_service.h"
#include "engine/platform/sdl_platform.h"

namespace engine {

struct SdlScreenCapture::State {
  App* app = nullptr;
  SdlPlatform* platform = nullptr;
  std::vector<std::string> pending;
  // Queues a capture and makes sure the frame is drawn (headless frames are drawn only when
  // asked; a request made after this frame's draw was decided is served by the next frame).
  void Request(const std::string& path) {
    pending.push_back(path);
    app->RequestDraw();
  }
};

SdlScreenCapture::SdlScreenCapture(App& app, SdlPlatform& platform)
    : state_(std::make_shared<State>()) {
  state_->app = &app;
  state_->platform = &platform;
  std::weak_ptr<State> weak = state_;
  // After the frame was drawn, before it is presented: the picture is the frame itself.
  hook_ = app.AddHook(FramePhase::Late, [weak] {
    std::shared_ptr<State> s = weak.lock();
    if (!s || s->pending.empty() || !s->app->ShouldDraw()) return;
    std::vector<std::string> paths = std::move(s->pending);
    s->pending.clear();
    for (const std::string& path : paths) {
      std::string error;
      if (!s->platform->SaveScreenshot(path, &error))
        Log::Warning("Share: cannot write the screen capture " + path + ": " + error);
    }
  });
}

SdlScreenCapture::~SdlScreenCapture() {
  state_->app->RemoveHook(hook_);
  state_.reset();
}

bool SdlScreenCapture::Request(const std::string& path) {
  if (!state_) return false;
  state_->Request(path);
  return true;
}

bool SdlScreenCapture::InstallInto(IShareService& service) {
  auto* local = dynamic_cast<LocalShareService*>(&service);
  if (!local) return false;
  std::weak_ptr<State> weak = state_;
  local->SetCapture([weak](const std::string& path) {
    std::shared_ptr<State> s = weak.lock();
    if (!s) return false;
    s->Request(path);
    return true;
  });
  return true;
}

size_t SdlScreenCapture::Pending() const { return state_ ? state_->pending.size() : 0; }

std::unique_ptr<SdlScreenCapture> InstallSdlScreenCapture(App& app, SdlPlatform& platform) {
  auto capture = std::make_unique<SdlScreenCapture>(app, platform);
  capture->InstallInto(Device::Share());
  return capture;
}

}  // namespace engine
