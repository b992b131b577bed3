#include "game/track/get_profit.h"

#include "engine/core/node.h"
#include "engine/render/animator.h"
#include "engine/render/world_text.h"
#include "game/data/pool_system.h"
#include "game/base/common.h"

namespace game {

void GetProfit::SetData(const BigNumber& profit, engine::Vec3 pos) {
  if (TextProfit) TextProfit->text = Common::BigNumberString(profit);
  node()->SetPosition(pos);
  if (AnimatorProfit) AnimatorProfit->Play(ANIMATION, 0, 0);
  timer_.Dispose();
  engine::Weak<GetProfit> self(this);
  timer_ = Common::Timer(SHOW_SECONDS, [self] {
    if (GetProfit* label = self.Get()) label->Recover();
  });
}

void GetProfit::Recover() {
  timer_.Dispose();
  PoolSystem::Instance()->Recover(node());
}

}  // namespace game
