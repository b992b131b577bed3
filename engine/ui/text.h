// Text: a block of text laid out in its rectangle: font (manifest name), size in canvas units,
// colour, alignment, wrapping at the rectangle's width, an optional outline, and best fit
// (shrink until the text fits the rectangle). Text in Chinese or Japanese is set in the CJK
// fallback font glyph by glyph. Rendered at the pixel size it appears on screen; unchanged
// text reuses its cached texture.
#pragma once

#include <string>

#include "engine/render/render_device.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public Graphic {
 public:
  std::string text;
  std::string font;  // "" for the manifest's default font
  float fontSize = 36;
  FontStyle style = FontStyle::Normal;
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool wrap = true;      // wrap at the rectangle's width; false lets lines run over
  bool bestFit = false;  // shrink (down to minFontSize) until the block fits the rectangle
  float minFontSize = 10;
  float outlineWidth = 0;  // canvas units; 0 for none
  Color outlineColor{0, 0, 0, 0.85f};

  Text() = default;
  explicit Text(std::string t) : text(std::move(t)) {}

  void SetText(std::string t) { text = std::move(t); }
  const std::string& GetText() const { return text; }

  // Every text is drawn this many times its size (a player's "larger text" setting); best fit
  // still keeps it inside its rectangle.
  static inline float SizeScale = 1;

  void DrawUi(UiDrawContext& ctx) override;
  // The font size used at the last draw after best fit (canvas units).
  float LastDrawnSize() const { return lastSize_; }

 private:
  float lastSize_ = 0;
};

}  // namespace engine
