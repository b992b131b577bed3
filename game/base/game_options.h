// What the command line tells the game: folders, modes and overrides. Set once by main().
#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace game {

struct GameOptions {
  bool headless = false;
  std::string dataDir;    // preferences, saves, logs, analytics, notifications, share picture
  std::string assetsDir;  // the installed assets folder (next to the executable by default)
  bool dev = false;       // development host: save files in the data folder, debug keys
  bool autoplay = false;  // the built-in player
  std::string autoplayProfile = "active";  // how it plays: active, checkin or idle
  bool gallery = false;                    // widget gallery instead of the game
  std::optional<std::string> lang;         // EN, ZH_TW, ZH_CH or JP
  std::string ads = "ok";                  // ok, fail or never
  std::optional<uint64_t> seed;
  std::string appVersion = "1.0.0";

  static GameOptions& Get();
};

}  // namespace game
