/*
 * Tests how a scene runs its components and keeps its lookups right while the tree changes. Small
 * components record their hooks in a shared log or in counters, and frames are run by hand so that
 * deferred work, such as destruction, happens at a known point. The later tests make one change at
 * a time and compare the scene's lists by type with a fresh walk from the root, including the
 * order. Some components change the tree from inside their own hooks, which makes the lists change
 * while another change is under way.
 */
#include "engine/core/scene.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/node.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {
// Points at a vector local to the running test and must be set before a Probe is added. Each test
// declares the vector before its TestApp, so hooks that run while the app is torn down still have
// somewhere to write.
std::vector<std::string>* g_log;

class Probe : public Component {
 public:
  // Still empty in Awake, which runs inside AddComponent before the caller can assign it.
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
  // The first entry has no name for that reason. Four entries in total also prove that the node
  // got no second update in the frame after Destroy was called.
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
  // The parent's 90 degree turn takes (1, 0) to (0, 1), and its position then moves that to (10,
  // 1).
  Vec3 w = child->Position();
  EXPECT_NEAR(w.x, 10, 1e-5);
  EXPECT_NEAR(w.y, 1, 1e-5);
  // With no parent given the child goes to the scene root; the `true` asks to keep its world
  // position, so it must still be at (10, 1).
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
  // Queued before Run, because the loop needs this event to end.
  t.platform().Push({PlatformEvent::Type::Quit});
  t.app().Run();
  // The listener is read after Run returns, so quitting must leave the scene and its components in
  // place.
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
  // Switched off before its component is added, so that component has not been enabled even once.
  off->SetActive(false);
  auto* wOff = off->AddComponent<Watch>();
  EXPECT_EQ(w->enables, 1);
  parent->SetActive(false);
  EXPECT_EQ(w->disables, 1);
  EXPECT_EQ(wOff->disables, 0);  // already off by itself
  // Only nodes that are on themselves come back with the parent: `child` is enabled a second time,
  // while `off` stays as it was.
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
  // The scene calls this through the virtual function of Component, so the access given here does
  // not matter.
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
  // Counts the updates of `a` so far; each step below compares it with the total before the step.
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
  // Taken after the frame that switches b off, so the check does not depend on whether b was
  // updated before the switcher in that frame.
  const auto bUpdates = std::count(log.begin(), log.end(), "b:update");
  t.Frames(2);
  EXPECT_EQ(std::count(log.begin(), log.end(), "b:update"), bUpdates);

  // Three updates so far, then one each for the two single frames and two for the last pair: 3 + 1
  // + 1 + 2 = 7.
  EXPECT_EQ(count(), 7);
  a->RemoveComponent(pa);
  t.Frames(2);
  EXPECT_EQ(count(), 7);
  // This component was never switched off, so it counts every frame run: 9 up to here and 2 more
  // after the removal.
  EXPECT_EQ(hidden->updates, 11);
}

namespace {
class Base : public Component {};
// A lookup for Base must find Derived components as well, which is why the two are related.
class Derived : public Base {};
class Other : public Component {};
// Looks itself up by type from its own Awake, as a scene singleton does.
class SelfFinder : public Component {
 public:
  bool foundSelf = false;
  // Works only if the component is in the scene's lists before its Awake is called.
  void Awake() override { foundSelf = node()->GetScene()->FindFirst<SelfFinder>(true) == this; }
};
}  // namespace

// The lookups by type come from lists the scene keeps; they must give what a depth-first walk
// of the tree gives, in the same order, whatever happened to the tree.
TEST(Scene, LookupsByTypeMatchAWalkOfTheTreeThroughEveryChange) {
  TestApp t;
  Scene& scene = t.scene();
  // Compares the scene's answers with a walk from the root, with inactive nodes left out and then
  // included. Vector equality checks the order too, not just the contents.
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
    // The odd runners get a Derived ahead of their Base, so some nodes hold two matches whose
    // order on the node counts.
    if (i % 2) n->AddComponent<Derived>();
    n->AddComponent<Other>();
    n->AddComponent<Base>();
    runners.push_back(n);
  }
  track->AddComponent<Derived>();
  same("built");
  // Six Base, three Derived on the odd runners and one Derived on the track make 10. Once the pool
  // is off, only the track's is left.
  EXPECT_EQ(scene.FindAll<Base>().size(), 10u);
  EXPECT_TRUE(scene.FindAll<Other>(true).size() == 6u);

  pool->SetActive(false);
  same("pool switched off");
  EXPECT_EQ(scene.FindAll<Base>().size(), 1u);
  // Runner 3 joins before runner 0, so the two arrive out of their original order and the list
  // must follow the tree as it now stands.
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
  // Destruction waits for the end of the frame, so the lookups are compared once while it is
  // pending and again after it is applied.
  runners[4]->Destroy();
  same("a node being destroyed");
  t.Frames(1);
  same("destruction applied");
  std::unique_ptr<Node> out = track->DetachChild(runners[0]);
  same("a node taken out of the scene");
  const std::vector<Base*> left = scene.FindAll<Base>(true);
  // The caller owns the detached node, so its component can still be asked for, yet the scene must
  // no longer list it.
  EXPECT_EQ(std::count(left.begin(), left.end(), out->GetComponent<Base>()), 0);
  track->AddChild(std::move(out));
  same("and put back");

  EXPECT_TRUE(scene.CreateNode("single")->AddComponent<SelfFinder>()->foundSelf);
}

namespace {
// Changes the tree from its own hooks, as pooled effects do: a child comes with it on enable
// and goes on disable; one of its Awakes adds a second component to its node.
class Spawner : public Base {
 public:
  // Turned on only around AddComponent, which calls Awake at once, so spawners made elsewhere add
  // nothing.
  static inline bool addOnAwake = false;
  Node* spawned = nullptr;
  void Awake() override {
    if (addOnAwake) node()->AddComponent<Derived>();
  }
  void OnEnable() override {
    if (!spawned) {
      spawned = node()->CreateChild("spawned");
      spawned->AddComponent<Derived>();
    }
  }
  void OnDisable() override {
    // The child is only marked here and goes at the end of the frame. Clearing the pointer lets
    // the next enable make a new child, even while the old one is still waiting to go.
    if (spawned) spawned->Destroy();
    spawned = nullptr;
  }
};

// A tree of three levels: roots a and b, each with children x0..x3, each with two leaves.
struct OrderedTree {
  Node* a;
  Node* b;
  // The path is looked up at the time of the call, so after a move a node has to be asked for
  // under its new path or held by pointer.
  Node* Get(const char* path) const { return a->GetScene()->Root()->Find(path); }
  explicit OrderedTree(Scene& s) {
    a = s.CreateNode("a");
    b = s.CreateNode("b");
    for (Node* top : {a, b}) {
      top->AddComponent<Base>();
      for (int i = 0; i < 4; ++i) {
        Node* x = top->CreateChild("x" + std::to_string(i));
        // x2 has no Derived, which leaves a place in the middle of the order where a case can add
        // the first match. With this gap the tree holds 24 matches for Base: 2 tops, 6 Derived and
        // 16 leaves.
        if (i != 2) x->AddComponent<Derived>();
        x->AddComponent<Other>();
        for (int j = 0; j < 2; ++j) x->CreateChild("l" + std::to_string(j))->AddComponent<Base>();
      }
    }
  }
};
}  // namespace

// The ordered list of a type follows every change of the tree where it happens: after each it
// holds exactly what a walk of the tree gives, in the same order, and nothing gone.
TEST(Scene, OrderedListsMatchAWalkOfTheTreeThroughEveryChange) {
  struct Case {
    const char* name;
    std::function<void(Scene&, OrderedTree&, TestApp&)> change;
  };
  const std::vector<Case> cases = {
      {"component added on an active node",
       [](Scene&, OrderedTree& t, TestApp&) { t.Get("a/x2")->AddComponent<Base>(); }},
      {"component added on an inactive node",
       [](Scene&, OrderedTree& t, TestApp&) {
         t.Get("a/x2")->SetActive(false);
         // The leaf is on itself but lies under a node that is off, so the new component must stay
         // out of the list of active ones.
         t.Get("a/x2/l0")->AddComponent<Derived>();
       }},
      {"component added whose Awake adds another",
       [](Scene&, OrderedTree& t, TestApp&) {
         Spawner::addOnAwake = true;
         t.Get("b/x1/l1")->AddComponent<Spawner>();
         Spawner::addOnAwake = false;
       }},
      {"component removed, then the frame ends",
       [](Scene&, OrderedTree& t, TestApp& app) {
         Node* n = t.Get("a/x1");
         n->RemoveComponent(n->GetComponent<Derived>());
         // Takes the match from the very front of b's part of the list, after one was taken from
         // the middle of a's.
         t.Get("b")->RemoveComponent(t.Get("b")->GetComponent<Base>());
         app.Frames(1);
       }},
      {"switched off at the top, the middle and a leaf",
       [](Scene&, OrderedTree& t, TestApp&) {
         // Goes from the inside outwards at three depths: a single entry, a node with its leaves,
         // then half of the tree.
         t.Get("a/x0/l1")->SetActive(false);
         t.Get("a/x3")->SetActive(false);
         t.Get("b")->SetActive(false);
       }},
      {"switched off then on again, inner first",
       [](Scene&, OrderedTree& t, TestApp&) {
         t.Get("a/x1")->SetActive(false);
         t.Get("a")->SetActive(false);
         t.Get("a/x1")->SetActive(true);  // still off: its parent is
         t.Get("a")->SetActive(true);
       }},
      {"switched on under an inactive parent, then the parent",
       [](Scene&, OrderedTree& t, TestApp&) {
         t.Get("b")->SetActive(false);
         t.Get("b/x0")->SetActive(false);
         // Nothing may join the list here, because b is still off; x0 and its leaves come back
         // with the next line.
         t.Get("b/x0")->SetActive(true);
         t.Get("b")->SetActive(true);
       }},
      {"moved across subtrees, keeping the world position and not",
       [](Scene&, OrderedTree& t, TestApp&) {
         t.Get("a/x1")->SetParent(t.Get("b/x2"), true);
         // `a` now has two children named x3, so a lookup by that path would no longer be clear.
         t.Get("b/x3")->SetParent(t.Get("a"), false);
         t.Get("a/x0/l0")->SetParent(nullptr);  // to the scene root
       }},
      {"moved into an inactive subtree and out of it",
       [](Scene&, OrderedTree& t, TestApp&) {
         t.Get("b")->SetActive(false);
         // Held by pointer, since the path a/x0 ends with the move.
         Node* m = t.Get("a/x0");
         m->SetParent(t.Get("b"));
         // The opposite direction: x1 leaves the inactive b for the active a, so its components
         // must join the list at a's end.
         t.Get("b/x1")->SetParent(t.Get("a"));
       }},
      {"siblings reordered",
       [](Scene&, OrderedTree& t, TestApp&) {
         t.Get("a/x3")->SetAsFirstSibling();
         // With x3 moved to the front the order is x3, x0, x1, x2, so x1 is already at index 2 and
         // this moves it to its own place.
         t.Get("a/x1")->SetSiblingIndex(2);
         t.Get("b")->SetAsFirstSibling();
         t.Get("b/x0/l0")->SetAsLastSibling();
         // The index is far past the last of four children; the list must agree with wherever the
         // tree puts the node.
         t.Get("a/x0")->SetSiblingIndex(99);
       }},
      {"child added: a built subtree, and one built inactive then switched on",
       [](Scene&, OrderedTree& t, TestApp&) {
         auto made = std::make_unique<Node>("made");
         made->AddComponent<Base>();
         made->CreateChild("inner")->AddComponent<Derived>();
         // The subtree was built outside any scene, so its components enter the lists here, all at
         // once.
         t.Get("a/x1")->AddChild(std::move(made));
         auto off = std::make_unique<Node>("off");
         off->SetActive(false);
         off->AddComponent<Derived>();
         // Ownership passes to b, so the returned pointer is the way to reach the node from here
         // on.
         Node* o = t.Get("b")->AddChild(std::move(off));
         // Added while `off` is inactive, so both this component and the one on `off` itself join
         // when it is switched on.
         o->CreateChild("under")->AddComponent<Base>();
         o->SetActive(true);
       }},
      {"node destroyed, before and after the frame ends",
       [](Scene& s, OrderedTree& t, TestApp& app) {
         t.Get("a/x2")->Destroy();
         // Already out of the active list when it is destroyed, so it must not be taken out a
         // second time.
         t.Get("b/x1")->SetActive(false);
         t.Get("b/x1")->Destroy();
         EXPECT_EQ(s.CheckOrdered(), "");
         app.Frames(1);
       }},
      {"node destroyed and switched on again before it goes",
       [](Scene&, OrderedTree& t, TestApp& app) {
         Node* n = t.Get("a/x0");
         n->Destroy();
         // Switching on a node that is waiting to be destroyed must leave no entry behind once the
         // frame has removed it.
         n->SetActive(true);
         app.Frames(1);
       }},
      {"child detached, dropped, and another detached and put back",
       [](Scene&, OrderedTree& t, TestApp&) {
         // Dropping the returned owner frees the subtree at once, without waiting for the frame to
         // end, so an entry left in a list would point at freed memory.
         t.Get("a")->DetachChild(t.Get("a/x1")).reset();
         std::unique_ptr<Node> out = t.Get("b")->DetachChild(t.Get("b/x0"));
         t.Get("a/x3")->AddChild(std::move(out));
       }},
      {"hooks that change the tree while it changes",
       [](Scene&, OrderedTree& t, TestApp& app) {
         // Held by pointer because its parent moves to b/x3 further down.
         Node* host = t.Get("a/x1/l0");
         Spawner::addOnAwake = true;
         host->AddComponent<Spawner>();
         Spawner::addOnAwake = false;
         // Switching off destroys the spawned child and switching on makes another, so for the
         // rest of this frame the old one, waiting to go, and the new one both hang under the
         // host.
         t.Get("a/x1")->SetActive(false);
         t.Get("a/x1")->SetActive(true);
         t.Get("a/x1")->SetParent(t.Get("b/x3"));
         host->SetActive(false);
         // Clears the children that were waiting to go, before the host is switched on and spawns
         // again.
         app.Frames(1);
         host->SetActive(true);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new app and tree for each case, so no change carries over to the next.
    TestApp app;
    Scene& scene = app.scene();
    OrderedTree tree(scene);
    // Asking for these lists before the change makes the scene keep them through it; Derived is
    // left for later on purpose.
    EXPECT_EQ(scene.Ordered<Base>(), scene.Root()->GetComponentsInChildren<Base>());
    EXPECT_EQ(scene.Ordered<Other>().size(), 8u);
    c.change(scene, tree, app);
    EXPECT_EQ(scene.CheckOrdered(), "");
    EXPECT_EQ(scene.Ordered<Base>(), scene.Root()->GetComponentsInChildren<Base>());
    EXPECT_EQ(scene.Ordered<Other>(), scene.Root()->GetComponentsInChildren<Other>());
    // A list asked for only now starts from the tree as it is.
    EXPECT_EQ(scene.Ordered<Derived>(), scene.Root()->GetComponentsInChildren<Derived>());
    // Destruction put off during the change is applied in this frame, so the lists are checked
    // once more after it.
    app.Frames(1);
    EXPECT_EQ(scene.CheckOrdered(), "");
  }
}

// A root kept across a scene switch leaves the old scene's lists and joins the new one's.
TEST(Scene, OrderedListsFollowANodeKeptAcrossAScene) {
  TestApp app;
  SceneManager::Register(1, "Next", [](Scene& s) { s.CreateNode("fresh")->AddComponent<Base>(); });
  Scene& first = app.scene();
  Node* kept = first.CreateNode("holder")->CreateChild("kept");
  kept->AddComponent<Base>();
  kept->CreateChild("inner")->AddComponent<Derived>();
  first.CreateNode("dropped")->AddComponent<Base>();
  // The three are `kept`, `inner` through its Derived, and `dropped`; asking now also means the
  // list exists before the node leaves.
  ASSERT_EQ(first.Ordered<Base>().size(), 3u);
  SceneManager::DontDestroyOnLoad(kept);
  EXPECT_EQ(first.CheckOrdered(), "");
  EXPECT_EQ(first.Ordered<Base>(), first.Root()->GetComponentsInChildren<Base>());
  SceneManager::LoadScene(1);
  // The scene is read again only after this frame, since the requested switch is carried out while
  // it runs.
  app.Frames(1);
  Scene& next = app.scene();
  ASSERT_NE(next.FindNode("fresh"), nullptr);
  EXPECT_EQ(next.Ordered<Base>(), next.Root()->GetComponentsInChildren<Base>());
  // `fresh` from the new scene plus `kept` and `inner` make three again; `dropped` went with the
  // old scene.
  EXPECT_EQ(next.Ordered<Base>().size(), 3u);
  kept->SetActive(false);
  EXPECT_EQ(next.CheckOrdered(), "");
  // Switching `kept` off hides its child as well, which leaves only `fresh`.
  EXPECT_EQ(next.Ordered<Base>().size(), 1u);
}
