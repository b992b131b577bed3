// Screen: the play area, the part of the window the game draws into and takes pointers from,
// as the camera, the canvases and the input layer see it (the current App's platform; tests
// may fix a size). It is the whole window unless the window is wider than the widest shape the
// game supports: then the play area has that shape, centred at full height, and the render
// system fills the window on both sides with its border.
#pragma once

#include "engine/core/math.h"

namespace engine {

class Screen {
 public:
  // The play area's size in pixels.
  static int Width();
  static int Height();
  // The play area in window pixels: its top-left corner (y down) and size.
  static Rect PlayArea();
  // The play area of a window (or render target) of this size.
  static Rect PlayAreaOf(int windowWidth, int windowHeight);
  // The widest play area allowed, as width / height (0: any shape, the default).
  static void SetWidestShape(float widthOverHeight);
  static float WidestShape();
  // The area not covered by notches or rounded corners, in screen pixels (y up). The desktop
  // has none, so this is the whole screen.
  static Rect SafeArea();
  // Fixes the size (tests); a width or height of 0 returns to the platform's size.
  static void SetSizeOverride(int width, int height);
};

}  // namespace engine
