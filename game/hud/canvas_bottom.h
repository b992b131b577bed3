// CanvasBottom: the bottom bar of the map. Shows the current city's flag and name over the
// panel of the city's three upgrades (FunctionButton), and switches all three when the current
// city changes.
#pragma once

#include "engine/core/component.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class FunctionButton;

class CanvasBottom : public engine::Component {
 public:
  // Builds the bar's widgets under `parent` (a rectangle covering the screen), with the
  // upgrade panel from its template (bundle element), and the component on them.
  static CanvasBottom* Create(engine::Node* parent);

  // Scene references, found by name under the canvas when it is created ("City/Flag",
  // "City/Name", "Bar/FunctionButton").
  engine::Image* cityFlag = nullptr;
  engine::Text* cityName = nullptr;
  FunctionButton* funBtn = nullptr;

  void Awake() override;
  void Start() override;

  // The city's flag (bundle icon) and localised name, and its upgrades on the panel.
  void ChangeCity(int cityID);
  // The city shown (0 before the first change).
  int ShownCity() const { return shownCity_; }

 private:
  int shownCity_ = 0;
};

}  // namespace game
