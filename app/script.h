// Scripted input (--script FILE): timed taps, drags, keys and screenshots, one event a line,
// played into the frame loop as the window's own events, so they take the same input path as a
// real mouse.
//
//   # comment (also after an event)
//   12.5 tap 270 480                  game seconds, window pixels (x right, y down)
//   13 drag 270 800 270 200 0.3       from, to, seconds the drag lasts
//   20 key escape                     escape, return, space, up, down, left, right, pageup,
//                                     pagedown, f1, f2, f3 or one letter or digit
//   25 screenshot shots/popup.png     the frame drawn at that time, as PNG
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/platform.h"

namespace app {

struct ScriptEvent {
  enum class Kind { Tap, Drag, Key, Screenshot };
  double at = 0;  // game seconds
  Kind kind = Kind::Tap;
  float x = 0, y = 0, toX = 0, toY = 0;
  double seconds = 0;  // how long a drag lasts
  int key = 0;         // engine::Key code
  std::string file;    // screenshot
  int line = 0;
};

// The events of a script's text, in time order (events at the same time keep their order), or
// nullopt with `error` naming the line ("line 3: ...").
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string* error);

// A platform that adds a script's events to those of the platform it wraps. A tap is a press
// and, one frame later, its release; a drag presses, moves once a frame and releases at its
// end. A screenshot asks for its frame to be drawn and writes it once presented.
class ScriptedPlatform : public engine::ForwardingPlatform {
 public:
  using SaveScreenshot = std::function<bool(const std::string& path, std::string* error)>;
  ScriptedPlatform(engine::IPlatform& inner, std::vector<ScriptEvent> events, SaveScreenshot save);

  void PollEvents(std::vector<engine::PlatformEvent>& out) override;
  void Present() override;

  // The first screenshot that could not be written ("" when none).
  const std::string& Error() const { return error_; }
  // Every event has been played.
  bool Done() const { return next_ >= events_.size() && !drag_ && !release_; }

 private:
  void Pointer(engine::PlatformEvent::Type type, float x, float y, bool pressed,
               std::vector<engine::PlatformEvent>& out) const;

  std::vector<ScriptEvent> events_;
  SaveScreenshot save_;
  size_t next_ = 0;
  std::optional<ScriptEvent> drag_;     // the drag under way
  std::optional<ScriptEvent> release_;  // a tap released on the next frame
  std::vector<std::string> shots_;      // to write once this frame is presented
  std::string error_;
};

}  // namespace app
