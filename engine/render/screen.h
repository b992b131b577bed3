// Screen: the size of the drawing target in pixels, as the camera, the canvases and the input
// layer see it (the current App's platform; tests may fix a size).
#pragma once

#include "engine/core/math.h"

namespace engine {

class Screen {
 public:
  static int Width();
  static int Height();
  // The area not covered by notches or rounded corners, in screen pixels (y up). The desktop
  // has none, so this is the whole screen.
  static Rect SafeArea();
  // Fixes the size (tests); a width or height of 0 returns to the platform's size.
  static void SetSizeOverride(int width, int height);
};

}  // namespace engine
