// UiLineUp: the popup queue. One entry per popup kind (a second entry for a kind already queued
// or showing is dropped); one queued popup shows at a time; the next is chosen by eUI
// declaration order; a showing popup keeps its entry until its own hide calls RemoveAction,
// which starts the next entry at once. The first entry of an idle queue starts one physics step
// after it was queued.
//
//   UIStation::Instance()->AddToLine(eUI::Offline, {&PopupOffline::PopShow, {amount}});
//   // and in PopupOffline::Hide():  GUIBase::Hide();
//   UIStation::Instance()->RemoveAction(eUI::Offline);
#pragma once

#include <any>
#include <functional>
#include <map>
#include <utility>
#include <vector>

#include "engine/core/object.h"
#include "engine/routine/routine.h"
#include "game/ui/e_ui.h"
#include "game/ui/ui_observers.h"

namespace game {

class UiLineUp : public IUIControllingObserver {
 public:
  // A queued popup's PopShow and the parameters it is called with.
  using Action = std::function<void(const std::vector<std::any>&)>;
  using Entry = std::pair<Action, std::vector<std::any>>;

  // `owner`: the queue's waits stop when it is destroyed.
  explicit UiLineUp(const engine::Object* owner = nullptr) : owner_(owner) {}
  ~UiLineUp() override;
  UiLineUp(const UiLineUp&) = delete;
  UiLineUp& operator=(const UiLineUp&) = delete;

  // False when the entry was dropped (ui already has one).
  bool AddToLine(eUI ui, Entry entry);
  // Removes ui's entry; starts the next entry, or goes idle when none is left.
  void RemoveAction(eUI ui);
  // Calls the first entry (by priority) unless a queued popup is showing.
  void ExecuteAction();
  // An entry for ui exists (queued or showing).
  bool IsLiningUp(eUI ui) const { return actions.count(static_cast<int>(ui)) > 0; }
  // While controlling, no entry starts; when control ends, the next entry starts.
  void ControllingObserver(bool controlling) override;

  // The member whose entry is showing, or None.
  eUI Showing() const { return showing_; }

  bool isLiningUp = false;
  std::map<int, Entry> actions;
  bool CanExecuteAction = true;

 private:
  engine::Routine WaitStepThenExecute();

  const engine::Object* owner_;
  engine::Handle wait_;
  eUI showing_ = eUI::None;
};

}  // namespace game
