/*
 * Builds the rate request's node tree in code and runs it from the queue to its closing. PopShow()
 * hands the station the template name with the function that registers it; Awake() then finds the
 * children by the names the builder gave them, and Start() wires the buttons and texts. Both
 * buttons end in Hide(), "later" at once and "rate" through a short timer held in hideLater_.
 * Hide() drops that timer and gives back the queue's line.
 */
#include "game/popups/popup_rate.h"

#include <memory>

#include "engine/assets/template_registry.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/save/preference_system.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

using engine::Color;
using engine::Sprite;

constexpr const char* kTemplate = "PopupRate";

std::unique_ptr<engine::Node> BuildPopupRate(const std::string& /*bundle*/,
                                             const std::string& name) {
  auto root = PopupWidgets::Root(name);
  PopupWidgets::Dim(root.get());

  engine::Node* panel = PopupWidgets::Panel(root.get(), "PanelPopupGroup", {0, 20}, {880, 1000});
  PopupWidgets::Image(panel, "Ribbon", {0, 470}, {760, 177}, Sprite("ui", "Ribbon"));
  PopupWidgets::Title(panel, "TextTitle", {0, 484}, {560, 80}, 56,
                      Color::FromBytes(0x9a, 0x2a, 0x2a));
  PopupWidgets::Image(panel, "Glow", {0, 210}, {560, 420}, Sprite("ui", "Glow"));
  PopupWidgets::Image(panel, "ImageRate", {0, 210}, {560, 364}, Sprite("ui", "Rate"));
  engine::Text* content =
      PopupWidgets::Text(panel, "TextContent", {0, -60}, {720, 170}, 44, PopupWidgets::kInk);
  content->wrap = true;
  PopupWidgets::Button(panel, "ButtonRate", {0, -250}, {560, 150}, "Button_Orange",
                       {{0, 6}, {40, 30}, 54});
  PopupWidgets::Button(panel, "ButtonClose", {0, -400}, {380, 116}, "Button_Grey",
                       {{0, 4}, {40, 30}, 42});
  // The names given to the children above are the paths Awake() and Start() search for, so a
  // rename has to be made in both places.
  root->AddComponent<PopupRate>();
  return root;
}

}  // namespace

std::string PopupRate::RATE_URL() {
  // One operand has to be a std::string, since a literal and a char pointer cannot be joined with
  // +. The market scheme is the one Android's store app answers to.
  return std::string("market://details?id=") + APPLICATION_IDENTIFIER;
}

void PopupRate::RegisterTemplate() {
  engine::TemplateRegistry::Register("ui", kTemplate, BuildPopupRate);
}

void PopupRate::PopShow(const std::vector<std::any>&) { PopShow(); }

void PopupRate::PopShow() {
  UIStation::ShowQueued<PopupRate>(eUI::Rate, kTemplate, &RegisterTemplate);
}

void PopupRate::Awake() {
  GUIBase::Awake();
  engine::Node* n = node();
  PanelPopupGroup = UIStation::Find<engine::RectTransform>(n, "PanelPopupGroup");
  ButtonRate = UIStation::Find<engine::Button>(n, "PanelPopupGroup/ButtonRate");
  ButtonClose = UIStation::Find<engine::Button>(n, "PanelPopupGroup/ButtonClose");
}

void PopupRate::Start() {
  if (ButtonRate) ButtonRate->onClick.AddListener([this] { Rate(); });
  if (ButtonClose) ButtonClose->onClick.AddListener([this] { Close(); });
  engine::Node* panel = PanelPopupGroup ? PanelPopupGroup->node() : nullptr;
  PopupWidgets::SetLocalized(PopupWidgets::Child<engine::Text>(panel, "TextTitle"), "Rate_Title");
  PopupWidgets::SetLocalized(PopupWidgets::Child<engine::Text>(panel, "TextContent"),
                             "Rate_Content");
  PopupWidgets::SetLocalized(PopupWidgets::CaptionOf(ButtonRate), "Rate_Yes");
  PopupWidgets::SetLocalized(PopupWidgets::CaptionOf(ButtonClose), "Rate_Later");
}

void PopupRate::OnDestroy() { hideLater_.Dispose(); }

void PopupRate::Show() {
  GUIBase::Show();
  // A hide still pending from an earlier tap would close the popup just shown. The rate button is
  // enabled again because Rate() leaves it disabled.
  hideLater_.Dispose();
  if (ButtonRate) ButtonRate->SetInteractable(true);
  ShowPopupScaleThenClose(PanelPopupGroup, ButtonClose);
}

void PopupRate::Rate() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  // Remembered even when the store cannot be opened: the player has answered.
  PreferenceSystem::SetIsRate(true);
  engine::Device::UrlOpener().Open(RATE_URL());
  // One close per tap: a second tap before the popup goes opens nothing more.
  if (ButtonRate) ButtonRate->SetInteractable(false);
  // The timer's callback holds a weak reference, so it does nothing once the popup has been
  // destroyed.
  engine::Weak<PopupRate> self(this);
  hideLater_ = Common::Timer(HIDE_DELAY, [self] {
    if (PopupRate* p = self.Get()) {
      // Cleared first because Hide() disposes hideLater_, which would otherwise be the very timer
      // now running.
      p->hideLater_ = engine::Handle();  // this call is the timer's last
      p->Hide();
    }
  });
}

// Leaves the IsRate preference alone, so the request can be queued again at a later level.
void PopupRate::Close() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupRate::Hide() {
  hideLater_.Dispose();
  GUIBase::Hide();
  // Both buttons reach this line, so the line held under eUI::Rate is released whichever one the
  // player tapped.
  UIStation::ReleaseLine(eUI::Rate);
}

}  // namespace game
