// FrameRecorder: a render device that keeps a frame's draw calls instead of drawing them, so the
// render system can tell what changed since the last frame before any pixel is touched. Sizes
// and text measures come from the real device. Every call gets a running hash of the frame up
// to and including it; two frames whose hashes agree up to a call drew the same pixels up to
// there. Positions are hashed at an eighth of a pixel, finer than any device places an image.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/render_device.h"

namespace engine {

class FrameRecorder : public IRenderDevice {
 public:
  explicit FrameRecorder(IRenderDevice& device) : device_(device) {}

  int Width() const override { return device_.Width(); }
  int Height() const override { return device_.Height(); }
  void BeginFrame(Color clear) override;
  void EndFrame() override {}
  Vec2 SpriteSize(const Sprite& sprite) override { return device_.SpriteSize(sprite); }
  void DrawSprite(const Sprite& sprite, const Quad* quads, size_t count) override;
  void DrawStrip(const StripVertex* vertices, size_t count) override;
  Vec2 MeasureText(const TextRequest& request) override { return device_.MeasureText(request); }
  void DrawText(const TextRequest& request, const Quad& quad) override;
  void SetClip(const Rect* rect) override;
  const DeviceStats& Stats() const override { return device_.Stats(); }
  void NoteHidden(const Quad& q) override {
    for (const Vec2& p : q.p) offTarget_ = MixOff(MixOff(offTarget_, p.x), p.y);
  }

  // Calls recorded this frame.
  size_t Count() const { return calls_.size(); }
  // The hash of the frame (its clear colour and calls) up to call `i`, or of the whole frame.
  uint64_t HashThrough(size_t i) const { return calls_[i].hash; }
  uint64_t FrameHash() const { return calls_.empty() ? clearHash_ : calls_.back().hash; }
  // Whether no clip is in force just before call `i` (or at the end, for i == Count()).
  bool UnclippedBefore(size_t i) const {
    return i == 0 ? true : i > calls_.size() ? !clipped_ : !calls_[i - 1].clipAfter;
  }
  Color Clear() const { return clear_; }
  // A hash of the frame's size and clear colour.
  uint64_t StartHash() const { return clearHash_; }
  // A hash of the calls left out because they fall wholly off the target: they draw nothing,
  // but a change there is something moving all the same.
  uint64_t OffTargetHash() const { return offTarget_; }
  // Call `i` alone: a hash of what it draws (wherever it comes in the frame), whether it is a
  // clip change, and the device pixels it may touch (generous: a device may round and step).
  uint64_t ContentHash(size_t i) const { return calls_[i].content; }
  bool IsClip(size_t i) const {
    return calls_[i].kind == Call::Kind::Clip || calls_[i].kind == Call::Kind::Unclip;
  }
  Rect Box(size_t i) const { return calls_[i].box; }
  // The same, piece by piece (a quad of a batch, a step of a strip): tighter than Box.
  size_t PartCount(size_t i) const { return calls_[i].partCount; }
  const Rect& Part(size_t i, size_t k) const { return parts_[calls_[i].partFirst + k]; }
  // Sends calls [from, to) to `device`; with `limit`, only the calls that may touch it, and
  // every clip narrowed to it.
  void Replay(IRenderDevice& device, size_t from, size_t to, const Rect* limit = nullptr) const;

 private:
  struct Call {
    enum class Kind : uint8_t { Sprite, Strip, Text, Clip, Unclip } kind;
    uint32_t first = 0, count = 0;  // quads or strip vertices
    uint32_t name = 0;              // sprite or text request index
    Rect clip;
    bool clipAfter = false;
    uint64_t hash = 0;
    uint64_t content = 0;
    Rect box;
    uint32_t partFirst = 0, partCount = 0;
  };
  void Add(Call call, uint64_t contentHash);
  static Rect BoxOf(const Vec2* points, size_t count, float grow);
  // Whether a box reaches into the target (false for a box with a coordinate not a number).
  bool OnTarget(const Rect& b) const {
    return b.x < target_.w && b.y < target_.h && b.x + b.w > 0 && b.y + b.h > 0;
  }

  IRenderDevice& device_;
  Color clear_;
  Rect target_{0, 0, 0, 0};
  uint64_t offTarget_ = 0;
  static uint64_t MixOff(uint64_t h, float v);
  uint64_t clearHash_ = 0;
  bool clipped_ = false;
  std::vector<Call> calls_;
  std::vector<Quad> quads_;
  std::vector<StripVertex> strip_;
  std::vector<Sprite> sprites_;
  std::vector<TextRequest> texts_;
  std::vector<Rect> parts_;
  std::vector<Vec2> points_;  // a strip's positions, reused
};

}  // namespace engine
