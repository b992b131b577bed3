#include "engine/tween/tween.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

// 1/8 s frames keep the arithmetic exact.
constexpr double kDt = 0.125;

class TweenTest : public ::testing::Test {
 protected:
  void SetUp() override { Tweens::Reset(); }
  void TearDown() override { Tweens::Reset(); }
  TestApp t{kDt};
  Node* node = t.scene().CreateNode("Target");
};

}  // namespace

TEST(Ease, EndsAndMidpoints) {
  struct Case {
    Ease ease;
    float mid;
  };
  for (auto c :
       {Case{Ease::Linear, 0.5f}, Case{Ease::InCubic, 0.125f}, Case{Ease::OutCubic, 0.875f},
        Case{Ease::InQuad, 0.25f}, Case{Ease::InOutSine, 0.5f}}) {
    SCOPED_TRACE(std::string(EaseName(c.ease)));
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 0), 0);
    EXPECT_FLOAT_EQ(EaseValue(c.ease, 1), 1);
    EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.mid, 1e-6);
    EXPECT_EQ(ParseEase(EaseName(c.ease)), c.ease);
  }
  // Out-back overshoots before it settles at 1; in-back dips below 0 first.
  EXPECT_GT(EaseValue(Ease::OutBack, 0.6f), 1.05f);
  EXPECT_FLOAT_EQ(EaseValue(Ease::OutBack, 1), 1);
  EXPECT_LT(EaseValue(Ease::InBack, 0.3f), 0);
  EXPECT_FALSE(ParseEase("Bouncy").has_value());
}

TEST(AnimationCurve, HermiteKeysAndClamping) {
  // Without tangents two keys are a straight line.
  auto line = AnimationCurve::Parse(R"([{"time":0,"value":2},{"time":2,"value":4}])");
  EXPECT_FLOAT_EQ(line.Evaluate(1), 3);
  EXPECT_FLOAT_EQ(line.Evaluate(-1), 2);
  EXPECT_FLOAT_EQ(line.Evaluate(5), 4);
  // Flat tangents: smoothstep between the keys.
  auto flat = AnimationCurve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(flat.Evaluate(0.25f), 0.15625f);
  EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.5f), 0);
}

TEST(AnimationCurve, CurveSetParsesNamedCurvesAndRejectsBadData) {
  auto set = AnimationCurveSet::Parse(
      R"({"Pop":{"keys":[{"time":0,"value":0,"outTangent":3},{"time":1,"value":1,"inTangent":0}]},
          "Line":[{"time":0,"value":0},{"time":1,"value":1}]})");
  ASSERT_NE(set.Find("Pop"), nullptr);
  EXPECT_FLOAT_EQ(set.Find("Line")->Evaluate(0.5f), 0.5f);
  EXPECT_EQ(set.Find("Missing"), nullptr);
  for (const char* bad : {"[1,2]", "{\"A\":[]}", "{\"A\":[{\"value\":1}]}",
                          "{\"A\":[{\"time\":1,\"value\":0},{\"time\":0,\"value\":1}]}", "{oops"}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(AnimationCurveSet::Parse(bad), std::invalid_argument);
  }
  // Deep nesting is refused before the parser recurses into it.
  EXPECT_THROW(AnimationCurveSet::Parse(std::string(100000, '[')), std::invalid_argument);
}

TEST_F(TweenTest, MoveScaleRotateAndLocalYReachTheirTargetsThenCallBackOnce) {
  Node* parent = t.scene().CreateNode("Parent");
  parent->SetLocalPosition({10, 0, 0});
  Node* child = parent->CreateChild("Child");
  child->SetLocalPosition({0, 5, 7});
  int completed = 0;
  Tweens::LocalMoveY(parent, 8, 0.5f);  // only y moves
  Tweens::Move(child, {14, 0, 0}, 0.5f).OnComplete([&] { ++completed; });
  Tweens::Scale(node, 3.f, 0.5f);
  Tweens::LocalRotate(node, 90, 0.5f);

  t.Frames(2);  // half way
  EXPECT_FLOAT_EQ(node->LocalScale().x, 2);
  EXPECT_FLOAT_EQ(node->LocalRotation(), 45);
  EXPECT_FLOAT_EQ(parent->LocalPosition().y, 4);
  EXPECT_FLOAT_EQ(parent->LocalPosition().x, 10);
  EXPECT_EQ(completed, 0);
  t.Frames(2);
  EXPECT_EQ(completed, 1);
  EXPECT_FLOAT_EQ(child->Position().x, 14);  // a world target, whatever the parent did
  EXPECT_FLOAT_EQ(child->Position().y, 0);
  EXPECT_FLOAT_EQ(node->LocalScale().y, 3);
  EXPECT_FLOAT_EQ(node->LocalRotation(), 90);
  t.Frames(3);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, KilledTweenNeverCallsBackAndStaysWhereItWas) {
  int calls = 0;
  Tween a = Tweens::Scale(node, 2.f, 0.5f).OnComplete([&] { ++calls; }).OnUpdate([&] { ++calls; });
  t.Frames(1);
  calls = 0;
  a.Kill();
  float at = node->LocalScale().x;
  t.Frames(10);
  EXPECT_EQ(calls, 0);
  EXPECT_FLOAT_EQ(node->LocalScale().x, at);
  EXPECT_FALSE(a.IsActive());
  a.Kill();  // harmless on a dead tween
  a.Complete();
  EXPECT_EQ(calls, 0);

  // Killing by target, and killing from inside another tween's callback.
  int done = 0;
  Tweens::LocalMoveY(node, 5, 0.25f).OnComplete([&] { ++done; });
  Tween victim = Tweens::Scale(node, 9.f, 0.25f).OnComplete([&] { ++done; });
  Tweens::Float(0, 1, 0.125f, [](float) {}).OnComplete([&] { victim.Kill(); });
  t.Frames(3);
  EXPECT_EQ(done, 1);  // the y tween; the scale tween was killed before it could finish
  Tween b = Tweens::Scale(node, 4.f, 1.f).OnComplete([&] { ++done; });
  EXPECT_EQ(Tweens::Kill(node), 1);
  t.Frames(10);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, TweenOnDestroyedNodeStopsSilently) {
  int calls = 0;
  Tweens::LocalMove(node, {5, 5, 0}, 0.5f).OnComplete([&] { ++calls; });
  Object* owner = t.scene().CreateNode("Owner");
  Tweens::Float(
      0, 1, 0.5f, [&](float) { ++calls; }, owner);
  t.Frames(1);
  calls = 0;
  node->Destroy();
  static_cast<Node*>(owner)->Destroy();
  t.Frames(8);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(Tweens::ActiveCount(), 0u);
}

TEST_F(TweenTest, PathRunsAtEvenSpeedAndReportsEveryWaypointInOrder) {
  // From the origin: 1 unit right, then 3 up (total 4).
  std::vector<int> waypoints;
  int completed = 0;
  Tweens::Path(node, {{1, 0, 0}, {1, 3, 0}}, 1.f)
      .OnWaypointChange([&](int i) { waypoints.push_back(i); })
      .OnComplete([&] { ++completed; });
  t.Frames(1);  // 1/8 of the way: half the first segment
  EXPECT_FLOAT_EQ(node->Position().x, 0.5f);
  EXPECT_EQ(waypoints, std::vector<int>{0});
  t.Frames(3);  // half way: 2 of 4 units, one unit up the second segment
  EXPECT_FLOAT_EQ(node->Position().x, 1);
  EXPECT_FLOAT_EQ(node->Position().y, 1);
  EXPECT_EQ(waypoints, (std::vector<int>{0, 1}));
  t.Frames(4);
  EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2}));
  EXPECT_FLOAT_EQ(node->Position().y, 3);
  EXPECT_EQ(completed, 1);

  // A long frame passes several waypoints: each is still reported once, in order.
  waypoints.clear();
  Tweens::Path(node, {{2, 3, 0}, {3, 3, 0}, {4, 3, 0}, {5, 3, 0}}, 0.125f)
      .OnWaypointChange([&](int i) { waypoints.push_back(i); });
  t.Frames(1);
  EXPECT_EQ(waypoints, (std::vector<int>{0, 1, 2, 3, 4}));
}

TEST_F(TweenTest, CustomCurveEaseDelayAndYoyoLoops) {
  // The curve is the progress: a curve that overshoots to 1.5 half way.
  AnimationCurve pop({{0, 0, 0, 0}, {0.5f, 1.5f, 0, 0}, {1, 1, 0, 0}});
  Tweens::Scale(node, 2.f, 1.f).SetEase(pop).SetDelay(0.5f);
  node->SetLocalScale(0.f);
  t.Frames(4);
  EXPECT_FLOAT_EQ(node->LocalScale().x, 0);  // still in its delay
  t.Frames(4);
  EXPECT_FLOAT_EQ(node->LocalScale().x, 3);  // 1.5 of the way to 2
  t.Frames(4);
  EXPECT_FLOAT_EQ(node->LocalScale().x, 2);

  Node* other = t.scene().CreateNode("Other");
  int done = 0;
  Tweens::LocalMoveY(other, 1, 0.25f).SetLoops(2, LoopType::Yoyo).OnComplete([&] { ++done; });
  t.Frames(2);
  EXPECT_FLOAT_EQ(other->LocalPosition().y, 1);
  t.Frames(1);
  EXPECT_FLOAT_EQ(other->LocalPosition().y, 0.5f);
  EXPECT_EQ(done, 0);
  t.Frames(1);
  EXPECT_FLOAT_EQ(other->LocalPosition().y, 0);
  EXPECT_EQ(done, 1);
}
