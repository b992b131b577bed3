/*
 * Checks how a screen's height-to-width ratio picks its class and camera size, what gets logged,
 * and when observers are told. SetDPI and the getters are static and keep the last result, so each
 * case sets a screen before reading it. The notification test runs its own DpiSystem through
 * frames, gated by the static PreferenceSystem::IsLoading.
 */
#include "game/camera/dpi_system.h"

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/save/preference_system.h"
#include "tests/support/test_app.h"

using namespace game;

TEST(DpiSystem, ClassifiesScreensAtTheBoundaries) {
  struct Case {
    int w, h;
    eDPI want;
    float camera;
  } cases[] = {
      {1080, 1920, eDPI::DPI_16_9, 9.6f},   {1080, 2340, eDPI::DPI_195_90, 11.f},
      {1080, 2400, eDPI::DPI_195_90, 11.f}, {1080, 2520, eDPI::DPI_21_9, 12.6f},
      {1536, 2048, eDPI::DPI_4_3, 9.6f},    {1080, 2160, eDPI::DPI_18_9, 10.f},
      {1080, 2280, eDPI::DPI_195_90, 11.f}, {100, 232, eDPI::DPI_195_90, 11.f},
      {100, 233, eDPI::DPI_21_9, 12.6f},    {1200, 1920, eDPI::DPI_16_10, 9.6f},
  };
  for (const auto& c : cases) {
    DpiSystem::SetDPI(c.w, c.h, c.w, c.h);
    EXPECT_EQ(DpiSystem::NowDPI(), c.want) << c.w << "x" << c.h;
    EXPECT_FLOAT_EQ(DpiSystem::GetDpiValue().CameraSize, c.camera);
  }
  DpiSystem::SetDPI(1080, 1920, 1080, 1920);
  EXPECT_EQ(DpiSystem::GetDpiValue().Resolutions, engine::Vec2(1080, 1920));
}

TEST(DpiSystem, LogsTheClassification) {
  engine::LogCapture logs;
  DpiSystem::SetDPI(1080, 1920, 1080, 1920);
  EXPECT_TRUE(logs.Contains("safeArea: 1920 : 1080"));
  EXPECT_TRUE(logs.Contains("normal: 1920 : 1080"));
  // 1920 / 1080 is 1.7777..., which times 100 rounds to 178; cutting off the fraction would give
  // 177.
  EXPECT_TRUE(logs.Contains("178, @dpi = DPI_16_9"));
  EXPECT_EQ(logs.Count(std::string(44, '=')), 2);
}

TEST(DpiSystem, NotifiesOnceAfterLoadingStartsAndNotLateObservers) {
  struct Obs : IDpiObserver {
    int calls = 0;
    void UpdateDPI(DpiValue) override { ++calls; }
  };
  testing_support::TestApp t;
  PreferenceSystem::IsLoading = false;
  DpiSystem dpi;
  Obs early, late;
  dpi.Register(&early);
  dpi.Init();
  t.Frames(3);
  EXPECT_EQ(early.calls, 0);
  PreferenceSystem::IsLoading = true;
  t.Frames(1);
  EXPECT_EQ(early.calls, 1);
  dpi.Register(&late);
  t.Frames(3);
  EXPECT_EQ(early.calls, 1);
  EXPECT_EQ(late.calls, 0);
  // The flag is static and outlives this test, so it goes back to false for the next one.
  PreferenceSystem::IsLoading = false;
}
