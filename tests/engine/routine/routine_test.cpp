/*
 * Checks when coroutine routines run and stop, by stepping a TestApp a set number of frames and
 * reading what the routines left behind. The small routines at the top write into variables owned
 * by the test, so the order of the entries shows when each part ran. Start runs a body at once up
 * to its first wait, and the later parts run inside Frames calls. A routine ends by finishing, by
 * Dispose on its handle, by the destruction of its owner node or by an exception.
 */
#include "engine/routine/routine.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/component.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

Routine WaitSeconds(double s, int64_t& resumedAt) {
  co_await Seconds(s);
  resumedAt = Time::FrameCount();
}

Routine Steps(std::vector<int>& log) {
  log.push_back(1);
  co_await NextFrame{};
  log.push_back(2);
  co_await NextFrame{};
  log.push_back(3);
}

Routine Child(std::vector<int>& log) {
  log.push_back(10);
  co_await NextFrame{};
  log.push_back(11);
}

Routine Parent(std::vector<int>& log) {
  log.push_back(1);
  co_await Child(log);
  log.push_back(2);
}

Routine Throwing() {
  // Waiting first moves the throw out of Start and into the resumption during the next frame.
  co_await NextFrame{};
  throw std::runtime_error("boom");
}

}  // namespace

TEST(Routine, SecondsAtSixtyFpsResumesOnTheSixthFrame) {
  TestApp t(1.0 / 60.0);
  t.Frames(1);  // frame 1 begun: register during it
  int64_t resumed = -1;
  // Started in frame 1, a wait of 0.1 s at 1/60 s a frame lasts six frames, so frame 6 still shows
  // -1 and frame 7 resumes.
  Routines::Start(WaitSeconds(0.1, resumed));
  t.Frames(5);
  EXPECT_EQ(resumed, -1);
  t.Frames(1);
  EXPECT_EQ(resumed, 7);
}

TEST(Routine, StartRunsToFirstWaitThenOneStepPerFrame) {
  TestApp t;
  std::vector<int> log;
  auto h = Routines::Start(Steps(log));
  EXPECT_EQ(log, std::vector<int>({1}));
  EXPECT_TRUE(h.IsRunning());
  t.Frames(1);
  EXPECT_EQ(log, std::vector<int>({1, 2}));
  t.Frames(1);
  EXPECT_EQ(log, std::vector<int>({1, 2, 3}));
  EXPECT_FALSE(h.IsRunning());
}

TEST(Routine, DisposeMidWaitNeverStepsAgain) {
  TestApp t;
  int64_t resumed = -1;
  auto h = Routines::Start(WaitSeconds(0.05, resumed));
  t.Frames(1);
  h.Dispose();
  t.Frames(10);
  EXPECT_EQ(resumed, -1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(Routines::ActiveCount(), 0u);
}

TEST(Routine, NestedRoutineResumesParentWhenDone) {
  TestApp t;
  std::vector<int> log;
  Routines::Start(Parent(log));
  EXPECT_EQ(log, std::vector<int>({1, 10}));
  t.Frames(1);
  EXPECT_EQ(log, std::vector<int>({1, 10, 11, 2}));
}

TEST(Routine, EndOfFrameRunsAfterRender) {
  TestApp t;
  std::vector<std::string> order;
  t.app().AddHook(FramePhase::Render, [&] { order.push_back("render"); });
  // The vector comes in as a parameter, not a capture: the lambda object dies at the end of this
  // statement, while the parameters live on in the coroutine frame.
  Routines::Start([](std::vector<std::string>& o) -> Routine {
    co_await EndOfFrame{};
    o.push_back("end");
  }(order));
  t.Frames(1);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], "render");
  EXPECT_EQ(order[1], "end");
}

TEST(Routine, OwnerDestroyedStopsRoutineAndTimerCallsOnce) {
  TestApp t;
  int calls = 0;
  auto* node = t.scene().CreateNode("owner");
  Routines::Timer(
      0.05, [&] { ++calls; }, node);
  node->Destroy();
  t.Frames(10);
  EXPECT_EQ(calls, 0);
  // The same delay without an owner does fire within 10 frames, so the zero above comes from the
  // destroyed node.
  Routines::Timer(0.05, [&] { ++calls; });
  t.Frames(10);
  EXPECT_EQ(calls, 1);
}

TEST(Routine, ExceptionEndsRoutineWithErrorLog) {
  TestApp t;
  LogCapture logs;
  auto h = Routines::Start(Throwing());
  t.Frames(1);
  EXPECT_FALSE(h.IsRunning());
  EXPECT_TRUE(logs.Contains(LogLevel::Error, "boom"));
}

TEST(Routine, FixedStepResumesPerPhysicsStep) {
  TestApp t(0.05);  // 2.5 physics steps per frame
  int steps = 0;
  Routines::Start([](int& n) -> Routine {
    for (;;) {
      co_await FixedStep{};
      ++n;
    }
  }(steps));
  t.Frames(2);  // 0.1 s = 5 steps, but one resumption per step only while queued
  EXPECT_GE(steps, 2);
  EXPECT_LE(steps, 5);
}

TEST(Routine, EveryFrameStartsNextFrameAndStopsOnDispose) {
  TestApp t;
  int calls = 0;
  auto h = Routines::EveryFrame([&](int64_t) { ++calls; });
  t.Frames(3);
  EXPECT_EQ(calls, 3);
  h.Dispose();
  t.Frames(3);
  EXPECT_EQ(calls, 3);
}
