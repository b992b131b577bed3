/*
 * Exercises the object pool, from which callers take scene nodes by bundle and name and to which
 * they return them with Recover. A request reuses a waiting node of that name if there is one and
 * otherwise makes a node from a registered template. A returned node is switched off and kept
 * under the pool's own node until the next request. The fixture registers small templates and
 * records the log for the whole test, so an empty log at the end covers all the pool calls before
 * it.
 */
#include "game/data/pool_system.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/template_registry.h"
#include "engine/core/log.h"
#include "engine/render/particle_system.h"
#include "game/base/game_options.h"
#include "game/data/particle_recycler.h"
#include "game/data/resource_station.h"
#include "tests/support/test_app.h"

using namespace game;
using engine::Node;
using testing_support::TestApp;

namespace {

// Counts activations, so a test can tell a node that was really switched on again from one that
// was merely handed out again.
struct Runner : engine::Component {
  int enables = 0;
  void OnEnable() override { ++enables; }
};

class PoolSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::string dir = testing_support::TempDir("pool");
    for (const char* b : {"game", "particle"}) std::filesystem::create_directories(dir + "/" + b);
    GameOptions::Get().assetsDir = dir;
    ResourceStation::ClearCaches();
    // Clearing has to come before the registrations below, which it would otherwise wipe out.
    engine::TemplateRegistry::Clear();
    // The same name goes into both bundles, so that a test can ask for "Runner" from either one.
    for (const char* b : {"game", "particle"})
      engine::TemplateRegistry::Register(b, "Runner", [](const std::string&, const std::string& n) {
        auto node = std::make_unique<Node>(n);
        node->AddComponent<Runner>();
        return node;
      });
    engine::TemplateRegistry::Register(
        "particle", "Smoke", [](const std::string&, const std::string& n) {
          auto node = std::make_unique<Node>(n);
          node->AddComponent<ParticleRecycler>();  // before its system: it binds on Start too
          auto* ps = node->AddComponent<engine::ParticleSystem>();
          // With a duration and a lifetime of 0.1 the effect is over well within the 0.5 seconds
          // that the particle test runs.
          ps->duration = 0.1f;
          ps->lifetime = 0.1f;
          ps->bursts = {{0, 3}};
          return node;
        });
    pool = PoolSystem::Instance();
    parent = t.scene().CreateNode("Track");
  }
  // Runs before the fixture's members are destroyed, so the caches are emptied while the app still
  // exists. It also resets the global options and registry for the next test.
  void TearDown() override {
    ResourceStation::ClearCaches();
    engine::TemplateRegistry::Clear();
    GameOptions::Get().assetsDir.clear();
  }
  Runner* Get() { return pool->Get<Runner>(eBundle::game, "Runner", parent); }

  TestApp t;
  PoolSystem* pool = nullptr;
  Node* parent = nullptr;
  engine::LogCapture log;
};

}  // namespace

TEST_F(PoolSystemTest, GivenBackObjectIsReusedActiveUnderTheNewParent) {
  Runner* first = Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->node()->Parent(), parent);
  EXPECT_EQ(pool->OuterCount(), 1u);

  pool->Recover(first->node());
  EXPECT_FALSE(first->node()->ActiveSelf());
  EXPECT_EQ(first->node()->Parent(), pool->node());
  EXPECT_EQ(pool->WaitingCount("Runner"), 1u);

  Node* elsewhere = t.scene().CreateNode("Elsewhere");
  Runner* again = pool->Get<Runner>(eBundle::game, "Runner", elsewhere);
  EXPECT_EQ(again, first);
  EXPECT_TRUE(again->node()->ActiveInHierarchy());
  EXPECT_EQ(again->node()->Parent(), elsewhere);
  // One activation for the first Get and one for the reuse; going back to the pool adds none.
  EXPECT_EQ(again->enables, 2);
  EXPECT_EQ(pool->WaitingCount("Runner"), 0u);
  EXPECT_TRUE(log.Lines().empty());
}

TEST_F(PoolSystemTest, ObjectsComeBackOldestFirstAndNamesShareOnePoolAcrossBundles) {
  Node* a = Get()->node();
  Node* b = pool->GetSceneObject(eBundle::particle, "Runner", parent);  // same name, other bundle
  ASSERT_NE(b, nullptr);
  ASSERT_NE(a, b);
  pool->Recover(a);
  pool->Recover(b);
  // The waiting list is a, then b. This request names the particle bundle yet gets a, which was
  // made from game, and the next one names game and gets b: waiting nodes are matched by name
  // alone.
  EXPECT_EQ(pool->GetSceneObject(eBundle::particle, "Runner", parent), a);
  EXPECT_EQ(Get()->node(), b);
  Node* fresh = Get()->node();  // the list is empty again: a new instance
  EXPECT_NE(fresh, a);
  EXPECT_NE(fresh, b);
}

TEST_F(PoolSystemTest, ForeignDoubleAndEmptyRecoverLogAndLeaveThePoolAlone) {
  Node* foreign = t.scene().CreateNode("Stranger");
  pool->Recover(foreign);
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Stranger does not belong pool object"));
  // A foreign node is switched off even though it is refused, but it keeps its parent and never
  // enters a waiting list.
  EXPECT_FALSE(foreign->ActiveSelf());
  EXPECT_EQ(foreign->Parent(), t.scene().Root());

  Node* mine = Get()->node();
  pool->Recover(mine);
  log.Clear();
  pool->Recover(mine);  // already back
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Runner does not belong pool object"));
  // A second entry for the same node would let the pool give it to two callers at once. The two
  // requests at the end of the test confirm that it comes out once.
  EXPECT_EQ(pool->WaitingCount("Runner"), 1u);

  pool->Recover(static_cast<Node*>(nullptr));
  EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "revover is not exist!!!"));

  EXPECT_EQ(Get()->node(), mine);
  Node* next = Get()->node();
  EXPECT_NE(next, mine);
  EXPECT_NE(next, foreign);
}

TEST_F(PoolSystemTest, MissingTemplateGivesNothing) {
  EXPECT_EQ(pool->Get<Runner>(eBundle::game, "Nope", parent), nullptr);
  // A failed request isn't counted as an object in use.
  EXPECT_EQ(pool->OuterCount(), 0u);
}

TEST_F(PoolSystemTest, ParticleEffectGoesBackToThePoolWhenItStops) {
  Node* smoke = pool->GetSceneObject(eBundle::particle, "Smoke", parent);
  ASSERT_NE(smoke, nullptr);
  // Nothing here calls Recover: the ParticleRecycler on the node returns it once the particle
  // system has stopped.
  t.RunSeconds(0.5);
  EXPECT_EQ(pool->WaitingCount("Smoke"), 1u);
  EXPECT_FALSE(smoke->ActiveSelf());
  EXPECT_EQ(smoke->Parent(), pool->node());

  // Reused, it plays again and comes back again.
  EXPECT_EQ(pool->GetSceneObject(eBundle::particle, "Smoke", parent), smoke);
  EXPECT_TRUE(smoke->GetComponent<engine::ParticleSystem>()->IsPlaying());
  t.RunSeconds(0.5);
  EXPECT_EQ(pool->WaitingCount("Smoke"), 1u);
  // A second Recover of a waiting node would log an error, so the empty log shows that each stop
  // returned the effect once.
  EXPECT_TRUE(log.Lines().empty());
}
