/*
 * Carries the program from the loading scene into the game scene while a progress value, `slider`,
 * grows for the loading screen to read. Start-up steps run one after another with a frame between
 * most of them, then the scene load and the preload run side by side. GameSystem waits for the
 * preload, initialises, and calls back here to hide the loader.
 */
#include "game/scene/scene_loader.h"

#include <algorithm>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "game/camera/dpi_system.h"
#include "game/data/pre_load_system.h"
#include "game/data/resource_station.h"
#include "game/economy/notification_system.h"
#include "game/save/preference_system.h"
#include "game/scene/stop_on_data_error.h"
#include "game/services/ads_system.h"

namespace game {

void SceneLoader::Awake() {
  preLoadSystem = node()->GetComponent<PreLoadSystem>();
  if (!preLoadSystem) preLoadSystem = node()->AddComponent<PreLoadSystem>();
  // The routines, the preloader and the loading canvas all live on this node, so it must outlast
  // the change to scene 1.
  engine::SceneManager::DontDestroyOnLoad(node());
  slider = 0.05f;
}

void SceneLoader::Start() { engine::Routines::Start(StopOnDataError(StartupRoutine()), this); }

engine::Routine SceneLoader::StartupRoutine() {
  // The screen class is fixed once, before anything reads it.
  DpiSystem::SetDPI();
  engine::Button::minHitSize = {kMinTouchTarget, kMinTouchTarget};
  co_await engine::NextFrame{};
  NotificationSystem::Init();
  AdsSystem::Instance()->Initialize();
  slider = 0.1f;
  co_await engine::NextFrame{};
  // The social SDK has nothing to initialise on the desktop.
  slider = 0.2f;
  co_await engine::NextFrame{};
  PreferenceSystem::SwitchLanguage();
  PreferenceSystem::ApplyDisplaySettings();
  slider = 0.3f;
  co_await engine::NextFrame{};
  slider = 0.4f;
  co_await engine::NextFrame{};
  // Raised after the language switch, because LoadingScreen then takes the language as final, and
  // before scene 1 loads, because GameSystem gives up its start-up if this is false.
  PreferenceSystem::IsLoading = true;
  ResourceStation::Initialize();
  slider = 0.5f;
  co_await engine::NextFrame{};
  engine::Routines::Start(StopOnDataError(LoadAsyncScene()), this);
  engine::Routines::Start(StopOnDataError(preLoadSystem->Preload()), this);
}

engine::Routine SceneLoader::LoadAsyncScene() {
  engine::SceneManager::LoadScene(1);
  slider = std::min(1.f, slider + 0.1f);
  co_await engine::NextFrame{};
  while (engine::SceneManager::HasPending()) {
    slider = std::min(1.f, slider + 0.1f);
    co_await engine::NextFrame{};
  }
  if (GameSystem* g = GameSystem::Instance()) g->Register(this);
  for (;;) {
    if (PreLoadSystem::Preloaded()) {
      slider = 1;
      co_await engine::NextFrame{};
      co_return;
    }
    // The wait has no known length, so the bar creeps: from 0.6 it is full after about 16 frames,
    // then holds at 1.
    slider = std::min(1.f, slider + 0.025f);
    co_await engine::NextFrame{};
  }
}

void SceneLoader::OnInitialEnd() {
  engine::Log::Error("OnInitialEnd");
  node()->SetActive(false);
}

engine::Routine PreLoadSystem::Preload() {
  co_await ResourceStation::Instance()->PreloadEverything();
  // Set only once the await has returned, since GameSystem initialises its services as soon as it
  // sees this.
  preloaded = true;
  co_return;
}

}  // namespace game
