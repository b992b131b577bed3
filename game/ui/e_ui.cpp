/*
 * Answers every question about a popup kind from one constant table with a row for each member.
 * AllUI copies the rows in sequence, so they must stay in the enum's declaration order.
 */
#include "game/ui/e_ui.h"

namespace game {
namespace {

struct Row {
  eUI member;
  std::string_view memberName;
  aUIAttribute attribute;
};

// The resource of House is spelled "PupopHouse" in the ui bundle.
constexpr std::array<Row, 10> kRows{{
    {eUI::None, "None", {"", ""}},
    {eUI::House, "House", {"PopupHouse", "PupopHouse"}},
    {eUI::Option, "Option", {"PopupOption", "PopupOption"}},
    {eUI::Offline, "Offline", {"PopupOffline", "PopupOffline"}},
    {eUI::LevelUpReward, "LevelUpReward", {"PopupLevelUpReward", "PopupLevelUpReward"}},
    {eUI::Rate, "Rate", {"PopupRate", "PopupRate"}},
    {eUI::Album, "Album", {"PopupAlbum", "PopupAlbum"}},
    {eUI::Share, "Share", {"PopupShare", "PopupShare"}},
    {eUI::AdsReward, "AdsReward", {"PopupAdsReward", "PopupAdsReward"}},
    {eUI::Loading, "Loading", {"PopupLoading", "PopupLoading"}},
}};

// Searches by value because members are not row indexes: Loading is 99 but sits in the tenth row.
// The result points into the constant table and stays valid.
const Row* Find(eUI member) {
  for (auto& r : kRows)
    if (r.member == member) return &r;
  return nullptr;
}

}  // namespace

bool aUIAttribute::Retrieve(eUI member, aUIAttribute& attribute) {
  const Row* r = Find(member);
  // None has a row for its name but an empty class type, so it counts as having no attribute. On
  // false the caller's attribute is untouched.
  if (!r || r->attribute.classType.empty()) return false;
  attribute = r->attribute;
  return true;
}

std::string_view aUIAttribute::GetClassType(eUI member) {
  aUIAttribute a;
  // The view refers to a string literal in the table, so it outlives the local copy.
  return Retrieve(member, a) ? a.classType : std::string_view{};
}

std::string_view aUIAttribute::GetFileName(eUI member) {
  aUIAttribute a;
  return Retrieve(member, a) ? a.name : std::string_view{};
}

const std::array<eUI, 10>& AllUI() {
  static const std::array<eUI, 10> all = [] {
    std::array<eUI, 10> a{};
    for (size_t i = 0; i < kRows.size(); ++i) a[i] = kRows[i].member;
    return a;
  }();
  return all;
}

std::string_view UIName(eUI member) {
  const Row* r = Find(member);
  return r ? r->memberName : "None";
}

}  // namespace game
