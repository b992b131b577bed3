#include "engine/render/frame_recorder.h"

#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;

inline uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + kSeed + (h << 6) + (h >> 2);
  h *= 0xff51afd7ed558ccdull;
  return h ^ (h >> 33);
}
inline uint64_t MixBytes(uint64_t h, const std::string& s) {
  uint64_t x = 1469598103934665603ull;
  for (unsigned char c : s) x = (x ^ c) * 1099511628211ull;
  return Mix(h, x ^ s.size());
}
// Positions to an eighth of a pixel.
inline uint64_t MixPos(uint64_t h, float v) {
  return Mix(h, static_cast<uint64_t>(static_cast<int64_t>(std::lround(v * 8.f))));
}
inline uint64_t MixExact(uint64_t h, float v) {
  uint32_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  return Mix(h, bits);
}
inline uint64_t MixColor(uint64_t h, const Color& c) {
  h = MixExact(h, c.r);
  h = MixExact(h, c.g);
  h = MixExact(h, c.b);
  return MixExact(h, c.a);
}

}  // namespace

void FrameRecorder::BeginFrame(Color clear) {
  calls_.clear();
  quads_.clear();
  strip_.clear();
  sprites_.clear();
  texts_.clear();
  clipped_ = false;
  clear_ = clear;
  clearHash_ = MixColor(
      Mix(kSeed, static_cast<uint64_t>(Width()) << 32 | static_cast<uint32_t>(Height())), clear);
}

void FrameRecorder::Add(Call call, uint64_t contentHash) {
  uint64_t prev = calls_.empty() ? clearHash_ : calls_.back().hash;
  call.hash = Mix(Mix(prev, static_cast<uint64_t>(call.kind)), contentHash);
  call.clipAfter = clipped_;
  calls_.push_back(call);
}

void FrameRecorder::DrawSprite(const Sprite& sprite, const Quad* quads, size_t count) {
  if (count == 0) return;
  Call c{Call::Kind::Sprite};
  c.first = static_cast<uint32_t>(quads_.size());
  c.count = static_cast<uint32_t>(count);
  c.name = static_cast<uint32_t>(sprites_.size());
  sprites_.push_back(sprite);
  uint64_t h = MixBytes(MixBytes(MixBytes(kSeed, sprite.bundle), sprite.name), sprite.path);
  for (size_t i = 0; i < count; ++i) {
    const Quad& q = quads[i];
    quads_.push_back(q);
    for (const Vec2& p : q.p) h = MixPos(MixPos(h, p.x), p.y);
    h = MixExact(MixExact(MixExact(MixExact(h, q.u0), q.v0), q.u1), q.v1);
    h = Mix(MixColor(h, q.color), q.approximateSize);
  }
  Add(c, h);
}

void FrameRecorder::DrawStrip(const StripVertex* v, size_t count) {
  if (count == 0) return;
  Call c{Call::Kind::Strip};
  c.first = static_cast<uint32_t>(strip_.size());
  c.count = static_cast<uint32_t>(count);
  uint64_t h = kSeed;
  for (size_t i = 0; i < count; ++i) {
    strip_.push_back(v[i]);
    h = MixColor(MixPos(MixPos(h, v[i].position.x), v[i].position.y), v[i].color);
  }
  Add(c, h);
}

void FrameRecorder::DrawText(const TextRequest& r, const Quad& q) {
  Call c{Call::Kind::Text};
  c.first = static_cast<uint32_t>(quads_.size());
  c.count = 1;
  c.name = static_cast<uint32_t>(texts_.size());
  texts_.push_back(r);
  quads_.push_back(q);
  uint64_t h = MixBytes(MixBytes(kSeed, r.text), r.font);
  h = Mix(h, static_cast<uint64_t>(r.pixelSize) << 40 ^ static_cast<uint64_t>(r.style) << 32 ^
                 static_cast<uint64_t>(r.wrapWidth) << 16 ^
                 static_cast<uint64_t>(r.alignment) << 8 ^ static_cast<uint64_t>(r.outline));
  for (const Vec2& p : q.p) h = MixPos(MixPos(h, p.x), p.y);
  h = MixExact(MixExact(MixExact(MixExact(h, q.u0), q.v0), q.u1), q.v1);
  Add(c, MixColor(h, q.color));
}

void FrameRecorder::SetClip(const Rect* rect) {
  Call c{rect ? Call::Kind::Clip : Call::Kind::Unclip};
  uint64_t h = kSeed;
  if (rect) {
    c.clip = *rect;
    h = MixExact(MixExact(MixExact(MixExact(h, rect->x), rect->y), rect->w), rect->h);
  }
  clipped_ = rect != nullptr;
  Add(c, h);
}

void FrameRecorder::Replay(IRenderDevice& device, size_t from, size_t to) const {
  for (size_t i = from; i < to && i < calls_.size(); ++i) {
    const Call& c = calls_[i];
    switch (c.kind) {
      case Call::Kind::Sprite:
        device.DrawSprite(sprites_[c.name], &quads_[c.first], c.count);
        break;
      case Call::Kind::Strip:
        device.DrawStrip(&strip_[c.first], c.count);
        break;
      case Call::Kind::Text:
        device.DrawText(texts_[c.name], quads_[c.first]);
        break;
      case Call::Kind::Clip:
        device.SetClip(&c.clip);
        break;
      case Call::Kind::Unclip:
        device.SetClip(nullptr);
        break;
    }
  }
}

}  // namespace engine
