// Input: the state of the mouse, touches and keys for code that polls (camera drags, debug
// keys). Positions are screen pixels with the origin at the bottom-left and y up. The event
// system feeds it from platform events at the start of each frame; "Down" and "Up" answers
// hold for the frame in which they happened.
#pragma once

#include <vector>

#include "engine/core/math.h"
#include "engine/core/platform.h"

namespace engine {

struct Touch {
  enum class Phase { Began, Moved, Stationary, Ended };
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;  // movement since the last frame
  Phase phase = Phase::Began;
};

class Input {
 public:
  static Vec2 MousePosition();
  // Only the left button (0) exists.
  static bool GetMouseButton(int button);
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButtonUp(int button);
  // Wheel lines this frame, y positive away from the user.
  static Vec2 MouseScrollDelta();

  static int TouchCount();
  static Touch GetTouch(int index);

  static bool GetKey(int key);
  static bool GetKeyDown(int key);
  static bool GetKeyUp(int key);

  // Takes one platform event (window pixels, y down) into the state.
  static void Feed(const PlatformEvent& e, int screenHeight);
  // Ends a frame: clears this frame's downs, ups and deltas.
  static void EndFrame();
  static void Reset();
};

}  // namespace engine
