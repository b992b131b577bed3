/*
 * Converts between eBundle values and bundle names through one table indexed by the enum value.
 * City bundles go through their name: CityBundleName formats it and CityBundle looks it up, so a
 * city works only if its names are in the table.
 */
#include "game/data/e_bundle.h"

#include <fmt/format.h>

#include "game/base/data_error.h"

namespace game {

namespace {

// The order must follow the eBundle values, since lookups cast between value and index; inserting
// a name in the middle shifts all later ones.
constexpr std::array<std::string_view, kBundleCount> kNames = {
    "None",       "bgm_stage1", "sound",      "animationcurve", "table",         "ui",
    "doge1_1",    "doge1_2",    "doge1_3",    "doge1_1_share",  "doge1_2_share", "doge1_3_share",
    "dogerun1_1", "dogerun1_2", "dogerun1_3", "element",        "game",          "house",
    "city",       "animalrun",  "tutorial",   "dogebody",       "dogesprite",    "icon",
    "share",      "material",   "shader",     "particle",       "font"};

}  // namespace

std::string_view BundleName(eBundle bundle) {
  int i = static_cast<int>(bundle);
  if (i < 0 || i >= kBundleCount) return kNames[0];
  return kNames[static_cast<size_t>(i)];
}

// "None" is found too and gives value 0; only an unlisted name gives nullopt.
std::optional<eBundle> BundleFromName(std::string_view name) {
  for (int i = 0; i < kBundleCount; ++i)
    if (kNames[static_cast<size_t>(i)] == name) return static_cast<eBundle>(i);
  return std::nullopt;
}

std::string CityBundleName(eCityBundle kind, int cityID) {
  switch (kind) {
    case eCityBundle::Doge:
      return fmt::format("doge1_{0}", cityID);
    case eCityBundle::Run:
      return fmt::format("dogerun1_{0}", cityID);
    case eCityBundle::Share:
      return fmt::format("doge1_{0}_share", cityID);
  }
  return "";
}

// Run with city 2 gives "dogerun1_2", at index 13; Doge with city 4 gives "doge1_4", which is not
// listed, and throws.
eBundle CityBundle(eCityBundle kind, int cityID) {
  const std::string name = CityBundleName(kind, cityID);
  if (std::optional<eBundle> b = BundleFromName(name)) return *b;
  throw DataError(fmt::format("no bundle {0} for city {1}", name, cityID));
}

const std::array<eBundle, kBundleCount - 1>& AllBundles() {
  static const std::array<eBundle, kBundleCount - 1> all = [] {
    std::array<eBundle, kBundleCount - 1> a{};
    // Value 0, "None", is left out, so value i lands in slot i - 1.
    for (int i = 1; i < kBundleCount; ++i) a[static_cast<size_t>(i - 1)] = static_cast<eBundle>(i);
    return a;
  }();
  return all;
}

}  // namespace game
