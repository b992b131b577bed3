// The platform seam: what App needs from the operating system (events, wall time, waiting)
// and the presentation of a drawn frame. SDL serves it in engine/platform; tests use
// NullPlatform.
#pragma once

#include <string>
#include <vector>

namespace engine {

struct PlatformEvent {
  enum class Type {
    Quit,    // window closed, SIGINT or SIGTERM
    Pause,   // minimised / sent to the background
    Resume,  // restored / back in the foreground
    FocusGained,
    FocusLost,
    PointerDown,  // x, y in window pixels; pointerId 0 is the mouse
    PointerUp,
    PointerMove,
    Wheel,    // wheel: lines scrolled, positive away from the user
    KeyDown,  // key: one of the Key codes below
    KeyUp,
    Resize,  // width, height in pixels
    Expose,  // the window lost its picture (uncovered) and must be drawn again
  };
  Type type = Type::Quit;
  float x = 0, y = 0;
  int pointerId = 0;
  int key = 0;
  float wheel = 0;
  int width = 0, height = 0;
};

// Keys the game listens to.
namespace Key {
constexpr int Escape = 27;  // also the phone's back button
constexpr int Return = 13;
constexpr int Space = 32;
constexpr int F1 = 1001;
constexpr int F2 = 1002;
constexpr int F3 = 1003;
constexpr int Up = 1010;
constexpr int Down = 1011;
constexpr int Left = 1012;
constexpr int Right = 1013;
constexpr int PageUp = 1014;
constexpr int PageDown = 1015;
}  // namespace Key

class IPlatform {
 public:
  virtual ~IPlatform() = default;
  // Appends pending events without blocking.
  virtual void PollEvents(std::vector<PlatformEvent>& out) = 0;
  // Blocks until at least one event arrives (used while minimised).
  virtual void WaitEvents(std::vector<PlatformEvent>& out) = 0;
  virtual bool IsMinimised() const = 0;
  // Monotonic wall-clock seconds.
  virtual double WallSeconds() const = 0;
  virtual void SleepSeconds(double seconds) = 0;
  // Waits up to `seconds` for an event, which the next PollEvents then delivers; true when one
  // came. A platform that cannot wait for events sleeps the whole time.
  virtual bool WaitEventsFor(double seconds) {
    SleepSeconds(seconds);
    return false;
  }
  // How many times a second the display shows a new picture; 0 when unknown.
  virtual int RefreshRate() const { return 0; }
  // Drawable size in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Shows the frame drawn since the last present.
  virtual void Present() = 0;
  virtual bool IsHeadless() const = 0;
};

// A platform that hands every call to another one: a base for wrappers that change a few of
// them (scripted input, counting presents).
class ForwardingPlatform : public IPlatform {
 public:
  explicit ForwardingPlatform(IPlatform& inner) : inner_(inner) {}
  void PollEvents(std::vector<PlatformEvent>& out) override { inner_.PollEvents(out); }
  void WaitEvents(std::vector<PlatformEvent>& out) override { inner_.WaitEvents(out); }
  bool IsMinimised() const override { return inner_.IsMinimised(); }
  double WallSeconds() const override { return inner_.WallSeconds(); }
  void SleepSeconds(double seconds) override { inner_.SleepSeconds(seconds); }
  bool WaitEventsFor(double seconds) override { return inner_.WaitEventsFor(seconds); }
  int RefreshRate() const override { return inner_.RefreshRate(); }
  int Width() const override { return inner_.Width(); }
  int Height() const override { return inner_.Height(); }
  void Present() override { inner_.Present(); }
  bool IsHeadless() const override { return inner_.IsHeadless(); }

 protected:
  IPlatform& inner_;
};

// A platform with no window: scripted events, a manual clock, a fixed size.
class NullPlatform : public IPlatform {
 public:
  NullPlatform(int width = 1080, int height = 1920) : width_(width), height_(height) {}
  void PollEvents(std::vector<PlatformEvent>& out) override {
    out.insert(out.end(), queued_.begin(), queued_.end());
    queued_.clear();
  }
  void WaitEvents(std::vector<PlatformEvent>& out) override { PollEvents(out); }
  bool IsMinimised() const override { return minimised_; }
  double WallSeconds() const override { return wall_; }
  void SleepSeconds(double seconds) override { wall_ += seconds; }
  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void Present() override { ++presents_; }
  bool IsHeadless() const override { return true; }

  void Push(const PlatformEvent& e) { queued_.push_back(e); }
  void SetMinimised(bool m) { minimised_ = m; }
  void SetSize(int w, int h) {
    width_ = w;
    height_ = h;
  }
  int Presents() const { return presents_; }

 private:
  std::vector<PlatformEvent> queued_;
  bool minimised_ = false;
  double wall_ = 0;
  int width_, height_;
  int presents_ = 0;
};

}  // namespace engine
