// The process-wide state that the scene tests of the game share, made fresh at the start of a
// test and put back at its end, and the popup canvas those tests open their popups on.
#pragma once

#include <memory>

#include "engine/assets/template_registry.h"
#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/device/device.h"
#include "engine/prefs/preference_store.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/base/game_options.h"
#include "game/data/resource_station.h"
#include "game/ui/ui_station.h"

namespace testing_support {

class TestState {
 public:
  // Keeps the game options for End(), forgets the loaded tables and the templates, installs a
  // new in-memory preference store and stops the clock at 2026-12-23 10:00 (UTC+8).
  void Begin() {
    options_ = game::GameOptions::Get();
    game::ResourceStation::ClearCaches();
    engine::TemplateRegistry::Clear();
    engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    engine::Clock::SetStart(engine::DateTime::FromParts(2026, 12, 23, 10, 0, 0, 0, 480));
  }
  // Resets the device's services, forgets the templates and the loaded tables, lets the clock
  // run on system time, closes the preferences and gives the options back. The services that
  // save into the preferences must be gone before.
  void End() {
    engine::Device::Reset();
    engine::TemplateRegistry::Clear();
    game::ResourceStation::ClearCaches();
    engine::Clock::UseSystemTime();
    engine::Preferences::Close();
    game::GameOptions::Get() = options_;
  }

 private:
  game::GameOptions options_;
};

// The popup canvas "PopupCanvas" with its hidden holder "Disable" (a stretched rectangle when
// `stretchedHolder`) and the UI station on it.
inline game::UIStation* AddPopupCanvas(engine::Scene& scene, bool stretchedHolder = false) {
  engine::Node* canvas = scene.CreateNode("PopupCanvas");
  canvas->AddComponent<engine::Canvas>();
  canvas->AddComponent<engine::CanvasScaler>();
  engine::Node* holder = canvas->CreateChild("Disable");
  if (stretchedHolder) holder->AddComponent<engine::RectTransform>()->Stretch();
  return canvas->AddComponent<game::UIStation>();
}

}  // namespace testing_support
