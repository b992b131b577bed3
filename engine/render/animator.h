// Animator: plays named AnimationClips on its node and the node's children. Each layer plays
// one clip at a time; Play(name, layer, normalizedTime) starts a clip from a point in it. A
// looping clip repeats; a clip that ends hands over to its `next` clip when it names one, else
// holds its last frame. Switching clips puts the properties the old clip animated back to their
// rest values first. Offsets and rotations are applied as changes, so tweens and code may move
// an animated node at the same time.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/render/animation_clip.h"
#include "engine/render/signal.h"

namespace engine {

class ISpriteTarget;
class ITintTarget;
class Node;

class Animator : public Component {
 public:
  float speed = 1;
  bool useUnscaledTime = false;
  std::string defaultClip;  // played on the first frame when nothing was played before

  // Adds or replaces a clip by name.
  void AddClip(AnimationClip clip);
  const AnimationClip* FindClip(const std::string& name) const;
  bool HasClip(const std::string& name) const { return FindClip(name) != nullptr; }
  std::vector<std::string> ClipNames() const;

  // Starts a clip on a layer at a normalised time (0 start, 1 end); an unknown name logs an
  // error and changes nothing.
  void Play(const std::string& name, int layer = 0, float normalizedTime = 0);
  // Stops a layer, putting what it animated back to rest.
  void Stop(int layer = 0);
  // Name of the clip a layer plays ("" when none).
  std::string CurrentClipName(int layer = 0) const;
  // Time into the current clip over its duration; grows past 1 for looping clips.
  float NormalizedTime(int layer = 0) const;
  // False when the layer holds no clip or its clip has ended without a next clip.
  bool IsPlaying(int layer = 0) const;

  // Advances every layer by dt seconds (the engine calls it through Update).
  void Advance(float dt);
  // Called with the clip's name each time a non-looping clip reaches its end.
  Signal<const std::string&> onClipEnd;

  void Start() override;
  void Update() override;

 private:
  struct Binding {
    Weak<Node> node;
    Vec2 appliedOffset{0, 0};
    float appliedRotation = 0;
    bool scaled = false;
    Vec2 restScale{1, 1};
    Vec2 lastScale{1, 1};  // the multiplier written last
    bool tinted = false;
    std::vector<Color> restColors;
    bool resprited = false;
    std::vector<Sprite> restSprites;
    // The key whose sprite was written last: a run cycle changes its picture a few times a
    // second, so most frames have nothing to write.
    const Sprite* shownSprite = nullptr;
    // The node's components as tint and sprite targets (null when not one), in component
    // order, with the life token of each so that a changed component list is noticed.
    struct Target {
      std::weak_ptr<Object*> token;
      ITintTarget* tint = nullptr;
      ISpriteTarget* sprite = nullptr;
    };
    std::vector<Target> targets;
  };
  struct LayerState {
    const AnimationClip* clip = nullptr;
    std::string clipName;
    float time = 0;
    bool ended = false;
    // The binding of each track of `clip`, looked up once per clip rather than every frame.
    std::vector<Binding*> tracks;
    const AnimationClip* boundClip = nullptr;
    unsigned boundVersion = 0;
    // A clip of sprite keys only shows the same pictures between two key times; while the
    // clip time stays in [stableFrom, stableUntil) there is nothing to write.
    const AnimationClip* stableClip = nullptr;
    unsigned stableVersion = 0;
    float stableFrom = 0, stableUntil = 0;
  };

  void Rebind(Binding& b, const std::string& path);
  // The targets of b's node n, cast once and kept while n's components stay the same.
  const std::vector<Binding::Target>& Targets(Binding& b, Node* n);
  void Apply(LayerState& state);
  // The layer's clip time as Apply samples it (looped or held at the end).
  static float SampleTime(const LayerState& state);
  bool StillShown(const LayerState& state) const;
  void Restore(const AnimationClip& clip);

  std::map<std::string, AnimationClip> clips_;
  std::map<int, LayerState> layers_;
  std::map<std::string, Binding> bindings_;  // never erased: layers keep pointers to them
  unsigned clipsVersion_ = 0;                // bumped by AddClip
  bool played_ = false;
};

}  // namespace engine
