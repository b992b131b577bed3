/*
 * Creates popups on first request, remembers them per eUI member, and routes opening, closing and
 * Escape to them. Awake has to run first: it sets the two canvases that Canvas<T>() hands to a new
 * popup, and makes the queue that AddToLine and RemoveAction dereference. What serves each kind is
 * kept in a separate table of function pointers filled by SetRow; Queue hands a row's PopShow to
 * UiLineUp, while OpenNow and CloseNow call the row directly. Popup map, canvases and table are
 * static, but the queue belongs to the station instance.
 */
#include "game/ui/ui_station.h"

#include <fmt/format.h>

#include <map>

#include "engine/core/app.h"
#include "engine/core/log.h"
#include "engine/core/platform.h"
#include "game/data/resource_station.h"

namespace game {

// The map does not own the popups. A handle whose Get() gives null counts as not created, so
// Canvas<T>() builds the popup again and Store overwrites the entry.
std::map<eUI, engine::Weak<GUIBase>> UIStation::collection;
engine::Weak<engine::Node> UIStation::enableCanvas;
engine::Weak<engine::Node> UIStation::disableCanvas;

UIStation::UIStation() = default;
UIStation::~UIStation() = default;

void UIStation::Awake() {
  // The map is static and outlives a station, so entries left by an earlier one have to go.
  collection.clear();
  enableCanvas = node();
  engine::Node* holder = Find(node(), "Disable");
  if (!holder) {
    holder = node()->CreateChild("Disable");
    holder->AddComponent<engine::RectTransform>()->Stretch();
  }
  // Closed popups are neither drawn nor touched.
  holder->SetActive(false);
  disableCanvas = holder;
  canvasScaler = node()->GetComponent<engine::CanvasScaler>();
  uiLineUp = std::make_unique<UiLineUp>(this);
  BindEscape();
}

void UIStation::OnDestroy() {
  // The stored pointer is compared before it is used: if that app is no longer the current one, it
  // may be gone and must not be called.
  if (escapeApp_ && engine::App::Current() == escapeApp_)
    escapeApp_->RemoveEventListener(escapeListener_);
  escapeApp_ = nullptr;
}

void UIStation::BindEscape() {
  escapeApp_ = engine::App::Current();
  if (!escapeApp_) return;
  engine::Weak<UIStation> self(this);
  escapeListener_ = escapeApp_->AddEventListener([self](const engine::PlatformEvent& e) {
    if (e.type != engine::PlatformEvent::Type::KeyDown || e.key != engine::Key::Escape) return;
    UIStation* station = self.Get();
    if (station && HaveAnyPopupOpen()) station->EscapeDo();
  });
}

GUIBase* UIStation::Stored(eUI key) {
  auto it = collection.find(key);
  return it == collection.end() ? nullptr : it->second.Get();
}

void UIStation::Store(eUI key, GUIBase* popup) { collection[key] = popup; }

engine::Node* UIStation::CreatePopupObject(eUI key, const std::string& className) {
  std::string_view file = aUIAttribute::GetFileName(key);
  if (key == eUI::None || file.empty()) {
    engine::Log::Error(fmt::format("{} is not a popup of eUI", className));
    return nullptr;
  }
  return LoadUI(file);
}

engine::Node* UIStation::LoadUI(std::string_view name) {
  UIStation* station = Instance();
  if (!station) {
    engine::Log::Error(fmt::format("no scene to load {} into", name));
    return nullptr;
  }
  return ResourceStation::LoadSceneObject(eBundle::ui, name, station->node());
}

engine::Node* UIStation::LoadElement(std::string_view name, engine::Node* parent) {
  return ResourceStation::LoadSceneObject(eBundle::element, name, parent);
}

eUI UIStation::GetUIClassType(const std::type_info& type) {
  return GetUIClassType(ShortTypeName(type));
}

eUI UIStation::GetUIClassType(std::string_view className) {
  if (className.empty()) return eUI::None;
  for (eUI ui : AllUI())
    if (aUIAttribute::GetClassType(ui) == className) return ui;
  return eUI::None;
}

bool UIStation::IsExist(eUI ui) { return Stored(ui) != nullptr; }

bool UIStation::IsOpen(eUI ui) {
  GUIBase* popup = Stored(ui);
  return popup && popup->IsOpen();
}

void UIStation::Hide(eUI ui) {
  GUIBase* popup = Stored(ui);
  if (!popup) return;
  // An open popup's own Hide() is expected to release its queue entry. A closed one may still have
  // an entry waiting, which is removed here.
  if (popup->IsOpen()) {
    popup->Hide();
  } else if (UIStation* station = Existing()) {
    station->RemoveAction(ui);
  }
}

bool UIStation::HaveAnyPopupOpen() {
  engine::Node* enable = enableCanvas.Get();
  // The holder "Disable" is itself a child of this canvas: one child means nothing is open, two
  // mean one popup.
  return enable && enable->ChildCount() > 1;
}

engine::Node* UIStation::Find(engine::Node* root, std::string_view path) {
  if (!root) {
    engine::Log::Error("Find root id null");
    return nullptr;
  }
  return root->Find(path);
}

engine::Node* UIStation::FindSceneObject(engine::Node* root, std::string_view path) {
  return Find(root, path);
}

engine::Node* UIStation::FindChecked(engine::Node* root, std::string_view path,
                                     const std::string& className, const char* rootKind) {
  if (!root) {
    engine::Log::Error(fmt::format("Find<{}> {} is null", className, rootKind));
    return nullptr;
  }
  engine::Node* n = root->Find(path);
  if (!n) engine::Log::Error(fmt::format("{} is null", path));
  return n;
}

// The search includes inactive nodes, so closed popups are listed too and are skipped by IsOpen().
// One call closes at most one popup.
bool UIStation::EscapeDo() {
  // Depth-first order lists open popups in drawing order, so the last open one is on top.
  std::vector<GUIBase*> popups = node()->GetComponentsInChildren<GUIBase>(true);
  for (auto it = popups.rbegin(); it != popups.rend(); ++it) {
    if ((*it)->IsOpen()) {
      (*it)->EscapeDo();
      return true;
    }
  }
  return false;
}

namespace {

std::map<eUI, UIStation::Row>& Rows() {
  static std::map<eUI, UIStation::Row> rows;
  return rows;
}

// A non-null result guarantees a PopShow to call. A row that has only Close is logged and refused
// here, yet still works with CloseNow.
const UIStation::Row* ServedRow(eUI ui) {
  const UIStation::Row* row = UIStation::GetRow(ui);
  if (!row || !row->PopShow) engine::Log::Error(fmt::format("no popup serves {0}", UIName(ui)));
  return row && row->PopShow ? row : nullptr;
}

}  // namespace

void UIStation::SetRow(eUI ui, Row row) { Rows()[ui] = row; }

const UIStation::Row* UIStation::GetRow(eUI ui) {
  auto it = Rows().find(ui);
  // The address stays valid while other rows are added, because std::map does not move its
  // elements.
  return it == Rows().end() ? nullptr : &it->second;
}

bool UIStation::Queue(eUI ui, std::vector<std::any> parameters) {
  const Row* row = ServedRow(ui);
  return row && AddToLine(ui, {row->PopShow, std::move(parameters)});
}

void UIStation::OpenNow(eUI ui, const std::vector<std::any>& parameters) {
  if (const Row* row = ServedRow(ui)) row->PopShow(parameters);
}

void UIStation::CloseNow(eUI ui) {
  if (const Row* row = GetRow(ui); row && row->Close) row->Close();
}

}  // namespace game
