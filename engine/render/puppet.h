// Puppet: a body made of sprite parts (children with SpriteRenderers) moved by named clips,
// the engine's stand-in for skeletal animation. Clips loop unless they say otherwise; the
// default clip starts on the first frame. Play(name) switches clips; CurrentClip() names the
// one playing. The parts' sorting orders follow the puppet's sortingOrder.
#pragma once

#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/render/animation_clip.h"
#include "engine/render/sprite.h"

namespace engine {

class Animator;
class Node;
class SpriteRenderer;

class Puppet : public Component {
 public:
  struct Part {
    std::string name;
    Sprite sprite;
    Vec2 position{0, 0};  // local to the parent part (or the puppet)
    float rotation = 0;   // degrees
    Vec2 scale{1, 1};
    Vec2 size{0, 0};  // world units; {0, 0}: the art's natural size / pixelsPerUnit
    Vec2 pivot{0.5f, 0.5f};
    int order = 0;       // drawn above parts with a lower order
    std::string parent;  // name of the parent part; "" for the puppet itself
  };

  void Awake() override;
  void Start() override;

  // Adds a part; returns its node (nullptr when the parent part is unknown).
  Node* AddPart(const Part& part);
  Node* GetPart(const std::string& name) const;
  SpriteRenderer* GetPartRenderer(const std::string& name) const;
  const std::vector<std::string>& PartNames() const { return partNames_; }

  // Adds a clip, looping unless `loop` is false. Track paths name parts ("head"); the puppet
  // finds nested parts by name, and "" is the whole body.
  void AddClip(AnimationClip clip, bool loop = true);
  bool HasClip(const std::string& name) const;
  void SetDefaultClip(const std::string& name);
  const std::string& DefaultClip() const { return defaultClip_; }
  // Plays a clip with its own repeat setting; false (and a logged error) for an unknown name.
  bool Play(const std::string& name);
  void PlayDefault();
  // The clip playing ("" before any).
  std::string CurrentClip() const;
  float TimeScale() const;
  void SetTimeScale(float scale);

  void SetSortingOrder(int order);
  int SortingOrder() const { return sortingOrder_; }
  // Tints every part.
  void SetColor(Color color);
  // Mirrors the body left to right.
  void SetFlipX(bool flip);
  bool FlipX() const { return flipX_; }

  Animator* GetAnimator() const { return animator_; }

 private:
  std::string PathOf(const std::string& part) const;

  Animator* animator_ = nullptr;
  Node* body_ = nullptr;  // parent of every part; flipping scales it
  std::vector<std::string> partNames_;
  std::vector<int> partOrders_;
  std::string defaultClip_;
  int sortingOrder_ = 0;
  bool flipX_ = false;
};

}  // namespace engine
