// ContentCounts: how many cities, houses and doges the design tables hold, and which. The one
// place the game counts its content: no count of cities, houses or doges is written in code.
#pragma once

#include <string>
#include <vector>

namespace game {

class ContentCounts {
 public:
  // Rows of CityTable (cities 1..Cities()).
  static int Cities();
  // The city's houses and doges in table order (CHDIndexTable).
  static std::vector<std::string> HousesOfCity(int cityID);
  static std::vector<std::string> DogesOfCity(int cityID);
  // The world height of the last city.
  static float LastCityPosY();
};

}  // namespace game
