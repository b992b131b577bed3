/*
 * Builds a jointed figure from sprite nodes under one "Body" node and hands its clips to an
 * Animator on the puppet's own node. Awake finds or creates both, so it must run before parts or
 * clips are added. Parts are looked up by name under the body, and AddClip turns the part names in
 * a clip's tracks into node paths, which is why parts should be added before the clips that move
 * them.
 */
#include "engine/render/puppet.h"

#include <cmath>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"

namespace engine {

void Puppet::Awake() {
  body_ = node()->Find("Body");
  if (!body_) body_ = node()->CreateChild("Body");
  animator_ = node()->GetComponent<Animator>();
  if (!animator_) animator_ = node()->AddComponent<Animator>();
}

// A clip already started before the first frame is left playing.
void Puppet::Start() {
  if (CurrentClip().empty()) PlayDefault();
}

// Climbs from the part to the puppet's node, which is left out: a "hand" inside "arm" becomes
// "Body/arm/hand". An unknown part is taken as a direct child of the body.
std::string Puppet::PathOf(const std::string& part) const {
  if (part.empty()) return "Body";
  Node* n = GetPart(part);
  if (!n) return "Body/" + part;
  std::string path = n->Name();
  for (Node* p = n->Parent(); p && p != node(); p = p->Parent()) path = p->Name() + "/" + path;
  return path;
}

Node* Puppet::AddPart(const Part& part) {
  Node* parent = body_;
  if (!part.parent.empty()) {
    parent = GetPart(part.parent);
    if (!parent) {
      Log::Error(fmt::format("Puppet {}: no parent part \"{}\" for \"{}\"", node()->Name(),
                             part.parent, part.name));
      return nullptr;
    }
  }
  Node* n = parent->CreateChild(part.name);
  n->SetLocalPosition({part.position.x, part.position.y, 0});
  n->SetLocalRotation(part.rotation);
  n->SetLocalScale({part.scale.x, part.scale.y, 1});
  auto* sr = n->AddComponent<SpriteRenderer>(part.sprite);
  sr->size = part.size;
  sr->pivot = part.pivot;
  sr->sortingOrder = sortingOrder_ + part.order;
  // partNames_ and partOrders_ are parallel lists; SetSortingOrder pairs them by index.
  partNames_.push_back(part.name);
  partOrders_.push_back(part.order);
  return n;
}

Node* Puppet::GetPart(const std::string& name) const {
  return body_ ? body_->FindDeep(name) : nullptr;
}

SpriteRenderer* Puppet::GetPartRenderer(const std::string& name) const {
  Node* n = GetPart(name);
  return n ? n->GetComponent<SpriteRenderer>() : nullptr;
}

void Puppet::AddClip(AnimationClip clip, bool loop) {
  // The parameter replaces whatever loop setting the clip came with.
  clip.loop = loop;
  for (auto& tr : clip.tracks) tr.path = PathOf(tr.path);
  animator_->AddClip(std::move(clip));
  // Filled only while empty, so a default chosen earlier stays.
  if (defaultClip_.empty()) defaultClip_ = animator_->ClipNames().front();
}

bool Puppet::HasClip(const std::string& name) const { return animator_->HasClip(name); }

void Puppet::SetDefaultClip(const std::string& name) { defaultClip_ = name; }

bool Puppet::Play(const std::string& name) {
  if (!animator_->HasClip(name)) {
    Log::Error(fmt::format("Puppet {}: no clip \"{}\"", node()->Name(), name));
    return false;
  }
  animator_->Play(name);
  return true;
}

void Puppet::PlayDefault() {
  if (!defaultClip_.empty()) Play(defaultClip_);
}

std::string Puppet::CurrentClip() const { return animator_->CurrentClipName(); }

float Puppet::TimeScale() const { return animator_->speed; }
void Puppet::SetTimeScale(float scale) { animator_->speed = scale; }

// Each part's own order is kept as an offset: puppet order 10 and part order 2 give 12.
void Puppet::SetSortingOrder(int order) {
  sortingOrder_ = order;
  for (size_t i = 0; i < partNames_.size(); ++i)
    if (auto* sr = GetPartRenderer(partNames_[i])) sr->sortingOrder = order + partOrders_[i];
}

void Puppet::SetColor(Color color) {
  for (auto& n : partNames_)
    if (auto* sr = GetPartRenderer(n)) sr->color = color;
}

void Puppet::SetFlipX(bool flip) {
  flipX_ = flip;
  Vec3 s = body_->LocalScale();
  // Starting from the absolute value makes repeated calls harmless: a width scale of 1.5 flipped
  // twice stays -1.5.
  float x = std::abs(s.x);
  body_->SetLocalScale({flip ? -x : x, s.y, s.z});
}

}  // namespace engine
