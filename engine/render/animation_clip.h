// AnimationClip: a named piece of motion over time for a node and its children, used by
// Animator and Puppet. Each track targets a node by child path ("" is the animated node) and
// may key an offset from its rest position, a rotation added to its rest rotation (degrees), a
// scale multiplying its rest scale, the colour of its visuals and its sprite. Values between
// keys are interpolated linearly (sprites switch at their key's time).
#pragma once

#include <string>
#include <vector>

#include "engine/core/math.h"
#include "engine/render/sprite.h"

namespace engine {

struct ClipTrack {
  template <class T>
  struct Key {
    float time = 0;
    T value{};
  };
  std::string path;  // child path from the animated node; "" for the node itself
  std::vector<Key<Vec2>> offset;
  std::vector<Key<float>> rotation;
  std::vector<Key<Vec2>> scale;
  std::vector<Key<Color>> color;
  std::vector<Key<Sprite>> sprite;

  bool Empty() const {
    return offset.empty() && rotation.empty() && scale.empty() && color.empty() && sprite.empty();
  }
  void SortKeys();
};

struct AnimationClip {
  std::string name;
  float duration = 1;  // seconds
  bool loop = false;
  std::string next;  // clip played when this one ends (not looping); "" holds the last frame
  std::vector<ClipTrack> tracks;

  AnimationClip() = default;
  AnimationClip(std::string n, float d, bool l = false)
      : name(std::move(n)), duration(d), loop(l) {}

  // The track of a path, added when missing.
  ClipTrack& Track(const std::string& path = "");
  // Builders for the common cases; each appends keys to the path's track.
  AnimationClip& Offset(const std::string& path, std::vector<ClipTrack::Key<Vec2>> keys);
  AnimationClip& Rotation(const std::string& path, std::vector<ClipTrack::Key<float>> keys);
  AnimationClip& Scale(const std::string& path, std::vector<ClipTrack::Key<Vec2>> keys);
  AnimationClip& Tint(const std::string& path, std::vector<ClipTrack::Key<Color>> keys);
  AnimationClip& Sprites(const std::string& path, std::vector<ClipTrack::Key<Sprite>> keys);
  AnimationClip& Then(std::string nextClip) {
    next = std::move(nextClip);
    return *this;
  }
};

// Sampling of a key list at a time (clamped to the first and last keys).
Vec2 SampleKeys(const std::vector<ClipTrack::Key<Vec2>>& keys, float t);
float SampleKeys(const std::vector<ClipTrack::Key<float>>& keys, float t);
Color SampleKeys(const std::vector<ClipTrack::Key<Color>>& keys, float t);
const Sprite& SampleKeys(const std::vector<ClipTrack::Key<Sprite>>& keys, float t);

}  // namespace engine
