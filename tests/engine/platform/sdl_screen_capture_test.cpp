/*
 * Takes pictures of a headless 90 x 160 window and checks when the file appears. A request waits
 * until a frame is drawn, and a waiting request is what makes a headless frame draw at all. It can
 * come through the share service or directly from the capture object.
 */
#include "engine/platform/sdl_screen_capture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/device/share_service.h"
#include "engine/platform/sdl_platform.h"
#include "engine/routine/routine.h"
#include "tests/support/test_app.h"

namespace fs = std::filesystem;

namespace {

class SdlScreenCaptureTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SdlPlatform::Options o;
    o.headless = true;
    o.width = 90;
    o.height = 160;
    std::string error;
    platform = engine::SdlPlatform::Create(o, &error);
    ASSERT_TRUE(platform) << error;
    engine::AppConfig config;
    config.fixedDt = 1.0 / 60;
    app = std::make_unique<engine::App>(*platform, config);
    dir = testing_support::TempDir("sdl_capture");
  }
  // Routines are global, so they are cleared here, before the app and platform are destroyed.
  void TearDown() override { engine::Routines::Reset(); }

  // Declared before app, which is built on it, so that app is destroyed first.
  std::unique_ptr<engine::SdlPlatform> platform;
  std::unique_ptr<engine::App> app;
  std::string dir;
};

TEST_F(SdlScreenCaptureTest, TheShareServicesCaptureWritesThePictureByTheEndOfTheFrame) {
  engine::LocalShareService share(dir);
  auto capture = std::make_unique<engine::SdlScreenCapture>(*app, *platform);
  ASSERT_TRUE(capture->InstallInto(share));
  app->RunFrame();
  ASSERT_FALSE(app->ShouldDraw());  // headless frames are drawn only when asked

  // Asked for during a frame's update, as the share routine does.
  engine::Handle h = engine::Routines::Timer(0, [&] { share.CaptureScreenshot("Shot.png"); });
  app->RunFrame();
  EXPECT_TRUE(app->ShouldDraw());
  EXPECT_TRUE(fs::exists(dir + "/Shot.png"));
  EXPECT_EQ(capture->Pending(), 0u);

  // Without the capture, a request is refused with a warning, not a crash.
  capture.reset();
  engine::LogCapture log;
  share.CaptureScreenshot("Late.png");
  app->RunFrame();
  EXPECT_FALSE(fs::exists(dir + "/Late.png"));
  EXPECT_TRUE(log.Contains("screen capture failed"));
}

TEST_F(SdlScreenCaptureTest, ARequestAfterTheDrawIsServedByTheNextFrame) {
  engine::SdlScreenCapture capture(*app, *platform);
  // True means only that the request was accepted; Pending stays at 1 until a frame has run.
  EXPECT_TRUE(capture.Request(dir + "/Next.png"));  // between frames
  EXPECT_EQ(capture.Pending(), 1u);
  app->RunFrame();
  EXPECT_TRUE(fs::exists(dir + "/Next.png"));
  // InstallInto returns false for a share service of another kind than the local one.
  EXPECT_FALSE(capture.InstallInto(*std::make_unique<engine::ScriptedShareService>()));
}

}  // namespace
