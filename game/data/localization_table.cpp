/*
 * Resolves text IDs to display strings in the language of the process. Building the table from
 * text sets the static language, taken from the installed source or, without one, from the lang
 * option. Lookups then pick that column and expand the line-break marks, so a source has to be
 * installed before the table is built.
 */
#include "game/data/localization_table.h"

#include "game/base/game_options.h"
#include "game/data/resource_station.h"

namespace game {

eLanguage LocalizationTable::language = eLanguage::EN;

namespace {

// A function-local static is built on first use, so a source can be installed even while other
// statics are still being initialised.
LocalizationTable::LanguageSource& Source() {
  static LocalizationTable::LanguageSource source;
  return source;
}

// An unset option, or a name ParseLanguage does not know such as "en" in lower case, gives EN.
eLanguage DefaultLanguage() {
  const auto& lang = GameOptions::Get().lang;
  if (lang)
    if (auto l = ParseLanguage(*lang)) return *l;
  return eLanguage::EN;
}

}  // namespace

std::string_view LanguageName(eLanguage language) {
  switch (language) {
    case eLanguage::EN:
      return "EN";
    case eLanguage::ZH_TW:
      return "ZH_TW";
    case eLanguage::ZH_CH:
      return "ZH_CH";
    case eLanguage::JP:
      return "JP";
  }
  return "EN";
}

std::optional<eLanguage> ParseLanguage(std::string_view name) {
  if (name == "EN") return eLanguage::EN;
  if (name == "ZH_TW") return eLanguage::ZH_TW;
  if (name == "ZH_CH") return eLanguage::ZH_CH;
  if (name == "JP") return eLanguage::JP;
  return std::nullopt;
}

const std::string& LocalizationData::Column(eLanguage language) const {
  switch (language) {
    case eLanguage::ZH_TW:
      return ZH_TW;
    case eLanguage::ZH_CH:
      return ZH_CH;
    case eLanguage::JP:
      return JP;
    case eLanguage::EN:
      break;
  }
  return EN;
}

LocalizationTable::LocalizationTable(std::string_view text) : TableBase(text, TableName) {
  language = Source() ? Source()() : DefaultLanguage();
}

std::string LocalizationTable::ReplaceReturns(std::string text) {
  const std::string from = RETURN;
  for (size_t pos = text.find(from); pos != std::string::npos; pos = text.find(from, pos)) {
    text.replace(pos, from.size(), NEWLINE);
    // Steps past the newline just inserted: in "a[r]b" the mark is found at 1 and the search
    // resumes at 2, on "b".
    pos += 1;
  }
  return text;
}

std::string LocalizationTable::Text(const std::string& id, eLanguage in) const {
  const LocalizationData* r = Find(id);
  if (!r) return std::string();
  return ReplaceReturns(r->Column(in));
}

std::string LocalizationTable::Text(const std::string& id) const { return Text(id, language); }

std::string LocalizationTable::LocalizationText(const std::string& id) {
  return ResourceStation::LoadJson<LocalizationTable>().Text(id);
}

void LocalizationTable::SetLanguageSource(LanguageSource source) { Source() = std::move(source); }

}  // namespace game
