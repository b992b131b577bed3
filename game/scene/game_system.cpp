#include "game/scene/game_system.h"

#include "engine/assets/template_registry.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "game/base/game_options.h"
#include "game/camera/dpi_system.h"
#include "game/city/city_controller.h"
#include "game/data/e_bundle.h"
#include "game/data/pool_system.h"
#include "game/data/pre_load_system.h"
#include "game/economy/notification_system.h"
#include "game/economy/offline_system.h"
#include "game/economy/play_record.h"
#include "game/economy/value_system.h"
#include "game/events/cool_down_system.h"
#include "game/events/event_clock.h"
#include "game/events/timed_events.h"
#include "game/hud/canvas_bottom.h"
#include "game/popups/popup_house.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/scene/stop_on_data_error.h"
#include "game/track/rabbit_run.h"
#include "game/tutorial/tutorial_system.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {
bool IsLoadingFlag() { return PreferenceSystem::IsLoading; }
}  // namespace

GameSystem::GameSystem()
    : OfflineSystem(std::make_unique<game::OfflineSystem>()),
      events_(std::make_unique<TimedEvents>()) {
  SetCurrent(this);
}

GameSystem::~GameSystem() { ClearCurrent(this); }

int GameSystem::LastUnlockCity() const { return cityCtrler ? cityCtrler->LastUnlockCity() : 1; }

float GameSystem::LastUnlockCityPosY() const {
  return cityCtrler ? cityCtrler->LastUnlockCityPosY() : 0.f;
}

int GameSystem::CurrCityID() const { return cityCtrler ? cityCtrler->CurrCityID() : 1; }

game::CatSystem* GameSystem::CatSystem() {
  return Instance() ? Instance()->events_->Get<game::CatSystem>() : nullptr;
}
game::UnicornSystem* GameSystem::UnicornSystem() {
  return Instance() ? Instance()->events_->Get<game::UnicornSystem>() : nullptr;
}
game::TurtleSystem* GameSystem::TurtleSystem() {
  return Instance() ? Instance()->events_->Get<game::TurtleSystem>() : nullptr;
}
game::Profit2XSystem* GameSystem::Profit2XSystem() {
  return Instance() ? Instance()->events_->Get<game::Profit2XSystem>() : nullptr;
}

bool GameSystem::IsAnythingActive() {
  return Instance() != nullptr && TimedEvents::IsAnythingActive();
}

int GameSystem::NowProfitMultiple() const { return events_->NowProfitMultiple(); }

void GameSystem::Awake() {
  if (!thisObject) thisObject = node();
  PlayerDataSystem::Instance()->Initialize();
}

void GameSystem::Start() {
  startupHandle_ = engine::Routines::Start(StopOnDataError(StartupRoutine()), this);
}

engine::Routine GameSystem::StartupRoutine() {
  DpiSystem::Instance()->Init();
  startup_ = StartupState::DpiDone;
  co_await engine::NextFrame{};
  if (!IsLoadingFlag()) {
    startup_ = StartupState::GaveUp;
    co_return;
  }
  startup_ = StartupState::WaitingForPreload;
  while (!PreLoadSystem::Preloaded()) co_await engine::NextFrame{};
  Initialize();
  TutorialSystem::Instance()->Initialize(PlayerDataSystem::Instance()->FeatureTip());
  startup_ = StartupState::Initialised;
  co_await engine::NextFrame{};
  TutorialSystem::Instance()->ActiveTipTask();
  NotifyEnd();
  startup_ = StartupState::Ended;
  autoSaveHandle_ = engine::Routines::Start(AutoSaveRoutine(), this);
}

engine::Routine GameSystem::AutoSaveRoutine() {
  // A crash loses at most this much play, and offline time counts from the last save.
  for (;;) {
    co_await engine::Seconds(AUTO_SAVE_SECONDS, true);
    // The text is made on a worker: with a huge amount of money it would stall the frame.
    auto* pd = PlayerDataSystem::Instance();
    pd->SetAppVersion(GameOptions::Get().appVersion);
    pd->SetCloseTime(engine::Clock::Now());
    pd->SaveInBackground();
    while (!pd->FinishBackgroundSave(false)) co_await engine::NextFrame();
  }
}

void GameSystem::Initialize() {
  // End times the clock cannot vouch for are cut before any event reads them.
  EventClock::CutTimesPastBounds(PlayerDataSystem::Instance()->NowSceneData(),
                                 engine::Clock::Now());
  ValueSystem::Instance()->Init();
  OfflineSystem->Init();
  events_->InitAll();
  if (cityCtrler) cityCtrler->Initialize();
  // The rabbit pacer (scenes built without the track templates have none).
  if (engine::TemplateRegistry::Find(std::string(BundleName(eBundle::game)), "RabbitRun"))
    PoolSystem::Instance()->Get<RabbitRun>(eBundle::game, "RabbitRun", nullptr);
  UpdateSystem::Instance()->Initialize();
  UpdateSystem::Instance()->AddToList(this);
}

void GameSystem::UpdateDo() {
  PlayRecord::AddPlayTime(engine::Time::DeltaTime());
  // A progress save whose long text was made on a worker is stored once it is ready.
  PlayerDataSystem::Instance()->FinishBackgroundSave(false);
}

void GameSystem::SaveFile() {
  auto* pd = PlayerDataSystem::Instance();
  pd->SetAppVersion(GameOptions::Get().appVersion);
  pd->SetCloseTime(engine::Clock::Now());
  ValueSystem::Instance()->FlushStats();
  pd->Save();
}

void GameSystem::ChangeCity(int cityID) {
  if (canvasBottom) canvasBottom->ChangeCity(cityID);
}

void GameSystem::UnlockHouse(int cityID, const std::string& houseID) {
  if (cityCtrler) cityCtrler->UnlockHosue(cityID, houseID);
  if (PopupHouse* popup = UIStation::Canvas<PopupHouse>()) popup->Refresh(houseID);
}

void GameSystem::DoVibrate() {
  if (PreferenceSystem::IsCloseVibrate()) return;
  // 35 milliseconds at the default amplitude is the device service's one vibration.
  engine::Device::Vibrator().Vibrate();
}

void GameSystem::Register(iInitialObserver* observer) { observers.Register(observer); }

void GameSystem::NotifyEnd() {
  observers.Notify([](iInitialObserver* o) { o->OnInitialEnd(); });
}

void GameSystem::OnApplicationPause(bool paused) {
  if (!IsLoadingFlag()) return;
  if (paused) {
    SaveFile();
    NotificationSystem::DoPush();
  } else {
    EventClock::CutTimesPastBounds(PlayerDataSystem::Instance()->NowSceneData(),
                                   engine::Clock::Now());
    OfflineSystem->MathOffline();
    // Every event's countdown catches up with the time away. The unicorn too: left alone, its
    // runner and arch would outlast an effect that ended in the background.
    events_->UpdateAllCD();
  }
}

void GameSystem::OnApplicationFocus(bool focused) {
  if (focused) NotificationSystem::CancelPush();
}

void GameSystem::OnApplicationQuit() {
  if (!IsLoadingFlag()) return;
  SaveFile();
  NotificationSystem::DoPush();
}

void GameSystem::OnDestroy() { UpdateSystem::Instance()->RemoveFormList(this); }

}  // namespace game
