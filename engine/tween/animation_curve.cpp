/*
 * Builds keyframe curves from JSON or from code and evaluates them by cubic interpolation between
 * neighbouring keys. Keys stay sorted by time, which Evaluate's binary search relies on; JSON must
 * already be in order, while the constructor sorts and AddKey inserts in place. Malformed JSON and
 * bad keys raise std::invalid_argument with the curve or key named where known.
 */
#include "engine/tween/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "engine/core/json_depth.h"

namespace engine {
namespace {

using Json = nlohmann::ordered_json;

float Slope(const Keyframe& a, const Keyframe& b) {
  float dt = b.time - a.time;
  // Keys may share a time to form a step; a slope of 0 there avoids dividing by zero.
  return dt > 0 ? (b.value - a.value) / dt : 0.f;
}

float Number(const Json& key, const char* field, const std::string& where) {
  auto it = key.find(field);
  if (it == key.end()) throw std::invalid_argument(where + " has no \"" + field + "\"");
  if (!it->is_number()) throw std::invalid_argument(where + ": \"" + field + "\" is not a number");
  float v = it->get<float>();
  // Also catches numbers too large for a float, which would otherwise spread through every
  // evaluation near the key.
  if (!std::isfinite(v)) throw std::invalid_argument(where + ": \"" + field + "\" is not finite");
  return v;
}

AnimationCurve CurveFromJson(const Json& j, const std::string& name) {
  const Json* keys = &j;
  // Both a bare array of keys and an object holding one under "keys" are accepted.
  if (j.is_object()) {
    auto it = j.find("keys");
    if (it == j.end()) throw std::invalid_argument(name + " has no \"keys\"");
    keys = &*it;
  }
  if (!keys->is_array()) throw std::invalid_argument(name + " is not an array of keys");
  if (keys->empty()) throw std::invalid_argument(name + " has no keys");

  std::vector<Keyframe> out;
  // Presence is tracked separately because 0 is a valid tangent and can't stand for a missing one.
  std::vector<bool> hasIn, hasOut;
  for (size_t i = 0; i < keys->size(); ++i) {
    const Json& k = (*keys)[i];
    std::string where = name + " key " + std::to_string(i);
    if (!k.is_object()) throw std::invalid_argument(where + " is not an object");
    Keyframe kf;
    kf.time = Number(k, "time", where);
    kf.value = Number(k, "value", where);
    hasIn.push_back(k.contains("inTangent"));
    hasOut.push_back(k.contains("outTangent"));
    if (hasIn.back()) kf.inTangent = Number(k, "inTangent", where);
    if (hasOut.back()) kf.outTangent = Number(k, "outTangent", where);
    if (!out.empty() && kf.time < out.back().time)
      throw std::invalid_argument(where + " comes before the key above it");
    out.push_back(kf);
  }
  // Smooth tangents where the data leaves them out.
  for (size_t i = 0; i < out.size(); ++i) {
    float left = i > 0 ? Slope(out[i - 1], out[i]) : 0.f;
    float right = i + 1 < out.size() ? Slope(out[i], out[i + 1]) : 0.f;
    // Inner keys average the slopes on both sides, end keys take their single one. Values 0, 1, 4
    // at times 0, 1, 2 give tangents 1, 2 and 3; a lone key gets 0.
    float smooth = i == 0 ? right : i + 1 == out.size() ? left : (left + right) / 2;
    if (!hasIn[i]) out[i].inTangent = smooth;
    if (!hasOut[i]) out[i].outTangent = smooth;
  }
  return AnimationCurve(std::move(out));
}

Json ParseText(std::string_view json, const std::string& what) {
  // The depth check comes before parsing, and either failure reaches the caller as the same
  // exception type.
  if (std::string deep = JsonDepthError(json); !deep.empty())
    throw std::invalid_argument(what + " is not valid JSON: " + deep);
  try {
    return Json::parse(json);
  } catch (const Json::parse_error& e) {
    throw std::invalid_argument(what + " is not valid JSON: " + e.what());
  }
}

}  // namespace

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  // A stable sort keeps keys of equal time in the given order, which decides the values before and
  // after a step.
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
  // Tangents equal to the slope make the cubic a straight line.
  float s = t1 > t0 ? (v1 - v0) / (t1 - t0) : 0.f;
  return AnimationCurve({{t0, v0, s, s}, {t1, v1, s, s}});
}

AnimationCurve AnimationCurve::EaseInOut(float t0, float v0, float t1, float v1) {
  // Zero tangents flatten both ends: from 0 to 1, a quarter of the way gives 0.15625 and halfway
  // gives 0.5.
  return AnimationCurve({{t0, v0, 0, 0}, {t1, v1, 0, 0}});
}

void AnimationCurve::AddKey(Keyframe key) {
  // A new key goes after existing ones of the same time, matching the constructor's order.
  auto it = std::upper_bound(keys_.begin(), keys_.end(), key.time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(it, key);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // With time strictly between the first and last keys, the key found has one before it, so both
  // neighbours exist. Exactly on an inner step the later key's value is returned.
  auto hi = std::upper_bound(keys_.begin(), keys_.end(), time,
                             [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& b = *hi;
  const Keyframe& a = *(hi - 1);
  float dt = b.time - a.time;
  if (dt <= 0) return b.value;
  float s = (time - a.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  // Hermite weights for the two values and two tangents; at s = 0.5 they are 0.5, 0.125, 0.5 and
  // -0.125. Tangents are slopes per unit of time, so they are scaled by dt.
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  return h00 * a.value + h10 * a.outTangent * dt + h01 * b.value + h11 * b.inTangent * dt;
}

AnimationCurve AnimationCurve::Parse(std::string_view json) {
  return CurveFromJson(ParseText(json, "curve"), "curve");
}

AnimationCurveSet AnimationCurveSet::Parse(std::string_view json) {
  Json j = ParseText(json, "curve asset");
  if (!j.is_object()) throw std::invalid_argument("curve asset is not an object of named curves");
  AnimationCurveSet set;
  // One bad curve throws out of the loop, so a partly filled set isn't returned.
  for (auto& [name, curve] : j.items())
    set.Add(name, CurveFromJson(curve, "curve \"" + name + "\""));
  return set;
}

const AnimationCurve* AnimationCurveSet::Find(std::string_view name) const {
  auto it = curves_.find(name);
  // An unknown name gives null. The pointer refers into the set and must not outlive it.
  return it == curves_.end() ? nullptr : &it->second;
}

std::vector<std::string> AnimationCurveSet::Names() const {
  std::vector<std::string> names;
  for (auto& [n, c] : curves_) names.push_back(n);
  return names;
}

}  // namespace engine
