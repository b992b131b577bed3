#include "engine/core/scene.h"

#include <algorithm>
#include <map>
#include <stdexcept>

#include "engine/core/log.h"

namespace engine {

namespace {

// Empties a component's place in one of the scene's lists (a hole until the list is compacted);
// false when it had none.
bool Vacate(std::vector<Component*>& list, int& slot) {
  if (slot < 0) return false;
  list[static_cast<size_t>(slot)] = nullptr;
  slot = -1;
  return true;
}

// Closes the holes of `list`, keeping the order, and tells each component its new place.
void Compact(std::vector<Component*>& list, int Component::*slot) {
  size_t j = 0;
  for (Component* c : list) {
    if (!c) continue;
    c->*slot = static_cast<int>(j);
    list[j++] = c;
  }
  list.resize(j);
}

}  // namespace

Scene::Scene(std::string name, int buildIndex)
    : name_(std::move(name)), buildIndex_(buildIndex), root_(std::make_unique<Node>("SceneRoot")) {
  root_->scene_ = this;
}

Scene::~Scene() {
  tearingDown_ = true;
  root_->CallOnDestroyRecursive();
  root_.reset();
}

Node* Scene::CreateNode(std::string name, Node* parent) {
  return (parent ? parent : root_.get())->CreateChild(std::move(name));
}

void Scene::Register(Component* c) {
  if (c->sceneSlot_ >= 0) return;
  c->sceneSlot_ = static_cast<int>(components_.size());
  components_.push_back(c);
  if (!c->started_ && c->startSlot_ < 0) {
    c->startSlot_ = static_cast<int>(pendingStart_.size());
    pendingStart_.push_back(c);
  }
  SyncUpdate(c);
}

void Scene::SyncUpdate(Component* c) {
  const bool want = c->hasUpdate_ && c->sceneSlot_ >= 0 && c->started_ && !c->destroyed_ && c->IsActiveAndEnabled();
  if (want == (c->updateSlot_ >= 0)) return;
  if (want) {
    c->updateSlot_ = static_cast<int>(updating_.size());
    updating_.push_back(c);
  } else {
    Vacate(updating_, c->updateSlot_);
    ++updateHoles_;
  }
}

// Slots make (un)registration O(1): pooled objects move in and out of the tree every lap.
void Scene::Unregister(Component* c) {
  if (Vacate(components_, c->sceneSlot_)) ++holes_;
  Vacate(pendingStart_, c->startSlot_);
  if (Vacate(updating_, c->updateSlot_)) ++updateHoles_;
}

void Scene::RunStarts() {
  // Components created by a Start() wait for the next pass.
  size_t n = pendingStart_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = pendingStart_[i];
    if (!c || c->destroyed_ || !c->IsActiveAndEnabled()) continue;
    Vacate(pendingStart_, c->startSlot_);
    c->started_ = true;
    c->Start();
    SyncUpdate(c);
  }
  Compact(pendingStart_, &Component::startSlot_);
}

void Scene::RunUpdates() {
  // Components that join during the pass wait for the next frame.
  size_t n = updating_.size();
  for (size_t i = 0; i < n && i < updating_.size(); ++i) {
    Component* c = updating_[i];
    if (c && !c->destroyed_ && c->IsActiveAndEnabled()) c->Update();
  }
  if (holes_ > 0) {
    Compact(components_, &Component::sceneSlot_);
    holes_ = 0;
  }
  if (updateHoles_ > 0) {
    Compact(updating_, &Component::updateSlot_);
    updateHoles_ = 0;
  }
}

void Scene::Broadcast(const std::function<void(Component&)>& fn) {
  std::vector<Component*> all = components_;
  for (Component* c : all) {
    if (!c || c->sceneSlot_ < 0) continue;
    if (!c->destroyed_ && c->IsActiveAndEnabled()) fn(*c);
  }
}

void Scene::QueueDestroy(Node* n) { destroyNodes_.push_back(n); }
void Scene::QueueDestroy(Component* c) { destroyComponents_.push_back(c); }

void Scene::FlushDestroyed() {
  // Destroying may queue more (OnDestroy hooks); loop until quiet.
  while (!destroyComponents_.empty() || !destroyNodes_.empty()) {
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& w : comps) {
      Component* c = w.Get();
      if (!c) continue;
      Node* owner = c->node_;
      auto& list = owner->components_;
      for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->get() == c) {
          std::unique_ptr<Component> doomed = std::move(*it);
          list.erase(it);
          Unregister(c);
          break;
        }
      }
    }
    auto nodes = std::move(destroyNodes_);
    destroyNodes_.clear();
    for (auto& w : nodes) {
      Node* n = w.Get();
      if (!n) continue;
      n->CallOnDestroyRecursive();
      if (n->parent_) {
        auto doomed = n->parent_->DetachChild(n);
        doomed.reset();
      }
    }
  }
}

// ---------------------------------------------------------------------------

namespace {

struct SceneEntry {
  std::string name;
  SceneManager::Builder builder;
};

struct SceneManagerState {
  std::map<int, SceneEntry> builders;
  std::unique_ptr<Scene> active;
  int pending = -1;
};

SceneManagerState& SM() {
  static SceneManagerState state;
  return state;
}

}  // namespace

void SceneManager::Register(int buildIndex, std::string name, Builder builder) {
  SM().builders[buildIndex] = {std::move(name), std::move(builder)};
}

void SceneManager::LoadScene(int buildIndex) {
  if (!SM().builders.count(buildIndex))
    throw std::runtime_error("no scene with build index " + std::to_string(buildIndex));
  SM().pending = buildIndex;
  if (!SM().active) ApplyPending();
}

Scene* SceneManager::Active() { return SM().active.get(); }

bool SceneManager::HasPending() { return SM().pending >= 0; }

void SceneManager::DontDestroyOnLoad(Node* node) {
  if (!node || !SM().active) return;
  if (node->Parent() != SM().active->Root()) node->SetParent(nullptr, true);
  node->persistent_ = true;
}

void SceneManager::ApplyPending() {
  auto& s = SM();
  if (s.pending < 0) return;
  int index = s.pending;
  s.pending = -1;
  std::vector<std::unique_ptr<Node>> carried;
  if (s.active) {
    s.active->FlushDestroyed();
    Node* root = s.active->Root();
    for (size_t i = 0; i < root->ChildCount();) {
      Node* child = root->Child(i);
      if (child->persistent_) {
        carried.push_back(root->DetachChild(child));
      } else {
        ++i;
      }
    }
    s.active.reset();
  }
  auto& entry = s.builders.at(index);
  s.active = std::make_unique<Scene>(entry.name, index);
  for (auto& n : carried) s.active->Root()->AddChild(std::move(n));
  entry.builder(*s.active);
}

void SceneManager::Reset() {
  auto& s = SM();
  s.active.reset();
  s.pending = -1;
  s.builders.clear();
}

}  // namespace engine
