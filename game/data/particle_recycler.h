// ParticleRecycler: sits on a pooled particle effect and gives its object back to the pool when
// the effect's particle system stops playing.
#pragma once

#include "engine/core/component.h"
#include "engine/core/object.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleRecycler : public engine::Component {
 public:
  void Awake() override { Bind(); }
  void Start() override { Bind(); }
  void OnDestroy() override;

 private:
  // Listens to the particle system of this object (or, failing that, of a child). Templates
  // may add the system after the recycler, so Start tries again.
  void Bind();
  void OnStopped();

  engine::Weak<engine::ParticleSystem> system_;
  int listener_ = 0;
};

}  // namespace game
