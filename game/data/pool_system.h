// PoolSystem: the object pool. Runners, labels and effects are taken from it and given back
// instead of being destroyed. Pools are keyed by object name alone (two bundles holding objects
// of the same name share one pool); waiting objects stay inactive under the pool's own node and
// are handed out oldest first. Nothing is ever destroyed by the pool and pools have no limit.
//
//   DogeRun* run = PoolSystem::Instance()->Get<DogeRun>(eBundle::game, "DogeRun", parent);
//   ...
//   PoolSystem::Instance()->Recover(run->node());
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/core/node.h"
#include "engine/core/object.h"
#include "game/base/singleton.h"
#include "game/data/e_bundle.h"

namespace game {

class PoolSystem : public SingletonMono<PoolSystem> {
 public:
  // The object's component T: a waiting object when the name's pool has one (parented under
  // `parent`, activated), else a new instance from its template (NewLoad<T>). nullptr when the
  // bundle has no such template or the object has no T.
  template <class T>
  T* Get(eBundle bundle, std::string_view objName, engine::Node* parent) {
    engine::Node* n = Get(bundle, objName, parent);
    return n ? n->GetComponent<T>() : nullptr;
  }
  // The same, answering the object (activated before it is recorded when reused).
  engine::Node* Get(eBundle bundle, std::string_view objName, engine::Node* parent) {
    if (engine::Node* n = TakeWaiting(objName, parent, /*activateFirst=*/true)) return n;
    return NewLoad(bundle, objName, parent);
  }
  // The same, answering the object itself; a reused object is recorded before it is activated.
  engine::Node* GetSceneObject(eBundle bundle, std::string_view objName, engine::Node* parent);

  // A new instance from the resource station under `parent`, recorded as handed out.
  engine::Node* NewLoad(eBundle bundle, std::string_view objName, engine::Node* parent);
  template <class T>
  T* NewLoad(eBundle bundle, std::string_view objName, engine::Node* parent) {
    engine::Node* n = NewLoad(bundle, objName, parent);
    return n ? n->GetComponent<T>() : nullptr;
  }

  // Gives an object back: it waits, inactive, under the pool's node at the end of its name's
  // list. Nothing given logs "revover is not exist!!!"; an object the pool did not hand out (or
  // already has back) logs "{name} does not belong pool object" and is only deactivated.
  void Recover(engine::Node* object);
  void Recover(engine::Component* component) { Recover(component ? component->node() : nullptr); }

  // Objects waiting in the pool of this name, and objects handed out and not yet given back.
  size_t WaitingCount(std::string_view objName) const;
  size_t OuterCount() const;

 private:
  engine::Node* TakeWaiting(std::string_view objName, engine::Node* parent, bool activateFirst);

  // Object name -> waiting objects, oldest first.
  using Pools = std::map<std::string, std::deque<engine::Weak<engine::Node>>, std::less<>>;
  Pools pools;
  Pools::iterator PoolOf(std::string_view objName);
  struct OuterEntry {
    engine::Weak<engine::Node> object;  // guards against an address reused by a new node
    Pools::iterator pool;               // the name's pool (map iterators stay valid)
  };
  // Handed-out objects by identity.
  std::unordered_map<const engine::Node*, OuterEntry> outer;
};

}  // namespace game
