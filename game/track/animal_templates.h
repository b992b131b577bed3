// The event animals' templates: the runners "CatRun", "UnicornRun", "TurtleRun" (tag
// "TurtleRun") and "RabbitRun" (tag "RabbitRun", with the box collider the player taps) of
// bundle game, and their running bodies "CatRun1_1", "UnicornRun1_1", "TurtleRun1_1" and
// "RabbitRun1_1" of bundle animalrun (a four-frame run cycle each).
#pragma once

#include <memory>
#include <string>

namespace engine {
class Node;
}  // namespace engine

namespace game {

// Registers every template above (again after a registry reset).
void RegisterAnimalTemplates();

// A running body `name` of `bundle` (the doges' too): one part `part`, `size` wide and high,
// playing the four frames "{frameStem}_0".."{frameStem}_3" in a loop of `cycleSeconds` as its
// default clip "Run". The art draws the runner head up; the part turns it a quarter to the
// left so that, under the body's -90 degrees, the head leads along the runner's +y.
std::unique_ptr<engine::Node> MakeRunCycleBody(const std::string& bundle, const std::string& name,
                                               const char* part, const std::string& frameStem,
                                               float size, float cycleSeconds);

}  // namespace game
