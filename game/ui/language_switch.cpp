/*
 * Switches language by rewriting the texts already shown, matched by their wording rather than by
 * ID. Apply saves the choice, moves the table to the new language and passes the old and new ones
 * to Relabel. Relabel pairs each old text with its translation, and Swap applies the pairs to UI
 * and world texts.
 */
#include "game/ui/language_switch.h"

#include <string>
#include <unordered_map>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/world_text.h"
#include "engine/ui/text.h"
#include "game/data/resource_station.h"
#include "game/save/preference_system.h"

namespace game {

namespace {

using Lookup = std::unordered_map<std::string, std::string>;

template <class T>
int Swap(engine::Node* root, const Lookup& to) {
  int swapped = 0;
  for (T* t : root->GetComponentsInChildren<T>(/*includeInactive=*/true)) {
    auto it = to.find(t->text);
    // Looked up once per component, so a text just translated is not translated again.
    if (it == to.end() || it->second == t->text) continue;
    t->text = it->second;
    ++swapped;
  }
  return swapped;
}

}  // namespace

eLanguage LanguageSwitch::Next(eLanguage language) {
  switch (language) {
    case eLanguage::EN:
      return eLanguage::ZH_TW;
    case eLanguage::ZH_TW:
      return eLanguage::ZH_CH;
    case eLanguage::ZH_CH:
      return eLanguage::JP;
    case eLanguage::JP:
      break;
  }
  return eLanguage::EN;
}

int LanguageSwitch::Apply(eLanguage to, engine::Node* root) {
  // Read before the table's language is overwritten below: given two equal languages, Relabel
  // swaps nothing.
  const eLanguage from = LocalizationTable::language;
  PreferenceSystem::SetNowLanguage(to);
  PreferenceSystem::SetIsLanguageChosen(true);
  LocalizationTable::language = to;
  if (!root) {
    engine::Scene* scene = engine::SceneManager::Active();
    root = scene ? scene->Root() : nullptr;
  }
  // With no active scene the choice is still stored, and 0 is returned.
  return root ? Relabel(root, from, to) : 0;
}

int LanguageSwitch::Relabel(engine::Node* root, eLanguage from, eLanguage to) {
  if (!root || from == to) return 0;
  const LocalizationTable& table = ResourceStation::LoadJson<LocalizationTable>();
  Lookup lookup;
  for (const std::string& id : table.GetListID()) {
    const std::string before = table.Text(id, from);
    // Short texts the languages share ("OK", digits) would swap back and forth: first one wins.
    if (!before.empty()) lookup.emplace(before, table.Text(id, to));
  }
  return Swap<engine::Text>(root, lookup) + Swap<engine::WorldText>(root, lookup);
}

}  // namespace game
