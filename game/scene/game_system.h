// GameSystem: the spine of the game scene. Loads the saved game when created, waits for the
// loader's preload, initialises every service in a fixed order, saves on pause and quit, and
// catches timers up on resume.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/routine/routine.h"
#include "game/base/game_session.h"
#include "game/base/observer_list.h"
#include "game/base/singleton.h"
#include "game/base/update_system.h"

namespace game {

class OfflineSystem;
class TimedEvents;
class CatSystem;
class UnicornSystem;
class TurtleSystem;
class Profit2XSystem;
class MainCamera;
class CanvasBottom;
class CityController;

class iInitialObserver {
 public:
  virtual ~iInitialObserver() = default;
  virtual void OnInitialEnd() = 0;
};

class iInitialSubject {
 public:
  virtual ~iInitialSubject() = default;
  virtual void Register(iInitialObserver* observer) = 0;
  virtual void NotifyEnd() = 0;
};

class GameSystem : public SingletonMono<GameSystem>,
                   public iUpdate,
                   public iInitialSubject,
                   public iGameSession {
 public:
  GameSystem();
  ~GameSystem() override;

  // Scene references (set when the scene is built).
  engine::Node* thisObject = nullptr;
  game::MainCamera* mainCamera = nullptr;
  CanvasBottom* canvasBottom = nullptr;
  CityController* cityCtrler = nullptr;

  std::unique_ptr<game::OfflineSystem> OfflineSystem;

  // ---- properties ----
  game::MainCamera* MainCamera() const { return mainCamera; }
  int LastUnlockCity() const override;
  float LastUnlockCityPosY() const override;
  int CurrCityID() const override;
  game::OfflineSystem* Offline() override { return OfflineSystem.get(); }
  // The scene's timed events.
  TimedEvents& Events() const { return *events_; }
  static game::CatSystem* CatSystem();
  static game::UnicornSystem* UnicornSystem();
  static game::TurtleSystem* TurtleSystem();
  static game::Profit2XSystem* Profit2XSystem();
  static bool IsAnythingActive();
  int NowProfitMultiple() const override;
  bool IsEnable() const override { return Enabled(); }
  bool IsActive() const override {
    return thisObject ? thisObject->ActiveSelf() : node()->ActiveSelf();
  }

  // ---- operations ----
  void Initialize();
  void SaveFile();
  // Counts the play time (statistics, achievements).
  void UpdateDo() override;
  void ChangeCity(int cityID) override;
  void UnlockHouse(int cityID, const std::string& houseID) override;
  void DoVibrate() override;
  void Register(iInitialObserver* observer) override;
  void NotifyEnd() override;

  // Engine hooks.
  void Awake() override;
  void Start() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;
  void OnApplicationQuit() override;
  void OnDestroy() override;

  // Where the start-up routine is (for tests and the loader).
  enum class StartupState { NotStarted, DpiDone, WaitingForPreload, Initialised, Ended, GaveUp };
  StartupState Startup() const { return startup_; }

  // Seconds between the periodic saves of a running game.
  static constexpr double AUTO_SAVE_SECONDS = 20.0;

 private:
  engine::Routine StartupRoutine();
  engine::Routine AutoSaveRoutine();

  std::unique_ptr<TimedEvents> events_;
  ObserverList<iInitialObserver> observers;
  StartupState startup_ = StartupState::NotStarted;
  engine::Handle startupHandle_;
  engine::Handle autoSaveHandle_;
};

}  // namespace game
