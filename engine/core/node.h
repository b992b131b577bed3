// Node: a named object in the scene tree with a 2D transform, children it owns and components.
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace engine {

class Scene;

class Node : public Object {
 public:
  explicit Node(std::string name = "Node");
  ~Node() override;
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  const std::string& Tag() const { return tag_; }
  void SetTag(std::string tag) { tag_ = std::move(tag); }
  int Layer() const { return layer_; }
  void SetLayer(int layer) { layer_ = layer; }

  // Own active flag, and the flag combined with every ancestor's.
  bool ActiveSelf() const { return active_; }
  bool ActiveInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);

  // ---- hierarchy ----
  Node* Parent() const { return parent_; }
  // Moves this node under `parent` (nullptr: the scene root, or stays detached when not in a
  // scene). Ownership moves with it. With worldPositionStays the world transform is kept.
  void SetParent(Node* parent, bool worldPositionStays = false);
  Node* AddChild(std::unique_ptr<Node> child);
  Node* CreateChild(std::string name);
  // Takes a direct child out of this node; the caller owns it.
  std::unique_ptr<Node> DetachChild(Node* child);
  size_t ChildCount() const { return children_.size(); }
  Node* Child(size_t index) const { return children_[index]; }
  // Direct child by name, or a path "a/b/c" of names.
  Node* Find(std::string_view path) const;
  // First descendant (depth first) with this name.
  Node* FindDeep(std::string_view name) const;
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  Scene* GetScene() const { return scene_; }
  bool IsChildOf(const Node* ancestor) const;

  // ---- transform (rotation is about z, in degrees) ----
  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  float LocalRotation() const { return localRotation_; }
  void SetLocalRotation(float degrees) { localRotation_ = degrees; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }
  void SetLocalScale(float s) { localScale_ = {s, s, s}; }

  Affine LocalMatrix() const;
  Affine WorldMatrix() const;
  Vec3 Position() const;
  void SetPosition(Vec3 world);
  float Rotation() const;
  void SetRotation(float worldDegrees);
  Vec2 LossyScale() const { return WorldMatrix().Scale(); }
  Vec2 TransformPoint(Vec2 local) const { return WorldMatrix().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldMatrix().Inverse().Apply(world); }

  // ---- components ----
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    static_cast<Component*>(raw)->hasUpdate_ = OverridesUpdate<T>();
    AttachComponent(std::move(c), typeid(T));
    return raw;
  }
  // T may also be an interface that components implement (found by cross-cast).
  template <class T>
  T* GetComponent() const {
    if constexpr (std::is_base_of_v<Component, T>) {
      for (auto& c : components_)
        if (!c->destroyed_ && c->type_ == typeid(T)) return static_cast<T*>(c.get());
    }
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = dynamic_cast<T*>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !ActiveInHierarchy()) return;
    for (auto& c : components_)
      if (!c->destroyed_)
        if (auto* t = c->template As<T>()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const Node* n = this; n; n = n->parent_)
      if (auto* t = n->GetComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& Components() const { return components_; }
  // Destroys the component at the end of the frame (at once when the node is in no scene).
  void RemoveComponent(Component* component);

  // Destroys this node and its subtree at the end of the frame (at once when in no scene).
  void Destroy();
  bool IsDestroyPending() const { return destroyPending_; }

 private:
  friend class Scene;
  friend class SceneManager;
  friend class App;
  void AttachComponent(std::unique_ptr<Component> c, std::type_index type);
  // A type that never overrides Update stays off the scene's update list. An Update that cannot
  // be named from here (not public) counts as an override.
  template <class T>
  static constexpr bool OverridesUpdate() {
    if constexpr (requires { &T::Update; })
      return !std::is_same_v<decltype(&T::Update), void (Component::*)()>;
    else
      return true;
  }
  void SetSceneRecursive(Scene* scene);
  void NotifyActiveSubtree(bool now, bool top);
  void NotifyActiveChanged(bool wasActive);
  // Recomputes activeInHierarchy_ after this node's flag or parent changed, and its subtree's
  // when it changed.
  void UpdateActiveInHierarchy();
  void CallOnDestroyRecursive();

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool active_ = true;
  // active_ and every ancestor's, kept up to date by whatever changes a flag or a parent: it is
  // asked for every component on every frame.
  bool activeInHierarchy_ = true;
  bool destroyPending_ = false;
  bool persistent_ = false;
  Node* parent_ = nullptr;
  Scene* scene_ = nullptr;
  mutable int siblingHint_ = 0;  // where SiblingIndex() found it last
  // Owned (deleted in ~Node). Plain pointers so that taking a child out of a long list, as the
  // pools do all the time, moves the rest with one memmove while keeping their order.
  std::vector<Node*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Vec3 localPosition_;
  float localRotation_ = 0;
  Vec3 localScale_{1, 1, 1};
};

}  // namespace engine
