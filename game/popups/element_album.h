// ElementAlbum: one picture of the album grid, a doge from bundle `dogebody` in a frame. A doge
// the player owns shows in colour and opens its share card when tapped; any other doge is a
// black silhouette that ignores taps.
#pragma once

#include <memory>
#include <string>

#include "engine/core/component.h"

namespace engine {
class Image;
class Node;
}  // namespace engine

namespace game {

class ElementAlbum : public engine::Component {
 public:
  // The frame of one picture, in canvas units.
  static constexpr float WIDTH = 200;
  static constexpr float HEIGHT = 200;

  // The doge picture (the child "ImageDog").
  engine::Image* ImageDog = nullptr;
  // The dogeID; empty until SetData.
  std::string ID;

  // The current scene's saved game has the doge.
  bool IsHave() const;

  void Awake() override;
  // First frame: a tap on the element runs ShowShare.
  void Start() override;

  void SetData(const std::string& id);
  // White (the picture as drawn) when owned, black (a silhouette) otherwise.
  void CheckHave();
  // The tap: the share card of an owned doge.
  void ShowShare();

  // The "ElementAlbum" template of bundle element.
  static std::unique_ptr<engine::Node> Build(const std::string& name);
};

}  // namespace game
