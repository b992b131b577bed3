/*
 * Checks the settings and counters that PreferenceSystem keeps in the preference store: their
 * defaults, the key and form of the stored values, the fallback for unreadable texts, and what
 * DeleteAll removes. The tests set a value on one side, through PreferenceSystem or directly in
 * Store(), and look at it from the other, which ties both to the same key. The later tests cover
 * the language, which comes from a command-line option, the stored name or the system's locale,
 * and is then stored for the next start.
 */
#include "game/save/preference_system.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/log.h"
#include "game/data/localization_table.h"
#include "tests/game/save/save_fixture.h"

using game::BigNumber;
using game::eLanguage;
using game::PreferenceSystem;

namespace {

class PreferenceSystemTest : public save_test::SaveTest {};

// Ties a stored key to its getter and setter, so one loop can check all the yes/no settings and
// name the key that failed. A new setting is covered by adding a row to kBools.
struct BoolPref {
  const char* key;
  std::function<bool()> get;
  std::function<void(bool)> set;
};

const BoolPref kBools[] = {
    {"IsMuteBGM", PreferenceSystem::IsMuteBGM, PreferenceSystem::SetIsMuteBGM},
    {"IsMuteSound", PreferenceSystem::IsMuteSound, PreferenceSystem::SetIsMuteSound},
    {"IsCloseVibrate", PreferenceSystem::IsCloseVibrate, PreferenceSystem::SetIsCloseVibrate},
    {"IsLoadBackupData", PreferenceSystem::IsLoadBackupData, PreferenceSystem::SetIsLoadBackupData},
    {"IsRemoveAds", PreferenceSystem::IsRemoveAds, PreferenceSystem::SetIsRemoveAds},
    {"IsRate", PreferenceSystem::IsRate, PreferenceSystem::SetIsRate},
};

TEST_F(PreferenceSystemTest, FreshStoreGivesTheDefaults) {
  for (const auto& b : kBools) EXPECT_FALSE(b.get()) << b.key;
  EXPECT_EQ(PreferenceSystem::NowLanguage(), eLanguage::ZH_TW);
  EXPECT_EQ(PreferenceSystem::TempLevelUpReward(), BigNumber(0));
  EXPECT_EQ(PreferenceSystem::OpenGameTimes(), 0);
  EXPECT_EQ(PreferenceSystem::PlayAdsTimes(), 0);
  EXPECT_EQ(PreferenceSystem::TotalPlayTime().count(), 0.0);
  EXPECT_EQ(PreferenceSystem::OfflineSaveMin(), 0.0f);
  // These two are static flags and not stored values. They outlive a test, so the fixture clears
  // them; a fresh store alone would not.
  EXPECT_FALSE(PreferenceSystem::IsLoading);
  EXPECT_FALSE(PreferenceSystem::IsDelete);
}

TEST_F(PreferenceSystemTest, ValuesAreStoredUnderTheirKeysInTheirEncoding) {
  for (const auto& b : kBools) {
    b.set(true);
    // The fallback -1 is neither stored form, so a setter that wrote under another key would show
    // here.
    EXPECT_EQ(Store().GetInt(b.key, -1), 1) << b.key;
    EXPECT_TRUE(b.get());
    b.set(false);
    EXPECT_EQ(Store().GetInt(b.key, -1), 0) << b.key;
    Store().SetInt(b.key, 5);  // any integer but 0 reads as true
    EXPECT_TRUE(b.get()) << b.key;
  }
  PreferenceSystem::SetTotalPlayTime(std::chrono::seconds(90));
  EXPECT_EQ(Store().GetFloat("TotalPlayTime", -1), 90.0f);
  EXPECT_EQ(PreferenceSystem::TotalPlayTime().count(), 90.0);
  PreferenceSystem::SetOfflineSaveMin(2.5f);
  EXPECT_EQ(Store().GetFloat("OfflineSaveMin"), 2.5f);
  PreferenceSystem::SetOpenGameTimes(4);
  EXPECT_EQ(Store().GetInt("OpenGameTimes"), 4);
  PreferenceSystem::SetPlayAdsTimes(2);
  EXPECT_EQ(Store().GetInt("PlayAdsTimes"), 2);
  // Stored as text, since thirty digits would fit neither the integer nor the float form of the
  // store.
  PreferenceSystem::SetTempLevelUpReward(BigNumber::Parse("123456789012345678901234567890"));
  EXPECT_EQ(Store().GetString("TempLevelUpReward"), "123456789012345678901234567890");
  PreferenceSystem::SetNowLanguage(eLanguage::ZH_CH);
  // The store holds the language's name and not its number, so changing a name would make existing
  // stores unreadable.
  EXPECT_EQ(Store().GetString("NowLanguage"), "ZH_CH");
  EXPECT_EQ(PreferenceSystem::NowLanguage(), eLanguage::ZH_CH);
}

TEST_F(PreferenceSystemTest, UnreadableStoredTextsFallBackWithALogLine) {
  engine::LogCapture log;
  Store().SetString("NowLanguage", "jp");  // names are case-sensitive
  EXPECT_EQ(PreferenceSystem::NowLanguage(), eLanguage::ZH_TW);
  Store().SetString("TempLevelUpReward", "lots");
  EXPECT_EQ(PreferenceSystem::TempLevelUpReward(), BigNumber(0));
  EXPECT_TRUE(log.Contains("NowLanguage \"jp\" is not a language"));
  EXPECT_TRUE(log.Contains("TempLevelUpReward \"lots\" is not a number"));
}

TEST_F(PreferenceSystemTest, DeleteAllRemovesExactlyTheSettingsAndCounters) {
  const char* removed[] = {"IsMuteBGM",     "IsMuteSound",    "IsCloseVibrate", "OpenGameTimes",
                           "TotalPlayTime", "OfflineSaveMin", "PlayAdsTimes",   "IsRemoveAds"};
  const char* kept[] = {"IsLoadBackupData", "NowLanguage", "TempLevelUpReward",
                        "IsRate",           "GameSave1",   "GameSave2"};
  // An integer goes under every key, even those that normally hold text, because mostly the
  // presence of the key is checked afterwards. IsRate is also read back, and its 1 gives true.
  for (const char* k : removed) Store().SetInt(k, 1);
  for (const char* k : kept) Store().SetInt(k, 1);
  engine::LogCapture log;
  PreferenceSystem::DeleteAll();
  for (const char* k : removed) EXPECT_FALSE(Store().HasKey(k)) << k;
  for (const char* k : kept) EXPECT_TRUE(Store().HasKey(k)) << k;
  EXPECT_FALSE(PreferenceSystem::IsMuteBGM());
  EXPECT_TRUE(PreferenceSystem::IsRate());
  // DeleteAll leaves this flag set for the rest of the process; the fixture's TearDown clears it
  // for the next test.
  EXPECT_TRUE(PreferenceSystem::IsDelete);
  EXPECT_TRUE(log.Contains("Delete All Preferences"));
}

TEST_F(PreferenceSystemTest, LocaleDecidesTheLanguage) {
  // For Chinese the region or script decides: TW, HK and Hant give ZH_TW, while CN, SG and a bare
  // zh give ZH_CH. Both _ and - work as separators, and what is neither Chinese nor Japanese, the
  // empty locale included, becomes EN.
  struct {
    const char* locale;
    eLanguage language;
  } cases[] = {
      {"zh_TW.UTF-8", eLanguage::ZH_TW},
      {"zh_HK", eLanguage::ZH_TW},
      {"zh-Hant-TW", eLanguage::ZH_TW},
      {"zh_CN.UTF-8", eLanguage::ZH_CH},
      {"zh_SG", eLanguage::ZH_CH},
      {"zh", eLanguage::ZH_CH},
      {"ja_JP.UTF-8", eLanguage::JP},
      {"ja", eLanguage::JP},
      {"en_US.UTF-8", eLanguage::EN},
      {"de_DE@euro", eLanguage::EN},
      {"C", eLanguage::EN},
      {"", eLanguage::EN},
  };
  for (const auto& c : cases)
    EXPECT_EQ(PreferenceSystem::LanguageOfLocale(c.locale), c.language) << c.locale;
}

// Sets an environment variable for one scope.
class EnvVar {
 public:
  EnvVar(const char* name, const char* value) : name_(name) {
    // Copied into a string at once, because the pointer from getenv may no longer be valid after
    // the setenv below.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  // An old_ without a value means the variable did not exist before, so it is removed again and
  // not set to empty text. Nested objects for the same name unwind correctly, as the inner one is
  // destroyed first.
  ~EnvVar() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass literals.
  const char* name_;
  std::optional<std::string> old_;
};

// The locale decides only the first time; --lang changes the language and it is kept.
TEST_F(PreferenceSystemTest, TheLanguageIsChosenOnceAndKeptUntilTheCommandLineChangesIt) {
  // With LC_ALL unset, LC_MESSAGES has to win over LANG: the first start expects JP although LANG
  // names an English locale.
  EnvVar all("LC_ALL", nullptr), messages("LC_MESSAGES", "ja_JP.UTF-8"), lang("LANG", "en_GB");
  struct Start {
    const char* lcAll;  // the system's locale at this start (LC_ALL wins over the others)
    std::optional<std::string> option;
    const char* stored;
  } starts[] = {
      {nullptr, std::nullopt, "JP"},           // first start: the system's language
      {"zh_TW.UTF-8", std::nullopt, "JP"},     // the system changed: kept
      {nullptr, "ZH_CH", "ZH_CH"},             // --lang changes it
      {"en_US.UTF-8", std::nullopt, "ZH_CH"},  // and it is kept
      {nullptr, "klingon", "ZH_CH"},           // an unknown --lang changes nothing
  };
  // The rows run in order over one store, and each expects what the row before left there. The
  // fourth, for example, finds the ZH_CH that the third stored.
  for (const Start& s : starts) {
    SCOPED_TRACE(std::string(s.lcAll ? s.lcAll : "-") + " " + s.option.value_or("-"));
    EnvVar over("LC_ALL", s.lcAll);
    game::GameOptions::Get().lang = s.option;
    EXPECT_EQ(LanguageName(PreferenceSystem::ChooseLanguage()), std::string(s.stored));
    PreferenceSystem::SwitchLanguage();
    EXPECT_EQ(Store().GetString("NowLanguage"), s.stored);
  }
  // A stored text that names no language counts as never chosen.
  game::GameOptions::Get().lang.reset();
  // LC_ALL is unset again once the loop's EnvVar is gone, so LC_MESSAGES decides and the unusable
  // jp is replaced by JP.
  Store().SetString("NowLanguage", "jp");
  PreferenceSystem::SwitchLanguage();
  EXPECT_EQ(Store().GetString("NowLanguage"), "JP");
}

}  // namespace
