#include "engine/core/component.h"

#include "engine/core/node.h"
#include "engine/core/scene.h"

namespace engine {

Component::~Component() {
  // Never left in an ordered list once gone, whatever became of the tree around it.
  if (tracked_ && trackScene_) trackScene_->DropTracked(this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (node_ && node_->GetScene()) node_->GetScene()->SyncUpdate(this);
  if (node_ && node_->ActiveInHierarchy()) {
    if (enabled)
      OnEnable();
    else
      OnDisable();
  }
}

bool Component::IsActiveAndEnabled() const {
  return enabled_ && node_ && node_->ActiveInHierarchy();
}

}  // namespace engine
