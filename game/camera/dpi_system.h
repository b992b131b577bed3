// Screen adaptation: the screen's aspect ratio is classified once into one of six classes,
// each fixing the camera's orthographic size and the canvases' reference resolution.
#pragma once

#include <map>
#include <string>

#include "engine/core/math.h"
#include "engine/routine/routine.h"
#include "game/base/observer_list.h"
#include "game/base/singleton.h"

namespace game {

enum class eDPI : int {
  DPI_4_3 = 133,
  DPI_16_10 = 160,
  DPI_16_9 = 178,
  DPI_18_9 = 200,
  DPI_195_90 = 217,
  DPI_21_9 = 233,
};

std::string ToString(eDPI dpi);

// The least touch target, in canvas units: 44 points on the smallest phone the game supports,
// 320 points wide, across which the portrait layout shows its 1080 units.
constexpr float kMinTouchTarget = 44.f * 1080.f / 320.f;

struct DpiValue {
  float CameraSize = 9.6f;
  engine::Vec2 Resolutions{1080, 1920};
  DpiValue() = default;
  DpiValue(float cameraSize, engine::Vec2 resolutions)
      : CameraSize(cameraSize), Resolutions(resolutions) {}
};

class IDpiObserver {
 public:
  virtual ~IDpiObserver() = default;
  virtual void UpdateDPI(DpiValue value) = 0;
};

class IDpiSubject {
 public:
  virtual ~IDpiSubject() = default;
  virtual void Register(IDpiObserver* observer) = 0;
  virtual void UnRegister(IDpiObserver* observer) = 0;
  virtual void Notify(DpiValue value) = 0;
};

class DpiSystem : public IDpiSubject {
 public:
  static DpiSystem* Instance() { return Singleton<DpiSystem>::Instance(); }

  // Classifies the current screen (the platform's drawable size).
  static void SetDPI();
  // Classifies a screen of this size in pixels.
  static void SetDPI(int width, int height, int safeWidth, int safeHeight);
  // The class for a height/width ratio, without logging.
  static eDPI Classify(int width, int height);
  static DpiValue GetDpiValue();
  static eDPI NowDPI() { return nowDPI; }
  static const std::map<eDPI, DpiValue>& DpiValues();

  // Tells the observers once the loading scene has raised IsLoading.
  void Init();
  void Register(IDpiObserver* observer) override { DpiObservers.Register(observer); }
  void UnRegister(IDpiObserver* observer) override { DpiObservers.Unregister(observer); }
  void Notify(DpiValue value) override {
    DpiObservers.Notify([&](IDpiObserver* o) { o->UpdateDPI(value); });
  }

 private:
  engine::Routine DelayInit();
  static inline eDPI nowDPI = eDPI::DPI_16_9;
  ObserverList<IDpiObserver> DpiObservers;
  engine::Handle init_;
};

}  // namespace game
