/*
 * Builds a framed doge picture and ties its colour and its tap to the saved game. Build creates
 * the picture before the component, so that Awake can find it. SetData changes the ID and the
 * sprite but not the colour, so CheckHave has to follow it, and again whenever ownership changes.
 */
#include "game/popups/element_album.h"

#include "engine/core/node.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "game/audio/music_system.h"
#include "game/popups/popup_share.h"
#include "game/save/player_data_system.h"
#include "game/ui/popup_widgets.h"

namespace game {

std::unique_ptr<engine::Node> ElementAlbum::Build(const std::string& name) {
  auto root = std::make_unique<engine::Node>(name);
  auto* rect = root->AddComponent<engine::RectTransform>();
  rect->sizeDelta = {WIDTH, HEIGHT};
  // The frame catches the tap for the whole picture.
  root->AddComponent<engine::Image>(engine::Sprite("ui", "Album_Frame"));
  PopupWidgets::Image(root.get(), "ImageDog", {0, -4}, {WIDTH - 56, HEIGHT - 56});
  root->AddComponent<engine::PointerListener>();
  root->AddComponent<ElementAlbum>();
  return root;
}

bool ElementAlbum::IsHave() const {
  // An empty ID counts as not owned, and the saved game is not asked.
  return !ID.empty() && PlayerDataSystem::Instance()->NowSceneData().HasDoge(ID);
}

void ElementAlbum::Awake() { PopupWidgets::FindInto(ImageDog, node(), "ImageDog"); }

void ElementAlbum::Start() {
  engine::PointerListener* listener = PopupWidgets::Listener(node());
  engine::Weak<ElementAlbum> self(this);
  listener->onClick.AddListener([self](engine::PointerEventData&) {
    if (ElementAlbum* e = self.Get()) e->ShowShare();
  });
}

void ElementAlbum::SetData(const std::string& id) {
  ID = id;
  if (ImageDog) ImageDog->sprite = engine::Sprite("dogebody", id);
}

void ElementAlbum::CheckHave() {
  if (ImageDog) ImageDog->color = IsHave() ? engine::Color::White() : engine::Color::Black();
}

void ElementAlbum::ShowShare() {
  // Ownership is asked again at the tap rather than taken from the colour CheckHave last set.
  if (!IsHave()) return;
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  if (PopupShare* share = PopupShare::Open()) share->Show(ID);
}

}  // namespace game
