/*
 * Starts, drives and stops the complete game inside one test process. StartGame clears the state
 * kept outside the scenes, builds an app and runs frames until the game scene is ready; StopGame
 * takes it down again. A test sets `dir` first, and starting twice on the same folder continues
 * from the saved game. Frames and taps need a running app.
 */
#include "tests/support/game_session.h"

#include <fstream>
#include <sstream>

#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/routine/routine.h"
#include "game/base/singleton.h"
#include "game/base/update_system.h"
#include "game/data/pre_load_system.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/scene/game_boot.h"
#include "game/scene/game_system.h"
#include "game/services/ads_system.h"
#include "game/tutorial/tutorial_system.h"
#include "tests/support/test_app.h"

namespace testing_support {

void GameSession::TearDown() {
  // Stop before restoring the options: the quit save still needs the test's data folder.
  StopGame();
  game::GameOptions::Get() = options_;
}

void GameSession::StartGame(bool autoplay, uint64_t seed) {
  StopGame();
  game::GameOptions& o = game::GameOptions::Get();
  o.dataDir = dir;
  o.dev = true;  // the saved game goes to GameSave1.dat / GameSave2.dat in the data folder
  o.autoplay = autoplay;
  o.seed = seed;
  o.ads = "ok";
  game::Singleton<game::PlayerDataSystem>::ResetInstance();
  game::Singleton<game::ValueSystem>::ResetInstance();
  game::Singleton<game::UpdateSystem>::ResetInstance();
  game::Singleton<game::TutorialSystem>::ResetInstance();
  game::Singleton<game::AdsSystem>::ResetInstance();
  game::PreferenceSystem::IsLoading = false;
  game::PreLoadSystem::SetPreloaded(false);
  engine::Device::Reset();
  engine::Device::InstallLocal({dir, false});
  // NewApp resets the scene manager, so the scenes are registered after it.
  app = NewApp(platform, kDt, seed);
  events = std::make_unique<engine::EventSystem>();
  events->Install(*app);
  game::RegisterScenes();
  engine::SceneManager::LoadScene(0);
  // At 0.05 s a frame, 600 frames are 30 s of game time. The loop ends without failing the test,
  // so Started() tells whether the scene is ready.
  for (int i = 0; i < 600 && !Started(); ++i) app->RunFrame();
}

void GameSession::StopGame() {
  if (!app) return;
  // Shutdown saves, so it comes while the scenes, preferences and device still exist.
  app->Shutdown();
  events.reset();
  engine::SceneManager::Reset();
  engine::Routines::Reset();
  app.reset();
  engine::Preferences::Close();
  engine::Device::Reset();
}

bool GameSession::Started() {
  engine::Scene* scene = engine::SceneManager::Active();
  // The loading scene has no GameSystem and counts as not started.
  game::GameSystem* g = scene ? scene->FindFirst<game::GameSystem>() : nullptr;
  return g && g->Startup() == game::GameSystem::StartupState::Ended;
}

std::string GameSession::SavedGame() const {
  std::ifstream in(dir + "/GameSave1.dat");
  std::stringstream text;
  // With no file, nothing is inserted and the text stays empty.
  text << in.rdbuf();
  return text.str();
}

void GameSession::Frames(int n) {
  for (int i = 0; i < n; ++i) app->RunFrame();
}

void GameSession::TapScreen(engine::Vec2 p) {
  for (auto type :
       {engine::PlatformEvent::Type::PointerDown, engine::PlatformEvent::Type::PointerUp}) {
    engine::PlatformEvent e;
    e.type = type;
    // The play area's point in window pixels (y down).
    const engine::Rect area = engine::Screen::PlayArea();
    e.x = area.x + p.x;
    // Flips y: in a play area filling the 540 x 960 window, the point (100, 200) becomes (100,
    // 760).
    e.y = area.y + area.h - p.y;
    platform.Push(e);
  }
  app->RunFrame();
}

void GameSession::TapWorld(engine::Vec3 world) {
  engine::Vec3 s = engine::Camera::Main()->WorldToScreenPoint(world);
  TapScreen({s.x, s.y});
}

}  // namespace testing_support
