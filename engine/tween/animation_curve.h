// AnimationCurve: a keyframed curve (cubic Hermite between keys, with in and out tangents),
// used as a custom tween ease and for anything else that needs a designed 1D shape.
// AnimationCurveSet is a curve asset: named curves read from a JSON text such as
//   { "PopupScale": [ {"time": 0, "value": 0, "outTangent": 4}, {"time": 1, "value": 1} ] }
// A curve is an array of keys, or an object {"keys": [...]}. A key needs "time" and "value";
// a missing tangent is made smooth: the mean of the slopes to its neighbours (the one slope
// at either end), so two keys without tangents make a straight line.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;   // slope arriving at the key
  float outTangent = 0;  // slope leaving the key
};

class AnimationCurve {
 public:
  AnimationCurve() = default;
  // Keys are sorted by time.
  explicit AnimationCurve(std::vector<Keyframe> keys);

  // A straight line between two points.
  static AnimationCurve Linear(float t0, float v0, float t1, float v1);
  // Flat at both ends, smooth in between.
  static AnimationCurve EaseInOut(float t0, float v0, float t1, float v1);

  void AddKey(Keyframe key);
  const std::vector<Keyframe>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }
  float StartTime() const { return keys_.empty() ? 0 : keys_.front().time; }
  float EndTime() const { return keys_.empty() ? 0 : keys_.back().time; }

  // Value at `time`; before the first key the first value, after the last the last value,
  // 0 for a curve without keys.
  float Evaluate(float time) const;

  // Reads one curve from its JSON text; throws std::invalid_argument with the reason.
  static AnimationCurve Parse(std::string_view json);

 private:
  std::vector<Keyframe> keys_;
};

class AnimationCurveSet {
 public:
  // Reads a curve asset; throws std::invalid_argument naming the curve and key at fault.
  static AnimationCurveSet Parse(std::string_view json);

  // The named curve, or nullptr.
  const AnimationCurve* Find(std::string_view name) const;
  void Add(std::string name, AnimationCurve curve) { curves_[std::move(name)] = std::move(curve); }
  std::vector<std::string> Names() const;
  size_t Size() const { return curves_.size(); }

 private:
  std::map<std::string, AnimationCurve, std::less<>> curves_;
};

}  // namespace engine
