// The two singleton holders: Singleton<T> for plain services created on first use, and
// SingletonMono<T> for components that live in a scene.
#pragma once

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "engine/core/scene.h"

namespace game {

std::string ShortTypeName(const std::type_info& type);

template <class T>
class Singleton {
 public:
  static T* Instance() {
    if (!Slot()) Slot() = std::make_unique<T>();
    return Slot().get();
  }
  static void SetInstance(std::unique_ptr<T> instance) { Slot() = std::move(instance); }
  static bool HasInstance() { return static_cast<bool>(Slot()); }
  static void ResetInstance() { Slot().reset(); }

 private:
  static std::unique_ptr<T>& Slot() {
    static std::unique_ptr<T> instance;
    return instance;
  }
};

template <class T>
class SingletonMono : public engine::Component {
 public:
  static T* Instance() {
    T* current = Slot().Get();
    if (!current) {
      engine::Scene* scene = engine::SceneManager::Active();
      if (!scene) return nullptr;
      auto all = scene->FindAll<T>(true);
      current = all.empty() ? nullptr : all.front();
      if (!current) {
        engine::Node* node = scene->CreateNode(ShortTypeName(typeid(T)));
        current = node->AddComponent<T>();
      }
      Slot() = current;
    }
    return current;
  }
  static void SetInstance(T* instance) { Slot() = instance; }
  // The instance if one is alive, without creating one.
  static T* Existing() { return Slot().Get(); }
  // The active scene's instance, found (and remembered) when the scene holds one; never creates.
  static T* InScene() {
    if (T* current = Slot().Get()) return current;
    engine::Scene* scene = engine::SceneManager::Active();
    T* found = scene ? scene->FindFirst<T>(true) : nullptr;
    if (found) Slot() = found;
    return found;
  }

 private:
  static engine::Weak<T>& Slot() {
    static engine::Weak<T> instance;
    return instance;
  }
};

}  // namespace game
