// The desktop loop's pacing with real elapsed time: a steady 60 fps (or the display's rate),
// and fewer frames while a window shows nothing new, woken at once by input.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/routine/routine.h"

using namespace engine;

namespace {

// A window whose clock moves only while the loop sleeps or waits, with events due at set
// times (delivered when the loop waits past them or polls after them).
class FakeWindow : public NullPlatform {
 public:
  bool headless = false;
  int hz = 0;
  double oversleep = 0;  // every sleep ends this much late
  struct Due {
    double at;
    PlatformEvent e;
  };
  std::vector<Due> due;

  bool IsHeadless() const override { return headless; }
  int RefreshRate() const override { return hz; }
  void SleepSeconds(double s) override { NullPlatform::SleepSeconds(s + oversleep); }
  void PollEvents(std::vector<PlatformEvent>& out) override {
    for (auto it = due.begin(); it != due.end();)
      if (it->at <= WallSeconds() + 1e-12) {
        Push(it->e);
        it = due.erase(it);
      } else {
        ++it;
      }
    NullPlatform::PollEvents(out);
  }
  bool WaitEventsFor(double s) override {
    for (const Due& d : due)
      if (d.at <= WallSeconds() + s) {
        NullPlatform::SleepSeconds(std::max(0.0, d.at - WallSeconds()));
        return true;
      }
    NullPlatform::SleepSeconds(s);
    return false;
  }
};

struct Loop {
  FakeWindow window;
  std::unique_ptr<App> app;
  std::vector<double> starts;  // wall time at the start of each frame
  bool still = true;           // frames show what the screen shows (the render system skips them)

  explicit Loop(AppConfig cfg = {}) {
    Routines::Reset();
    SceneManager::Reset();
    Time::Reset();
    app = std::make_unique<App>(window, cfg);
    app->AddHook(FramePhase::Input, [this] { starts.push_back(window.WallSeconds()); });
    app->AddHook(FramePhase::Render, [this] {
      if (still) app->SkipPresent();
    });
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) app->RunFrame();
  }
  double Gap(size_t frame) const { return starts.at(frame) - starts.at(frame - 1); }
};

constexpr double kFrame = 1.0 / 60, kIdle = 1.0 / 20;

PlatformEvent Event(PlatformEvent::Type type, int key = 0) {
  PlatformEvent e;
  e.type = type;
  e.key = key;
  return e;
}

}  // namespace

TEST(FramePacing, StillWindowSlowsDownAndAChangedFrameOrInputBringsTheFullRateBack) {
  Loop loop;
  const int after = AppConfig{}.idleAfterFrames;
  loop.Frames(after + 5);
  // The frame after the 30th still one is the first that waits longer.
  for (int i = 1; i < after; ++i) EXPECT_NEAR(loop.Gap(i), kFrame, 1e-9) << "frame " << i;
  EXPECT_TRUE(loop.app->Idling());
  for (int i = after; i < after + 5; ++i) EXPECT_NEAR(loop.Gap(i), kIdle, 1e-9) << "frame " << i;

  // Something moves: the frame after it comes at the full rate.
  loop.still = false;
  loop.Frames(3);
  EXPECT_FALSE(loop.app->Idling());
  EXPECT_NEAR(loop.Gap(after + 6), kFrame, 1e-9);
  EXPECT_NEAR(loop.Gap(after + 7), kFrame, 1e-9);

  // Still again, then a tap in the middle of an idle wait: its frame starts when it comes, and
  // the frames after it run at the full rate although they show nothing new.
  loop.still = true;
  loop.Frames(after + 2);
  ASSERT_TRUE(loop.app->Idling());
  const double tapAt = loop.window.WallSeconds() + 0.02;
  loop.window.due.push_back({tapAt, Event(PlatformEvent::Type::PointerDown)});
  const size_t tapFrame = loop.starts.size() + 1;  // the wait of the next frame ends early
  loop.Frames(4);
  EXPECT_NEAR(loop.starts.at(tapFrame), tapAt, 1e-9);
  EXPECT_FALSE(loop.app->Idling());
  EXPECT_NEAR(loop.Gap(tapFrame + 1), kFrame, 1e-9);

  // A pointer merely passing over wakes the loop too, never faster than the full rate, and
  // leaves it idling.
  loop.Frames(after);
  ASSERT_TRUE(loop.app->Idling());
  const size_t hoverFrame = loop.starts.size() + 1;
  loop.window.due.push_back(
      {loop.window.WallSeconds() + 0.001, Event(PlatformEvent::Type::PointerMove)});
  loop.Frames(3);
  EXPECT_NEAR(loop.Gap(hoverFrame), kFrame, 1e-9);
  EXPECT_TRUE(loop.app->Idling());
  EXPECT_NEAR(loop.Gap(hoverFrame + 1), kIdle, 1e-9);
}

TEST(FramePacing, RateHoldsOverLateSleepsAndFollowsASlowerDisplay) {
  struct Case {
    const char* name;
    int hz;
    double oversleep;
    double gap;
  };
  for (const Case& c :
       {Case{"sleeps end 1 ms late", 0, 0.001, kFrame}, Case{"a 50 Hz display", 50, 0, 1.0 / 50},
        Case{"a 144 Hz display", 144, 0, kFrame}}) {
    SCOPED_TRACE(c.name);
    Loop loop;
    loop.still = false;
    loop.window.hz = c.hz;
    loop.window.oversleep = c.oversleep;
    loop.Frames(121);
    EXPECT_NEAR(loop.starts.back() - loop.starts.front(), 120 * c.gap, c.oversleep + 1e-9);
  }
}

TEST(FramePacing, HeadlessAndFixedStepRunsNeverIdle) {
  {
    Loop loop;  // headless, real elapsed time: every frame at the full rate
    loop.window.headless = true;
    loop.Frames(100);
    EXPECT_FALSE(loop.app->Idling());
    EXPECT_NEAR(loop.starts.back() - loop.starts.front(), 99 * kFrame, 1e-9);
  }
  AppConfig fixed;
  fixed.fixedDt = 0.5;
  Loop loop(fixed);  // fixed steps run back to back, window or not
  loop.Frames(100);
  EXPECT_EQ(loop.starts.back(), loop.starts.front());
  EXPECT_FALSE(loop.app->Idling());
  AppConfig off;
  off.idleFps = 0;
  Loop never(off);
  never.Frames(100);
  EXPECT_FALSE(never.app->Idling());
  EXPECT_NEAR(never.starts.back() - never.starts.front(), 99 * kFrame, 1e-9);
}
