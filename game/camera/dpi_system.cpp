/*
 * Sorts the screen's height-to-width ratio into a class and hands that class's camera size and
 * canvas resolution to the registered observers. SetDPI stores the class in a static that
 * GetDpiValue reads, so it must run before a Notify that should carry a new shape. The routine
 * started by Init waits for the loading flag, notifies once, then repeats both steps whenever the
 * window size changes.
 */
#include "game/camera/dpi_system.h"

#include <fmt/format.h>

#include <cmath>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/render/screen.h"
#include "game/save/preference_system.h"

namespace game {

std::string ToString(eDPI dpi) {
  switch (dpi) {
    case eDPI::DPI_4_3:
      return "DPI_4_3";
    case eDPI::DPI_16_10:
      return "DPI_16_10";
    case eDPI::DPI_16_9:
      return "DPI_16_9";
    case eDPI::DPI_18_9:
      return "DPI_18_9";
    case eDPI::DPI_195_90:
      return "DPI_195_90";
    case eDPI::DPI_21_9:
      return "DPI_21_9";
  }
  return "";
}

const std::map<eDPI, DpiValue>& DpiSystem::DpiValues() {
  static const std::map<eDPI, DpiValue> values = {
      {eDPI::DPI_4_3, {9.6f, {1440, 1920}}},    {eDPI::DPI_16_10, {9.6f, {1200, 1920}}},
      {eDPI::DPI_16_9, {9.6f, {1080, 1920}}},   {eDPI::DPI_18_9, {10.f, {1150, 2300}}},
      {eDPI::DPI_195_90, {11.f, {1080, 2340}}}, {eDPI::DPI_21_9, {12.6f, {1150, 2686}}},
  };
  return values;
}

namespace {
// The ratio as a percentage: 1080 x 2340 gives 2.1667, then 2.17, then 217. The width is a
// divisor, so it must not be zero.
float RatioX(int width, int height) {
  float q = static_cast<float>(height) / static_cast<float>(width);
  // Two decimals, ties to even, in double precision.
  double r = std::nearbyint(static_cast<double>(q) * 100.0) / 100.0;
  return static_cast<float>(r * 100.0);
}
}  // namespace

eDPI DpiSystem::Classify(int width, int height) {
  float x = RatioX(width, height);
  // Each bound is the top of its class, so 1080 x 1920 gives 178 and DPI_16_9. Landscape sizes
  // give less than 100 and end up in this first class.
  if (x <= 133) return eDPI::DPI_4_3;
  if (x <= 160) return eDPI::DPI_16_10;
  if (x <= 178) return eDPI::DPI_16_9;
  if (x <= 200) return eDPI::DPI_18_9;
  // Strict, unlike the tests above: exactly 233 already belongs to DPI_21_9.
  if (x < 233) return eDPI::DPI_195_90;
  return eDPI::DPI_21_9;
}

void DpiSystem::SetDPI(int width, int height, int safeWidth, int safeHeight) {
  const std::string line(44, '=');
  engine::Log::Info(line);
  engine::Log::Info(fmt::format("safeArea: {} : {}", safeHeight, safeWidth));
  engine::Log::Info(fmt::format("normal: {} : {}", height, width));
  float x = RatioX(width, height);
  nowDPI = Classify(width, height);
  engine::Log::Info(fmt::format("{}, @dpi = {}", x, ToString(nowDPI)));
  engine::Log::Info(line);
}

void DpiSystem::SetDPI() {
  // The play area: a window wider than the game's widest shape shows that shape.
  int w = 1080, h = 1920;
  if (engine::App::Current()) {
    w = engine::Screen::Width();
    h = engine::Screen::Height();
  }
  if (w <= 0 || h <= 0) {
    w = 1080;
    h = 1920;
  }
  SetDPI(w, h, w, h);
}

DpiValue DpiSystem::GetDpiValue() { return DpiValues().at(nowDPI); }

void DpiSystem::Init() {
  // Ends the routine of an earlier Init, so that two loops do not both notify.
  init_.Dispose();
  init_ = engine::Routines::Start(DelayInit());
}

engine::Routine DpiSystem::DelayInit() {
  while (!PreferenceSystem::IsLoading) co_await engine::NextFrame{};
  // Sends the class stored so far, which is DPI_16_9 if SetDPI has not run yet.
  Notify(GetDpiValue());
  // A window resized while playing (a desktop window, a tablet turned, a browser) is classified
  // again, so the interface and the map fit the new shape.
  int w = engine::Screen::Width(), h = engine::Screen::Height();
  for (;;) {
    co_await engine::NextFrame{};
    if (engine::Screen::Width() == w && engine::Screen::Height() == h) continue;
    // The size is stored before the check below, so a window that shrinks to nothing and comes
    // back at its old size still counts as changed and is announced again.
    w = engine::Screen::Width();
    h = engine::Screen::Height();
    if (w <= 0 || h <= 0) continue;
    SetDPI();
    Notify(GetDpiValue());
  }
}

}  // namespace game
