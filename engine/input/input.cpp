/*
 * Keeps one shared record of the mouse, touches and keys, which the static Input methods read.
 * Feed folds events into it and EndFrame clears what holds for a single frame, so a frame has to
 * feed first, poll next and end last. Pointer 0 is the mouse and any other id is a touch.
 */
#include "engine/input/input.h"

#include <algorithm>
#include <set>

namespace engine {
namespace {

struct State {
  Vec2 mouse;
  bool mouseHeld = false, mouseDown = false, mouseUp = false;
  Vec2 scroll;
  std::vector<Touch> touches;
  std::set<int> keys, keysDown, keysUp;
};

State& S() {
  static State s;
  return s;
}

}  // namespace

Vec2 Input::MousePosition() { return S().mouse; }
bool Input::GetMouseButton(int b) { return b == 0 && S().mouseHeld; }
bool Input::GetMouseButtonDown(int b) { return b == 0 && S().mouseDown; }
bool Input::GetMouseButtonUp(int b) { return b == 0 && S().mouseUp; }
Vec2 Input::MouseScrollDelta() { return S().scroll; }
int Input::TouchCount() { return static_cast<int>(S().touches.size()); }
Touch Input::GetTouch(int i) {
  auto& t = S().touches;
  // A bad index gives a default Touch, whose fingerId 0 matches no real touch.
  return i >= 0 && i < static_cast<int>(t.size()) ? t[static_cast<size_t>(i)] : Touch{};
}
bool Input::GetKey(int key) { return S().keys.count(key) > 0; }
bool Input::GetKeyDown(int key) { return S().keysDown.count(key) > 0; }
bool Input::GetKeyUp(int key) { return S().keysUp.count(key) > 0; }

void Input::Feed(const PlatformEvent& e, int screenHeight) {
  State& s = S();
  using T = PlatformEvent::Type;
  Vec2 p{e.x, static_cast<float>(screenHeight) - e.y};
  bool touch = e.pointerId != 0;
  auto find = [&](int id) {
    return std::find_if(s.touches.begin(), s.touches.end(),
                        [id](const Touch& t) { return t.fingerId == id; });
  };
  switch (e.type) {
    case T::PointerDown:
      if (touch) {
        auto it = find(e.pointerId);
        // A finger that lifts and presses again within a frame still has its ended entry, which is
        // reused so that an id appears once.
        if (it == s.touches.end()) {
          s.touches.push_back({e.pointerId, p, {0, 0}, Touch::Phase::Began});
        } else {
          it->position = p;
          it->phase = Touch::Phase::Began;
        }
      } else {
        s.mouse = p;
        s.mouseHeld = true;
        s.mouseDown = true;
      }
      break;
    case T::PointerMove:
      if (touch) {
        auto it = find(e.pointerId);
        if (it != s.touches.end()) {
          // Adds up over the frame: moves of 3 and 4 pixels give 7.
          it->deltaPosition += p - it->position;
          it->position = p;
          // Began is kept until EndFrame, so a poll doesn't miss the start of a touch that moved
          // at once.
          if (it->phase != Touch::Phase::Began) it->phase = Touch::Phase::Moved;
        }
      } else {
        s.mouse = p;
      }
      break;
    case T::PointerUp:
      if (touch) {
        auto it = find(e.pointerId);
        if (it != s.touches.end()) {
          it->position = p;
          // The entry stays until EndFrame so that polling code can see the end.
          it->phase = Touch::Phase::Ended;
        }
      } else {
        s.mouse = p;
        s.mouseHeld = false;
        s.mouseUp = true;
      }
      break;
    case T::Wheel:
      s.scroll.y += e.wheel;
      break;
    case T::KeyDown:
      // A repeated KeyDown for a held key inserts nothing new, so GetKeyDown answers only for the
      // first.
      if (s.keys.insert(e.key).second) s.keysDown.insert(e.key);
      break;
    case T::KeyUp:
      s.keys.erase(e.key);
      s.keysUp.insert(e.key);
      break;
    // Keys dropped here are not added to keysUp.
    case T::FocusLost:
      // Keys released while another window had focus never arrive.
      s.keys.clear();
      break;
    default:
      break;
  }
}

void Input::EndFrame() {
  State& s = S();
  s.mouseDown = s.mouseUp = false;
  s.scroll = {0, 0};
  s.keysDown.clear();
  s.keysUp.clear();
  // Ended touches go first; those left become Stationary until their next move.
  s.touches.erase(std::remove_if(s.touches.begin(), s.touches.end(),
                                 [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
                  s.touches.end());
  for (auto& t : s.touches) {
    t.deltaPosition = {0, 0};
    t.phase = Touch::Phase::Stationary;
  }
}

void Input::Reset() { S() = State{}; }

}  // namespace engine
