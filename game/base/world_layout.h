// Where the cities stand in the world: stacked upwards from city 1 at height 0.
#pragma once

namespace game {

// World units between two cities' heights.
inline constexpr float CITY_SPACE_Y = 26.0f;

// The world height of a city (city 1 stands at 0).
inline constexpr float CityPosY(int cityID) {
  return static_cast<float>(cityID - 1) * CITY_SPACE_Y;
}

}  // namespace game
