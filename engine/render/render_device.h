// The render device: what the engine's drawing code needs from a graphics back end. Drawing is
// immediate and in call order (the render system sorts first). Coordinates are device pixels
// with the origin at the top-left corner and y pointing down. SDL serves it in engine/platform;
// RecordingRenderDevice serves tests.
#pragma once

#include <cstddef>
#include <string>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

// Where a text block sits relative to its rectangle (UI) or its origin (world text).
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};
// 0 left, 1 centre, 2 right.
inline int HorizontalOf(TextAnchor a) { return static_cast<int>(a) % 3; }
// 0 upper, 1 middle, 2 lower.
inline int VerticalOf(TextAnchor a) { return static_cast<int>(a) / 3; }

enum class FontStyle { Normal, Bold };

// One block of text as the device renders it; equal requests share one cached texture.
struct TextRequest {
  std::string text;  // UTF-8; '\n' breaks lines
  std::string font;  // font name from the font manifest; "" is the default font
  int pixelSize = 24;
  FontStyle style = FontStyle::Normal;
  int wrapWidth = 0;  // pixels; 0 breaks lines only at '\n'
  int alignment = 0;  // lines within the block: 0 left, 1 centre, 2 right
  int outline = 0;    // outline thickness in pixels, 0 for none
  bool operator==(const TextRequest&) const = default;
};

// A textured quad: four corners in device pixels (top-left, top-right, bottom-right,
// bottom-left of the image region) and the image region in 0..1 texture coordinates
// (u left to right, v top to bottom). Swapping u0/u1 flips.
struct Quad {
  Vec2 p[4];
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
  Color color;  // tint multiplied with the image
  // The device may draw the image a little larger or smaller (up to one raster size step)
  // when that is much faster; for small things whose exact size nobody sees (particles).
  bool approximateSize = false;
};

struct StripVertex {
  Vec2 position;
  Color color;
};

struct DeviceStats {
  int drawCalls = 0;        // back-end draw calls this frame
  int quads = 0;            // quads drawn this frame
  int texturesLoaded = 0;   // sprite textures rasterised this frame
  int textsRendered = 0;    // text blocks rendered this frame (cache misses)
  int scaledCopies = 0;     // images drawn stretched rather than 1:1 (slower in software)
  int triangleBatches = 0;  // draws that went through triangles
  int backdrops = 0;        // frames started from the saved backdrop (0 or 1)
  int regions = 0;          // kept frames: regions drawn again
  int regionPixels = 0;     // kept frames: their pixels
};

class IRenderDevice {
 public:
  virtual ~IRenderDevice() = default;

  // Target size in pixels.
  virtual int Width() const = 0;
  virtual int Height() const = 0;
  // Starts a frame by filling the target; ends it (cache upkeep, no present).
  virtual void BeginFrame(Color clear) = 0;
  virtual void EndFrame() = 0;

  // The sprite's natural size in pixels ({0, 0} when the file is missing or unreadable).
  virtual Vec2 SpriteSize(const Sprite& sprite) = 0;
  // Draws quads showing one sprite; an empty sprite fills the quads with their colour.
  virtual void DrawSprite(const Sprite& sprite, const Quad* quads, size_t count) = 0;
  // An untextured triangle strip with a colour per vertex.
  virtual void DrawStrip(const StripVertex* vertices, size_t count) = 0;
  // Size in pixels of the rendered text block (the quad DrawText maps it onto).
  virtual Vec2 MeasureText(const TextRequest& request) = 0;
  virtual void DrawText(const TextRequest& request, const Quad& quad) = 0;
  // Limits drawing to a rectangle in device pixels; nullptr removes the limit.
  virtual void SetClip(const Rect* rect) = 0;

  virtual const DeviceStats& Stats() const = 0;

  // Keeps a copy of everything drawn so far this frame, for later frames that start the same
  // way; false when the device cannot keep one.
  virtual bool SaveBackdrop() { return false; }
  // Right after BeginFrame: puts the saved copy on the target; false when there is none.
  virtual bool RestoreBackdrop() { return false; }
  // Starts a frame that keeps the last frame's pixels, to draw only regions of it again;
  // false when the target does not keep them (then BeginFrame).
  virtual bool BeginKeptFrame() { return false; }
  // A quad a renderer left out because it falls off the target: nothing to draw, but a
  // device that compares frames counts its moving as motion all the same.
  virtual void NoteHidden(const Quad& /*quad*/) {}
  // In a kept frame: fills a region with the clear colour (or the saved backdrop) and limits
  // drawing to it until the next SetClip.
  virtual void PrepareRegion(const Rect& region, Color clear, bool fromBackdrop) {
    (void)region;
    (void)clear;
    (void)fromBackdrop;
  }
};

}  // namespace engine
