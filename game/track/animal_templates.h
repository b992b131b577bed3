// The event animals' templates: the runners "CatRun", "UnicornRun", "TurtleRun" (tag
// "TurtleRun") and "RabbitRun" (tag "RabbitRun", with the box collider the player taps) of
// bundle game, and their running bodies "CatRun1_1", "UnicornRun1_1", "TurtleRun1_1" and
// "RabbitRun1_1" of bundle animalrun (a four-frame run cycle each).
#pragma once

namespace game {

// Registers every template above (again after a registry reset).
void RegisterAnimalTemplates();

}  // namespace game
