// LanguageSwitch: changes the language of the texts while the game runs. The choice is stored
// (and kept over the system's language at later starts); every text on screen that shows a
// whole text of the table, hidden popups and pooled objects included, is swapped for the same
// text in the new language at once. Texts built from a table text and a value (a level, an
// amount) follow at their next refresh.
#pragma once

#include "game/data/localization_table.h"

namespace engine {
class Node;
}

namespace game {

class LanguageSwitch {
 public:
  // The language after `language` in the table's order: EN, ZH_TW, ZH_CH, JP, EN, ...
  static eLanguage Next(eLanguage language);
  // Stores `to`, makes it the language of the table and relabels every text under `root` (the
  // active scene's root when null). Returns the number of texts swapped.
  static int Apply(eLanguage to, engine::Node* root = nullptr);
  // Swaps, under `root`, each text that reads exactly the table's text of some ID in `from`
  // for that ID's text in `to`.
  static int Relabel(engine::Node* root, eLanguage from, eLanguage to);
};

}  // namespace game
