/*
 * Covers the screen with a block that catches taps and a turning spinner while the game waits.
 * Open and Close are the static entries and do nothing when the active scene has no UI station.
 * Show and ShowClear bring up the same popup and differ only in its colours, which Update reads to
 * decide whether the spinner needs turning.
 */
#include "game/popups/popup_loading.h"

#include <memory>

#include "engine/assets/template_registry.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/base/common.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

constexpr const char* kTemplate = "PopupLoading";

std::unique_ptr<engine::Node> BuildPopupLoading(const std::string& name) {
  auto root = PopupWidgets::Root(name);
  // Catches every tap while the game waits; Show and ShowClear give it its colour.
  PopupWidgets::Dim(root.get(), "RawImageBlock", engine::Color::White());
  PopupWidgets::Image(root.get(), "ImageLoading", {0, 0}, {180, 180},
                      engine::Sprite("ui", "Spinner"));
  root->AddComponent<PopupLoading>();
  return root;
}

// The scene's UI station, without creating one where the scene has none.
UIStation* SceneStation() {
  engine::Scene* scene = engine::SceneManager::Active();
  if (!scene || !scene->FindFirst<UIStation>(true)) return nullptr;
  return UIStation::Instance();
}

}  // namespace

// Passed to Canvas by Open, so the template can be registered when the popup is first needed.
void PopupLoading::RegisterTemplate() {
  engine::TemplateRegistry::Register(
      "ui", kTemplate,
      [](const std::string&, const std::string& name) { return BuildPopupLoading(name); });
}

void PopupLoading::Awake() {
  GUIBase::Awake();
  if (!RawImageBlock) RawImageBlock = UIStation::Find<engine::Image>(node(), "RawImageBlock");
  if (!ImageLoading) ImageLoading = UIStation::Find<engine::Image>(node(), "ImageLoading");
}

void PopupLoading::Update() {
  // A fully transparent spinner, as ShowClear leaves it, is not turned.
  if (!ImageLoading || ImageLoading->color.a <= 0) return;
  engine::Node* spinner = ImageLoading->node();
  // Clockwise, on unscaled time so a paused game still shows that it waits.
  spinner->SetLocalRotation(spinner->LocalRotation() -
                            kSpinDegreesPerSecond * engine::Time::UnscaledDeltaTime());
}

// Sets both colours on each call because the same popup may last have been opened by ShowClear,
// which leaves them transparent.
void PopupLoading::Show() {
  GUIBase::Show();
  if (RawImageBlock) RawImageBlock->color = Common::HexToColor("00000080");
  if (ImageLoading) ImageLoading->color = engine::Color::White();
}

// For short waits without a visible sign: the block is still there to catch taps, but nothing is
// drawn.
void PopupLoading::ShowClear() {
  GUIBase::Show();
  if (RawImageBlock) RawImageBlock->color = engine::Color::Clear();
  if (ImageLoading) ImageLoading->color = engine::Color::Clear();
}

void PopupLoading::Open(bool dimmed) {
  if (!SceneStation()) return;
  PopupLoading* popup = UIStation::Canvas<PopupLoading>(kTemplate, &RegisterTemplate);
  if (!popup) return;
  if (dimmed)
    popup->Show();
  else
    popup->ShowClear();
}

void PopupLoading::Close() {
  // The existence check ends the call early when no loading popup was ever created, so Close may
  // be called without a matching Open.
  if (!SceneStation() || !UIStation::IsExist(eUI::Loading)) return;
  if (PopupLoading* popup = UIStation::Canvas<PopupLoading>()) popup->Hide();
}

}  // namespace game
