/*
 * Returns a pooled effect when its particle system stops. Bind attaches the listener once, and
 * OnDestroy detaches it if the system still exists.
 */
#include "game/data/particle_recycler.h"

#include "engine/core/node.h"
#include "engine/render/particle_system.h"
#include "game/data/pool_system.h"

namespace game {

void ParticleRecycler::Bind() {
  if (system_) return;
  auto* ps = node()->GetComponent<engine::ParticleSystem>();
  if (!ps) ps = node()->GetComponentInChildren<engine::ParticleSystem>(true);
  if (!ps) return;
  system_ = ps;
  listener_ = ps->onStopped.AddListener([this] { OnStopped(); });
}

void ParticleRecycler::OnStopped() {
  // A stop reported while the object is inactive, as after Recover, must not give it back again.
  if (!IsActiveAndEnabled()) return;
  PoolSystem::Instance()->Recover(node());
}

void ParticleRecycler::OnDestroy() {
  if (auto* ps = system_.Get()) ps->onStopped.RemoveListener(listener_);
  system_ = nullptr;
}

}  // namespace game
