/*
 * Forwards an upgrade button's queries for a city to the ValueSystem singleton and turns the
 * answers into text. No figure is stored here, so a call asks ValueSystem again. LevelStr and Bulk
 * go through the virtual Level, Cost and IsCappedLevel, so a subclass changes their results by
 * overriding those.
 */
#include "game/economy/function.h"

#include <cmath>
#include <cstdio>

#include "game/economy/value_system.h"

namespace game {

std::string Function::ShortFloat(float value) {
  // Non-finite values leave first because the digit handling below only suits ordinary numbers;
  // NaN is the one value that differs from itself.
  if (!std::isfinite(value)) return value != value ? "NaN" : (value > 0 ? "Infinity" : "-Infinity");
  char buf[64];
  // %.7g rounds to 7 significant digits and drops trailing zeros; large or tiny values would
  // come out with an exponent, so those are written out in full instead.
  std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(value));
  std::string text(buf);
  if (text.find('e') == std::string::npos) return text;
  // Fixed notation gives 12345678 as "12345678.0000000", trimmed to "12345678", and 0.00001 as
  // "0.00001". A magnitude that rounds to zero at seven decimals loses its fraction entirely.
  std::snprintf(buf, sizeof buf, "%.7f", static_cast<double>(value));
  text = buf;
  // Zeros are stripped only after a decimal point; otherwise 100 could shrink to 1.
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  return text;
}

float Function::Level(int /*cityID*/) const { return 0.0f; }
BigNumber Function::Cost(int /*cityID*/) const { return BigNumber(0); }
bool Function::IsCappedLevel(int /*cityID*/) const { return false; }

ValueSystem::BulkPrice Function::Bulk(int cityID, int amount) const {
  // An upgrade without a kind is sold one level at a time: `amount` is ignored, and a capped city
  // gets 0 levels, though Cost is still filled in.
  if (const auto kind = Kind())
    return ValueSystem::Instance()->BulkUpgradeCost(*kind, cityID, amount);
  return {IsCappedLevel(cityID) ? 0 : 1, Cost(cityID)};
}
std::string Function::LevelStr(int cityID) const { return ShortFloat(Level(cityID)); }

float SpeedFun::Level(int cityID) const {
  return ValueSystem::Instance()->GetShowSpeedLevel(cityID);
}
BigNumber SpeedFun::Cost(int cityID) const {
  return ValueSystem::Instance()->GetSpeedCost(cityID).Floor();
}
bool SpeedFun::IsCappedLevel(int cityID) const {
  return ValueSystem::Instance()->IsCappedSpeedLevel(cityID);
}

float PriceFun::Level(int cityID) const {
  return ValueSystem::Instance()->GetShowPriceLevel(cityID);
}
BigNumber PriceFun::Cost(int cityID) const {
  return ValueSystem::Instance()->GetPriceCost(cityID).Floor();
}
bool PriceFun::IsCappedLevel(int cityID) const {
  return ValueSystem::Instance()->IsCappedPriceLevel(cityID);
}
std::string PriceFun::LevelStr(int cityID) const { return "x" + ShortFloat(Level(cityID)); }

float CountDownFun::Level(int cityID) const {
  return ValueSystem::Instance()->GetShowCountDownLevel(cityID);
}
BigNumber CountDownFun::Cost(int cityID) const {
  return ValueSystem::Instance()->GetCountDownCost(cityID).Floor();
}
bool CountDownFun::IsCappedLevel(int cityID) const {
  return ValueSystem::Instance()->IsCappedCDLevel(cityID);
}
std::string CountDownFun::LevelStr(int cityID) const { return "x" + ShortFloat(Level(cityID)); }

}  // namespace game
