// eDirection: which way something moves along the stacked cities (the camera, runners).
#pragma once

namespace game {

enum class eDirection : int { None = 0, Up = 1, Down = 2 };

}  // namespace game
