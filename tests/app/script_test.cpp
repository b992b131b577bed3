/*
 * Checks the text scripts that drive the app: first how ParseScript turns lines into a
 * time-ordered list of events, then what message it gives for a bad line, and last how
 * ScriptedPlatform plays a parsed list. The playback test wraps a NullPlatform, runs an
 * engine::App on it frame by frame and sorts what a listener hears by frame. Times in a script are
 * seconds of game time, so the step of 0.05 s fixes the frame in which an event must show up.
 */
#include "app/script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/platform.h"
#include "tests/support/test_app.h"

namespace {

using app::ParseScript;
using app::ScriptEvent;
using T = engine::PlatformEvent::Type;

TEST(Script, EventsAreReadInTimeOrderWithCommentsAndBlankLines) {
  std::string error;
  auto events = ParseScript(
      "# open the house\n"
      "\n"
      "13 drag 270 800 270 200 0.3   # scroll up\n"
      "12.5 tap 270 480\n"
      "20 key Escape\n"
      "20 key m\n"
      "25 screenshot shots/popup.png\n",
      &error);
  ASSERT_TRUE(events) << error;
  // Seven lines give five events, since the comment line and the blank one yield none.
  ASSERT_EQ(events->size(), 5u);
  const ScriptEvent& tap = (*events)[0];
  EXPECT_EQ(tap.kind, ScriptEvent::Kind::Tap);
  EXPECT_DOUBLE_EQ(tap.at, 12.5);
  // Line numbers count comments and blank lines and survive the sort: the tap is the fourth line
  // of the text though it is the first event.
  EXPECT_EQ(tap.line, 4);
  const ScriptEvent& drag = (*events)[1];
  EXPECT_EQ(drag.kind, ScriptEvent::Kind::Drag);
  EXPECT_FLOAT_EQ(drag.toY, 200);
  EXPECT_DOUBLE_EQ(drag.seconds, 0.3);
  EXPECT_EQ((*events)[2].key, engine::Key::Escape);
  EXPECT_EQ((*events)[3].key, 'm');  // same time: file order
  EXPECT_EQ((*events)[4].file, "shots/popup.png");
}

TEST(Script, ABadLineIsNamed) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {"1 tap 10 10\nsoon tap 1 2\n", "line 2: "},
      {"-1 tap 1 2\n", "line 1: "},
      {"1 tap 1\n", "line 1: expected: TIME tap X Y"},
      {"1 tap 1 2 3\n", "line 1: "},
      {"1 tap x 2\n", "line 1: "},
      {"# c\n1 drag 1 2 3 4\n", "line 2: expected: TIME drag"},
      {"1 key hyper\n", "line 1: unknown key \"hyper\""},
      {"1 screenshot shot.jpg\n", "line 1: expected: TIME screenshot FILE.png"},
      {"1 jump\n", "line 1: unknown event \"jump\""},
      {"1\n", "line 1: expected an event"},
      {"1 tap nan 2\n", "line 1: "},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(ParseScript(c.text, &error)) << c.text;
    // rfind with position 0 is a starts-with test, so a case may give just the start of the
    // message.
    EXPECT_EQ(error.rfind(c.error, 0), 0u) << c.text << " -> " << error;
    EXPECT_EQ(error.find('\n'), std::string::npos);
  }
}

// The events reach the frame loop as the window's own: a tap is a press and, a frame later,
// its release; a drag moves once a frame; a key is pressed and released.
TEST(Script, EventsArePlayedAsWindowEventsAtTheirGameTime) {
  engine::NullPlatform inner{540, 960};
  std::string error;
  auto events = ParseScript("0.1 tap 10 20\n0.1 key escape\n0.2 drag 0 100 0 0 0.1\n", &error);
  ASSERT_TRUE(events) << error;
  app::ScriptedPlatform platform(inner, *events, {});
  auto app = testing_support::NewApp(inner, 0.05, 1);
  engine::App scripted(platform, app->Config());
  // The listener writes to frames.back(), so a new entry must be pushed before each RunFrame.
  std::vector<std::vector<engine::PlatformEvent>> frames;
  const int listener = scripted.AddEventListener(
      [&](const engine::PlatformEvent& e) { frames.back().push_back(e); });
  for (int i = 0; i < 8; ++i) {
    frames.emplace_back();
    scripted.RunFrame();
  }
  scripted.RemoveEventListener(listener);
  auto types = [&](int frame) {
    std::vector<T> t;
    for (const auto& e : frames[frame]) t.push_back(e.type);
    return t;
  };
  EXPECT_TRUE(frames[0].empty());
  EXPECT_TRUE(frames[1].empty());
  // From 0.1 s on.
  EXPECT_EQ(types(2), (std::vector<T>{T::PointerMove, T::PointerDown, T::KeyDown, T::KeyUp}));
  EXPECT_FLOAT_EQ(frames[2][1].x, 10);
  EXPECT_FLOAT_EQ(frames[2][1].y, 20);
  EXPECT_EQ(frames[2][2].key, engine::Key::Escape);
  // The key went down and up within frame 2, but the tap's release waits for frame 3.
  EXPECT_EQ(types(3), (std::vector<T>{T::PointerUp}));
  // The drag: pressed at 0.2 s, half way at 0.25 s, released at its end.
  EXPECT_EQ(types(4), (std::vector<T>{T::PointerMove, T::PointerDown}));
  EXPECT_EQ(types(5), (std::vector<T>{T::PointerMove}));
  // The drag goes from y 100 to 0 in 0.1 s, so 0.05 s after the press it is at 50.
  EXPECT_NEAR(frames[5][0].y, 50, 1e-3);
  EXPECT_EQ(frames[5][0].key, 1);  // moving while pressed
  EXPECT_EQ(types(6), (std::vector<T>{T::PointerMove, T::PointerUp}));
  // The drag ends at 0.3 s, which is frame 6; the loop runs to frame 7.
  EXPECT_TRUE(platform.Done());
}

}  // namespace
