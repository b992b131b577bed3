#include "engine/core/node.h"

#include <algorithm>
#include <initializer_list>

#include "engine/core/scene.h"

namespace engine {

Node::Node(std::string name) : name_(std::move(name)) {}

Node::~Node() {
  // Children first, then own components, so OnDestroy hooks (already run) see a sane tree.
  for (Node* child : children_) delete child;
  children_.clear();
  components_.clear();
}

void Node::UpdateActiveInHierarchy() {
  const bool now = active_ && (!parent_ || parent_->activeInHierarchy_);
  if (now == activeInHierarchy_) return;
  activeInHierarchy_ = now;
  for (Node* ch : children_) ch->UpdateActiveInHierarchy();
}

void Node::NotifyActiveChanged(bool wasActive) {
  bool now = ActiveInHierarchy();
  if (now == wasActive) return;
  NotifyActiveSubtree(now, /*top=*/true);
}

void Node::NotifyActiveSubtree(bool now, bool top) {
  // A descendant switched off by itself does not change; the node itself always does.
  if (!top && !active_) return;
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_ || !c->enabled_) continue;
    if (scene_) scene_->SyncUpdate(c);
    if (now)
      c->OnEnable();
    else
      c->OnDisable();
  }
  // By index: a hook may add children.
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->NotifyActiveSubtree(now, false);
}

void Node::SetActive(bool active) {
  if (active_ == active) return;
  bool was = ActiveInHierarchy();
  active_ = active;
  UpdateActiveInHierarchy();
  // The ordered lists first: the hooks may change the tree further.
  if (scene_ && activeInHierarchy_ != was) scene_->Retrack(this, was);
  NotifyActiveChanged(was);
}

void Node::SetSceneRecursive(Scene* scene) {
  if (scene_ == scene) return;
  if (scene_)
    for (auto& c : components_) scene_->Unregister(c.get());
  scene_ = scene;
  if (scene_)
    for (auto& c : components_)
      if (!c->destroyed_) scene_->Register(c.get());
  for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

void Node::SetParent(Node* parent, bool worldPositionStays) {
  if (parent == parent_ && parent) return;
  if (!parent && scene_) parent = scene_->Root();
  if (parent == parent_) return;
  if (parent && (parent == this || parent->IsChildOf(this))) return;
  // A node without a parent is owned by whoever made it; it joins a tree through AddChild.
  if (!parent_ || !parent) return;
  Affine world;
  Vec3 worldPos;
  if (worldPositionStays) {
    world = WorldMatrix();
    worldPos = Position();
  }
  bool was = ActiveInHierarchy();
  // Out of the ordered lists where it stood, back in where it lands.
  if (scene_) scene_->Untrack(this);
  // Move between parents directly: within one scene nothing needs re-registering.
  auto& siblings = parent_->children_;
  auto self = std::find(siblings.begin(), siblings.end(), this);
  if (self != siblings.end()) siblings.erase(self);
  parent->children_.push_back(this);
  parent_ = parent;
  UpdateActiveInHierarchy();
  SetSceneRecursive(parent->scene_);
  if (scene_) scene_->Retrack(this, false);  // taken out above
  if (worldPositionStays) {
    Affine inv = parent->WorldMatrix().Inverse();
    Affine local = inv * world;
    Vec2 p = inv.Apply(worldPos.xy());
    localPosition_ = {p.x, p.y, worldPos.z};
    localRotation_ = local.RotationDeg();
    Vec2 s = local.Scale();
    localScale_ = {s.x, s.y, localScale_.z};
  }
  NotifyActiveChanged(was);
}

Node* Node::AddChild(std::unique_ptr<Node> child) {
  Node* raw = child.get();
  bool was = raw->ActiveInHierarchy();
  raw->parent_ = this;
  children_.push_back(raw);
  child.release();  // now owned through children_
  raw->UpdateActiveInHierarchy();
  raw->SetSceneRecursive(scene_);
  if (raw->scene_) raw->scene_->Retrack(raw, false);  // in no scene until now
  raw->NotifyActiveChanged(was);
  return raw;
}

Node* Node::CreateChild(std::string name) {
  return AddChild(std::make_unique<Node>(std::move(name)));
}

std::unique_ptr<Node> Node::DetachChild(Node* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  if (it == children_.end()) return nullptr;
  if (child->scene_) child->scene_->Untrack(child);
  children_.erase(it);
  std::unique_ptr<Node> out(child);
  out->parent_ = nullptr;
  out->UpdateActiveInHierarchy();
  out->SetSceneRecursive(nullptr);
  return out;
}

Node* Node::Find(std::string_view path) const {
  const Node* cur = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (const Node* ch : cur->children_)
      if (ch->name_ == part) {
        next = ch;
        break;
      }
    if (!next) return nullptr;
    cur = next;
    if (slash == std::string_view::npos) break;
    path.remove_prefix(slash + 1);
  }
  return const_cast<Node*>(cur);
}

Node* Node::FindDeep(std::string_view name) const {
  for (Node* ch : children_) {
    if (ch->name_ == name) return ch;
    if (Node* n = ch->FindDeep(name)) return n;
  }
  return nullptr;
}

int Node::SiblingIndex() const {
  if (!parent_) return 0;
  const auto& list = parent_->children_;
  const int n = static_cast<int>(list.size());
  // Near where it was last time first: in the long lists of pooled objects, siblings come
  // and go one at a time, so it has moved by one place or not at all.
  for (int d : {0, -1, 1, -2, 2}) {
    const int i = siblingHint_ + d;
    if (i >= 0 && i < n && list[static_cast<size_t>(i)] == this) return siblingHint_ = i;
  }
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return 0;
  return siblingHint_ = static_cast<int>(it - list.begin());
}

void Node::SetSiblingIndex(int index) {
  if (!parent_) return;
  auto& list = parent_->children_;
  int cur = SiblingIndex();
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == cur) return;
  if (scene_) scene_->Untrack(this);
  list.erase(list.begin() + cur);
  list.insert(list.begin() + index, this);
  if (scene_) scene_->Retrack(this, false);  // taken out above
}

void Node::SetAsLastSibling() {
  if (parent_) SetSiblingIndex(static_cast<int>(parent_->children_.size()));
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = parent_; n; n = n->parent_)
    if (n == ancestor) return true;
  return false;
}

Affine Node::LocalMatrix() const {
  if (localRotation_ == 0) {
    // What TRS gives for no rotation (cos 0 = 1, sin +-0 = +-0), without the sine and cosine.
    const float sn = localRotation_ * kDegToRad;
    return {localScale_.x, sn * localScale_.x, -sn * localScale_.y,
            localScale_.y, localPosition_.x,   localPosition_.y};
  }
  return Affine::TRS(localPosition_.xy(), localRotation_, {localScale_.x, localScale_.y});
}

Affine Node::WorldMatrix() const {
  Affine m = LocalMatrix();
  for (const Node* n = parent_; n; n = n->parent_) m = n->LocalMatrix() * m;
  return m;
}

Vec3 Node::Position() const {
  // The translation of WorldMatrix(), worked out alone: each ancestor's matrix applied to the
  // point is the same arithmetic as the translation column of the full product, without this
  // node's own rotation or the rest of the products.
  Vec2 p = localPosition_.xy();
  float z = localPosition_.z;
  for (const Node* n = parent_; n; n = n->parent_) {
    p = n->LocalMatrix().Apply(p);
    z += n->localPosition_.z;
  }
  return {p.x, p.y, z};
}

void Node::SetPosition(Vec3 world) {
  if (!parent_) {
    localPosition_ = world;
    return;
  }
  Vec2 p = parent_->WorldMatrix().Inverse().Apply(world.xy());
  float pz = parent_->Position().z;
  localPosition_ = {p.x, p.y, world.z - pz};
}

float Node::Rotation() const {
  float r = localRotation_;
  for (const Node* n = parent_; n; n = n->parent_) r += n->localRotation_;
  return r;
}

void Node::SetRotation(float worldDegrees) {
  localRotation_ = worldDegrees - (parent_ ? parent_->Rotation() : 0.f);
}

void Node::AttachComponent(std::unique_ptr<Component> c, std::type_index type) {
  Component* raw = c.get();
  raw->node_ = this;
  raw->type_ = type;
  components_.push_back(std::move(c));
  // Findable by type from its own Awake on (a singleton looking for itself).
  if (scene_) scene_->AddToType(raw);
  raw->Awake();
  if (raw->IsActiveAndEnabled()) raw->OnEnable();
  if (scene_ && !raw->destroyed_) scene_->Register(raw);
  if (scene_) scene_->SyncTracked(raw);
}

void Node::RemoveComponent(Component* component) {
  if (!component || component->destroyed_) return;
  component->destroyed_ = true;
  if (scene_) scene_->SyncTracked(component);
  if (scene_) scene_->SyncUpdate(component);
  component->OnDestroy();
  if (scene_) {
    scene_->Unregister(component);
    scene_->QueueDestroy(component);
  } else {
    for (auto it = components_.begin(); it != components_.end(); ++it)
      if (it->get() == component) {
        components_.erase(it);
        break;
      }
  }
}

void Node::CallOnDestroyRecursive() {
  for (auto& ch : children_) ch->CallOnDestroyRecursive();
  for (auto& c : components_) {
    if (c->destroyed_) continue;
    c->destroyed_ = true;
    if (scene_) scene_->SyncTracked(c.get());
    c->OnDestroy();
    if (scene_) scene_->Unregister(c.get());
  }
}

void Node::Destroy() {
  if (destroyPending_) return;
  destroyPending_ = true;
  if (scene_ && parent_) {
    SetActive(false);
    scene_->QueueDestroy(this);
  } else {
    CallOnDestroyRecursive();
    // A detached node belongs to its creator, who frees it.
    if (parent_) parent_->DetachChild(this).reset();
  }
}

}  // namespace engine
