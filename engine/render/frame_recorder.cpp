/*
 * Stores a frame's draw calls and hashes them, so that two frames can be compared call by call and
 * a range of calls sent to a real device later. BeginFrame empties the stores and sets the
 * starting hash. Each later call copies its data into shared vectors, keeps indices into them, and
 * ends in Add, which chains its hash onto the previous call's. Drawing wholly outside the target
 * leaves no call, only a trace in offTarget_. Replay reads the same vectors, so it must run before
 * the next BeginFrame clears them.
 */
#include "engine/render/frame_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr uint64_t kSeed = 0x9E3779B97F4A7C15ull;

// Order matters: each result is the h of the next step, so the same values in another order give
// another hash. Adding kSeed lets a zero value stir the hash too.
inline uint64_t Mix(uint64_t h, uint64_t v) {
  h ^= v + kSeed + (h << 6) + (h >> 2);
  h *= 0xff51afd7ed558ccdull;
  return h ^ (h >> 33);
}
// The string is reduced to one value, its length included, before it enters h, so neighbouring
// strings do not run together: "ab", "c" differs from "a", "bc".
inline uint64_t MixBytes(uint64_t h, const std::string& s) {
  uint64_t x = 1469598103934665603ull;
  for (unsigned char c : s) x = (x ^ c) * 1099511628211ull;
  return Mix(h, x ^ s.size());
}
// Positions to an eighth of a pixel.
inline uint64_t MixPos(uint64_t h, float v) {
  // 10.0 and 10.06 both round to 80 and hash alike, while 10.1 gives 81. The step through int64_t
  // keeps negative positions well defined.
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

// NoteHidden is inline in the header and cannot see MixPos, which is local to this file; this
// passes it on.
uint64_t FrameRecorder::MixOff(uint64_t h, float v) { return MixPos(h, v); }

void FrameRecorder::BeginFrame(Color clear) {
  calls_.clear();
  quads_.clear();
  strip_.clear();
  sprites_.clear();
  texts_.clear();
  parts_.clear();
  clipped_ = false;
  clear_ = clear;
  target_ = {0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
  offTarget_ = kSeed;
  clearHash_ = MixColor(
      Mix(kSeed, static_cast<uint64_t>(Width()) << 32 | static_cast<uint32_t>(Height())), clear);
}

// The margin goes on both sides. With grow 0.2, a quad from x 100 to 110 gets 3 + 2 = 5 pixels
// each way, so its box runs from 95 to 115.
Rect FrameRecorder::BoxOf(const Vec2* p, size_t count, float grow) {
  if (count == 0) return {};
  Vec2 mn = p[0], mx = p[0];
  for (size_t i = 1; i < count; ++i) {
    mn = {std::min(mn.x, p[i].x), std::min(mn.y, p[i].y)};
    mx = {std::max(mx.x, p[i].x), std::max(mx.y, p[i].y)};
  }
  // Rounding to whole pixels, filtering at the edges and turned copies' borders: 3 pixels;
  // images drawn at about their size (up to a raster step larger): a fifth more.
  float gx = 3 + (mx.x - mn.x) * grow, gy = 3 + (mx.y - mn.y) * grow;
  return {mn.x - gx, mn.y - gy, mx.x - mn.x + 2 * gx, mx.y - mn.y + 2 * gy};
}

// The content hash leaves out the previous call, so the same drawing can be recognised at another
// place in the frame. The running hash includes it, so one changed call alters the hash of every
// call after it.
void FrameRecorder::Add(Call call, uint64_t contentHash) {
  uint64_t prev = calls_.empty() ? clearHash_ : calls_.back().hash;
  call.content = Mix(static_cast<uint64_t>(call.kind), contentHash);
  call.hash = Mix(Mix(prev, static_cast<uint64_t>(call.kind)), contentHash);
  call.clipAfter = clipped_;
  calls_.push_back(call);
}

void FrameRecorder::DrawSprite(const Sprite& sprite, const Quad* quads, size_t count) {
  // Quads wholly outside the target draw nothing: they are neither kept nor compared.
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    if (!OnTarget(BoxOf(quads[i].p, 4, quads[i].approximateSize ? 0.2f : 0.f))) {
      for (const Vec2& p : quads[i].p) offTarget_ = MixPos(MixPos(offTarget_, p.x), p.y);
      continue;
    }
    quads_.push_back(quads[i]);
    ++kept;
  }
  if (kept == 0) return;
  Call c{Call::Kind::Sprite};
  c.count = static_cast<uint32_t>(kept);
  // The kept quads are the last ones in quads_: with 10 stored before and 3 of 5 kept, first is 10
  // and count is 3.
  c.first = static_cast<uint32_t>(quads_.size() - kept);
  c.name = static_cast<uint32_t>(sprites_.size());
  sprites_.push_back(sprite);
  // Taken after the last push_back, since a growing vector would leave the pointer dangling.
  const Quad* q0 = &quads_[c.first];
  uint64_t h = MixBytes(MixBytes(MixBytes(kSeed, sprite.bundle), sprite.name), sprite.path);
  bool approximate = false;
  for (size_t i = 0; i < kept; ++i) {
    const Quad& q = q0[i];
    for (const Vec2& p : q.p) h = MixPos(MixPos(h, p.x), p.y);
    h = MixExact(MixExact(MixExact(MixExact(h, q.u0), q.v0), q.u1), q.v1);
    h = Mix(MixColor(h, q.color), q.approximateSize);
    approximate = approximate || q.approximateSize;
  }
  c.box = BoxOf(&q0[0].p[0], 4 * kept, approximate ? 0.2f : 0.f);
  c.partFirst = static_cast<uint32_t>(parts_.size());
  c.partCount = static_cast<uint32_t>(kept);
  for (size_t i = 0; i < kept; ++i)
    parts_.push_back(BoxOf(q0[i].p, 4, q0[i].approximateSize ? 0.2f : 0.f));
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
  std::vector<Vec2>& points = points_;
  points.resize(count);
  for (size_t i = 0; i < count; ++i) points[i] = v[i].position;
  c.box = BoxOf(points.data(), count, 0.f);
  if (!OnTarget(c.box)) {
    offTarget_ = Mix(offTarget_, h);
    // The vertices were stored while hashing, so a strip that is off target has to be taken out
    // again.
    strip_.resize(c.first);
    return;
  }
  // Steps of two vertices: each pair of triangles of a ribbon.
  c.partFirst = static_cast<uint32_t>(parts_.size());
  // Neighbouring parts share two vertices: six vertices give the parts 0 to 3 and 2 to 5. With an
  // odd count the last part has three.
  for (size_t i = 0; i + 2 < count; i += 2)
    parts_.push_back(BoxOf(&points[i], std::min<size_t>(4, count - i), 0.f));
  c.partCount = static_cast<uint32_t>(parts_.size() - c.partFirst);
  Add(c, h);
}

void FrameRecorder::DrawText(const TextRequest& r, const Quad& q) {
  if (!OnTarget(BoxOf(q.p, 4, 0.f))) {
    for (const Vec2& p : q.p) offTarget_ = MixPos(MixPos(offTarget_, p.x), p.y);
    offTarget_ = MixBytes(offTarget_, r.text);
    return;
  }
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
  c.box = BoxOf(q.p, 4, 0.f);
  c.partFirst = static_cast<uint32_t>(parts_.size());
  c.partCount = 1;
  parts_.push_back(c.box);
  Add(c, MixColor(h, q.color));
}

void FrameRecorder::SetClip(const Rect* rect) {
  Call c{rect ? Call::Kind::Clip : Call::Kind::Unclip};
  uint64_t h = kSeed;
  if (rect) {
    c.clip = *rect;
    h = MixExact(MixExact(MixExact(MixExact(h, rect->x), rect->y), rect->w), rect->h);
  }
  // Must be set before Add, which copies it into the call's clipAfter.
  clipped_ = rect != nullptr;
  Add(c, h);
}

namespace {

bool Touches(const Rect& a, const Rect& b) {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// Rectangles that do not overlap give zero width or height, never a negative one.
Rect Intersect(const Rect& a, const Rect& b) {
  float x0 = std::max(a.x, b.x), y0 = std::max(a.y, b.y);
  float x1 = std::min(a.x + a.w, b.x + b.w), y1 = std::min(a.y + a.h, b.y + b.h);
  return {x0, y0, std::max(0.f, x1 - x0), std::max(0.f, y1 - y0)};
}

}  // namespace

void FrameRecorder::Replay(IRenderDevice& device, size_t from, size_t to, const Rect* limit) const {
  for (size_t i = from; i < to && i < calls_.size(); ++i) {
    const Call& c = calls_[i];
    bool clip = c.kind == Call::Kind::Clip || c.kind == Call::Kind::Unclip;
    // Clip changes are sent whatever the limit, because their box is never filled in and later
    // calls depend on them.
    if (limit && !clip && !Touches(c.box, *limit)) continue;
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
      case Call::Kind::Clip: {
        Rect r = limit ? Intersect(c.clip, *limit) : c.clip;
        device.SetClip(&r);
        break;
      }
      case Call::Kind::Unclip:
        // With a limit, removing the clip means going back to the limit; without one, the null
        // pointer lifts the clip. The limit is not set before the first call, so until a clip
        // change the device keeps the clip the caller gave it.
        device.SetClip(limit);
        break;
    }
  }
}

}  // namespace engine
