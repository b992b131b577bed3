/*
 * Turns script text into a time-ordered event list, then replays that list as platform events
 * during the frame loop. ParseScript checks the whole text up front, so playing handles no syntax
 * errors. PollEvents passes on the wrapped platform's events first, finishes or advances the press
 * under way, and then starts the events that are due. Screenshots take two steps: PollEvents
 * queues the file name and Present saves it after the inner platform has presented.
 */
#include "app/script.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <sstream>
#include <utility>

#include "app/command_line.h"
#include "engine/core/app.h"
#include "engine/core/time.h"

namespace app {
namespace {

// Matches names without regard to case, on its own copy of the string. Returns 0 for an unknown
// name, which ParseScript reports as an error.
int KeyCode(std::string name) {
  std::transform(name.begin(), name.end(), name.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  struct Named {
    const char* name;
    int key;
  };
  static const Named kNamed[] = {
      {"escape", engine::Key::Escape},
      {"back", engine::Key::Escape},
      {"return", engine::Key::Return},
      {"enter", engine::Key::Return},
      {"space", engine::Key::Space},
      {"up", engine::Key::Up},
      {"down", engine::Key::Down},
      {"left", engine::Key::Left},
      {"right", engine::Key::Right},
      {"pageup", engine::Key::PageUp},
      {"pagedown", engine::Key::PageDown},
      {"f1", engine::Key::F1},
      {"f2", engine::Key::F2},
      {"f3", engine::Key::F3},
  };
  for (const Named& n : kNamed)
    if (name == n.name) return n.key;
  // A letter or digit comes as the window reports it: its lower-case character.
  if (name.size() == 1 && std::isalnum(static_cast<unsigned char>(name[0]))) return name[0];
  return 0;
}

}  // namespace

// The first bad line ends the parse with nullopt, dropping the events already read; blank and
// comment-only lines are skipped but still counted for the line number.
std::optional<std::vector<ScriptEvent>> ParseScript(const std::string& text, std::string* error) {
  std::vector<ScriptEvent> events;
  std::istringstream in(text);
  std::string raw;
  int lineNo = 0;
  // Captures lineNo by reference, so the message names the line being read when it is called.
  auto fail = [&](const std::string& what) -> std::optional<std::vector<ScriptEvent>> {
    if (error) *error = "line " + std::to_string(lineNo) + ": " + what;
    return std::nullopt;
  };
  while (std::getline(in, raw)) {
    ++lineNo;
    // The cut is made before splitting into words, so a screenshot's file name cannot contain '#'.
    if (auto hash = raw.find('#'); hash != std::string::npos) raw.erase(hash);
    std::istringstream words(raw);
    std::vector<std::string> w;
    for (std::string word; words >> word;) w.push_back(word);
    if (w.empty()) continue;

    ScriptEvent e;
    e.line = lineNo;
    if (!ParseDouble(w[0], e.at) || e.at < 0)
      return fail("expected the time in game seconds (a number >= 0) first, not \"" + w[0] + "\"");
    if (w.size() < 2) return fail("expected an event after the time: tap, drag, key or screenshot");
    const std::string& kind = w[1];
    // Reads words [from, from + n) as numbers >= 0 into `out`.
    auto numbers = [&](size_t from, std::initializer_list<double*> out) {
      size_t i = from;
      for (double* o : out) {
        if (!ParseDouble(w[i], *o) || *o < 0) return false;
        ++i;
      }
      return true;
    };
    if (kind == "tap") {
      double x, y;
      // The word count must be tested first, because numbers() indexes w without a bounds check.
      if (w.size() != 4 || !numbers(2, {&x, &y}))
        return fail("expected: TIME tap X Y (window pixels >= 0)");
      e.kind = ScriptEvent::Kind::Tap;
      e.x = static_cast<float>(x);
      e.y = static_cast<float>(y);
    } else if (kind == "drag") {
      double x, y, toX, toY, s;
      if (w.size() != 7 || !numbers(2, {&x, &y, &toX, &toY, &s}))
        return fail("expected: TIME drag X Y TO_X TO_Y SECONDS (numbers >= 0)");
      e.kind = ScriptEvent::Kind::Drag;
      e.x = static_cast<float>(x);
      e.y = static_cast<float>(y);
      e.toX = static_cast<float>(toX);
      e.toY = static_cast<float>(toY);
      e.seconds = s;
    } else if (kind == "key") {
      if (w.size() != 3) return fail("expected: TIME key NAME");
      e.kind = ScriptEvent::Kind::Key;
      e.key = KeyCode(w[2]);
      if (!e.key) return fail("unknown key \"" + w[2] + "\"");
    } else if (kind == "screenshot") {
      // Five characters is the shortest name accepted, such as "a.png"; the length test also keeps
      // size() - 4 from wrapping round on shorter words.
      if (w.size() != 3 || w[2].size() < 5 || w[2].substr(w[2].size() - 4) != ".png")
        return fail("expected: TIME screenshot FILE.png");
      e.kind = ScriptEvent::Kind::Screenshot;
      e.file = w[2];
    } else {
      return fail("unknown event \"" + kind + "\" (tap, drag, key or screenshot)");
    }
    events.push_back(std::move(e));
  }
  // PollEvents stops at the first event not yet due, so an unsorted list would hold back earlier
  // events written further down.
  std::stable_sort(events.begin(), events.end(),
                   [](const ScriptEvent& a, const ScriptEvent& b) { return a.at < b.at; });
  return events;
}

ScriptedPlatform::ScriptedPlatform(engine::IPlatform& inner, std::vector<ScriptEvent> events,
                                   SaveScreenshot save)
    : ForwardingPlatform(inner), events_(std::move(events)), save_(std::move(save)) {}

void ScriptedPlatform::Pointer(engine::PlatformEvent::Type type, float x, float y, bool pressed,
                               std::vector<engine::PlatformEvent>& out) const {
  engine::PlatformEvent e;
  e.type = type;
  e.x = x;
  e.y = y;
  e.pointerId = 0;  // the mouse
  // For a move, `key` carries whether the button is held: 1 while dragging, 0 for the move that
  // precedes a press.
  if (type == engine::PlatformEvent::Type::PointerMove) e.key = pressed ? 1 : 0;
  out.push_back(e);
}

void ScriptedPlatform::PollEvents(std::vector<engine::PlatformEvent>& out) {
  inner_.PollEvents(out);
  using T = engine::PlatformEvent::Type;
  // The time the frame about to run starts at.
  const double now = engine::Time::TimeSinceStart();
  // Released before anything new starts, so a tap is held from one poll to the next and its
  // release never falls in the same batch as its press.
  if (release_) {
    Pointer(T::PointerUp, release_->x, release_->y, false, out);
    release_.reset();
  }
  if (drag_) {
    // Progress counts from the scripted time, not from the frame that sent the press. A drag from
    // y 800 to 200 at 13 lasting 0.3 s, polled at 13.1, has t = 1/3 and y = 600. A length of 0
    // gives 1, so it ends on the poll after its press.
    const double t = drag_->seconds > 0 ? (now - drag_->at) / drag_->seconds : 1;
    if (t >= 1 - 1e-6) {
      Pointer(T::PointerMove, drag_->toX, drag_->toY, true, out);
      Pointer(T::PointerUp, drag_->toX, drag_->toY, false, out);
      drag_.reset();
    } else {
      const float f = static_cast<float>(t);
      Pointer(T::PointerMove, drag_->x + (drag_->toX - drag_->x) * f,
              drag_->y + (drag_->toY - drag_->y) * f, true, out);
      return;  // the pointer is busy: later events wait for the drag's end
    }
  }
  // The small tolerance lets an event play on its intended frame when the summed clock falls a
  // rounding error short of `at`.
  while (next_ < events_.size() && events_[next_].at <= now + 1e-9) {
    const ScriptEvent& e = events_[next_];
    if ((e.kind == ScriptEvent::Kind::Tap || e.kind == ScriptEvent::Kind::Drag) && release_)
      break;  // one press at a time: the next waits for this one's release
    // Advanced only past the wait above, so a tap that has to wait is still next at the following
    // poll, and the events behind it wait too.
    ++next_;
    switch (e.kind) {
      case ScriptEvent::Kind::Tap:
        Pointer(T::PointerMove, e.x, e.y, false, out);
        Pointer(T::PointerDown, e.x, e.y, false, out);
        release_ = e;
        break;
      case ScriptEvent::Kind::Drag:
        Pointer(T::PointerMove, e.x, e.y, false, out);
        Pointer(T::PointerDown, e.x, e.y, false, out);
        drag_ = e;
        return;
      case ScriptEvent::Kind::Key: {
        engine::PlatformEvent k;
        k.key = e.key;
        k.type = T::KeyDown;
        out.push_back(k);
        k.type = T::KeyUp;
        out.push_back(k);
        break;
      }
      case ScriptEvent::Kind::Screenshot:
        shots_.push_back(e.file);
        if (engine::App* app = engine::App::Current()) app->RequestDraw();
        break;
    }
  }
}

void ScriptedPlatform::Present() {
  inner_.Present();
  for (const std::string& file : shots_) {
    std::string why;
    // A failed save does not stop the later ones: each is still tried, and only the first reason
    // is kept.
    if (save_ && !save_(file, &why) && error_.empty())
      error_ = "cannot write the screenshot " + file + ": " + why;
  }
  shots_.clear();
}

}  // namespace app
