// LocalizationTable: every player-visible text by text ID, one column per language. The language
// of the process is fixed when the table is first built; "[r]" in a text becomes a line break.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "game/data/table_base.h"

namespace game {

enum class eLanguage { EN = 0, ZH_TW = 1, ZH_CH = 2, JP = 3 };

// "EN", "ZH_TW", "ZH_CH", "JP".
std::string_view LanguageName(eLanguage language);
// Case-sensitive parse of a member name.
std::optional<eLanguage> ParseLanguage(std::string_view name);

struct LocalizationData {
  std::string EN;
  std::string ZH_TW;
  std::string ZH_CH;
  std::string JP;

  // The column of `language` (EN for any value outside the four).
  const std::string& Column(eLanguage language) const;

  void Read(const RowReader& r) {
    r.Field("EN", EN);
    r.Field("ZH_TW", ZH_TW);
    r.Field("ZH_CH", ZH_CH);
    r.Field("JP", JP);
  }
};

class LocalizationTable : public TableBase<LocalizationData> {
 public:
  static constexpr const char* TableName = "LocalizationTable";
  static constexpr const char* RETURN = "[r]";
  static constexpr const char* NEWLINE = "\n";

  // Font of the ordinary UI texts, from bundle font.
  static constexpr const char* DefaultFont = "Baloo-Regular";
  // Font of the SDF texts (city lock, house, sale sign), through LoadSdfFont.
  static constexpr const char* SdfDefaultFont = "Fonts & Materials/Baloo-Regular SDF";
  // Font of the floating profit numbers.
  static constexpr const char* SdfFontNum = "Fonts & Materials/Baloo-Money";

  LocalizationTable() = default;
  // Reads the rows, then sets `language` from the language source (the stored preference).
  explicit LocalizationTable(std::string_view text);

  // The text of `id` in `language` with every "[r]" replaced by a newline; empty, and nothing
  // logged, for an absent ID.
  std::string Text(const std::string& id) const;
  std::string Text(const std::string& id, eLanguage in) const;

  // The same through the shared table (loaded on first use, which fixes the language).
  static std::string LocalizationText(const std::string& id);

  // Every "[r]" of `text` replaced by a newline.
  static std::string ReplaceReturns(std::string text);

  // The language of this process, set when the table is built.
  static eLanguage language;

  // Where the table reads the language when it is built; by default the --lang option, else EN.
  // The preference layer installs PreferenceSystem.NowLanguage here.
  using LanguageSource = std::function<eLanguage()>;
  static void SetLanguageSource(LanguageSource source);
};

}  // namespace game
