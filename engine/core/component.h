// Component: behaviour attached to a node, with the engine's lifecycle hooks.
#pragma once

#include <cstdint>
#include <typeindex>

#include "engine/core/object.h"

namespace engine {

class Node;
class Scene;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node* GetNode() const { return node_; }
  // Shorthand used throughout: the component's node.
  Node* node() const { return node_; }

  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled and its node active in the hierarchy.
  bool IsActiveAndEnabled() const;

  // Lifecycle hooks, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  // Application events, delivered to every live component of the active scene.
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationFocus(bool /*focused*/) {}
  virtual void OnApplicationQuit() {}

  bool Started() const { return started_; }

  // dynamic_cast<T*>(this), remembered for the last type asked: the walks that collect one
  // type over the whole tree every frame (renderers) ask the same type again and again.
  template <class T>
  T* As() const {
    static const char tag = 0;
    if (castTag_ != &tag) {
      castTag_ = &tag;
      castResult_ = dynamic_cast<T*>(const_cast<Component*>(this));
    }
    return static_cast<T*>(castResult_);
  }

 private:
  friend class Node;
  friend class Scene;
  friend class App;
  Node* node_ = nullptr;
  bool enabled_ = true;
  bool started_ = false;
  bool destroyed_ = false;
  int sceneSlot_ = -1;     // index in the scene's list of components, -1 when not registered
  int startSlot_ = -1;     // index in the scene's waiting-to-start list
  int updateSlot_ = -1;    // index in the scene's list of components to update this frame
  int typeSlot_ = -1;      // index in the scene's list of components of this exact type
  bool hasUpdate_ = true;  // the type overrides Update()
  // The bits of the scene's ordered lists (Scene::Ordered) that hold it, and that scene.
  uint32_t tracked_ = 0;
  Scene* trackScene_ = nullptr;
  std::type_index type_ = typeid(Component);
  mutable const void* castTag_ = nullptr;
  mutable void* castResult_ = nullptr;
};

}  // namespace engine
