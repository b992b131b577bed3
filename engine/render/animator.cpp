/*
 * Plays keyed clips by layer and writes the sampled values onto nodes. Advance moves each layer's
 * time, follows `next` clips and calls Apply, which writes through a binding per child path;
 * Restore uses what those bindings recorded to undo a clip before another takes its place. Layers
 * that animate the same path share one binding. Clips and bindings sit in std::map because layers
 * keep raw pointers to them, and clipsVersion_ tells a layer that the clip behind an unchanged
 * pointer has new contents.
 */
#include "engine/render/animator.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {

// std::fmod(t, d) for a clip time, without the cost of the float fmod: t - n d is exact in double
// arithmetic while n < 2^29 (d has 24 significant bits), and stepping once is enough to correct
// a quotient rounded to the neighbouring whole number. Outside that range, fmod itself.
float LoopTime(float t, float d) {
  if (t < d && t >= 0) return t;
  // The negated comparisons also catch NaN, which fails every comparison, and send it to fmod with
  // the negative times.
  if (!(t >= 0) || !(d > 0) || !std::isfinite(t) || t / d >= 536870912.0f) return std::fmod(t, d);
  const double dd = d;
  // For t = 7.5 and d = 2, n is 3 and r is 1.5.
  const double n = std::floor(static_cast<double>(t) / dd);
  double r = static_cast<double>(t) - n * dd;
  if (r < 0) r += dd;
  if (r >= dd) r -= dd;
  return static_cast<float>(r);
}

}  // namespace

void Animator::AddClip(AnimationClip clip) {
  for (auto& t : clip.tracks) t.SortKeys();
  // The layer loop below compares names after clip has been moved from, so the name is copied out
  // first.
  std::string name = clip.name;
  // Replacing a clip that a layer plays: point the layer at the new one.
  auto& slot = clips_[name];
  slot = std::move(clip);
  // A replaced clip keeps its address in the map, so comparing pointers cannot show that its
  // tracks differ. The new version makes Apply bind the tracks again and StillShown answer false.
  ++clipsVersion_;
  for (auto& [_, st] : layers_)
    if (st.clipName == name) st.clip = &slot;
}

const AnimationClip* Animator::FindClip(const std::string& name) const {
  auto it = clips_.find(name);
  return it == clips_.end() ? nullptr : &it->second;
}

std::vector<std::string> Animator::ClipNames() const {
  std::vector<std::string> out;
  for (auto& [n, _] : clips_) out.push_back(n);
  return out;
}

void Animator::Rebind(Binding& b, const std::string& path) {
  // Everything recorded belongs to the old node. Kept, its applied offset and rotation would be
  // subtracted from a node that never received them.
  b = Binding{};
  b.node = path.empty() ? node() : node()->Find(path);
}

const std::vector<Animator::Binding::Target>& Animator::Targets(Binding& b, Node* n) {
  const auto& comps = n->Components();
  bool same = b.targets.size() == comps.size();
  for (size_t i = 0; same && i < comps.size(); ++i) {
    const auto& token = comps[i]->LifeToken();
    const auto& cached = b.targets[i].token;
    // Two tokens are the same when neither orders before the other by owner. This works for
    // expired tokens too, so a new component at a destroyed one's address is still noticed.
    same = !cached.owner_before(token) && !token.owner_before(cached);
  }
  if (!same) {
    b.targets.clear();
    for (auto& c : comps)
      b.targets.push_back({c->LifeToken(), dynamic_cast<ITintTarget*>(c.get()),
                           dynamic_cast<ISpriteTarget*>(c.get())});
  }
  return b.targets;
}

// Undoes only what the bindings recorded and clears each record, so a second call changes nothing.
void Animator::Restore(const AnimationClip& clip) {
  for (auto& tr : clip.tracks) {
    auto it = bindings_.find(tr.path);
    if (it == bindings_.end()) continue;
    Binding& b = it->second;
    Node* n = b.node.Get();
    if (!n) continue;
    if (b.appliedOffset.x != 0 || b.appliedOffset.y != 0) {
      Vec3 p = n->LocalPosition();
      // Subtracting the offset keeps movement made by others: with rest x 10, offset 3 and a
      // tween's 2, x goes from 15 to 12.
      n->SetLocalPosition({p.x - b.appliedOffset.x, p.y - b.appliedOffset.y, p.z});
      b.appliedOffset = {0, 0};
    }
    if (b.appliedRotation != 0) {
      n->SetLocalRotation(n->LocalRotation() - b.appliedRotation);
      b.appliedRotation = 0;
    }
    if (b.scaled) {
      Vec3 s = n->LocalScale();
      n->SetLocalScale({b.restScale.x, b.restScale.y, s.z});
      b.scaled = false;
    }
    if (b.tinted) {
      size_t i = 0;
      for (auto& t : Targets(b, n)) {
        if (!t.tint) continue;
        // Colours are matched by position among the tint targets; targets beyond the saved count
        // keep their current colour.
        if (i < b.restColors.size()) t.tint->SetColor(b.restColors[i]);
        ++i;
      }
      b.tinted = false;
    }
    if (b.resprited) {
      size_t i = 0;
      for (auto& t : Targets(b, n)) {
        if (!t.sprite) continue;
        if (i < b.restSprites.size()) t.sprite->SetSprite(b.restSprites[i]);
        ++i;
      }
      b.resprited = false;
      // Forgetting the shown key forces the next clip to write its sprite.
      b.shownSprite = nullptr;
    }
  }
}

// Needs a non-null st.clip. At time 5 with duration 2, a looping clip samples 1 and another
// samples 2.
float Animator::SampleTime(const LayerState& st) {
  const AnimationClip& clip = *st.clip;
  float t = st.time;
  if (clip.duration > 0) t = clip.loop ? LoopTime(t, clip.duration) : std::min(t, clip.duration);
  return t;
}

bool Animator::StillShown(const LayerState& st) const {
  // stableClip is set only for clips made of sprite keys alone, so a clip with other keys is
  // applied every frame until it ends.
  if (!st.clip || st.stableClip != st.clip || st.stableVersion != clipsVersion_) return false;
  const float t = SampleTime(st);
  return t >= st.stableFrom && t < st.stableUntil;
}

void Animator::Apply(LayerState& st) {
  if (!st.clip) return;
  const AnimationClip& clip = *st.clip;
  const float t = SampleTime(st);
  // Where the pictures next change, for a clip of sprite keys only.
  st.stableClip = nullptr;
  bool stepsOnly = true;
  float from = 0, until = std::numeric_limits<float>::infinity();
  for (const ClipTrack& tr : clip.tracks) {
    if (!tr.offset.empty() || !tr.rotation.empty() || !tr.scale.empty() || !tr.color.empty()) {
      stepsOnly = false;
      break;
    }
    // The window is the tightest over all tracks. Keys at 0, 0.1 and 0.2 with t = 0.15 give [0.1,
    // 0.2); past the last key it has no upper end.
    for (const auto& key : tr.sprite) {
      if (key.time <= t)
        from = std::max(from, key.time);
      else
        until = std::min(until, key.time);
    }
  }
  if (stepsOnly) {
    st.stableClip = st.clip;
    st.stableVersion = clipsVersion_;
    st.stableFrom = from;
    st.stableUntil = until;
  }
  if (st.boundClip != st.clip || st.boundVersion != clipsVersion_) {
    st.tracks.clear();
    for (auto& tr : clip.tracks) {
      Binding& b = bindings_[tr.path];
      // shownSprite points into a clip's keys, so it must be dropped when the clip or its contents
      // change.
      b.shownSprite = nullptr;
      st.tracks.push_back(&b);
    }
    st.boundClip = st.clip;
    st.boundVersion = clipsVersion_;
  }
  for (size_t k = 0; k < clip.tracks.size(); ++k) {
    const ClipTrack& tr = clip.tracks[k];
    Binding& b = *st.tracks[k];
    Node* n = b.node.Get();
    // The node may have been destroyed or not found yet; the path is looked up again on each Apply
    // until it resolves.
    if (!n) {
      Rebind(b, tr.path);
      n = b.node.Get();
    }
    if (!n) continue;
    if (!tr.offset.empty()) {
      Vec2 off = SampleKeys(tr.offset, t);
      Vec3 p = n->LocalPosition();
      // Only the change in offset is added: at x 10 with 3 applied, a new offset of 5 gives 12.
      n->SetLocalPosition({p.x + off.x - b.appliedOffset.x, p.y + off.y - b.appliedOffset.y, p.z});
      b.appliedOffset = off;
    }
    if (!tr.rotation.empty()) {
      float r = SampleKeys(tr.rotation, t);
      n->SetLocalRotation(n->LocalRotation() + r - b.appliedRotation);
      b.appliedRotation = r;
    }
    if (!tr.scale.empty()) {
      Vec3 cur = n->LocalScale();
      if (!b.scaled) {
        b.restScale = {cur.x, cur.y};
        b.scaled = true;
      } else {
        // Someone else changed the scale: take their value as the new rest.
        Vec2 expect{b.restScale.x * b.lastScale.x, b.restScale.y * b.lastScale.y};
        // With rest 2 and last multiplier 1.5, 3 is expected; finding 4.5 makes the new rest 3. A
        // zero multiplier cannot be divided out, so the old rest stays.
        if (std::fabs(cur.x - expect.x) > 1e-5f && b.lastScale.x != 0)
          b.restScale.x = cur.x / b.lastScale.x;
        if (std::fabs(cur.y - expect.y) > 1e-5f && b.lastScale.y != 0)
          b.restScale.y = cur.y / b.lastScale.y;
      }
      Vec2 s = SampleKeys(tr.scale, t);
      n->SetLocalScale({b.restScale.x * s.x, b.restScale.y * s.y, cur.z});
      b.lastScale = s;
    }
    if (!tr.color.empty()) {
      Color c = SampleKeys(tr.color, t);
      if (!b.tinted) {
        // Rest colours must be read before the first SetColor, or Restore would bring back the
        // clip's own tint.
        b.restColors.clear();
        for (auto& x : Targets(b, n))
          if (x.tint) b.restColors.push_back(x.tint->GetColor());
        b.tinted = true;
      }
      for (auto& x : Targets(b, n))
        if (x.tint) x.tint->SetColor(c);
    }
    if (!tr.sprite.empty()) {
      const Sprite& s = SampleKeys(tr.sprite, t);
      // This skips the rest of the loop body, so handling for any further property has to go above
      // the sprite block.
      if (b.resprited && b.shownSprite == &s) continue;
      b.shownSprite = &s;
      if (!b.resprited) {
        b.restSprites.clear();
        for (auto& x : Targets(b, n))
          if (x.sprite) b.restSprites.push_back(x.sprite->GetSprite());
        b.resprited = true;
      }
      for (auto& x : Targets(b, n))
        if (x.sprite) x.sprite->SetSprite(s);
    }
  }
}

void Animator::Play(const std::string& name, int layer, float normalizedTime) {
  const AnimationClip* clip = FindClip(name);
  if (!clip) {
    Log::Error(fmt::format("Animator on {}: no clip \"{}\"", node() ? node()->Name() : "?", name));
    return;
  }
  played_ = true;
  LayerState& st = layers_[layer];
  // Replaying the same clip needs no Restore, since Apply replaces the values it wrote before.
  if (st.clip && st.clip != clip) Restore(*st.clip);
  st.clip = clip;
  st.clipName = name;
  st.time = clip->duration * normalizedTime;
  st.ended = false;
  // ended stays false here, so the next Advance with a non-negative step runs the hand-over and
  // calls onClipEnd.
  if (!clip->loop && st.time >= clip->duration) {
    st.time = clip->duration;
  }
  Apply(st);
}

void Animator::Stop(int layer) {
  auto it = layers_.find(layer);
  if (it == layers_.end()) return;
  if (it->second.clip) Restore(*it->second.clip);
  layers_.erase(it);
}

std::string Animator::CurrentClipName(int layer) const {
  auto it = layers_.find(layer);
  return it == layers_.end() ? std::string() : it->second.clipName;
}

float Animator::NormalizedTime(int layer) const {
  auto it = layers_.find(layer);
  if (it == layers_.end() || !it->second.clip) return 0;
  float d = it->second.clip->duration;
  return d > 0 ? it->second.time / d : 1.f;
}

bool Animator::IsPlaying(int layer) const {
  auto it = layers_.find(layer);
  return it != layers_.end() && it->second.clip && !it->second.ended;
}

void Animator::Advance(float dt) {
  for (auto& [layer, st] : layers_) {
    if (!st.clip || st.ended) continue;
    st.time += dt;
    // A chain of short clips may pass several ends in one step.
    for (int guard = 0; guard < 16; ++guard) {
      const AnimationClip& clip = *st.clip;
      if (clip.loop || st.time < clip.duration) break;
      float over = st.time - clip.duration;
      // Copied so that listeners get an intact name even if one of them replaces this clip.
      std::string ended = clip.name;
      const AnimationClip* next = clip.next.empty() ? nullptr : FindClip(clip.next);
      if (!next) {
        st.time = clip.duration;
        st.ended = true;
        Apply(st);
        onClipEnd.Invoke(ended);
        break;
      }
      Apply(st);  // land on the last frame before the hand-over
      // Must run while the old clip is at hand: the next clip may not animate the same properties
      // and would leave them displaced.
      Restore(clip);
      st.clip = next;
      st.clipName = next->name;
      // The overshoot carries over: a 0.5 s clip at time 0.6 starts the next one at 0.1.
      st.time = over;
      onClipEnd.Invoke(ended);
    }
    if (!st.ended && !StillShown(st)) Apply(st);
  }
}

void Animator::Start() {
  if (!played_ && !defaultClip.empty()) Play(defaultClip);
}

void Animator::Update() {
  float dt = useUnscaledTime ? Time::UnscaledDeltaTime() : Time::DeltaTime();
  Advance(dt * speed);
}

}  // namespace engine
