/*
 * Moves objects between two records: pools holds the waiting ones by name, outer the handed-out
 * ones by address. Taking an object pops the front of its name's list or has ResourceStation
 * instantiate a new one. Either way it is entered in outer together with its pool, so Recover
 * finds the right list without being told the name.
 */
#include "game/data/pool_system.h"

#include <fmt/format.h>

#include "engine/core/log.h"
#include "game/data/resource_station.h"

namespace game {

PoolSystem::Pools::iterator PoolSystem::PoolOf(std::string_view objName) {
  auto it = pools.find(objName);
  // An unseen name gets an empty pool at once, because the entries in outer need an iterator to
  // point at.
  if (it == pools.end()) it = pools.emplace(std::string(objName), Pools::mapped_type{}).first;
  return it;
}

engine::Node* PoolSystem::TakeWaiting(std::string_view objName, engine::Node* parent,
                                      bool activateFirst) {
  auto it = PoolOf(objName);
  auto& list = it->second;
  // Something else may have destroyed a waiting object (its scene went away); skip those.
  while (!list.empty() && !list.front()) list.pop_front();
  if (list.empty()) return nullptr;
  engine::Node* n = list.front().Get();
  n->SetParent(parent);
  if (activateFirst) n->SetActive(true);
  list.pop_front();
  outer[n] = {n, it};
  if (!activateFirst) n->SetActive(true);
  return n;
}

engine::Node* PoolSystem::GetSceneObject(eBundle bundle, std::string_view objName,
                                         engine::Node* parent) {
  if (engine::Node* n = TakeWaiting(objName, parent, /*activateFirst=*/false)) return n;
  return NewLoad(bundle, objName, parent);
}

engine::Node* PoolSystem::NewLoad(eBundle bundle, std::string_view objName, engine::Node* parent) {
  engine::Node* n = ResourceStation::LoadSceneObject(bundle, objName, parent);
  if (n) outer[n] = {n, PoolOf(objName)};
  return n;
}

void PoolSystem::Recover(engine::Node* object) {
  if (!object) {
    engine::Log::Error("revover is not exist!!!");
    return;
  }
  auto it = outer.find(object);
  if (it != outer.end() && it->second.object.Get() == object) {
    // Copied out first, since erasing the entry destroys the iterator stored in it.
    auto pool = it->second.pool;
    outer.erase(it);
    object->SetParent(node());
    pool->second.push_back(object);
  } else {
    if (it != outer.end()) outer.erase(it);  // a stale record of a node that has gone
    engine::Log::Error(fmt::format("{0} does not belong pool object", object->Name()));
  }
  object->SetActive(false);
}

size_t PoolSystem::WaitingCount(std::string_view objName) const {
  auto it = pools.find(objName);
  if (it == pools.end()) return 0;
  size_t n = 0;
  // The list can still hold weak references to destroyed objects, so its size could overcount.
  for (auto& w : it->second)
    if (w) ++n;
  return n;
}

size_t PoolSystem::OuterCount() const {
  size_t n = 0;
  for (auto& [k, e] : outer)
    if (e.object) ++n;
  return n;
}

}  // namespace game
