// SpriteRenderer: draws a sprite in the world at its node's transform, tinted, flipped and
// ordered by sortingOrder. Its world size is `size` when set, else the art's natural size
// divided by pixelsPerUnit.
#pragma once

#include "engine/render/renderer.h"

namespace engine {

class SpriteRenderer : public Renderer, public ITintTarget, public ISpriteTarget {
 public:
  Sprite sprite;
  Color color = Color::White();
  bool flipX = false;
  bool flipY = false;
  Vec2 size{0, 0};            // world units; {0, 0}: natural size / pixelsPerUnit
  float pixelsPerUnit = 100;  // art pixels per world unit for the natural size
  Vec2 pivot{0.5f, 0.5f};     // 0..1 within the sprite, (0, 0) bottom-left

  SpriteRenderer() = default;
  explicit SpriteRenderer(Sprite s) : sprite(std::move(s)) {}

  // The sprite's size in world units before the node's scale (needs a device for natural
  // sizes; {1, 1} until the sprite was first drawn when `size` is not set).
  Vec2 WorldSize() const;
  // The axis-aligned world rectangle covered by the sprite.
  Rect Bounds() const;

  void Draw(WorldDrawContext& ctx) override;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
  const Sprite& GetSprite() const override { return sprite; }
  void SetSprite(const Sprite& s) override { sprite = s; }

 private:
  Sprite measured_;
  Vec2 natural_{0, 0};
};

}  // namespace engine
