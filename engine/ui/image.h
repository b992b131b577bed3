// Image: a sprite (or a plain colour when it has none) filling its rectangle. A Filled image
// shows only part of the sprite, cut horizontally by fillAmount from the left or the right.
#pragma once

#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public Graphic, public ISpriteTarget {
 public:
  enum class Type { Simple, Filled };
  enum class FillOrigin { Left, Right };

  Sprite sprite;
  Type type = Type::Simple;
  FillOrigin fillOrigin = FillOrigin::Left;
  float fillAmount = 1;         // 0..1, Filled only
  bool preserveAspect = false;  // fit the sprite's shape inside the rectangle
  bool flipX = false;

  Image() = default;
  explicit Image(Sprite s) : sprite(std::move(s)) {}

  // Sets the rectangle to the sprite's natural size (needs the installed render device).
  void SetNativeSize();

  void DrawUi(UiDrawContext& ctx) override;

  const Sprite& GetSprite() const override { return sprite; }
  void SetSprite(const Sprite& s) override { sprite = s; }

 private:
  Sprite measured_;
  Vec2 natural_{0, 0};
};

}  // namespace engine
