// WorldText: text drawn in the world (labels over houses, floating profit numbers). fontSize
// is the em height in world units; the text is rendered at the pixel size it appears on
// screen, and an unchanged text reuses its cached texture.
#pragma once

#include <string>

#include "engine/render/render_device.h"
#include "engine/render/renderer.h"

namespace engine {

class WorldText : public Renderer, public ITintTarget {
 public:
  std::string text;
  std::string font;       // font manifest name; "" for the default font
  float fontSize = 0.5f;  // world units
  FontStyle style = FontStyle::Normal;
  Color color = Color::White();
  TextAnchor anchor = TextAnchor::MiddleCenter;  // where the node's origin sits on the block
  float wrapWidth = 0;                           // world units; 0 breaks lines only at '\n'
  float outline = 0;                             // world units
  Color outlineColor = Color::Black();

  WorldText() = default;
  explicit WorldText(std::string t) : text(std::move(t)) {}

  void Draw(WorldDrawContext& ctx) override;

  Color GetColor() const override { return color; }
  void SetColor(Color c) override { color = c; }
};

// Lays a text block of w x h local units around a local origin by `anchor`, grows it by
// `expand` on every side (an outline's ring) and maps it through `toDevice`.
Quad TextBlockQuad(const Affine& toDevice, Vec2 origin, float w, float h, TextAnchor anchor,
                   float expand = 0);

}  // namespace engine
