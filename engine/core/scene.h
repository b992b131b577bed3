// Scene: the tree of nodes the engine updates and draws, and the scene manager that builds
// scenes by build index.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/node.h"

namespace engine {

class Scene {
 public:
  Scene(std::string name, int buildIndex);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }
  Node* Root() const { return root_.get(); }

  // A new node under `parent` (the root when null).
  Node* CreateNode(std::string name, Node* parent = nullptr);
  // First node with this name anywhere in the scene.
  Node* FindNode(std::string_view name) const { return root_->FindDeep(name); }

  // Components of type T (or derived from it), live, on nodes active in the hierarchy unless
  // includeInactive, in the order of a depth-first walk of the tree. Served from the lists of
  // components by type that the scene keeps up to date: no walk over the scene.
  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    std::vector<Component*>& found = Collect(typeid(T), &IsA<T>, includeInactive, /*first=*/true);
    return found.empty() ? nullptr : Cast<T>(found.front());
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<Component*>& found = Collect(typeid(T), &IsA<T>, includeInactive, /*first=*/false);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Component* c : found) out.push_back(Cast<T>(c));
    return out;
  }

  // Components of type T (or derived from it), live, on nodes active in the hierarchy, in the
  // order of a depth-first walk of the tree: what Root()->GetComponentsInChildren<T>() gives.
  // The first call fills the list from the tree; from then on every change of the tree (a
  // component added or removed, a node switched on or off, moved, reordered, added, detached or
  // destroyed) updates it where it happened, so reading it walks nothing. For the lists read
  // every frame (the renderers).
  template <class T>
  const std::vector<T*>& Ordered() {
    for (auto& t : tracked_)
      if (t->type == typeid(T)) return static_cast<Tracked<T>*>(t.get())->items;
    return static_cast<Tracked<T>*>(StartTracking(std::make_unique<Tracked<T>>()))->items;
  }
  // Empty when every ordered list equals a walk of the tree, else what differs (tests).
  std::string CheckOrdered() const;

  // Frame phases, called by App.
  void RunStarts();
  void RunUpdates();
  void FlushDestroyed();
  void Broadcast(const std::function<void(Component&)>& fn);

 private:
  friend class Node;
  friend class SceneManager;
  friend class Component;
  void Register(Component* c);
  void Unregister(Component* c);
  // Puts the component on the update list, or takes it off, to match whether it is started,
  // alive, enabled and active in the hierarchy.
  void SyncUpdate(Component* c);
  void QueueDestroy(Node* n);
  void QueueDestroy(Component* c);

  // An ordered list (Ordered<T>) and the bit of Component::tracked_ that marks its members.
  struct TrackedBase {
    explicit TrackedBase(std::type_index t) : type(t) {}
    virtual ~TrackedBase() = default;
    virtual bool Matches(Component* c) const = 0;
    virtual size_t Size() const = 0;
    virtual Component* At(size_t i) const = 0;
    virtual void Insert(size_t at, const std::vector<Component*>& block) = 0;
    virtual void Erase(size_t from, size_t to) = 0;
    std::type_index type;
    uint32_t bit = 0;
  };
  template <class T>
  struct Tracked final : TrackedBase {
    Tracked() : TrackedBase(typeid(T)) {}
    bool Matches(Component* c) const override { return dynamic_cast<T*>(c) != nullptr; }
    size_t Size() const override { return items.size(); }
    Component* At(size_t i) const override { return items[i]; }
    void Insert(size_t at, const std::vector<Component*>& block) override {
      items.insert(items.begin() + static_cast<std::ptrdiff_t>(at), block.size(), nullptr);
      for (size_t i = 0; i < block.size(); ++i) items[at + i] = dynamic_cast<T*>(block[i]);
    }
    void Erase(size_t from, size_t to) override {
      items.erase(items.begin() + static_cast<std::ptrdiff_t>(from),
                  items.begin() + static_cast<std::ptrdiff_t>(to));
    }
    std::vector<T*> items;
  };
  TrackedBase* StartTracking(std::unique_ptr<TrackedBase> list);
  // Takes the node's subtree out of every ordered list; call before the node moves, leaves the
  // scene or goes.
  void Untrack(Node* n);
  // Puts the node's subtree back in every ordered list where it now stands, after taking out
  // what of it was there when `held` (it was active in the hierarchy, or may have been): nothing
  // goes in when it is not active in the hierarchy.
  void Retrack(Node* n, bool held);
  // Puts one component in, or takes it out of, the ordered lists to match whether it is live and
  // on a node active in the hierarchy.
  void SyncTracked(Component* c);
  // Takes one component out of the ordered lists that hold it, wherever it is (the tree around
  // it may have changed already).
  void DropTracked(Component* c);
  void InsertTracked(TrackedBase& list, Component* c);
  size_t CutSubtree(TrackedBase& list);
  // Unmarks everything and forgets the lists (the scene goes).
  void ClearTracked();
  bool EraseTracked(TrackedBase& list, Component* c);

  // The components of one exact type registered in this scene (holes where some left).
  struct TypeList {
    std::type_index type;
    std::vector<Component*> items;
    size_t live = 0;
  };
  // Which exact types a query type matches, decided once per type on a live member.
  struct TypeQuery {
    size_t seen = 0;  // entries of typeLists_ looked at
    std::vector<TypeList*> matches;
    std::vector<TypeList*> undecided;  // were empty when looked at
  };
  void AddToType(Component* c);
  void RemoveFromType(Component* c);
  template <class T>
  static bool IsA(Component* c) {
    return dynamic_cast<T*>(c) != nullptr;
  }
  template <class T>
  static T* Cast(Component* c) {
    if constexpr (std::is_base_of_v<Component, T>)
      return static_cast<T*>(c);
    else
      return dynamic_cast<T*>(c);
  }
  // The matching components in tree order (the first one alone when `first`), in a buffer
  // reused by the next call.
  std::vector<Component*>& Collect(std::type_index type, bool (*isA)(Component*),
                                   bool includeInactive, bool first) const;

  std::string name_;
  int buildIndex_;
  std::unique_ptr<Node> root_;
  std::vector<Component*> components_;
  size_t holes_ = 0;  // unregistered slots in components_ awaiting compaction
  // Only what Update() runs on: the scene holds many pooled, inactive objects.
  std::vector<Component*> updating_;
  size_t updateHoles_ = 0;
  std::vector<Component*> pendingStart_;
  std::vector<Weak<Node>> destroyNodes_;
  std::vector<Weak<Component>> destroyComponents_;
  bool tearingDown_ = false;
  std::vector<std::unique_ptr<TypeList>> typeLists_;
  std::unordered_map<std::type_index, TypeList*> typeListOf_;
  mutable std::unordered_map<std::type_index, TypeQuery> queries_;
  mutable std::vector<Component*> found_;
  std::vector<std::unique_ptr<TrackedBase>> tracked_;
  std::vector<std::vector<Component*>> trackBlocks_;  // Retrack's buffers, one per list
  std::vector<Node*> trackStack_;
  std::vector<const Node*> path_;
  std::vector<Component*> single_;
};

class SceneManager {
 public:
  using Builder = std::function<void(Scene&)>;
  static void Register(int buildIndex, std::string name, Builder builder);
  // Switches scene at the end of the current frame (at once when no scene is loaded yet).
  static void LoadScene(int buildIndex);
  static Scene* Active();
  // Keeps a root node alive across scene switches.
  static void DontDestroyOnLoad(Node* node);
  // Applies a requested switch; called by App at the end of a frame.
  static void ApplyPending();
  // Destroys the active scene and every registration (tests).
  static void Reset();
  static bool HasPending();
};

}  // namespace engine
