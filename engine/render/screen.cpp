/*
 * Works out the play area from a fixed size if one is set, else from the current App's window,
 * else from a 1080 by 1920 default. The override and the widest shape are file-wide state shared
 * by all callers.
 */
#include "engine/render/screen.h"

#include <cmath>

#include "engine/core/app.h"

namespace engine {
namespace {
int g_w = 0, g_h = 0;
float g_widest = 0;
}  // namespace

Rect Screen::PlayAreaOf(int windowWidth, int windowHeight) {
  const float w = static_cast<float>(windowWidth), h = static_cast<float>(windowHeight);
  if (g_widest <= 0 || h <= 0 || w <= h * g_widest) return {0, 0, w, h};
  // Whole pixels, so the play area's edges fall on the window's pixel grid.
  const float inner = std::round(h * g_widest);
  // Flooring puts an odd spare pixel on the right: a 1921 by 1000 window at widest 0.75 gives
  // inner 750 and left edge 585, leaving 586.
  return {std::floor((w - inner) * 0.5f), 0, inner, h};
}

Rect Screen::PlayArea() {
  // A fixed size is returned as it is, without the widest-shape limit.
  if (g_w > 0 && g_h > 0) return {0, 0, static_cast<float>(g_w), static_cast<float>(g_h)};
  if (App* app = App::Current())
    return PlayAreaOf(app->Platform().Width(), app->Platform().Height());
  return {0, 0, 1080, 1920};
}

int Screen::Width() { return static_cast<int>(PlayArea().w); }

int Screen::Height() { return static_cast<int>(PlayArea().h); }

void Screen::SetWidestShape(float widthOverHeight) { g_widest = widthOverHeight; }

float Screen::WidestShape() { return g_widest; }

Rect Screen::SafeArea() {
  return {0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
}

void Screen::SetSizeOverride(int width, int height) {
  g_w = width;
  g_h = height;
}

}  // namespace engine
