#include "game/track/get_profit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/time.h"
#include "engine/render/animator.h"
#include "engine/render/world_text.h"
#include "game/base/common.h"
#include "game/data/e_bundle.h"
#include "game/data/pool_system.h"

namespace game {

namespace {

// The labels ShowLapPay put up, newest last.
std::vector<engine::Weak<GetProfit>>& Lap() {
  static std::vector<engine::Weak<GetProfit>> labels;
  return labels;
}

}  // namespace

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
  live_ = false;
  timer_.Dispose();
  PoolSystem::Instance()->Recover(node());
}

}  // namespace game

namespace game {

int GetProfit::LiveLapLabels() {
  auto& labels = Lap();
  std::erase_if(labels, [](const engine::Weak<GetProfit>& w) {
    GetProfit* l = w.Get();
    return !l || !l->live_;
  });
  return static_cast<int>(labels.size());
}

GetProfit* GetProfit::ShowLapPay(const BigNumber& profit, engine::Vec3 pos) {
  LiveLapLabels();
  const double now = engine::Time::TimeSinceStart();
  GetProfit* newest = nullptr;
  int near = 0;
  // Where the track's labels stand now (they rise as they fade), and whether the finish point
  // itself is clear of them.
  float top = pos.y - SLOT_STEP;
  bool baseFree = true;
  for (const auto& w : Lap()) {
    GetProfit* l = w.Get();
    if (std::fabs(l->anchor_.y - pos.y) > SAME_TRACK ||
        std::fabs(l->anchor_.x - pos.x) > SAME_TRACK)
      continue;
    ++near;
    newest = l;
    const float age = static_cast<float>(now - l->bornAt_) / SHOW_SECONDS;
    const float y = l->node()->Position().y + RISE * std::min(1.f, std::max(0.f, age));
    top = std::max(top, y);
    if (std::fabs(y - pos.y) < SLOT_STEP) baseFree = false;
  }
  // The same moment, or no room: the pay adds to the newest label of the track.
  if (newest && (now - newest->bornAt_ < MERGE_SECONDS || near >= MAX_LABELS)) {
    newest->amount_ += profit;
    if (newest->TextProfit) newest->TextProfit->text = Common::BigNumberString(newest->amount_);
    return newest;
  }
  auto* label = PoolSystem::Instance()->Get<GetProfit>(eBundle::game, "GetProfit", nullptr);
  if (!label) return nullptr;
  // On the finish point when it is clear, otherwise just above the highest label.
  engine::Vec3 at = pos;
  if (!baseFree) at.y = top + SLOT_STEP;
  label->SetData(profit, at);
  label->amount_ = profit;
  label->bornAt_ = now;
  label->anchor_ = pos;
  label->live_ = true;
  Lap().push_back(engine::Weak<GetProfit>(label));
  return label;
}

}  // namespace game
