/*
 * Keeps a frame-rate text on a canvas above the popups and polls the keyboard for a development
 * run's shortcuts. Awake builds the text when TextFPS is empty, Start launches a routine that
 * rewrites it once a frame, and OnDestroy ends that routine. The toggle switches only the text's
 * own node on and off, so the component on the canvas node keeps updating while the readout is
 * hidden. The static calls reach the component through its singleton.
 */
#include "game/dev/debug_mode.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/base/game_options.h"
#include "game/camera/dpi_system.h"
#include "game/data/exp_table.h"
#include "game/data/resource_station.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/scene/game_scene.h"
#include "game/services/share_control.h"
#include "game/ui/ui_station.h"

namespace game {
namespace {

// Letter keys arrive as their lower-case character codes.
constexpr int kKeyDelete = 'd';
constexpr int kKeyMoney = 'm';
constexpr int kKeyShare = 's';

// Above the popups, so the readout stays readable over them.
constexpr int kDebugCanvasOrder = kPopupCanvasOrder + 100;

}  // namespace

// The canvas is made before the component is added, so BuildReadout finds it on the node and does
// not add a second one.
DebugMode* DebugMode::Create(engine::Scene& scene) {
  engine::Canvas* canvas = engine::UiBuilder::CreateCanvas(scene, "DebugMode", kDebugCanvasOrder,
                                                           DpiSystem::GetDpiValue().Resolutions, 0);
  return canvas->node()->AddComponent<DebugMode>();
}

void DebugMode::Awake() {
  if (!TextFPS) BuildReadout();
}

void DebugMode::BuildReadout() {
  // A component made on first use (no scene canvas) gets a canvas of its own.
  if (!node()->GetComponent<engine::Canvas>()) {
    auto* scaler = node()->AddComponent<engine::CanvasScaler>();
    scaler->referenceResolution = DpiSystem::GetDpiValue().Resolutions;
    auto* canvas = node()->AddComponent<engine::Canvas>();
    canvas->sortingOrder = kDebugCanvasOrder;
    canvas->UpdateRootRect();
  }
  // Top right, under the settings button, clear of the bars and the city's name.
  engine::RectTransform* rect =
      engine::UiBuilder::CreateRect(node(), "TextFPS", {-150, -300}, {260, 60}, {1, 1});
  auto* text = rect->node()->AddComponent<engine::Text>("FPS: 0");
  text->fontSize = 40;
  text->alignment = engine::TextAnchor::MiddleRight;
  text->outlineWidth = 3;
  // This canvas lies above everything else, so a text that took part in hit tests would swallow
  // taps meant for what is under it.
  text->raycastTarget = false;
  // A development run can start with it showing (DOGES_SHOW_FPS=1), for screenshots.
  const char* show = std::getenv("DOGES_SHOW_FPS");
  // getenv returns null for an unset variable, so show is tested before a string is built from it.
  text->node()->SetActive(GameOptions::Get().dev && show && std::string(show) == "1");
  TextFPS = text;
}

// The handle is kept because CalcFPS never ends by itself and writes to this object's members;
// OnDestroy uses it to stop the loop.
void DebugMode::Start() { fpsRoutine_ = engine::Routines::Start(CalcFPS(), this); }

void DebugMode::OnDestroy() { fpsRoutine_.Dispose(); }

void DebugMode::ShowFPS() {
  DebugMode* mode = Instance();
  if (!mode || !mode->TextFPS) return;
  engine::Node* readout = mode->TextFPS->node();
  readout->SetActive(!readout->ActiveSelf());
}

// Looks the component up with Existing, unlike ShowFPS; no component or no readout counts as not
// showing.
bool DebugMode::IsFPSShown() {
  DebugMode* mode = Existing();
  return mode && mode->TextFPS && mode->TextFPS->node()->ActiveSelf();
}

int DebugMode::FrameRateOf(float seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative durations.
  if (!(seconds > 0)) return 0;
  const double rate = 1.0 / static_cast<double>(seconds);
  // Converting a double beyond int's range is undefined, so very short frames are capped: 1e-10 s
  // would give 1e10, above 2147483647. An ordinary 0.016 s gives 62.5, which becomes 62.
  if (rate >= static_cast<double>(std::numeric_limits<int>::max()))
    return std::numeric_limits<int>::max();
  return static_cast<int>(std::trunc(rate));
}

engine::Routine DebugMode::CalcFPS() {
  for (;;) {
    avgFrameRate = FrameRateOf(engine::Time::UnscaledDeltaTime());
    if (TextFPS) TextFPS->text = "FPS: " + std::to_string(avgFrameRate);
    // Hands control back until the next frame; without it the endless loop would never return.
    co_await engine::NextFrame{};
  }
}

bool DebugMode::KeysActive() { return GameOptions::Get().dev; }

void DebugMode::Update() {
  // Escape closes an open popup first (UIStation); it quits only when none was open.
  const bool popupWasOpen = popupOpenLastFrame_;
  // Refreshed before the KeysActive test, so the flag is kept in every run. The Escape test uses
  // the previous frame's value because the popup may already have closed in this frame: that press
  // only closes it, and a later one quits.
  popupOpenLastFrame_ = UIStation::HaveAnyPopupOpen();
  if (!KeysActive()) return;
  if (engine::Input::GetKeyDown(kKeyDelete)) DeleteAllData();
  if (engine::Input::GetKeyDown(engine::Key::Escape) && !popupWasOpen) {
    engine::Log::Info("DebugMode: quit");
    if (engine::App* app = engine::App::Current()) app->RequestQuit();
  }
  if (engine::Input::GetKeyDown(kKeyMoney)) AddLevelMoney();
  if (engine::Input::GetKeyDown(kKeyShare)) ShareControl::Share();
}

void DebugMode::DeleteAllData() {
  engine::Log::Info("DebugMode: delete all data");
  PreferenceSystem::DeleteAll();
  PlayerDataSystem::Instance()->Delete();
}

// The grant is the ExpTable entry for the current level, looked up by the level number as text and
// cut down to a whole amount. At level 5 the key is "5".
void DebugMode::AddLevelMoney() {
  ValueSystem* values = ValueSystem::Instance();
  const BigNumber amount =
      ResourceStation::LoadJson<ExpTable>().Exp(std::to_string(values->Level())).Floor();
  values->AddMoney(amount);
}

}  // namespace game
