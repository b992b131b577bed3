// The per-frame dispatcher: every registered iUpdate object gets UpdateDo() once per frame,
// newest first, when it is active and enabled.
#pragma once

#include <vector>

#include "engine/routine/routine.h"
#include "game/base/singleton.h"

namespace game {

class iUpdate {
 public:
  virtual ~iUpdate() = default;
  virtual bool IsEnable() const = 0;
  virtual bool IsActive() const = 0;
  virtual void UpdateDo() = 0;
};

class UpdateSystem {
 public:
  static UpdateSystem* Instance() { return Singleton<UpdateSystem>::Instance(); }

  // Subscribes UpdateDo() to the engine's every-frame stream; once per process.
  void Initialize();
  void AddToList(iUpdate* updateMono);
  void RemoveFormList(iUpdate* updateMono);
  void UpdateDo();

  const std::vector<iUpdate*>& Updates() const { return updates; }
  bool IsInitialized() const { return initialized_; }

 private:
  std::vector<iUpdate*> updates;
  bool initialized_ = false;
  engine::Handle stream_;
};

}  // namespace game
