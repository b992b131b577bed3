#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {
std::vector<std::string>* g_log;

class Probe : public Component {
 public:
  std::string id;
  void Awake() override { g_log->push_back(id + ":awake"); }
  void Start() override { g_log->push_back(id + ":start"); }
  void Update() override { g_log->push_back(id + ":update"); }
  void OnDestroy() override { g_log->push_back(id + ":destroy"); }
};
}  // namespace

TEST(Scene, LifecycleOrderAndDeferredDestroy) {
  std::vector<std::string> log;
  g_log = &log;
  TestApp t;
  Node* n = t.scene().CreateNode("a");
  auto* p = n->AddComponent<Probe>();
  p->id = "a";
  t.Frames(1);
  n->Destroy();
  EXPECT_NE(t.scene().FindNode("a"), nullptr);  // still there until the frame ends
  t.Frames(1);
  EXPECT_EQ(t.scene().FindNode("a"), nullptr);
  std::vector<std::string> want{":awake", "a:start", "a:update", "a:destroy"};
  ASSERT_EQ(log.size(), 4u);
  EXPECT_EQ(log[1], want[1]);
  EXPECT_EQ(log[2], want[2]);
  EXPECT_EQ(log[3], want[3]);
}

TEST(Scene, InactiveNodesDoNotUpdateAndWorldTransformComposes) {
  std::vector<std::string> log;
  g_log = &log;
  TestApp t;
  Node* parent = t.scene().CreateNode("p");
  Node* child = parent->CreateChild("c");
  child->AddComponent<Probe>()->id = "c";
  parent->SetActive(false);
  t.Frames(2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "c:update"), 0);
  parent->SetActive(true);
  t.Frames(1);
  EXPECT_EQ(std::count(log.begin(), log.end(), "c:update"), 1);

  parent->SetLocalPosition({10, 0});
  parent->SetLocalRotation(90);
  child->SetLocalPosition({1, 0});
  Vec3 w = child->Position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 1, 1e-5);
  child->SetParent(nullptr, true);
  EXPECT_NEAR(child->Position().x, 10, 1e-5);
  EXPECT_NEAR(child->Position().y, 1, 1e-5);
}

TEST(Scene, PauseFocusAndQuitReachComponents) {
  struct Listener : Component {
    std::vector<std::string> seen;
    void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
    void OnApplicationFocus(bool f) override { seen.push_back(f ? "focus" : "blur"); }
    void OnApplicationQuit() override { seen.push_back("quit"); }
  };
  TestApp t;
  auto* l = t.scene().CreateNode("l")->AddComponent<Listener>();
  t.platform().Push({PlatformEvent::Type::Pause});
  t.platform().Push({PlatformEvent::Type::Resume});
  t.platform().Push({PlatformEvent::Type::FocusGained});
  t.Frames(1);
  t.platform().Push({PlatformEvent::Type::Quit});
  t.app().Run();
  EXPECT_EQ(l->seen, (std::vector<std::string>{"pause", "resume", "focus", "quit"}));
}

TEST(Scene, EnableAndDisableFollowTheHierarchy) {
  struct Watch : Component {
    int enables = 0, disables = 0;
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
  };
  TestApp t;
  Node* parent = t.scene().CreateNode("p");
  Node* child = parent->CreateChild("c");
  Node* off = parent->CreateChild("off");
  auto* w = child->AddComponent<Watch>();
  off->SetActive(false);
  auto* wOff = off->AddComponent<Watch>();
  EXPECT_EQ(w->enables, 1);
  parent->SetActive(false);
  EXPECT_EQ(w->disables, 1);
  EXPECT_EQ(wOff->disables, 0);  // already off by itself
  parent->SetActive(true);
  EXPECT_EQ(w->enables, 2);
  EXPECT_EQ(wOff->enables, 0);
  child->SetActive(false);
  EXPECT_EQ(w->disables, 2);
}

namespace {
// Update kept private: it must still be called.
class Hidden : public Component {
 public:
  int updates = 0;

 private:
  void Update() override { ++updates; }
};
// Switches another component's node off when it updates.
class Switcher : public Component {
 public:
  Node* target = nullptr;
  void Update() override {
    if (target) target->SetActive(false);
  }
};
}  // namespace

// The scene keeps a list of what to update; every way of leaving and joining it is followed.
TEST(Scene, UpdatesFollowEnablingActivationReparentingAndDestruction) {
  std::vector<std::string> log;
  g_log = &log;
  TestApp t;
  Node* pool = t.scene().CreateNode("pool");
  pool->SetActive(false);
  Node* track = t.scene().CreateNode("track");
  Node* a = track->CreateChild("a");
  auto* pa = a->AddComponent<Probe>();
  pa->id = "a";
  auto* hidden = track->CreateChild("h")->AddComponent<Hidden>();
  auto count = [&] { return std::count(log.begin(), log.end(), "a:update"); };
  t.Frames(1);
  EXPECT_EQ(count(), 1);
  EXPECT_EQ(hidden->updates, 1);

  pa->SetEnabled(false);
  t.Frames(1);
  EXPECT_EQ(count(), 1);
  pa->SetEnabled(true);
  t.Frames(1);
  EXPECT_EQ(count(), 2);

  a->SetParent(pool);  // given back to an inactive pool
  t.Frames(1);
  EXPECT_EQ(count(), 2);
  a->SetParent(track);  // taken again
  t.Frames(1);
  EXPECT_EQ(count(), 3);

  // Switched off by a component updated before it in the same pass.
  Node* b = track->CreateChild("b");
  auto* pb = b->AddComponent<Probe>();
  pb->id = "b";
  t.Frames(1);
  track->CreateChild("s")->AddComponent<Switcher>()->target = b;
  t.Frames(1);  // the switcher starts and switches b off
  const auto bUpdates = std::count(log.begin(), log.end(), "b:update");
  t.Frames(2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b:update"), bUpdates);

  EXPECT_EQ(count(), 7);
  a->RemoveComponent(pa);
  t.Frames(2);
  EXPECT_EQ(count(), 7);
  EXPECT_EQ(hidden->updates, 11);
}

namespace {
class Base : public Component {};
class Derived : public Base {};
class Other : public Component {};
// Looks itself up by type from its own Awake, as a scene singleton does.
class SelfFinder : public Component {
 public:
  bool foundSelf = false;
  void Awake() override { foundSelf = node()->GetScene()->FindFirst<SelfFinder>(true) == this; }
};
}  // namespace

// The lookups by type come from lists the scene keeps; they must give what a depth-first walk
// of the tree gives, in the same order, whatever happened to the tree.
TEST(Scene, LookupsByTypeMatchAWalkOfTheTreeThroughEveryChange) {
  TestApp t;
  Scene& scene = t.scene();
  auto same = [&](const char* step) {
    SCOPED_TRACE(step);
    for (bool inactive : {false, true}) {
      EXPECT_EQ(scene.FindAll<Base>(inactive),
                scene.Root()->GetComponentsInChildren<Base>(inactive));
      EXPECT_EQ(scene.FindAll<Derived>(inactive),
                scene.Root()->GetComponentsInChildren<Derived>(inactive));
      EXPECT_EQ(scene.FindFirst<Base>(inactive),
                scene.Root()->GetComponentInChildren<Base>(inactive));
    }
  };
  Node* pool = scene.CreateNode("pool");
  Node* track = scene.CreateNode("track");
  std::vector<Node*> runners;
  for (int i = 0; i < 6; ++i) {
    Node* n = pool->CreateChild("r" + std::to_string(i));
    if (i % 2) n->AddComponent<Derived>();
    n->AddComponent<Other>();
    n->AddComponent<Base>();
    runners.push_back(n);
  }
  track->AddComponent<Derived>();
  same("built");
  EXPECT_EQ(scene.FindAll<Base>().size(), 10u);
  EXPECT_TRUE(scene.FindAll<Other>(true).size() == 6u);

  pool->SetActive(false);
  same("pool switched off");
  EXPECT_EQ(scene.FindAll<Base>().size(), 1u);
  runners[3]->SetParent(track);
  runners[0]->SetParent(track);
  same("taken from the pool in another order");
  runners[3]->SetAsLastSibling();
  track->SetAsFirstSibling();
  same("siblings reordered");
  pool->SetActive(true);
  runners[1]->GetComponent<Derived>()->SetEnabled(false);  // disabled still counts, as in a walk
  runners[2]->RemoveComponent(runners[2]->GetComponent<Base>());
  same("a component removed");
  runners[4]->Destroy();
  same("a node being destroyed");
  t.Frames(1);
  same("destruction applied");
  std::unique_ptr<Node> out = track->DetachChild(runners[0]);
  same("a node taken out of the scene");
  const std::vector<Base*> left = scene.FindAll<Base>(true);
  EXPECT_EQ(std::count(left.begin(), left.end(), out->GetComponent<Base>()), 0);
  track->AddChild(std::move(out));
  same("and put back");

  EXPECT_TRUE(scene.CreateNode("single")->AddComponent<SelfFinder>()->foundSelf);
}
