// ShareControl: takes a picture of the screen and hands it to the device's share sheet. The
// steps run one frame apart: the `before` callback, removal of an old picture, the capture to
// "ScreenShot.png" in the data folder, the `after` callback; then, for up to one second, the
// picture is shared as soon as it exists (nothing is shared when it never appears).
#pragma once

#include <functional>
#include <string>

#include "engine/routine/routine.h"

namespace game {

class ShareControl {
 public:
  static constexpr const char* SHARE_PHOTO_NAME = "ScreenShot.png";
  // Seconds to wait for the captured picture.
  static constexpr float WAITTING_TIME = 1;

  using Callback = std::function<void()>;

  // The data folder followed by "/ScreenShot.png".
  static std::string PHOTO_PATH_NAME();
  static std::string PathName() { return PHOTO_PATH_NAME(); }

  static void Share();
  static void Share(Callback before, Callback after);
  static void Share(const std::string& pathName, const std::string& fileName, Callback before,
                    Callback after);

  // The two halves of a share: the capture, then the wait for the picture.
  static engine::Routine Ready(std::string pathName, std::string fileName, Callback before,
                               Callback after);
  static engine::Routine WaitingCaptrue(std::string pathName);

  // A share is running (its routine has not ended).
  static bool IsSharing();
};

}  // namespace game
