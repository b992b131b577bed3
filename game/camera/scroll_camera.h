// ScrollCamera: the full-screen scroll view over the map. The scroll view's content position
// is the camera's height (100 canvas units of content movement are one world unit, the map
// following the finger), and because the view lies over the whole map and catches every
// touch, it passes taps on to what is under the finger by tag: houses (their pointer-down
// listeners), doges and the event animals.
#pragma once

#include <functional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/input/pointer_event.h"

namespace engine {
class Canvas;
class Node;
class RectTransform;
class ScrollRect;
}  // namespace engine

namespace game {

class ScrollCamera : public engine::Component, public engine::IPointerDownHandler {
 public:
  // World units per canvas unit.
  static constexpr float RATIO = 0.01f;

  // The rectangle of the canvas that holds the scroll view, the scroll view and the camera's
  // node (set when the scene is built).
  engine::RectTransform* canvasTrans = nullptr;
  engine::ScrollRect* scrollRect = nullptr;
  engine::Node* cameraTrans = nullptr;
  // The content's starting position in canvas units: the camera stands at height 0 there.
  engine::Vec2 contentOrgPos;

  // Builds the scroll view over the whole of `canvas` (a root canvas): a clear full-screen
  // image that catches the pointers, a scroll rect whose content reaches camera heights 0 to
  // `topHeight`, started at height 0, and the ScrollCamera that moves `camera`.
  static ScrollCamera* Create(engine::Canvas* canvas, engine::Node* camera, float topHeight);

  void Start() override;
  void OnDestroy() override;

  // The camera follows the content.
  void Onscroll(engine::Vec2 normalized);
  // A world point through the main camera into canvas units of `r` (from its pivot), and back.
  static engine::Vec2 WorldToUI(engine::RectTransform* r, engine::Vec3 world);
  static engine::Vec3 UIToWorld(engine::RectTransform* r, engine::Vec3 canvasPosition);

  // Hands the tap to everything under it, by tag.
  void OnPointerDown(engine::PointerEventData& e) override;

  // The content's position in canvas units.
  engine::Vec2 ContentPosition() const;
  // The camera height the content stands for (0 at the start).
  float CameraHeight() const;
  // Moves the content so that the camera stands at `height` (clamped to the scroll range);
  // what a player's drag to there does, without the inertia.
  void ScrollTo(float height);
  // The lowest and highest camera heights the scroll range allows.
  float MinHeight() const;
  float MaxHeight() const;

 private:
  int listener_ = 0;
  bool started_ = false;
};

}  // namespace game
