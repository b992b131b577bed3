// DogTable: every doge (row key: the dogeID) with its shown name, speed, price, prerequisite,
// size class and share background.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "game/base/big_number.h"
#include "game/data/table_base.h"

namespace game {

struct DogData {
  std::string Name;             // internal name
  std::string LocalName;        // text ID of the shown name
  float Speed = 0;              // base running speed factor
  BigNumber Price;              // base pay per lap at level 1
  std::string UnlockDogID;      // the doge to own first; "None" for no prerequisite
  uint8_t Size = 0;             // size class 0, 1 or 2 (selects the bark sounds)
  std::string ShareBackground;  // background sprite in bundle share

  void Read(const RowReader& r) {
    r.Field("Name", Name);
    r.Field("LocalName", LocalName);
    r.Field("Speed", Speed);
    r.Field("Price", Price);
    r.Field("UnlockDogID", UnlockDogID);
    r.Field("Size", Size);
    r.Field("ShareBackground", ShareBackground);
  }
};

class DogTable : public TableBase<DogData> {
 public:
  static constexpr const char* TableName = "DogTable";
  // The UnlockDogID that means "no prerequisite".
  static constexpr const char* NoUnlock = "None";

  DogTable() = default;
  explicit DogTable(std::string_view text) : TableBase(text, TableName) {}

  // Quiet lookups with the defaults of an absent doge.
  std::string Name(const std::string& id) const;
  std::string LocalName(const std::string& id) const;
  float Speed(const std::string& id) const;  // 1.0 when absent
  BigNumber Price(const std::string& id) const;
  std::string UnlockDogID(const std::string& id) const;
  uint8_t Size(const std::string& id) const;
  std::string ShareBackground(const std::string& id) const;
  // True when UnlockDogID is exactly "None", and for an absent doge.
  bool IsNoUnlockID(const std::string& id) const;
};

}  // namespace game
