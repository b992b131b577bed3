// Finger: the tutorial's pointing finger, the template "FingerClick" of bundle `tutorial`. It
// sits on its own screen canvas above the popups and taps gently at what it points at: a point
// of the map (followed while the camera scrolls) or a UI element such as a popup button
// (followed while the popup scales in). A short caption can go with it. It never takes a
// pointer: every tap goes through to what lies under it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {
class Canvas;
class Node;
class Text;
}  // namespace engine

namespace game {

class Finger : public engine::Component {
 public:
  static constexpr const char* TEMPLATE = "FingerClick";
  // Above the popup canvas, below the loading screen and the advert card.
  static constexpr int SORTING_ORDER = 150;
  // The tapping clip: the hand presses in and lifts off again, once a second.
  static constexpr const char* CLIP_TAP = "Tap";
  static constexpr float TAP_SECONDS = 1.0f;
  // Size of the hand in canvas units (the fingertip is the picture's centre).
  static constexpr float HAND_SIZE = 190;

  // Registers the template (bundle `tutorial`).
  static void RegisterTemplate();

  // Scene references, found by name when created ("Anchor", "Anchor/Hand", "Caption",
  // "Caption/Text").
  engine::Canvas* canvas = nullptr;
  engine::Node* anchor = nullptr;   // moved onto the target
  engine::Node* hand = nullptr;     // animated inside the anchor
  engine::Node* caption = nullptr;  // the caption's plate
  engine::Text* captionText = nullptr;

  // Points at a world position and shows (or hides) the finger.
  void Set(bool active, engine::Vec3 position);
  // Shows or hides the finger where it points.
  void Set(bool active);
  // Points at a UI element and shows the finger; `point` is where in the element's rectangle
  // (0..1 from its lower left corner). It hides itself while the element is inactive and
  // goes back to nothing when the element is destroyed.
  void PointAt(engine::Node* uiTarget, engine::Vec2 point = {0.5f, 0.5f});
  // The caption under the finger; empty hides it. It hangs below the world point (the target
  // moved by `offset`, world units), so that it can keep clear of what the finger points at.
  void SetText(const std::string& text);
  void SetCaptionOffset(engine::Vec3 offset) { captionOffset_ = offset; }
  // World boxes (lower left corner and size) that a caption on the map keeps clear of, such as
  // the houses and signs it talks about: it goes below the point, above it or under the top
  // bar, whichever hides none of them (or the least).
  using KeepClear = std::function<std::vector<engine::Rect>()>;
  void SetKeepClear(KeepClear boxes) { keepClear_ = std::move(boxes); }

  bool IsShown() const;
  // Whether the hand is drawn this frame (shown, with a visible target).
  bool IsVisible() const;
  bool PointsAtUi() const { return pointsAtUi_; }
  engine::Vec3 WorldTarget() const { return worldTarget_; }
  engine::Node* UiTarget() const { return uiTarget_.Get(); }
  const std::string& Text() const { return text_; }
  // Where the fingertip is, in the canvas's space (origin at the screen's centre, y up).
  engine::Vec2 TipPosition() const;

  void Awake() override;
  void Update() override;

  // Places the hand on its target now (Update does it every frame).
  void Follow();

 private:
  void PlaceCaption(engine::Vec2 under);
  // How much of the keep-clear boxes a caption centred at `at` (canvas units) covers.
  float CoveredArea(engine::Vec2 at) const;

  engine::Vec3 worldTarget_{0, 0, 0};
  engine::Vec3 captionOffset_{0, 0, 0};
  engine::Weak<engine::Node> uiTarget_;
  engine::Vec2 uiPoint_{0.5f, 0.5f};
  bool pointsAtUi_ = false;
  bool visible_ = false;
  std::string text_;
  KeepClear keepClear_;
  std::vector<engine::Rect> clearBoxes_;  // this frame's boxes, in canvas units
};

}  // namespace game
