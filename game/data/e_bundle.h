// eBundle: the game's resource bundles. A bundle is the folder assets/<member name>/, so the
// member names are spelled exactly as the folders are.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace game {

enum class eBundle {
  None = 0,
  bgm_stage1 = 1,
  sound = 2,
  animationcurve = 3,
  table = 4,
  ui = 5,
  doge1_1 = 6,
  doge1_2 = 7,
  doge1_3 = 8,
  doge1_1_share = 9,
  doge1_2_share = 10,
  doge1_3_share = 11,
  dogerun1_1 = 12,
  dogerun1_2 = 13,
  dogerun1_3 = 14,
  element = 15,
  game = 16,
  house = 17,
  city = 18,
  animalrun = 19,
  tutorial = 20,
  dogebody = 21,
  dogesprite = 22,
  icon = 23,
  share = 24,
  material = 25,
  shader = 26,
  particle = 27,
  font = 28,
};

inline constexpr int kBundleCount = 29;

// The member name ("doge1_2"); "None" for None and for values outside the enumeration.
std::string_view BundleName(eBundle bundle);
// The member of that exact name ("doge1_{0}" filled with a city number, say), if there is one.
std::optional<eBundle> BundleFromName(std::string_view name);
// The bundles every city has one of: its waiting doges, their running bodies, their share art.
enum class eCityBundle { Doge, Run, Share };
// That bundle's name for the city ("doge1_2", "dogerun1_2", "doge1_2_share"): the one place
// per-city bundle names are made.
std::string CityBundleName(eCityBundle kind, int cityID);
// The member of that name; a city whose bundle is not a member throws DataError.
eBundle CityBundle(eCityBundle kind, int cityID);
// Every member except None, in value order.
const std::array<eBundle, kBundleCount - 1>& AllBundles();

}  // namespace game
