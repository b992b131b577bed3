#include "engine/render/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/puppet.h"
#include "engine/render/sprite_renderer.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

// Frames of 0.1 s keep the arithmetic exact enough to read.
class AnimatorFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    n = t.scene().CreateNode("Label");
    n->SetLocalPosition({5, 5, 0});
    sr = n->AddComponent<SpriteRenderer>(Sprite("game", "Coin"));
    anim = n->AddComponent<Animator>();
    AnimationClip show("Show12", 0.5f);
    show.Offset("", {{0, {0, 0}}, {0.5f, {0, 1}}});
    show.Tint("", {{0, Color{1, 0, 0, 1}}, {0.5f, Color{0, 0, 1, 1}}});
    show.Then("Loop2");
    AnimationClip loop("Loop2", 1, true);
    loop.Scale("", {{0, {1, 1}}, {0.5f, {2, 2}}, {1, {1, 1}}});
    AnimationClip once("Once", 0.3f);
    once.Sprites("", {{0, Sprite("game", "Star")}, {0.2f, Sprite("game", "Heart")}});
    anim->AddClip(show);
    anim->AddClip(loop);
    anim->AddClip(once);
    anim->onClipEnd.AddListener([this](const std::string& name) { ended.push_back(name); });
  }
  TestApp t{0.1};
  Node* n = nullptr;
  SpriteRenderer* sr = nullptr;
  Animator* anim = nullptr;
  std::vector<std::string> ended;
};

TEST_F(AnimatorFixture, ClipHandsOverToItsNextClipWhichLoops) {
  anim->Play("Show12");
  EXPECT_EQ(anim->CurrentClipName(), "Show12");
  t.Frames(3);  // 0.3 s
  EXPECT_EQ(anim->CurrentClipName(), "Show12");
  EXPECT_NEAR(n->LocalPosition().y, 5.6f, 1e-4f);
  t.Frames(3);  // 0.6 s: Show12 ended 0.1 s ago
  EXPECT_EQ(anim->CurrentClipName(), "Loop2");
  EXPECT_EQ(ended, std::vector<std::string>{"Show12"});
  EXPECT_NEAR(anim->NormalizedTime(), 0.1f, 1e-4f);
  // Back to rest: the offset and the colour Show12 set are undone.
  EXPECT_NEAR(n->LocalPosition().y, 5.f, 1e-4f);
  EXPECT_EQ(sr->color, Color::White());
  t.Frames(30);  // three loops later it is still the looping clip
  EXPECT_EQ(anim->CurrentClipName(), "Loop2");
  EXPECT_TRUE(anim->IsPlaying());
  EXPECT_EQ(ended.size(), 1u);
}

TEST_F(AnimatorFixture, PlayFromANormalisedTimeAndHoldTheLastFrame) {
  anim->Play("Show12", 0, 0.5f);
  EXPECT_NEAR(n->LocalPosition().y, 5.5f, 1e-4f);
  Color mid = sr->color;
  EXPECT_NEAR(mid.r, 0.5f, 1e-4f);
  EXPECT_NEAR(mid.b, 0.5f, 1e-4f);

  anim->Play("Once");
  EXPECT_NEAR(n->LocalPosition().y, 5.f, 1e-4f);  // Show12's offset undone
  EXPECT_EQ(sr->sprite, Sprite("game", "Star"));
  t.Frames(5);
  EXPECT_EQ(sr->sprite, Sprite("game", "Heart"));
  EXPECT_EQ(anim->CurrentClipName(), "Once");  // held on its last frame
  EXPECT_FALSE(anim->IsPlaying());
  EXPECT_EQ(ended, std::vector<std::string>{"Once"});
  anim->Stop();
  EXPECT_EQ(sr->sprite, Sprite("game", "Coin"));
  EXPECT_EQ(anim->CurrentClipName(), "");
}

TEST_F(AnimatorFixture, UnknownClipLogsAndChangesNothing) {
  anim->Play("Loop2");
  LogCapture log;
  anim->Play("Nope");
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Nope"));
  EXPECT_EQ(anim->CurrentClipName(), "Loop2");
}

TEST_F(AnimatorFixture, OffsetsAddToMovesMadeByOthers) {
  anim->Play("Show12");
  t.Frames(2);
  // Something else (a tween, the pool) places the node meanwhile.
  n->SetLocalPosition({0, 10, 0});
  t.Frames(1);
  // 0.3 s in: offset 0.6 on top of the new place, less the 0.4 applied before the move.
  EXPECT_NEAR(n->LocalPosition().y, 10.2f, 1e-4f);
}

// The animator keeps its bindings and the node's tint targets between frames; a renderer added
// or removed later, or a clip replaced, must still be seen.
TEST_F(AnimatorFixture, LaterComponentsAndReplacedClipsAreSeen) {
  anim->Play("Show12");
  t.Frames(1);
  auto* second = n->AddComponent<SpriteRenderer>(Sprite("game", "Star"));
  t.Frames(1);  // 0.2 s of the red-to-blue tint
  EXPECT_EQ(second->color, sr->color);
  EXPECT_NE(sr->color, Color::White());
  n->RemoveComponent(second);
  t.Frames(1);  // the removed renderer is freed at the end of the frame; nothing touches it after
  t.Frames(1);
  Node* badge = n->CreateChild("Badge");
  AnimationClip moved("Show12", 0.5f);
  moved.Offset("Badge", {{0, {0, 3}}, {0.5f, {0, 3}}});
  anim->AddClip(moved);
  t.Frames(1);
  EXPECT_NEAR(badge->LocalPosition().y, 3.f, 1e-4f);
}

TEST(Puppet, DefaultClipStartsAndPlaySwitchesClips) {
  TestApp t{0.1};
  Node* n = t.scene().CreateNode("Body");
  auto* p = n->AddComponent<Puppet>();
  Puppet::Part body;
  body.name = "body";
  body.sprite = Sprite("dogebody", "Doge1_1_1");
  Puppet::Part tail;
  tail.name = "tail";
  tail.parent = "body";
  tail.position = {0.5f, 0};
  tail.order = -1;
  ASSERT_NE(p->AddPart(body), nullptr);
  ASSERT_NE(p->AddPart(tail), nullptr);
  AnimationClip idle("idle", 1);
  idle.Rotation("tail", {{0, 0}, {0.5f, 30}, {1, 0}});
  AnimationClip run("speedup", 0.4f);
  run.Offset("body", {{0, {0, 0}}, {0.2f, {0, 0.5f}}, {0.4f, {0, 0}}});
  p->AddClip(idle);
  p->AddClip(run);
  EXPECT_EQ(p->DefaultClip(), "idle");
  EXPECT_EQ(p->CurrentClip(), "");
  t.Frames(1);
  EXPECT_EQ(p->CurrentClip(), "idle");
  t.Frames(4);
  EXPECT_GT(p->GetPart("tail")->LocalRotation(), 20);
  EXPECT_TRUE(p->Play("speedup"));
  EXPECT_EQ(p->CurrentClip(), "speedup");
  EXPECT_NEAR(p->GetPart("tail")->LocalRotation(), 0, 1e-4f);  // idle's pose undone
  t.Frames(12);
  EXPECT_EQ(p->CurrentClip(), "speedup");  // puppet clips loop
  p->SetSortingOrder(10);
  EXPECT_EQ(p->GetPartRenderer("body")->sortingOrder, 10);
  EXPECT_EQ(p->GetPartRenderer("tail")->sortingOrder, 9);
  LogCapture log;
  EXPECT_FALSE(p->Play("fly"));
  EXPECT_EQ(p->CurrentClip(), "speedup");
}

}  // namespace
