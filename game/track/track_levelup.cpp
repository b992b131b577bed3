#include "game/track/track_levelup.h"

#include "engine/core/node.h"
#include "engine/render/animator.h"
#include "game/data/pool_system.h"

namespace game {

void TrackLevelup::Play(engine::Vec3 pos) {
  node()->SetPosition(pos);
  if (animator) animator->Play(ANIMATION, 0, 0);
  // A replay restarts the wait: the effect closes 0.86 s after its latest start.
  WaitToClose.Dispose();
  WaitToClose = engine::Routines::Start(Close(), this);
}

engine::Routine TrackLevelup::Close() {
  co_await engine::Seconds(CLOSE_SECONDS);
  PoolSystem::Instance()->Recover(node());
}

}  // namespace game
