#include "engine/render/particle_system.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

class ParticleFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    n = t.scene().CreateNode("Effect");
    ps = n->AddComponent<ParticleSystem>();
    ps->duration = 0.5f;
    ps->bursts = {{0, 10}};
    ps->lifetime = {0.4f, 0.8f};
    ps->gravity = {0, -10};
    ps->onStopped.AddListener([this] { ++stopped; });
  }
  TestApp t{0.05};
  Node* n = nullptr;
  ParticleSystem* ps = nullptr;
  int stopped = 0;
};

TEST_F(ParticleFixture, PlaysUntilEveryParticleIsGoneThenCallsStoppedOnce) {
  t.Frames(1);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 10);
  t.RunSeconds(0.6);  // emission over, particles still alive
  EXPECT_FALSE(ps->IsEmitting());
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(stopped, 0);
  t.RunSeconds(0.5);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(ps->ParticleCount(), 0);
  EXPECT_EQ(stopped, 1);
  t.RunSeconds(1);
  EXPECT_EQ(stopped, 1);
}

TEST_F(ParticleFixture, StopWithClearEndsAtOnceAndLoopsNeverEndByThemselves) {
  t.Frames(1);
  ps->Stop(true);
  EXPECT_FALSE(ps->IsPlaying());
  EXPECT_EQ(stopped, 1);

  ps->loop = true;
  ps->Play();
  t.RunSeconds(3);
  EXPECT_TRUE(ps->IsPlaying());
  EXPECT_EQ(stopped, 1);
  ps->Stop();  // emission ends; the live particles finish first
  EXPECT_EQ(stopped, 1);
  t.RunSeconds(1);
  EXPECT_EQ(stopped, 2);
}

TEST_F(ParticleFixture, ComingBackFromThePoolPlaysAgain) {
  t.RunSeconds(1.5);
  ASSERT_EQ(stopped, 1);
  // A pool hides the effect and shows it again when it is reused.
  n->SetActive(false);
  n->SetActive(true);
  EXPECT_TRUE(ps->IsPlaying());
  t.RunSeconds(1.5);
  EXPECT_EQ(stopped, 2);
  // Hidden while playing: nothing runs and nothing calls back while it is hidden.
  n->SetActive(false);
  n->SetActive(true);
  t.Frames(1);
  n->SetActive(false);
  t.RunSeconds(2);
  EXPECT_EQ(stopped, 2);
}

}  // namespace
