// UIStation: the popup manager. It sits on the popup canvas, whose child "Disable" is the
// hidden holder; it creates each popup on first use from its template (bundle `ui`), keeps it,
// and owns the popup queue (UiLineUp). The Escape key (also the phone's back button) runs
// EscapeDo() while a popup is open.
//
// A popup, step by step (PopupOffline as the example):
//   1. class PopupOffline : public GUIBase { ... };   -- named "PopupOffline" in eUI's table
//      Override Hide() to call GUIBase::Hide() and then
//      UIStation::Instance()->RemoveAction(eUI::Offline) when the popup takes part in the queue.
//   2. Register its template: engine::TemplateRegistry::Register("ui", "PopupOffline", factory);
//      the factory builds the node tree and adds the PopupOffline component.
//   3. static void PopShow(const std::vector<std::any>& p): the queue's entry point; it opens the
//      popup with UIStation::Canvas<PopupOffline>() and its Show..., or, when it cannot,
//      calls RemoveAction(eUI::Offline) at once (ShowQueued does both for a popup whose Show()
//      takes no parameters).
//   4. Queue it: UIStation::Instance()->AddToLine(eUI::Offline, {&PopupOffline::PopShow,
//   {amount}});
//      or open it directly: UIStation::Canvas<PopupOffline>()->Show();
#pragma once

#include <fmt/format.h>

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeinfo>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "game/base/singleton.h"
#include "game/ui/e_ui.h"
#include "game/ui/gui_base.h"
#include "game/ui/ui_line_up.h"

namespace engine {
class App;
}

namespace game {

class UIStation : public SingletonMono<UIStation> {
 public:
  UIStation();
  ~UIStation() override;

  // The creation hook: the visible canvas is this node, the holder its child "Disable" (made,
  // hidden, when missing); the popup collection starts empty; the queue is new.
  void Awake() override;
  void OnDestroy() override;

  // ---- popups ----
  // The popup of class T, created from its template on first use (it then starts open). nullptr
  // (logged) when T serves no eUI member or its template cannot be built.
  template <class T>
  static T* Canvas() {
    const eUI key = GetUIClassType<T>();
    GUIBase* popup = Stored(key);
    if (!popup) {
      engine::Node* n = CreatePopupObject(key, ShortTypeName(typeid(T)));
      if (!n) return nullptr;
      T* made = n->GetComponent<T>();
      if (!made) {
        engine::Log::Error(fmt::format("{} has no {}", n->Name(), ShortTypeName(typeid(T))));
        n->Destroy();
        return nullptr;
      }
      made->SetAbleCanvas(EnableCanvas(), DisableCanvas());
      Store(key, made);
      popup = made;
    }
    return dynamic_cast<T*>(popup);
  }
  // The same, after registering the popup's templates with `registerTemplates` when the ui
  // template `name` is missing.
  template <class T>
  static T* Canvas(const std::string& name, void (*registerTemplates)()) {
    if (!engine::TemplateRegistry::Find("ui", name)) registerTemplates();
    return Canvas<T>();
  }
  // The queue's entry point of a popup without parameters: opens the popup T (from
  // Canvas(name, registerTemplates)), or releases the queue's entry of `ui` at once when the
  // popup cannot be built.
  template <class T>
  static void ShowQueued(eUI ui, const std::string& name, void (*registerTemplates)()) {
    if (T* popup = Canvas<T>(name, registerTemplates))
      popup->Show();
    else
      ReleaseLine(ui);
  }
  // A new instance of the ui template `name` under the station's canvas; its T component.
  template <class T>
  static T* Load(std::string_view name) {
    engine::Node* n = LoadUI(name);
    return n ? n->GetComponent<T>() : nullptr;
  }
  // A new instance of the element template `name` under `parent` (bundle `element`).
  static engine::Node* LoadElement(std::string_view name, engine::Node* parent);
  template <class T>
  static T* LoadElement(std::string_view name, engine::Node* parent) {
    engine::Node* n = LoadElement(name, parent);
    return n ? n->GetComponent<T>() : nullptr;
  }

  // The first member (declaration order) whose popup class is T; None when there is none.
  // Classes are matched by their name without namespace.
  template <class T>
  static eUI GetUIClassType() {
    return GetUIClassType(typeid(T));
  }
  static eUI GetUIClassType(const std::type_info& type);
  static eUI GetUIClassType(std::string_view className);

  static bool IsExist(eUI ui);
  static bool IsOpen(eUI ui);
  // Closes an open popup (its Hide); for a created but closed one, releases its queue entry.
  static void Hide(eUI ui);
  // The visible canvas holds more than the hidden holder.
  static bool HaveAnyPopupOpen();
  // The created popup of `ui`, or nullptr.
  static GUIBase* Get(eUI ui) { return Stored(ui); }

  static engine::Node* EnableCanvas() { return enableCanvas.Get(); }
  static engine::Node* DisableCanvas() { return disableCanvas.Get(); }

  // ---- what serves each popup kind (registered by game/popups/popup_rows.cpp) ----
  struct Row {
    // The queue's entry point: opens the popup with the queued arguments.
    void (*PopShow)(const std::vector<std::any>& parameters) = nullptr;
    // Registers the popup's templates.
    void (*RegisterTemplate)() = nullptr;
    // Closes a popup that is opened at once rather than queued (the loading popup).
    void (*Close)() = nullptr;
  };
  static void SetRow(eUI ui, Row row);
  // The row of `ui`, or nullptr when no popup serves it.
  static const Row* GetRow(eUI ui);
  // Queues the popup of `ui` with its PopShow arguments (logged and dropped without a row).
  // False when dropped: no row, or ui is queued or showing already.
  bool Queue(eUI ui, std::vector<std::any> parameters);
  // Opens or closes the popup of `ui` at once, outside the queue.
  static void OpenNow(eUI ui, const std::vector<std::any>& parameters);
  static void CloseNow(eUI ui);

  // ---- the queue ----
  // False when dropped: ui is queued or showing already.
  bool AddToLine(eUI ui, UiLineUp::Entry entry) {
    return uiLineUp->AddToLine(ui, std::move(entry));
  }
  void RemoveAction(eUI ui) { uiLineUp->RemoveAction(ui); }
  // RemoveAction on the station, when there is one.
  static void ReleaseLine(eUI ui) {
    if (UIStation* station = Instance()) station->RemoveAction(ui);
  }
  bool IsLiningUp(eUI ui) const { return uiLineUp->IsLiningUp(ui); }
  UiLineUp& LineUp() { return *uiLineUp; }

  // ---- finding children ----
  // The child of `root` at `path` ("a/b"); logs "Find root id null" for a null root.
  static engine::Node* Find(engine::Node* root, std::string_view path);
  static engine::Node* FindSceneObject(engine::Node* root, std::string_view path);
  // The child's component T. Logs "Find<T> root is null" for a null root and "{path} is null"
  // when there is no such child.
  template <class T>
  static T* Find(engine::Node* root, std::string_view path) {
    engine::Node* n = FindChecked(root, path, ShortTypeName(typeid(T)), "root");
    return n ? n->GetComponent<T>() : nullptr;
  }
  // The same from a rectangle; a null rectangle logs "Find<T> rect is null".
  template <class T>
  static T* Find(engine::RectTransform* root, std::string_view path) {
    engine::Node* n =
        FindChecked(root ? root->node() : nullptr, path, ShortTypeName(typeid(T)), "rect");
    return n ? n->GetComponent<T>() : nullptr;
  }
  // The T components of the child and all its descendants (inactive ones too).
  template <class T>
  static std::vector<T*> FindChildrens(engine::Node* root, std::string_view path) {
    return Collect<T>(FindChecked(root, path, ShortTypeName(typeid(T)), "root"));
  }
  template <class T>
  static std::vector<T*> FindChildrens(engine::RectTransform* root, std::string_view path) {
    return Collect<T>(
        FindChecked(root ? root->node() : nullptr, path, ShortTypeName(typeid(T)), "rect"));
  }

  // Closes the topmost open popup under the station through its EscapeDo(); false when none
  // is open.
  bool EscapeDo();

  // The canvas scaler of the station's canvas (nullptr when it has none).
  engine::CanvasScaler* canvasScaler = nullptr;
  // The application version the version text shows; empty unless the scene sets it.
  std::string AppVertion;

 private:
  template <class T>
  static std::vector<T*> Collect(engine::Node* n) {
    return n ? n->GetComponentsInChildren<T>(true) : std::vector<T*>{};
  }
  static GUIBase* Stored(eUI key);
  static void Store(eUI key, GUIBase* popup);
  static engine::Node* CreatePopupObject(eUI key, const std::string& className);
  static engine::Node* LoadUI(std::string_view name);
  static engine::Node* FindChecked(engine::Node* root, std::string_view path,
                                   const std::string& className, const char* rootKind);
  void BindEscape();

  static std::map<eUI, engine::Weak<GUIBase>> collection;
  static engine::Weak<engine::Node> enableCanvas;
  static engine::Weak<engine::Node> disableCanvas;

  std::unique_ptr<UiLineUp> uiLineUp;
  engine::App* escapeApp_ = nullptr;
  int escapeListener_ = 0;
};

}  // namespace game
