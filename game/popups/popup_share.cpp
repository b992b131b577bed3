/*
 * Builds the share card, fills it with one doge and dresses it for the screenshot. Show(id) goes
 * through SetDoge(), which swaps the pooled picture, the background and the name. Share() gives
 * ShareControl two callbacks that lead to ChangeShareState(), first to hide the buttons, title and
 * album, then to bring them back. DogObject and albumWasOpen_ carry what has to be undone: the
 * picture to return to the pool and the album to show again.
 */
#include "game/popups/popup_share.h"

#include <fmt/format.h>

#include <optional>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/audio/music_system.h"
#include "game/data/chd_index_table.h"
#include "game/data/content_counts.h"
#include "game/data/dog_table.h"
#include "game/data/e_bundle.h"
#include "game/data/localization_table.h"
#include "game/data/pool_system.h"
#include "game/data/resource_station.h"
#include "game/popups/popup_album.h"
#include "game/services/share_control.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

using engine::Color;
using engine::Sprite;

constexpr const char* kTemplate = "PopupShare";

std::unique_ptr<engine::Node> BuildPopupShare(const std::string& /*bundle*/,
                                              const std::string& name) {
  auto root = PopupWidgets::Root(name);
  PopupWidgets::Dim(root.get());

  engine::Node* group = PopupWidgets::Rect(root.get(), "PanelPopupGroup", {0, 40}, {860, 1600});
  // The card: the doge on its city's background in a frame, its name on a ribbon, the title
  // plate at the top (the game's logo covers it in the picture).
  engine::Node* card = PopupWidgets::Panel(group, "Card", {0, 90}, {780, 1380});
  // Only a starting background: SetDoge() replaces the sprite with the one the doge table names.
  PopupWidgets::Image(card, "ImageBack", {0, 8}, {696, 1238}, Sprite("share", "ShareBg1"), false);
  PopupWidgets::Image(card, "Glow", {0, 0}, {680, 680}, Sprite("ui", "Glow"));
  // Siblings draw in order, so the doge's picture stands in front of the glow and behind the
  // ribbon and name added after it.
  PopupWidgets::Rect(card, "DogParent", {0, -10}, {600, 600});
  PopupWidgets::Image(card, "Ribbon", {0, -400}, {680, 159}, Sprite("ui", "Ribbon"));
  PopupWidgets::Title(card, "TextDogName", {0, -386}, {480, 80}, 58,
                      Color::FromBytes(0x9a, 0x2a, 0x2a));
  engine::Text* title = PopupWidgets::Text(card, "TextTitle", {0, 477}, {420, 90}, 44,
                                           Color::FromBytes(0x2f, 0x8a, 0x3a));
  title->style = engine::FontStyle::Bold;
  engine::Image* logo =
      PopupWidgets::Image(card, "ImageLogo", {0, 477}, {520, 260}, Sprite("ui", "Logo"));
  // The logo shares the title's position and is drawn over it, so it stays hidden until
  // ChangeShareState(true) swaps the two.
  logo->node()->SetActive(false);

  engine::Button* share =
      PopupWidgets::Button(group, "ButtonShare", {0, -710}, {500, 150}, "Button_Green");
  PopupWidgets::Image(share->node(), "Icon", {-170, 6}, {84, 84}, Sprite("icon", "Share"));
  // The icon is 84 wide and centred at -170, so it covers -212 to -128; the caption moves 40 to
  // the right to balance it.
  PopupWidgets::PlaceCaption(share, {40, 6});
  PopupWidgets::CloseButton(group, {360, 760});

  root->AddComponent<PopupShare>();
  return root;
}

// A doge's share picture: it fills the card's doge area.
std::unique_ptr<engine::Node> BuildShareModel(const std::string& bundle, const std::string& name) {
  auto root = std::make_unique<engine::Node>(name);
  root->AddComponent<engine::RectTransform>()->Stretch();
  auto* image = root->AddComponent<engine::Image>(Sprite(bundle, name));
  // The picture is stretched over its parent, so keeping its aspect prevents distortion. It takes
  // no raycasts, so it does not catch taps.
  image->preserveAspect = true;
  image->raycastTarget = false;
  return root;
}

// The suffix must match the name SetDoge() asks the pool for: doge "x" is registered and requested
// as "x_Share".
std::vector<std::string> ShareModelNames(int cityID) {
  std::vector<std::string> names;
  for (const std::string& doge : ContentCounts::DogesOfCity(cityID))
    names.push_back(doge + "_Share");
  return names;
}

}  // namespace

void PopupShare::RegisterTemplate() {
  engine::TemplateRegistry::Register("ui", kTemplate, BuildPopupShare);
  // Cities count from 1 up to and including n. Each lambda copies c, so every family keeps its own
  // city after the loop has moved on.
  for (int c = 1, n = ContentCounts::Cities(); c <= n; ++c)
    engine::TemplateRegistry::RegisterFamily(
        CityBundleName(eCityBundle::Share, c), [c] { return ShareModelNames(c); }, BuildShareModel);
}

PopupShare* PopupShare::Open() {
  return UIStation::Canvas<PopupShare>(kTemplate, &RegisterTemplate);
}

void PopupShare::Awake() {
  GUIBase::Awake();
  engine::Node* n = node();
  PanelPopupGroup = UIStation::Find<engine::RectTransform>(n, "PanelPopupGroup");
  DogParent = UIStation::Find(n, "PanelPopupGroup/Card/DogParent");
  ImageBack = UIStation::Find<engine::Image>(n, "PanelPopupGroup/Card/ImageBack");
  TextDogName = UIStation::Find<engine::Text>(n, "PanelPopupGroup/Card/TextDogName");
  ImageLogo = UIStation::Find<engine::Image>(n, "PanelPopupGroup/Card/ImageLogo");
  ButtonShare = UIStation::Find<engine::Button>(n, "PanelPopupGroup/ButtonShare");
  ButtonClose = UIStation::Find<engine::Button>(n, "PanelPopupGroup/ButtonClose");
}

void PopupShare::Start() {
  if (ButtonShare) ButtonShare->onClick.AddListener([this] { Share(); });
  if (ButtonClose) ButtonClose->onClick.AddListener([this] { Close(); });
  // SetDoge() writes the name straight into the text instead of through SetLocalized, so its font
  // is given here.
  if (TextDogName) TextDogName->font = LocalizationTable::DefaultFont;
  PopupWidgets::SetLocalized(PopupWidgets::CaptionOf(ButtonShare), "Share");
  if (engine::Node* title = TitleText())
    PopupWidgets::SetLocalized(title->GetComponent<engine::Text>(), "Share_Title");
}

// The title has no field of its own; it is looked up beside the logo. The result is null when the
// logo was not found, so callers test it.
engine::Node* PopupShare::TitleText() const {
  return ImageLogo ? ImageLogo->node()->Parent()->Find("TextTitle") : nullptr;
}

void PopupShare::Show(const std::string& id) {
  GUIBase::Show();
  SetDoge(id);
  // Puts back the everyday look, in case the card was last left in its screenshot state with the
  // logo in place of the title and the share button hidden.
  if (ImageLogo) ImageLogo->node()->SetActive(false);
  if (engine::Node* title = TitleText()) title->SetActive(true);
  if (ButtonShare) ButtonShare->node()->SetActive(true);
  ShowPopupScaleThenClose(PanelPopupGroup, ButtonClose);
  // Hide() undoes this with ShowAlbumClose(true); without that the album would be left with no
  // close button.
  ShowAlbumClose(false);
}

void PopupShare::ShowAlbumClose(bool show) {
  // The card stands over the album: one close button on screen, the card's.
  if (auto* album = dynamic_cast<PopupAlbum*>(UIStation::Get(eUI::Album));
      album && album->ButtonClose)
    album->ButtonClose->node()->SetActive(show);
}

void PopupShare::SetDoge(const std::string& id) {
  // The old picture goes back to the pool before a new one is fetched, so the card holds one at
  // most, even when the same card is shown for another doge.
  HideDoge();
  const int cityID = ResourceStation::LoadJson<CHDIndexTable>().CityID(id);
  const std::string bundleName = CityBundleName(eCityBundle::Share, cityID);
  const std::optional<eBundle> bundle = BundleFromName(bundleName);
  if (!bundle) {
    // A missing bundle costs only the picture: the background and name below are still set, and
    // DogObject stays empty after HideDoge().
    engine::Log::Error(fmt::format("PopupShare: no share bundle {0} for {1}", bundleName, id));
  } else if (DogParent) {
    engine::Node* model =
        PoolSystem::Instance()->GetSceneObject(*bundle, fmt::format("{0}_Share", id), DogParent);
    if (model) {
      // A pooled picture may come back with the layout, scale or active state of its last use, so
      // all three are set again.
      if (auto* rect = model->GetComponent<engine::RectTransform>()) rect->Stretch();
      model->SetLocalScale(1);
      model->SetActive(true);
      DogObject = model;
    }
  }
  const DogTable& dogs = ResourceStation::LoadJson<DogTable>();
  if (ImageBack) ImageBack->sprite = Sprite("share", dogs.ShareBackground(id));
  if (TextDogName) TextDogName->text = LocalizationTable::LocalizationText(dogs.LocalName(id));
}

void PopupShare::HideDoge() {
  // DogObject is weak, so a picture already destroyed is skipped. Clearing it afterwards makes a
  // second call harmless, as when Hide() is followed by another Show().
  if (engine::Node* model = DogObject.Get()) PoolSystem::Instance()->Recover(model);
  DogObject = nullptr;
}

void PopupShare::Share() {
  if (ShareControl::IsSharing()) return;  // one picture at a time
  // The card may be destroyed while the picture is being taken; each callback then finds nothing
  // and returns.
  engine::Weak<PopupShare> self(this);
  ShareControl::Share(
      [self] {
        if (PopupShare* p = self.Get()) p->ChangeShareState(true);
      },
      [self] {
        if (PopupShare* p = self.Get()) p->ChangeShareState(false);
      });
}

void PopupShare::ChangeShareState(bool isShare) {
  auto* album = dynamic_cast<PopupAlbum*>(UIStation::Get(eUI::Album));
  if (isShare) {
    // Remembered before the album is hidden, so that the closing call restores only an album this
    // card hid.
    albumWasOpen_ = album && album->IsOpen();
    if (albumWasOpen_) album->TempHide(true);
  } else if (albumWasOpen_) {
    // Reset at once, so a repeated closing call does not bring the album back twice. The album was
    // fetched anew above, as it may have gone meanwhile, and the card is raised only if it is
    // still open.
    albumWasOpen_ = false;
    if (album) album->TempHide(false);
    // Back on top of the album.
    if (IsOpen()) node()->SetAsLastSibling();
  }
  // Runs for both states: the buttons and title are visible exactly when the logo is not.
  if (ButtonClose) ButtonClose->node()->SetActive(!isShare);
  if (ButtonShare) ButtonShare->node()->SetActive(!isShare);
  if (ImageLogo) ImageLogo->node()->SetActive(isShare);
  if (engine::Node* title = TitleText()) title->SetActive(!isShare);
}

void PopupShare::Close() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupShare::Hide() {
  // The picture is returned to the pool here too, so a closed card does not keep holding it.
  HideDoge();
  ShowAlbumClose(true);
  GUIBase::Hide();
}

}  // namespace game
