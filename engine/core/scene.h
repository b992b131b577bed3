// Scene: the tree of nodes the engine updates and draws, and the scene manager that builds
// scenes by build index.
#pragma once

#include <functional>
#include <memory>
#include <string>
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

  template <class T>
  T* FindFirst(bool includeInactive = false) const {
    return root_->GetComponentInChildren<T>(includeInactive);
  }
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    return root_->GetComponentsInChildren<T>(includeInactive);
  }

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
