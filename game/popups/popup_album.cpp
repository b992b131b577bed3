/*
 * Builds the album popup's node tree in code and fills its scrolling grid once, at creation; later
 * openings only refresh what the elements show. PopShow hands the template to the station's queue,
 * Awake finds the nodes by path and creates the elements, and Show refreshes them and starts the
 * opening animation. ElementAlbums holds weak references, so a slot can turn up empty and has to
 * be tested before use. Hide closes the body and releases the queue's line.
 */
#include "game/popups/popup_album.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/assets/template_registry.h"
#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/data/dog_table.h"
#include "game/data/localization_table.h"
#include "game/data/resource_station.h"
#include "game/popups/element_album.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

constexpr const char* kTemplate = "PopupAlbum";
constexpr const char* kElement = "ElementAlbum";

// The grid: four pictures a row inside the page.
constexpr int kColumns = 4;
constexpr float kGap = 18;
constexpr float kPadding = 22;
// Also the least height of the scroll content; see InitElement.
constexpr engine::Vec2 kViewSize{860, 1060};

// The node names given here are the paths that Awake and Start look up, so a rename must be made
// in both places. PopupAlbum is added last, once the nodes it searches for are in place.
std::unique_ptr<engine::Node> BuildPopupAlbum(const std::string& /*bundle*/,
                                              const std::string& name) {
  using engine::Sprite;
  auto root = PopupWidgets::Root(name);
  PopupWidgets::Dim(root.get());

  engine::Node* panel = PopupWidgets::Panel(root.get(), "PanelPopupGroup", {0, -10}, {980, 1440});
  PopupWidgets::Image(panel, "Header", {0, 690}, {700, 170}, Sprite("ui", "PanelHeader"), false);
  PopupWidgets::Title(panel, "TextTitle", {0, 700}, {560, 100}, 60,
                      engine::Color::FromBytes(0x7a, 0x4a, 0x1c));
  PopupWidgets::Text(panel, "TextCollected", {0, 560}, {760, 60}, 40, PopupWidgets::kInkSoft);

  // The album page with the scrolling grid on it.
  PopupWidgets::Image(panel, "Page", {0, -50}, {900, 1140}, Sprite("ui", "Album_Page"), false);
  // The content starts exactly as large as the view; InitElement raises its height once the number
  // of rows is known.
  engine::ScrollRect* scroll = engine::UiBuilder::CreateScrollView(
      panel, "AlbumScroll", {0, -50}, kViewSize, {kViewSize.x, kViewSize.y});
  scroll->movementType = engine::ScrollRect::MovementType::Elastic;

  PopupWidgets::CloseButton(panel, {420, 660});

  root->AddComponent<PopupAlbum>();
  return root;
}

}  // namespace

void PopupAlbum::RegisterTemplate() {
  engine::TemplateRegistry::Register("ui", kTemplate, BuildPopupAlbum);
  engine::TemplateRegistry::Register(
      "element", kElement,
      [](const std::string&, const std::string& name) { return ElementAlbum::Build(name); });
}

void PopupAlbum::PopShow(const std::vector<std::any>&) { PopShow(); }

void PopupAlbum::PopShow() {
  UIStation::ShowQueued<PopupAlbum>(eUI::Album, kTemplate, &RegisterTemplate);
}

// The references come first because InitElement needs AlbumScroll.
void PopupAlbum::Awake() {
  GUIBase::Awake();
  engine::Node* n = node();
  PanelPopupGroup = UIStation::Find<engine::RectTransform>(n, "PanelPopupGroup");
  AlbumScroll = UIStation::Find<engine::ScrollRect>(n, "PanelPopupGroup/AlbumScroll");
  ButtonClose = UIStation::Find<engine::Button>(n, "PanelPopupGroup/ButtonClose");
  InitElement();
}

void PopupAlbum::Start() {
  if (ButtonClose) ButtonClose->onClick.AddListener([this] { Close(); });
  engine::Node* panel = PanelPopupGroup ? PanelPopupGroup->node() : nullptr;
  PopupWidgets::SetLocalized(PopupWidgets::Child<engine::Text>(panel, "TextTitle"), "Album_Title");
  // The counter's words depend on the number owned, so it gets only its font here and its text
  // from UpdateData.
  PopupWidgets::UseGameFont({PopupWidgets::Child<engine::Text>(panel, "TextCollected")});
  UpdateData();
}

// Meant to run once per popup: it appends to ElementAlbums without clearing, so a second call
// would lay a second grid over the first.
void PopupAlbum::InitElement() {
  engine::RectTransform* content = AlbumScroll ? AlbumScroll->content.Get() : nullptr;
  if (!content) {
    engine::Log::Error("PopupAlbum: the album scroll view has no content");
    return;
  }
  const std::vector<std::string>& ids = ResourceStation::LoadJson<DogTable>().GetListID();
  const float cell = ElementAlbum::WIDTH + kGap;
  const float rowHeight = ElementAlbum::HEIGHT + kGap;
  for (size_t i = 0; i < ids.size(); ++i) {
    ElementAlbum* element = UIStation::LoadElement<ElementAlbum>(kElement, content->node());
    if (!element) {
      engine::Log::Error("PopupAlbum: no " + std::string(kElement) + " element");
      return;
    }
    // Fills row by row: index 5 goes to column 1 of row 1, both counted from 0.
    const int column = static_cast<int>(i % kColumns);
    const int row = static_cast<int>(i / kColumns);
    if (auto* rect = element->node()->GetComponent<engine::RectTransform>()) {
      // Anchored to the top centre of the content. The four columns lie at -1.5, -0.5, 0.5 and 1.5
      // cells from the middle, and y runs downwards: the padding, half an element, then whole
      // rows.
      rect->anchorMin = rect->anchorMax = {0.5f, 1};
      rect->SetAnchoredPosition({(column - (kColumns - 1) * 0.5f) * cell,
                                 -(kPadding + ElementAlbum::HEIGHT * 0.5f + row * rowHeight)});
    }
    element->SetData(ids[i]);
    ElementAlbums.emplace_back(element);
  }
  // Rounds up so that a part-filled row counts: 8 doges give 2 rows, 9 give 3.
  const int rows = static_cast<int>((ids.size() + kColumns - 1) / kColumns);
  // Each row brings a gap with it, but the last has nothing beneath, so one gap is taken off. The
  // maximum keeps a short or empty album as tall as the view.
  content->sizeDelta.y =
      std::max(kViewSize.y, kPadding * 2 + rows * rowHeight - (rows > 0 ? kGap : 0));
}

// Null both for an index past the end and for an element that no longer exists.
ElementAlbum* PopupAlbum::Element(size_t i) const {
  return i < ElementAlbums.size() ? ElementAlbums[i].Get() : nullptr;
}

void PopupAlbum::Show() {
  GUIBase::Show();
  UpdateData();
  // The grid opens at its top; the scroll view rests while the body scales in (at scale 0 it
  // has no size to scroll in).
  if (AlbumScroll) {
    AlbumScroll->StopMovement();
    if (engine::RectTransform* content = AlbumScroll->content.Get())
      content->SetAnchoredPosition({0, 0});
    AlbumScroll->SetEnabled(false);
  }
  // Held weakly because the callback runs when the animation ends, and the scroll view may be gone
  // by then.
  engine::Weak<engine::ScrollRect> scroll(AlbumScroll);
  ShowPopupScaleThenClose(PanelPopupGroup, ButtonClose, [scroll] {
    if (engine::ScrollRect* s = scroll.Get()) s->SetEnabled(true);
  });
}

// Each element is refreshed before it is counted. Elements that are gone add nothing to the owned
// count but still belong to the total, which is the size of the list.
void PopupAlbum::UpdateData() {
  int owned = 0;
  for (auto& weak : ElementAlbums)
    if (ElementAlbum* e = weak.Get()) {
      e->CheckHave();
      owned += e->IsHave();
    }
  engine::Node* panel = PanelPopupGroup ? PanelPopupGroup->node() : nullptr;
  if (auto* text = PopupWidgets::Child<engine::Text>(panel, "TextCollected"))
    text->text = Common::Format(LocalizationTable::LocalizationText("Album_Collected"),
                                {std::to_string(owned), std::to_string(ElementAlbums.size())});
}

void PopupAlbum::Close() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonNo);
  Hide();
}

void PopupAlbum::Hide() {
  GUIBase::Hide();
  UIStation::ReleaseLine(eUI::Album);
}

// Calls the base versions by name: this class's Hide would release the queue's line, and its Show
// would scroll back to the top and play the opening animation again.
void PopupAlbum::TempHide(bool hide) {
  if (hide)
    GUIBase::Hide();
  else
    GUIBase::Show();
}

}  // namespace game
