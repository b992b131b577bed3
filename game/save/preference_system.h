// PreferenceSystem: typed access to every small setting and counter the game keeps in the
// preference store, each with its fixed key and default, plus the two process-wide flags
// (loading started, stored data deleted) and the start-up language choice. No other code
// spells a preference key.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

#include "engine/prefs/preference_store.h"
#include "game/base/big_number.h"
#include "game/base/number_display.h"
#include "game/data/localization_table.h"

namespace game {

class PreferenceSystem {
 public:
  // Raised by the loading scene just before it loads the game scene; never cleared.
  static inline bool IsLoading = false;
  // Raised once stored data has been deleted; from then nothing is saved in this process.
  static inline bool IsDelete = false;

  // The process's store: on first use prefs.sqlite3 in the data folder (GameOptions::dataDir),
  // or an in-memory store when no data folder is set.
  static engine::IPreferenceStore& Store();

  // Booleans are stored as 1 / 0 and read as true for any integer but 0.
  static bool IsMuteBGM();
  static void SetIsMuteBGM(bool value);
  static bool IsMuteSound();
  static void SetIsMuteSound(bool value);
  static bool IsCloseVibrate();
  static void SetIsCloseVibrate(bool value);
  // Which saved-game copy is read first and written first.
  static bool IsLoadBackupData();
  static void SetIsLoadBackupData(bool value);
  // Stored as the member name; ZH_TW when absent (or, logged, when not one of the four names).
  static eLanguage NowLanguage();
  static void SetNowLanguage(eLanguage language);
  static int OpenGameTimes();
  static void SetOpenGameTimes(int value);
  // Stored as a float number of seconds.
  static std::chrono::duration<double> TotalPlayTime();
  static void SetTotalPlayTime(std::chrono::duration<double> value);
  static float OfflineSaveMin();
  static void SetOfflineSaveMin(float value);
  static bool IsRemoveAds();
  static void SetIsRemoveAds(bool value);
  // A level-up reward offered but not yet collected, as decimal text; 0 when none (or, logged,
  // when the stored text is not a number).
  static BigNumber TempLevelUpReward();
  static void SetTempLevelUpReward(const BigNumber& value);
  // Adverts watched toward unlocking the next city.
  static int PlayAdsTimes();
  static void SetPlayAdsTimes(int value);
  static bool IsRate();
  static void SetIsRate(bool value);

  // --- player settings added since (each absent key reads as its default) ---
  // The notation of amounts (eNotation's integer value); letters when absent or unknown.
  static eNotation NumberNotation();
  static void SetNumberNotation(eNotation value);
  // How many levels an upgrade button buys at once: 1, 10, or 0 for as many as can be paid
  // (up to the cap); 1 when absent or anything else.
  static int BuyAmount();
  static void SetBuyAmount(int value);
  // Music and sound volume, 0 to 1 (clamped); 1 when absent. Muting stays separate.
  static float MusicVolume();
  static void SetMusicVolume(float value);
  static float SoundVolume();
  static void SetSoundVolume(float value);
  // No screen shake and calmer trails and effects.
  static bool IsReducedMotion();
  static void SetIsReducedMotion(bool value);
  // Texts drawn larger, by this factor.
  static constexpr float kLargerTextScale = 1.2f;
  static bool IsLargerText();
  static void SetIsLargerText(bool value);
  // The player picked the language in the options: later starts keep it over the system
  // locale (a --lang option still wins).
  static bool IsLanguageChosen();
  static void SetIsLanguageChosen(bool value);
  // Puts the stored display settings into effect (the notation, the text size); called at
  // start-up and when the options change them.
  static void ApplyDisplaySettings();

  // Sets NowLanguage at start-up to ChooseLanguage() and makes the text table read it from here.
  static void SwitchLanguage();
  // The language SwitchLanguage picks: --lang when given, else the language stored by an earlier
  // start, else (the first time) the system locale's (LC_ALL, LC_MESSAGES, LANG).
  static eLanguage ChooseLanguage();
  // The language a locale text such as "zh_TW.UTF-8" or "ja_JP" asks for: Traditional Chinese
  // (zh_TW, zh_HK, zh_MO, zh_Hant) ZH_TW, other Chinese ZH_CH, Japanese JP, anything else EN.
  static eLanguage LanguageOfLocale(std::string_view locale);
  // The locale of the process's environment (LC_ALL, then LC_MESSAGES, then LANG).
  static std::string SystemLocale();

  // Deletes the settings and counters (not the backup flag, the language, the pending reward,
  // the rating or the saved game), and raises IsDelete.
  static void DeleteAll();
};

}  // namespace game
