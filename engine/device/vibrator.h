// Device vibration. The desktop has no motor: LocalVibrator only counts; ScriptedVibrator is
// the same count for tests.
#pragma once

namespace engine {

class IVibrator {
 public:
  virtual ~IVibrator() = default;
  virtual void Vibrate() = 0;
};

class LocalVibrator : public IVibrator {
 public:
  void Vibrate() override { ++count; }
  int count = 0;
};

using ScriptedVibrator = LocalVibrator;

}  // namespace engine
