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
  ClearTracked();
  root_->CallOnDestroyRecursive();
  ClearTracked();  // a list asked for by an OnDestroy
  root_.reset();
}

Node* Scene::CreateNode(std::string name, Node* parent) {
  return (parent ? parent : root_.get())->CreateChild(std::move(name));
}

void Scene::Register(Component* c) {
  AddToType(c);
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
  const bool want = c->hasUpdate_ && c->sceneSlot_ >= 0 && c->started_ && !c->destroyed_ &&
                    c->IsActiveAndEnabled();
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
  // Out of the ordered lists before, as it should be; this only catches what was missed.
  if (c->tracked_ && c->trackScene_ == this) DropTracked(c);
  RemoveFromType(c);
  if (Vacate(components_, c->sceneSlot_)) ++holes_;
  Vacate(pendingStart_, c->startSlot_);
  if (Vacate(updating_, c->updateSlot_)) ++updateHoles_;
}

void Scene::AddToType(Component* c) {
  if (c->typeSlot_ >= 0 || c->destroyed_) return;
  TypeList*& list = typeListOf_[c->type_];
  if (!list) {
    typeLists_.push_back(std::make_unique<TypeList>(TypeList{c->type_, {}, 0}));
    list = typeLists_.back().get();
  }
  if (list->items.size() >= 16 && list->live * 2 < list->items.size())
    Compact(list->items, &Component::typeSlot_);
  c->typeSlot_ = static_cast<int>(list->items.size());
  list->items.push_back(c);
  ++list->live;
}

void Scene::RemoveFromType(Component* c) {
  if (c->typeSlot_ < 0) return;
  auto it = typeListOf_.find(c->type_);
  if (it == typeListOf_.end()) return;
  if (Vacate(it->second->items, c->typeSlot_)) --it->second->live;
}

namespace {

// Where a component comes in a depth-first walk: the child index at every level from the root,
// then -1 (a node's own components come before its children) and its place on the node.
void TreeKey(const Component* c, std::vector<int>& key) {
  key.clear();
  const Node* n = c->GetNode();
  const auto& own = n->Components();
  int at = 0;
  while (at < static_cast<int>(own.size()) && own[static_cast<size_t>(at)].get() != c) ++at;
  key.push_back(at);
  key.push_back(-1);
  for (; n->Parent(); n = n->Parent()) key.push_back(n->SiblingIndex());
  std::reverse(key.begin(), key.end());
}

}  // namespace

std::vector<Component*>& Scene::Collect(std::type_index type, bool (*isA)(Component*),
                                        bool includeInactive, bool first) const {
  TypeQuery& q = queries_[type];
  for (; q.seen < typeLists_.size(); ++q.seen) q.undecided.push_back(typeLists_[q.seen].get());
  for (size_t i = 0; i < q.undecided.size();) {
    TypeList* list = q.undecided[i];
    Component* sample = nullptr;
    for (Component* c : list->items)
      if (c) {
        sample = c;
        break;
      }
    if (!sample) {
      ++i;
      continue;
    }
    if (list->type == type || isA(sample)) q.matches.push_back(list);
    q.undecided[i] = q.undecided.back();
    q.undecided.pop_back();
  }
  found_.clear();
  for (TypeList* list : q.matches)
    for (Component* c : list->items)
      if (c && !c->destroyed_ && (includeInactive || c->GetNode()->ActiveInHierarchy()))
        found_.push_back(c);
  if (found_.size() < 2) return found_;
  std::vector<std::vector<int>> keys(found_.size());
  for (size_t i = 0; i < found_.size(); ++i) TreeKey(found_[i], keys[i]);
  std::vector<size_t> order(found_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (first) {
    // As Node::GetComponent on the first node that has one: its own type before a derived one.
    size_t best = 0;
    for (size_t i = 1; i < order.size(); ++i) {
      Component* c = found_[i];
      Component* b = found_[best];
      if (c->GetNode() == b->GetNode()) {
        if (b->type_ != type && (c->type_ == type || keys[i] < keys[best])) best = i;
      } else if (keys[i] < keys[best]) {
        best = i;
      }
    }
    Component* c = found_[best];
    found_.assign(1, c);
    return found_;
  }
  std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return keys[a] < keys[b]; });
  std::vector<Component*> sorted(found_.size());
  for (size_t i = 0; i < order.size(); ++i) sorted[i] = found_[order[i]];
  found_.swap(sorted);
  return found_;
}

// ---- ordered lists ----

namespace {

// The nodes from the root down to `n`.
void PathTo(const Node* n, std::vector<const Node*>& path) {
  path.clear();
  for (; n; n = n->Parent()) path.push_back(n);
  std::reverse(path.begin(), path.end());
}

// Where the components of `m` come in a depth-first walk against the subtree of the node at
// the end of `path`: -1 before it (an ancestor's own components come before its children), 0
// in it, 1 after it.
int Place(const Node* m, const std::vector<const Node*>& path) {
  size_t d = 0;
  for (const Node* a = m->Parent(); a; a = a->Parent()) ++d;
  const size_t dx = path.size() - 1;
  const Node* a = m;
  for (; d > dx; --d) a = a->Parent();
  if (a == path[d]) return d == dx ? 0 : -1;
  // Up to the children of the lowest common ancestor; their order decides.
  for (; d > 0 && a->Parent() != path[d - 1]; --d) a = a->Parent();
  if (d == 0) return -1;  // not in the same tree: cannot happen
  return a->SiblingIndex() < path[d]->SiblingIndex() ? -1 : 1;
}

// The first entry of `list` from `from` on whose place against `path` is above `below`.
template <class List>
size_t FirstAbove(const List& list, size_t from, const std::vector<const Node*>& path, int below) {
  size_t lo = from, hi = list.Size();
  while (lo < hi) {
    const size_t mid = lo + (hi - lo) / 2;
    if (Place(list.At(mid)->GetNode(), path) > below)
      hi = mid;
    else
      lo = mid + 1;
  }
  return lo;
}

size_t IndexOn(const Component* c) {
  const auto& own = c->GetNode()->Components();
  size_t i = 0;
  while (i < own.size() && own[i].get() != c) ++i;
  return i;
}

}  // namespace

Scene::TrackedBase* Scene::StartTracking(std::unique_ptr<TrackedBase> list) {
  uint32_t used = 0;
  for (auto& t : tracked_) used |= t->bit;
  uint32_t bit = 1;
  while (bit && (used & bit)) bit <<= 1;
  if (!bit) throw std::length_error("more than 32 ordered lists in one scene");
  list->bit = bit;
  tracked_.push_back(std::move(list));
  TrackedBase* added = tracked_.back().get();
  Retrack(root_.get(), true);
  return added;
}

void Scene::ClearTracked() {
  for (auto& t : tracked_)
    for (size_t i = 0; i < t->Size(); ++i) {
      Component* c = t->At(i);
      c->tracked_ = 0;
      c->trackScene_ = nullptr;
    }
  tracked_.clear();
}

// Takes out of `t` the entries of the subtree at the end of path_; where they were (where the
// subtree's entries go).
size_t Scene::CutSubtree(TrackedBase& t) {
  const size_t lo = FirstAbove(t, 0, path_, -1);
  // Most often nothing of it is there: one look at the next entry says so.
  if (lo == t.Size() || Place(t.At(lo)->GetNode(), path_) != 0) return lo;
  const size_t hi = FirstAbove(t, lo, path_, 0);
  for (size_t i = lo; i < hi; ++i) {
    Component* c = t.At(i);
    c->tracked_ &= ~t.bit;
    if (!c->tracked_) c->trackScene_ = nullptr;
  }
  t.Erase(lo, hi);
  return lo;
}

void Scene::Untrack(Node* n) {
  // Only nodes active in the hierarchy have components in the lists: every change of that
  // flag goes through Retrack, or through here before it changes.
  if (tracked_.empty() || !n->activeInHierarchy_) return;
  PathTo(n, path_);
  for (auto& t : tracked_) CutSubtree(*t);
}

void Scene::Retrack(Node* n, bool held) {
  if (tracked_.empty()) return;
  const bool in = n->scene_ == this && n->activeInHierarchy_;
  if (!in && !held) return;
  trackBlocks_.resize(tracked_.size());
  for (auto& b : trackBlocks_) b.clear();
  if (in) {
    std::vector<Node*>& stack = trackStack_;
    stack.assign(1, n);
    while (!stack.empty()) {
      Node* at = stack.back();
      stack.pop_back();
      if (!at->activeInHierarchy_) continue;
      for (auto& own : at->components_) {
        Component* c = own.get();
        if (c->destroyed_) continue;
        for (size_t k = 0; k < tracked_.size(); ++k)
          if (tracked_[k]->Matches(c)) trackBlocks_[k].push_back(c);
      }
      for (size_t i = at->children_.size(); i-- > 0;) stack.push_back(at->children_[i]);
    }
  }
  PathTo(n, path_);
  for (size_t k = 0; k < tracked_.size(); ++k) {
    TrackedBase& t = *tracked_[k];
    const size_t at = CutSubtree(t);
    const std::vector<Component*>& block = trackBlocks_[k];
    if (block.empty()) continue;
    bool stray = false;  // in the list already, elsewhere (a change that was missed)
    for (Component* c : block)
      stray = stray || (c->tracked_ & t.bit) || (c->trackScene_ && c->trackScene_ != this);
    if (stray) {
      for (Component* c : block) {
        if (c->trackScene_ && c->trackScene_ != this) c->trackScene_->DropTracked(c);
        if (c->tracked_ & t.bit) EraseTracked(t, c);
      }
      PathTo(n, path_);
      t.Insert(FirstAbove(t, 0, path_, -1), block);
    } else {
      t.Insert(at, block);
    }
    for (Component* c : block) {
      c->tracked_ |= t.bit;
      c->trackScene_ = this;
    }
  }
}

void Scene::SyncTracked(Component* c) {
  if (tracked_.empty() && !c->tracked_) return;
  const Node* n = c->node_;
  const bool live = !c->destroyed_ && n && n->scene_ == this && n->activeInHierarchy_;
  if (c->tracked_ && c->trackScene_ && c->trackScene_ != this) c->trackScene_->DropTracked(c);
  for (auto& t : tracked_) {
    const bool in = (c->tracked_ & t->bit) != 0;
    if (!live) {
      if (in) EraseTracked(*t, c);
    } else if (!in && t->Matches(c)) {
      InsertTracked(*t, c);
    }
  }
}

void Scene::InsertTracked(TrackedBase& list, Component* c) {
  const Node* n = c->node_;
  PathTo(n, path_);
  size_t at = FirstAbove(list, 0, path_, -1);
  // After the node's own components that come before it, before its children's.
  const size_t index = IndexOn(c);
  while (at < list.Size() && list.At(at)->node_ == n && IndexOn(list.At(at)) < index) ++at;
  single_.assign(1, c);
  list.Insert(at, single_);
  c->tracked_ |= list.bit;
  c->trackScene_ = this;
}

bool Scene::EraseTracked(TrackedBase& list, Component* c) {
  PathTo(c->node_, path_);
  size_t at = FirstAbove(list, 0, path_, -1);
  while (at < list.Size() && list.At(at)->node_ == c->node_ && list.At(at) != c) ++at;
  if (at >= list.Size() || list.At(at) != c) {
    // Not where the tree says: look everywhere.
    at = 0;
    while (at < list.Size() && list.At(at) != c) ++at;
  }
  const bool found = at < list.Size();
  if (found) list.Erase(at, at + 1);
  c->tracked_ &= ~list.bit;
  if (!c->tracked_) c->trackScene_ = nullptr;
  return found;
}

void Scene::DropTracked(Component* c) {
  for (auto& t : tracked_) {
    if (!(c->tracked_ & t->bit)) continue;
    for (size_t i = 0; i < t->Size(); ++i)
      if (t->At(i) == c) {
        t->Erase(i, i + 1);
        break;
      }
  }
  c->tracked_ = 0;
  c->trackScene_ = nullptr;
}

std::string Scene::CheckOrdered() const {
  std::string out;
  for (const auto& t : tracked_) {
    std::vector<Component*> want;
    // Every node, so that a mark on a component of an inactive one shows too.
    std::vector<const Node*> stack{root_.get()};
    while (!stack.empty()) {
      const Node* at = stack.back();
      stack.pop_back();
      bool active = at->activeInHierarchy_;
      for (const Node* p = at; p; p = p->parent_) active = active && p->active_;
      if (active != at->activeInHierarchy_) out += "node " + at->name_ + ": wrong active flag\n";
      for (const auto& own : at->components_) {
        Component* c = own.get();
        const bool belongs = active && !c->destroyed_ && t->Matches(c);
        if (belongs) want.push_back(c);
        if (((c->tracked_ & t->bit) != 0) != belongs)
          out += "component on " + at->name_ + ": mark " + (belongs ? "missing\n" : "left\n");
        if ((c->tracked_ & t->bit) && c->trackScene_ != this)
          out += "component on " + at->name_ + ": marked for another scene\n";
      }
      for (size_t i = at->children_.size(); i-- > 0;) stack.push_back(at->children_[i]);
    }
    if (want.size() != t->Size())
      out += std::string(t->type.name()) + ": " + std::to_string(t->Size()) + " in the list, " +
             std::to_string(want.size()) + " in the tree\n";
    for (size_t i = 0; i < want.size() && i < t->Size(); ++i)
      if (want[i] != t->At(i)) {
        out += std::string(t->type.name()) + ": first difference at " + std::to_string(i) +
               " (the tree has one on " + want[i]->GetNode()->Name() + ", the list one on " +
               t->At(i)->GetNode()->Name() + ")\n";
        break;
      }
  }
  return out;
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
