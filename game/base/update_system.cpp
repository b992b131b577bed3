#include "game/base/update_system.h"

#include <algorithm>

namespace game {

void UpdateSystem::Initialize() {
  if (initialized_ && stream_.IsRunning()) return;
  initialized_ = true;
  stream_ = engine::Routines::EveryFrame([this](int64_t) { UpdateDo(); });
}

void UpdateSystem::AddToList(iUpdate* updateMono) {
  if (std::find(updates.begin(), updates.end(), updateMono) == updates.end())
    updates.push_back(updateMono);
}

void UpdateSystem::RemoveFormList(iUpdate* updateMono) {
  auto it = std::find(updates.begin(), updates.end(), updateMono);
  if (it != updates.end()) updates.erase(it);
}

void UpdateSystem::UpdateDo() {
  // Walking from the end lets an object remove itself without another being skipped; objects
  // added during the pass lie beyond the index and wait for the next frame.
  for (int i = static_cast<int>(updates.size()) - 1; i >= 0; --i) {
    if (i >= static_cast<int>(updates.size())) {
      i = static_cast<int>(updates.size());
      continue;
    }
    iUpdate* u = updates[static_cast<size_t>(i)];
    if (u && u->IsActive() && u->IsEnable()) u->UpdateDo();
  }
}

}  // namespace game
