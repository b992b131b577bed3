// What the saved game's rules need to know about the shipped content: which doges a house has
// (in table order) and which city, house and doge ids exist. TableContentIndex answers from the
// design tables; tests may hand PlayerDataSystem a small index of their own.
#pragma once

#include <string>
#include <vector>

namespace game {

class ContentIndex {
 public:
  virtual ~ContentIndex() = default;
  // The house's doges in table order; the first is the one a new or reset house starts with.
  virtual std::vector<std::string> Doges(const std::string& houseID) const = 0;
  // The house a doge lives in; empty when unknown.
  virtual std::string HouseID(const std::string& dogeID) const = 0;
  virtual bool KnowsCity(int cityID) const = 0;
  virtual bool KnowsHouse(const std::string& houseID) const = 0;
  virtual bool KnowsDoge(const std::string& dogeID) const = 0;

  // The highest level of each city upgrade; 0 where the content sets none.
  struct UpgradeCaps {
    int speed = 0;
    int price = 0;
    int count = 0;
  };
  virtual UpgradeCaps Caps() const { return {}; }
};

// The index over CHDIndexTable, CityTable and HouseTable (loaded on first use).
class TableContentIndex : public ContentIndex {
 public:
  std::vector<std::string> Doges(const std::string& houseID) const override;
  std::string HouseID(const std::string& dogeID) const override;
  bool KnowsCity(int cityID) const override;
  bool KnowsHouse(const std::string& houseID) const override;
  bool KnowsDoge(const std::string& dogeID) const override;
  // From ValueTable's MaxLevelRunSpeed, MaxLevelProfit and MaxLevelCoolDown.
  UpgradeCaps Caps() const override;
};

}  // namespace game
