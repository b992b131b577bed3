/*
 * Each lookup asks Find for the row and falls back to a fixed default when it returns null, so
 * callers cannot tell an absent doge from one that holds the default.
 */
#include "game/data/dog_table.h"

namespace game {

std::string DogTable::Name(const std::string& id) const {
  const DogData* r = Find(id);
  return r ? r->Name : std::string();
}

std::string DogTable::LocalName(const std::string& id) const {
  const DogData* r = Find(id);
  return r ? r->LocalName : std::string();
}

// An absent doge gets the neutral factor 1, not the 0 that a fresh DogData holds.
float DogTable::Speed(const std::string& id) const {
  const DogData* r = Find(id);
  return r ? r->Speed : 1.0f;
}

BigNumber DogTable::Price(const std::string& id) const {
  const DogData* r = Find(id);
  return r ? r->Price : BigNumber();
}

std::string DogTable::UnlockDogID(const std::string& id) const {
  const DogData* r = Find(id);
  return r ? r->UnlockDogID : std::string();
}

uint8_t DogTable::Size(const std::string& id) const {
  const DogData* r = Find(id);
  return r ? r->Size : uint8_t{0};
}

std::string DogTable::ShareBackground(const std::string& id) const {
  const DogData* r = Find(id);
  return r ? r->ShareBackground : std::string();
}

// The match is exact and case-sensitive: "none" would count as a prerequisite.
bool DogTable::IsNoUnlockID(const std::string& id) const {
  const DogData* r = Find(id);
  return r ? r->UnlockDogID == NoUnlock : true;
}

}  // namespace game
