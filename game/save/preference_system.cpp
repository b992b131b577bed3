/*
 * Keeps the game's small settings and counters as integers, floats and texts in one key-value
 * store, which the first access opens. Nothing is cached here: the accessors go through Store() on
 * every call, so a read sees the latest write. At start-up SwitchLanguage stores what
 * ChooseLanguage decides and makes the text table ask NowLanguage from then on. DeleteAll removes
 * a fixed list of keys and raises the process-wide delete flag.
 */
#include "game/save/preference_system.h"

#include <cstdlib>

#include "engine/core/log.h"
#include "game/base/game_options.h"

namespace game {
namespace {

// These spellings are the stored format. Changing one leaves the player's old value under the old
// key, and the setting reads as its default again.
constexpr const char* kIsMuteBGM = "IsMuteBGM";
constexpr const char* kIsMuteSound = "IsMuteSound";
constexpr const char* kIsCloseVibrate = "IsCloseVibrate";
constexpr const char* kIsLoadBackupData = "IsLoadBackupData";
constexpr const char* kNowLanguage = "NowLanguage";
constexpr const char* kOpenGameTimes = "OpenGameTimes";
constexpr const char* kTotalPlayTime = "TotalPlayTime";
constexpr const char* kOfflineSaveMin = "OfflineSaveMin";
constexpr const char* kIsRemoveAds = "IsRemoveAds";
constexpr const char* kTempLevelUpReward = "TempLevelUpReward";
constexpr const char* kPlayAdsTimes = "PlayAdsTimes";
constexpr const char* kIsRate = "IsRate";

// An absent key reads as false, so a new flag must be worded so that false suits a first start.
bool GetBool(const char* key) { return PreferenceSystem::Store().GetInt(key, 0) != 0; }
void SetBool(const char* key, bool value) { PreferenceSystem::Store().SetInt(key, value ? 1 : 0); }

}  // namespace

engine::IPreferenceStore& PreferenceSystem::Store() {
  // A store that is already set is kept, so one installed earlier wins over the data folder. The
  // folder is looked at only while none is set, so dataDir must be filled in before the first
  // access to a preference.
  if (!engine::Preferences::HasStore()) {
    const std::string& dir = GameOptions::Get().dataDir;
    if (dir.empty()) {
      engine::Preferences::SetStore(std::make_unique<engine::MemoryPreferenceStore>());
    } else {
      engine::Preferences::OpenFolder(dir);  // logs and falls back to memory on failure
    }
  }
  return engine::Preferences::Store();
}

bool PreferenceSystem::IsMuteBGM() { return GetBool(kIsMuteBGM); }
void PreferenceSystem::SetIsMuteBGM(bool value) { SetBool(kIsMuteBGM, value); }
bool PreferenceSystem::IsMuteSound() { return GetBool(kIsMuteSound); }
void PreferenceSystem::SetIsMuteSound(bool value) { SetBool(kIsMuteSound, value); }
bool PreferenceSystem::IsCloseVibrate() { return GetBool(kIsCloseVibrate); }
void PreferenceSystem::SetIsCloseVibrate(bool value) { SetBool(kIsCloseVibrate, value); }
bool PreferenceSystem::IsLoadBackupData() { return GetBool(kIsLoadBackupData); }
void PreferenceSystem::SetIsLoadBackupData(bool value) { SetBool(kIsLoadBackupData, value); }

eLanguage PreferenceSystem::NowLanguage() {
  // An absent key is normal on a first start, so it is answered before parsing and logs nothing;
  // only a stored text that fails to parse is logged.
  if (!Store().HasKey(kNowLanguage)) return eLanguage::ZH_TW;
  const std::string name = Store().GetString(kNowLanguage);
  if (auto language = ParseLanguage(name)) return *language;
  engine::Log::Info("NowLanguage \"" + name + "\" is not a language; using ZH_TW");
  return eLanguage::ZH_TW;
}

void PreferenceSystem::SetNowLanguage(eLanguage language) {
  // Storing the name lets the enum be reordered without changing a player's choice; a renamed
  // member would no longer parse, and NowLanguage would fall back to ZH_TW.
  Store().SetString(kNowLanguage, std::string(LanguageName(language)));
}

int PreferenceSystem::OpenGameTimes() { return Store().GetInt(kOpenGameTimes, 0); }
void PreferenceSystem::SetOpenGameTimes(int value) { Store().SetInt(kOpenGameTimes, value); }

std::chrono::duration<double> PreferenceSystem::TotalPlayTime() {
  return std::chrono::duration<double>(Store().GetFloat(kTotalPlayTime, 0.0f));
}

void PreferenceSystem::SetTotalPlayTime(std::chrono::duration<double> value) {
  // A float has 24 significant bits: from 16,777,216 seconds (about 194 days) neighbouring values
  // lie 2 seconds apart.
  Store().SetFloat(kTotalPlayTime, static_cast<float>(value.count()));
}

float PreferenceSystem::OfflineSaveMin() { return Store().GetFloat(kOfflineSaveMin, 0.0f); }
void PreferenceSystem::SetOfflineSaveMin(float value) { Store().SetFloat(kOfflineSaveMin, value); }
bool PreferenceSystem::IsRemoveAds() { return GetBool(kIsRemoveAds); }
void PreferenceSystem::SetIsRemoveAds(bool value) { SetBool(kIsRemoveAds, value); }

BigNumber PreferenceSystem::TempLevelUpReward() {
  // The default "0" parses like a stored amount, so an absent reward yields 0 without the log line
  // below.
  const std::string text = Store().GetString(kTempLevelUpReward, "0");
  if (auto value = BigNumber::TryParse(text)) return *value;
  // A reward that cannot be read cannot be paid; say so rather than stop the start-up.
  engine::Log::Info("TempLevelUpReward \"" + text + "\" is not a number; using 0");
  return BigNumber(0);
}

void PreferenceSystem::SetTempLevelUpReward(const BigNumber& value) {
  Store().SetString(kTempLevelUpReward, value.ToString());
}

int PreferenceSystem::PlayAdsTimes() { return Store().GetInt(kPlayAdsTimes, 0); }
void PreferenceSystem::SetPlayAdsTimes(int value) { Store().SetInt(kPlayAdsTimes, value); }
bool PreferenceSystem::IsRate() { return GetBool(kIsRate); }
void PreferenceSystem::SetIsRate(bool value) { SetBool(kIsRate, value); }

eLanguage PreferenceSystem::LanguageOfLocale(std::string_view locale) {
  // "zh_TW.UTF-8@euro" -> "zh_TW"; "zh-Hant-TW" spellings are accepted too.
  std::string l(locale.substr(0, locale.find_first_of(".@")));
  for (char& c : l) {
    if (c == '-') c = '_';
  }
  auto lang = l.substr(0, l.find('_'));
  // With no underscore, lang is the whole text. For "ja", substr(3) on two characters would throw
  // std::out_of_range, hence the size test.
  std::string rest = l.size() > lang.size() ? l.substr(lang.size() + 1) : std::string();
  if (lang == "zh") {
    for (const char* traditional : {"TW", "HK", "MO", "Hant"}) {
      // Tests whether rest starts with the tag. "zh-Hant-TW" leaves "Hant_TW" and matches;
      // "zh_Hans_HK" leaves "Hans_HK", which doesn't, so the script decides before the region.
      if (rest.rfind(traditional, 0) == 0) return eLanguage::ZH_TW;
    }
    return eLanguage::ZH_CH;
  }
  if (lang == "ja") return eLanguage::JP;
  return eLanguage::EN;
}

std::string PreferenceSystem::SystemLocale() {
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    // A variable set to an empty text counts as unset, so the next name is tried. If none has a
    // value, the empty result makes LanguageOfLocale answer EN.
    if (const char* v = std::getenv(name); v && *v) return v;
  }
  return std::string();
}

eLanguage PreferenceSystem::ChooseLanguage() {
  if (const auto& given = GameOptions::Get().lang) {
    if (auto chosen = ParseLanguage(*given)) return *chosen;
    engine::Log::Info("--lang " + *given + " is not a language; keeping the language chosen");
  }
  // Chosen once and kept: the system's language decides only while none is stored.
  if (Store().HasKey(kNowLanguage))
    if (auto stored = ParseLanguage(Store().GetString(kNowLanguage))) return *stored;
  // Also reached when the stored name doesn't parse: the locale decides then, not the ZH_TW that
  // NowLanguage would give.
  return LanguageOfLocale(SystemLocale());
}

void PreferenceSystem::SwitchLanguage() {
  // Stored first, so NowLanguage already answers with the choice when the table gets its source. A
  // --lang choice is stored as well and so carries over to later starts without the option.
  SetNowLanguage(ChooseLanguage());
  LocalizationTable::SetLanguageSource([] { return PreferenceSystem::NowLanguage(); });
}

void PreferenceSystem::DeleteAll() {
  auto& store = Store();
  // Only keys listed here are removed, so a new setting survives the call until it is added.
  for (const char* key : {kIsMuteBGM, kIsMuteSound, kIsCloseVibrate, kOpenGameTimes, kTotalPlayTime,
                          kOfflineSaveMin, kPlayAdsTimes, kIsRemoveAds}) {
    store.DeleteKey(key);
  }
  IsDelete = true;
  engine::Log::Info("Delete All Preferences");
}

}  // namespace game
