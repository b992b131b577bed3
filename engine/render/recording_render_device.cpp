/*
 * Appends draw and clip calls to an op list and counts draws, quads and new texts, so a test can
 * read back what a frame did. BeginFrame empties the list and the counts, while cached sprite
 * sizes and the set of texts already seen carry over between frames. The query methods filter the
 * list in call order.
 */
#include "engine/render/recording_render_device.h"

#include <algorithm>
#include <cmath>

#include "engine/render/asset_paths.h"
#include "engine/render/font_manifest.h"
#include "engine/render/svg_size.h"

namespace engine {

void RecordingRenderDevice::BeginFrame(Color clear) {
  ops_.clear();
  clear_ = clear;
  ++frames_;
  stats_ = {};
}

Vec2 RecordingRenderDevice::SpriteSize(const Sprite& sprite) {
  std::string id = sprite.Id();
  // SetSpriteSize writes to this same map, so a size set there wins over the file. The first
  // answer sticks: changing defaultSpriteSize later does not affect an id already looked up.
  if (auto it = sizes_.find(id); it != sizes_.end()) return it->second;
  Vec2 size = defaultSpriteSize;
  std::string file = AssetPaths::SpriteFile(sprite);
  // The length test also keeps size() - 4 from wrapping below zero.
  if (!file.empty() && file.size() > 4 && file.compare(file.size() - 4, 4, ".svg") == 0)
    if (auto s = SvgSizeFromFile(file)) size = *s;
  sizes_[id] = size;
  return size;
}

void RecordingRenderDevice::DrawSprite(const Sprite& sprite, const Quad* quads, size_t count) {
  Op op{Op::Kind::Sprite, sprite.Id(), std::vector<Quad>(quads, quads + count), {}, {}, {}, false};
  ops_.push_back(std::move(op));
  ++stats_.drawCalls;
  stats_.quads += static_cast<int>(count);
}

void RecordingRenderDevice::DrawStrip(const StripVertex* vertices, size_t count) {
  Op op{
      Op::Kind::Strip, "", {}, std::vector<StripVertex>(vertices, vertices + count), {}, {}, false};
  ops_.push_back(std::move(op));
  ++stats_.drawCalls;
}

Vec2 RecordingRenderDevice::MeasureText(const TextRequest& r) {
  // Glyphs 0.5 em wide (1 em for CJK), lines 1.2 em high; wrapping by whole glyphs.
  float px = static_cast<float>(r.pixelSize);
  float lineW = 0, maxW = 0;
  int lines = 1;
  for (char32_t c : DecodeUtf8(r.text)) {
    if (c == '\n') {
      maxW = std::max(maxW, lineW);
      lineW = 0;
      ++lines;
      continue;
    }
    float w = px * (IsCjkCodePoint(c) ? 1.f : 0.5f);
    // The lineW > 0 test lets a glyph wider than the wrap width stay on its own line instead of
    // leaving an empty one. At 20 pixels with wrapWidth 25, "abc" reaches 20 after b, and c would
    // make 30, so it starts line two.
    if (r.wrapWidth > 0 && lineW + w > static_cast<float>(r.wrapWidth) && lineW > 0) {
      maxW = std::max(maxW, lineW);
      lineW = 0;
      ++lines;
    }
    lineW += w;
  }
  maxW = std::max(maxW, lineW);
  float o = static_cast<float>(2 * r.outline);
  return {std::ceil(maxW) + o, std::ceil(px * 1.2f * static_cast<float>(lines)) + o};
}

void RecordingRenderDevice::DrawText(const TextRequest& request, const Quad& quad) {
  std::string key = request.text + "|" + request.font + "|" + std::to_string(request.pixelSize) +
                    "|" + std::to_string(request.outline) + "|" + std::to_string(request.wrapWidth);
  // The set outlives the frame, so a text repeated in a later frame adds nothing to textsRendered,
  // as with a warm cache.
  if (renderedTexts_.insert(key).second) ++stats_.textsRendered;
  Op op{Op::Kind::Text, request.text, {quad}, {}, request, {}, false};
  ops_.push_back(std::move(op));
  ++stats_.drawCalls;
  ++stats_.quads;
}

void RecordingRenderDevice::SetClip(const Rect* rect) {
  Op op{Op::Kind::Clip, "", {}, {}, {}, rect ? *rect : Rect{}, rect != nullptr};
  ops_.push_back(std::move(op));
}

// The pointers refer into ops_, so the next recorded call or BeginFrame can invalidate them.
std::vector<const RecordingRenderDevice::Op*> RecordingRenderDevice::OfKind(Op::Kind kind) const {
  std::vector<const Op*> out;
  for (auto& op : ops_)
    if (op.kind == kind) out.push_back(&op);
  return out;
}

std::vector<std::string> RecordingRenderDevice::SpriteOrder() const {
  std::vector<std::string> out;
  for (auto& op : ops_)
    if (op.kind == Op::Kind::Sprite)
      for (size_t i = 0; i < op.quads.size(); ++i) out.push_back(op.id);
  return out;
}

std::vector<std::string> RecordingRenderDevice::Texts() const {
  std::vector<std::string> out;
  for (auto& op : ops_)
    if (op.kind == Op::Kind::Text) out.push_back(op.text.text);
  return out;
}

}  // namespace engine
