/*
 * Checks that the registered track templates can be found and built, and that what they build
 * behaves in a running scene. The first test looks templates up by bundle and name and inspects a
 * few built objects. The others take doges and an effect through the pool, then step frames to
 * check the body's size and heading and the effect's return for reuse.
 */
#include "game/track/track_templates.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/render/particle_system.h"
#include "engine/render/puppet.h"
#include "engine/render/sprite_renderer.h"
#include "game/data/particle_recycler.h"
#include "tests/game/track/track_fixture.h"

namespace track_test {
namespace {

using TrackTemplatesTest = TrackTest;

TEST_F(TrackTemplatesTest, EveryTemplateBuildsAndEveryDogeOfEachCityHasItsBodies) {
  const std::vector<std::string> effects = {"ParticleShowSmoke", "ParticleEarn",
                                            "ParticleBuyEffect", "ParticleOfflineCoinEarn",
                                            "ParticleLevelUp",   "ParticleUnicornEnd"};
  // The vectors compare element by element, so a template that is added, dropped or reordered
  // fails here.
  EXPECT_EQ(engine::TemplateRegistry::Names("particle"), effects);
  for (const char* name : {"DogeRun", "GetProfit", "TrackLevelup"})
    EXPECT_NE(engine::TemplateRegistry::Find("game", name), nullptr) << name;
  for (int c = 1; c <= 3; ++c) {
    const std::vector<std::string> doges = game::DogeIDsOfCity(c);
    ASSERT_EQ(doges.size(), 24u);
    EXPECT_EQ(doges.front(), "Doge" + std::to_string(c) + "_1_1");
    for (const std::string& id : doges) {
      // Each doge needs two bodies under separate bundles: for Doge2_3_4, "Doge2_3_4_Run" in
      // dogerun1_2 and "Doge2_3_4" in doge1_2. They are only looked up here; one running body is
      // built below.
      auto body = engine::TemplateRegistry::Find("dogerun1_" + std::to_string(c), id + "_Run");
      ASSERT_NE(body, nullptr) << id;
      auto wait = engine::TemplateRegistry::Find("doge1_" + std::to_string(c), id);
      ASSERT_NE(wait, nullptr) << id;
    }
  }
  // Each built object is what its users look for.
  auto run = engine::TemplateRegistry::Find("game", "DogeRun")->Build();
  EXPECT_EQ(run->Tag(), "DogeRun");
  EXPECT_NE(run->GetComponent<game::DogeRun>()->TrailRendererSpeedUpTaril, nullptr);
  auto body = engine::TemplateRegistry::Find("dogerun1_2", "Doge2_3_4_Run")->Build();
  auto* puppet = body->GetComponent<engine::Puppet>();
  ASSERT_NE(puppet, nullptr);
  EXPECT_EQ(puppet->DefaultClip(), "Run");
  EXPECT_EQ(puppet->GetPartRenderer("Doge")->sprite.name, "Doge2_3_4_Run_0");
  for (const std::string& e : effects) {
    auto fx = engine::TemplateRegistry::Find("particle", e)->Build();
    auto* ps = fx->GetComponent<engine::ParticleSystem>();
    ASSERT_NE(ps, nullptr) << e;
    // An effect must end by itself to be recycled, so it may not loop and must carry the recycler.
    EXPECT_FALSE(ps->loop) << e;
    EXPECT_NE(fx->GetComponent<game::ParticleRecycler>(), nullptr) << e;
  }
}

TEST_F(TrackTemplatesTest, TheRunningDogeFacesTheWayItRuns) {
  game::DogeRun* r = Run("Doge1_1_1", 0, {1.4f, -4});
  ASSERT_NE(r->runTrans, nullptr);
  EXPECT_FLOAT_EQ(r->runTrans->LocalRotation(), -90.f);
  const float small = game::DogeRun::BODY_SCALE * game::DogeRun::SIZE_SCALE[0];
  EXPECT_EQ(r->runTrans->LocalScale(), engine::Vec3(small, small, small));
  // Bigger breeds run clearly bigger: size class 2 (houses 5 and 6) at least 1.3 times class 0.
  game::DogeRun* big = Run("Doge1_5_1", 0, {-1.2f, 1.5f});
  ASSERT_NE(big->runTrans, nullptr);
  EXPECT_FLOAT_EQ(big->runTrans->LocalScale().x,
                  game::DogeRun::BODY_SCALE * game::DogeRun::SIZE_SCALE[2]);
  EXPECT_GE(big->runTrans->LocalScale().x, 1.3f * small);
  // The heading is measured on the drawn part, not on runTrans, so every rotation between the
  // runner and its picture counts.
  engine::Node* art = r->runTrans->GetComponent<engine::Puppet>()->GetPart("Doge");
  for (int frame = 0; frame < 200; ++frame) {
    app->Frames(1);
    if (r->LapState() == game::eDogeRunState::None) break;
    // The art's head (its image top, local +y) points along the runner's own +y, the way
    // every step moves it.
    engine::Vec2 head = art->TransformPoint({0, 1}) - art->Position().xy();
    // Subtracting the position leaves only a direction. Dividing by both lengths then cancels the
    // body's scale, and a cosine of 1 means the two directions agree.
    engine::Vec2 ahead = r->Root()->TransformPoint({0, 1}) - r->Root()->Position().xy();
    const float cosine = (head.x * ahead.x + head.y * ahead.y) / (head.Length() * ahead.Length());
    ASSERT_NEAR(cosine, 1.f, 1e-4) << "frame " << frame;
  }
}

TEST_F(TrackTemplatesTest, AnEffectGoesBackToThePoolWhenItHasPlayed) {
  engine::Node* fx = game::AnimalRun::ShowEffect("ParticleShowSmoke", {2, 3, 0});
  ASSERT_NE(fx, nullptr);
  EXPECT_EQ(fx->Position(), engine::Vec3(2, 3, 0));
  app->RunSeconds(1.0);
  EXPECT_FALSE(fx->ActiveSelf());
  EXPECT_EQ(Pool()->WaitingCount("ParticleShowSmoke"), 1u);
  // Taken again, it plays again where it is put.
  EXPECT_EQ(game::AnimalRun::ShowEffect("ParticleShowSmoke", {5, 6, 0}), fx);
  // The particle system has already finished once, so reuse has to restart it as well as move it.
  EXPECT_TRUE(fx->GetComponent<engine::ParticleSystem>()->IsPlaying());
}

}  // namespace
}  // namespace track_test
