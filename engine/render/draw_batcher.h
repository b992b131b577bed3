// DrawBatcher: gathers consecutive quads of the same sprite into one device call, keeping the
// draw order exactly as submitted.
#pragma once

#include <vector>

#include "engine/render/render_device.h"

namespace engine {

class DrawBatcher {
 public:
  explicit DrawBatcher(IRenderDevice& device) : device_(device) {}
  ~DrawBatcher() { Flush(); }
  DrawBatcher(const DrawBatcher&) = delete;
  DrawBatcher& operator=(const DrawBatcher&) = delete;

  IRenderDevice& Device() { return device_; }
  void Sprite(const engine::Sprite& sprite, const Quad& quad) {
    if (!quads_.empty() && !(sprite == sprite_)) Flush();
    if (quads_.empty()) sprite_ = sprite;
    quads_.push_back(quad);
  }
  // Anything drawn around the batcher must flush it first.
  void Flush() {
    if (quads_.empty()) return;
    device_.DrawSprite(sprite_, quads_.data(), quads_.size());
    quads_.clear();
  }

 private:
  IRenderDevice& device_;
  engine::Sprite sprite_;
  std::vector<Quad> quads_;
};

}  // namespace engine
