/*
 * Checks how localized texts are chosen by language and handed to text widgets together with a
 * font. The first two tests build a table directly and pass the language with each lookup. The
 * other two write the same texts into a temporary assets folder and use the shared table, which
 * takes its language from the source given to SetLanguageSource at the moment it loads. The source
 * therefore has to be set before the first shared lookup.
 */
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "game/data/localization_table.h"
#include "game/data/text_localization.h"
#include "tests/game/data/data_test_support.h"

using namespace game;

namespace {

// Each language has its own text in "Three", so reading the wrong column shows up at once. "Two"
// has an empty JP text, to catch a silent fallback to another language.
const char* kTexts = R"({
  "Two": {"EN": "Hello[r]World", "ZH_TW": "你好[r]世界", "ZH_CH": "你好[r]世界", "JP": ""},
  "Three": {"EN": "a[r]b[r]c", "ZH_TW": "甲", "ZH_CH": "乙", "JP": "丙"}
})";

}  // namespace

TEST(LocalizationTable, MarkersBecomeNewlines) {
  LocalizationTable t(kTexts);
  EXPECT_EQ(t.Text("Two", eLanguage::EN), "Hello\nWorld");
  EXPECT_EQ(t.Text("Three", eLanguage::EN), "a\nb\nc");
  // Adjacent markers give one newline each; they are not merged.
  EXPECT_EQ(LocalizationTable::ReplaceReturns("[r][r]"), "\n\n");
}

TEST(LocalizationTable, EachLanguageReadsItsColumnAndAbsentIdsAreQuietlyEmpty) {
  LocalizationTable t(kTexts);
  EXPECT_EQ(t.Text("Three", eLanguage::ZH_TW), "甲");
  EXPECT_EQ(t.Text("Three", eLanguage::ZH_CH), "乙");
  EXPECT_EQ(t.Text("Three", eLanguage::JP), "丙");
  EXPECT_EQ(t.Text("Two", eLanguage::JP), "");  // an empty column stays empty
  // An unknown language value falls back to the EN column: 9 gives the same text as EN.
  EXPECT_EQ(t.Text("Three", static_cast<eLanguage>(9)), "a\nb\nc");
  engine::LogCapture log;
  EXPECT_EQ(t.Text("Nope", eLanguage::EN), "");
  EXPECT_TRUE(log.Lines().empty());
  EXPECT_EQ(ParseLanguage("ZH_TW"), eLanguage::ZH_TW);
  EXPECT_FALSE(ParseLanguage("jp").has_value());
  EXPECT_EQ(LanguageName(eLanguage::ZH_CH), "ZH_CH");
}

TEST(LocalizationTable, TheLanguageIsFixedWhenTheSharedTableLoads) {
  data_test::TempAssets assets("loc");
  assets.Table("LocalizationTable", kTexts);
  // The source captures this variable by reference, so the change made below would show if the
  // table asked for the language again.
  eLanguage stored = eLanguage::JP;
  LocalizationTable::SetLanguageSource([&] { return stored; });
  EXPECT_EQ(LocalizationTable::LocalizationText("Three"), "丙");
  EXPECT_EQ(LocalizationTable::language, eLanguage::JP);
  stored = eLanguage::EN;  // a later change waits for the next start
  EXPECT_EQ(LocalizationTable::LocalizationText("Three"), "丙");
  // Still JP: the EN text of "Two" isn't empty, so an empty answer rules out both a language
  // change and a fallback.
  EXPECT_EQ(LocalizationTable::LocalizationText("Two"), "");
}

TEST(TextLocalization, WidgetsFillFromTheTableAndTheFonts) {
  data_test::TempAssets assets("textloc");
  assets.Table("LocalizationTable", kTexts);
  // The two fonts have different paths, which lets the path show which entry a fill picked.
  assets.Write("font/fonts.json", R"({"default": "Baloo-Regular", "fonts": {
      "Baloo-Regular": {"regular": "/fonts/round.ttf"},
      "Fonts & Materials/Baloo-Regular SDF": {"regular": "/fonts/round-bold.ttf"}}})");
  // TempAssets has emptied the caches, so the first fill loads a new table and takes EN, whatever
  // language an earlier test used.
  LocalizationTable::SetLanguageSource([] { return eLanguage::EN; });

  LocalizedTextFill plain = FillTextLocalization("Two");
  EXPECT_EQ(plain.text, "Hello\nWorld");
  EXPECT_EQ(plain.fontName, "Baloo-Regular");
  ASSERT_NE(plain.font, nullptr);
  EXPECT_EQ(plain.font->kind, engine::AssetKind::Font);
  // A path with a leading slash is kept as written, not placed under the assets folder.
  EXPECT_EQ(plain.font->path, "/fonts/round.ttf");

  auto sdf = FillSdfTextLocalization("Three");
  ASSERT_TRUE(sdf.has_value());
  EXPECT_EQ(sdf->text, "a\nb\nc");
  EXPECT_EQ(sdf->fontName, "Fonts & Materials/Baloo-Regular SDF");
  ASSERT_NE(sdf->font, nullptr);
  EXPECT_EQ(sdf->font->path, "/fonts/round-bold.ttf");
  // With auto-assign clear the widget keeps what it was given.
  EXPECT_FALSE(FillSdfTextLocalization("Three", false).has_value());
  EXPECT_EQ(FillTextAppVersion("1.0.3"), "1.0.3");
}
