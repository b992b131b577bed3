#include "game/ui/ui_line_up.h"

namespace game {

UiLineUp::~UiLineUp() { wait_.Dispose(); }

bool UiLineUp::AddToLine(eUI ui, Entry entry) {
  // An existing entry stays as it is.
  const bool added = actions.emplace(static_cast<int>(ui), std::move(entry)).second;
  if (isLiningUp) return added;
  isLiningUp = true;
  if (CanExecuteAction && !wait_.IsRunning())
    wait_ = engine::Routines::Start(WaitStepThenExecute(), owner_);
  return added;
}

engine::Routine UiLineUp::WaitStepThenExecute() {
  co_await engine::FixedStep{};
  if (CanExecuteAction) ExecuteAction();  // paused meanwhile: the end of control starts it
}

void UiLineUp::ExecuteAction() {
  if (actions.empty()) return;
  // A showing popup holds the queue until its hide removes it; starting another entry now
  // would open a second queued popup over it.
  if (showing_ != eUI::None && IsLiningUp(showing_)) return;
  for (eUI ui : AllUI()) {
    auto it = actions.find(static_cast<int>(ui));
    if (it == actions.end()) continue;
    showing_ = ui;
    // Copies: the action may remove its own entry (a PopShow that gives up).
    Action action = it->second.first;
    std::vector<std::any> parameters = it->second.second;
    if (action) action(parameters);
    return;
  }
}

void UiLineUp::RemoveAction(eUI ui) {
  actions.erase(static_cast<int>(ui));
  if (showing_ == ui) showing_ = eUI::None;
  if (actions.empty()) {
    isLiningUp = false;
    return;
  }
  if (CanExecuteAction) ExecuteAction();
}

void UiLineUp::ControllingObserver(bool controlling) {
  CanExecuteAction = !controlling;
  if (!controlling) ExecuteAction();
}

}  // namespace game
