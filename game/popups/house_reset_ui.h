// HouseResetUI: the panel of the house popup that offers the next reset of a fully upgraded
// house for a rewarded video: the coming badge and the profit it adds.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace game {

class HouseResetUI : public engine::Component {
 public:
  // Scene references, found by name when the panel is created ("Badge", "ProfitInfo", "Btn").
  engine::Node* thisObject = nullptr;
  engine::Image* badge = nullptr;
  engine::Text* profitInfo = nullptr;
  engine::Button* btn = nullptr;
  std::function<void()> reset;

  void Awake() override;
  void Start() override;

  void SetAction(std::function<void()> callback) { reset = std::move(callback); }
  // icon: "badge{n}" for the coming reset n.
  void SetData(const std::string& houseID, const std::string& icon);
  void Show(bool active);
  void OnClick();
  void AdsCallBack();
};

}  // namespace game
