/*
 * Builds animation clips from timed keys and samples them at a given time. The builder calls find
 * or create the track for a path, merge the new keys into one of its lists and return the clip so
 * that calls can be chained. The SampleKeys overloads use Segment to find the keys around a time,
 * then blend them or, for sprites, hold the earlier one. Sampling relies on the lists being in
 * time order and does not sort them.
 */
#include "engine/render/animation_clip.h"

#include <algorithm>

namespace engine {
namespace {

template <class T>
void SortByTime(std::vector<ClipTrack::Key<T>>& keys) {
  // The sort is stable, so keys with equal times stay in the order they were added.
  std::stable_sort(keys.begin(), keys.end(),
                   [](const auto& a, const auto& b) { return a.time < b.time; });
}

// Index i such that keys[i].time <= t < keys[i+1].time, and the fraction between them.
template <class T>
size_t Segment(const std::vector<ClipTrack::Key<T>>& keys, float t, float& frac) {
  // The keys must be sorted and not empty. Times at or beyond either end clamp to that end's key
  // with frac 0. For key times 0, 2, 4 and t = 3, upper_bound finds index 2, so i = 1 and frac =
  // (3 - 2) / 2 = 0.5.
  frac = 0;
  if (t <= keys.front().time) return 0;
  if (t >= keys.back().time) return keys.size() - 1;
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const auto& k) { return v < k.time; });
  size_t i = static_cast<size_t>(it - keys.begin()) - 1;
  float span = keys[i + 1].time - keys[i].time;
  frac = span > 0 ? (t - keys[i].time) / span : 0;
  return i;
}

template <class T>
ClipTrack& Append(AnimationClip& clip, const std::string& path,
                  std::vector<ClipTrack::Key<T>> ClipTrack::*member,
                  std::vector<ClipTrack::Key<T>> keys) {
  ClipTrack& tr = clip.Track(path);
  auto& list = tr.*member;
  list.insert(list.end(), keys.begin(), keys.end());
  // The whole list is sorted again, so a second call for the same path may add keys earlier than
  // those already there.
  SortByTime(list);
  return tr;
}

}  // namespace

void ClipTrack::SortKeys() {
  SortByTime(offset);
  SortByTime(rotation);
  SortByTime(scale);
  SortByTime(color);
  SortByTime(sprite);
}

ClipTrack& AnimationClip::Track(const std::string& path) {
  for (auto& t : tracks)
    if (t.path == path) return t;
  tracks.push_back({});
  tracks.back().path = path;
  return tracks.back();
}

AnimationClip& AnimationClip::Offset(const std::string& path,
                                     std::vector<ClipTrack::Key<Vec2>> keys) {
  Append(*this, path, &ClipTrack::offset, std::move(keys));
  return *this;
}
AnimationClip& AnimationClip::Rotation(const std::string& path,
                                       std::vector<ClipTrack::Key<float>> keys) {
  Append(*this, path, &ClipTrack::rotation, std::move(keys));
  return *this;
}
AnimationClip& AnimationClip::Scale(const std::string& path,
                                    std::vector<ClipTrack::Key<Vec2>> keys) {
  Append(*this, path, &ClipTrack::scale, std::move(keys));
  return *this;
}
AnimationClip& AnimationClip::Tint(const std::string& path,
                                   std::vector<ClipTrack::Key<Color>> keys) {
  Append(*this, path, &ClipTrack::color, std::move(keys));
  return *this;
}
AnimationClip& AnimationClip::Sprites(const std::string& path,
                                      std::vector<ClipTrack::Key<Sprite>> keys) {
  Append(*this, path, &ClipTrack::sprite, std::move(keys));
  return *this;
}

Vec2 SampleKeys(const std::vector<ClipTrack::Key<Vec2>>& keys, float t) {
  if (keys.empty()) return {};
  float f;
  size_t i = Segment(keys, t, f);
  // At the last key there is no i + 1 to blend with, so its value is held.
  if (i + 1 >= keys.size() || f <= 0) return keys[i].value;
  return Vec2::Lerp(keys[i].value, keys[i + 1].value, f);
}

float SampleKeys(const std::vector<ClipTrack::Key<float>>& keys, float t) {
  if (keys.empty()) return 0;
  float f;
  size_t i = Segment(keys, t, f);
  if (i + 1 >= keys.size() || f <= 0) return keys[i].value;
  return keys[i].value + (keys[i + 1].value - keys[i].value) * f;
}

Color SampleKeys(const std::vector<ClipTrack::Key<Color>>& keys, float t) {
  if (keys.empty()) return Color::White();
  float f;
  size_t i = Segment(keys, t, f);
  if (i + 1 >= keys.size() || f <= 0) return keys[i].value;
  return Color::Lerp(keys[i].value, keys[i + 1].value, f);
}

// The fraction is ignored, so a sprite stays until the next key's time. The reference points into
// keys or at the static empty sprite, so changing the list can invalidate it.
const Sprite& SampleKeys(const std::vector<ClipTrack::Key<Sprite>>& keys, float t) {
  static const Sprite kNone;
  if (keys.empty()) return kNone;
  float f;
  return keys[Segment(keys, t, f)].value;
}

}  // namespace engine
