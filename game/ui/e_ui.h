// eUI: every popup kind of the game, each tied to the popup class that serves it and to the
// name of the template (bundle `ui`) it is created from. Declaration order is the popup queue's
// priority (House first, AdsReward last).
#pragma once

#include <array>
#include <string_view>

namespace game {

enum class eUI {
  None = 0,
  House = 1,
  Option = 2,
  Offline = 3,
  LevelUpReward = 4,
  Rate = 5,
  Album = 6,
  Share = 7,
  AdsReward = 8,
  Loading = 99,
};

// The tie of a member to its popup: the class name and the resource (template) name.
struct aUIAttribute {
  std::string_view classType;
  std::string_view name;

  // The attribute of `member`; false for a member without one (None).
  static bool Retrieve(eUI member, aUIAttribute& attribute);
  // The popup class name of `member`, empty when it has none.
  static std::string_view GetClassType(eUI member);
  // The resource name of `member`, empty when it has none.
  static std::string_view GetFileName(eUI member);
};

// Every member, in declaration order.
const std::array<eUI, 10>& AllUI();
// "House", "AdsReward", ... ("None" for values outside the enumeration).
std::string_view UIName(eUI member);

}  // namespace game
