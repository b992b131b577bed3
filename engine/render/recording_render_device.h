// RecordingRenderDevice: a render device that draws nothing and records every call, for tests
// of drawing order, placement and caching. Sprites have their SVG's natural size when the file
// exists, else a settable default; text is measured with fixed-width glyphs.
#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/render/render_device.h"

namespace engine {

class RecordingRenderDevice : public IRenderDevice {
 public:
  RecordingRenderDevice(int width = 1080, int height = 1920) : width_(width), height_(height) {}

  struct Op {
    enum class Kind { Sprite, Strip, Text, Clip } kind;
    std::string id;  // sprite id or text
    std::vector<Quad> quads;
    std::vector<StripVertex> strip;
    TextRequest text;
    Rect clip;
    bool clipOn = false;
  };

  int Width() const override { return width_; }
  int Height() const override { return height_; }
  void SetSize(int w, int h) {
    width_ = w;
    height_ = h;
  }
  void BeginFrame(Color clear) override;
  void EndFrame() override {}
  Vec2 SpriteSize(const Sprite& sprite) override;
  void DrawSprite(const Sprite& sprite, const Quad* quads, size_t count) override;
  void DrawStrip(const StripVertex* vertices, size_t count) override;
  Vec2 MeasureText(const TextRequest& request) override;
  void DrawText(const TextRequest& request, const Quad& quad) override;
  void SetClip(const Rect* rect) override;
  const DeviceStats& Stats() const override { return stats_; }

  // Natural size of sprites without a readable file ({0, 0}: treat as missing).
  Vec2 defaultSpriteSize{100, 100};
  void SetSpriteSize(const std::string& id, Vec2 size) { sizes_[id] = size; }

  const std::vector<Op>& Ops() const { return ops_; }
  Color LastClear() const { return clear_; }
  int Frames() const { return frames_; }
  // Ops of one kind, in order.
  std::vector<const Op*> OfKind(Op::Kind kind) const;
  // Sprite ids in draw order, one per quad.
  std::vector<std::string> SpriteOrder() const;
  // Texts drawn this frame, in order.
  std::vector<std::string> Texts() const;

 private:
  int width_, height_;
  std::vector<Op> ops_;
  std::map<std::string, Vec2> sizes_;
  std::set<std::string> renderedTexts_;
  Color clear_;
  int frames_ = 0;
  DeviceStats stats_;
};

}  // namespace engine
