// The popups' rows: for every popup kind (eUI), the popup that serves it. This is the one place
// popups register: the queue finds a kind's entry point here, the scene registers every row's
// templates, and the asset check walks the rows.
#pragma once

namespace game {

// Sets every row; with `registerTemplates`, also registers each row's templates.
void RegisterPopupRows(bool registerTemplates = true);

}  // namespace game
