#include "engine/render/screen.h"

#include "engine/core/app.h"

namespace engine {
namespace {
int g_w = 0, g_h = 0;
}

int Screen::Width() {
  if (g_w > 0) return g_w;
  if (App* app = App::Current()) return app->Platform().Width();
  return 1080;
}

int Screen::Height() {
  if (g_h > 0) return g_h;
  if (App* app = App::Current()) return app->Platform().Height();
  return 1920;
}

Rect Screen::SafeArea() {
  return {0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
}

void Screen::SetSizeOverride(int width, int height) {
  g_w = width;
  g_h = height;
}

}  // namespace engine
