#include "game/base/update_system.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/base/singleton.h"
#include "tests/support/test_app.h"

using namespace game;

namespace {

struct Probe : iUpdate {
  std::string name;
  // Borrowed, not owned: the log must outlive the updates of each probe that shares it.
  std::vector<std::string>* log;
  bool active = true, enable = true;
  // Mutable because IsEnable is const but still has to count how often it was asked.
  mutable int enableAsked = 0;
  std::function<void(Probe&)> onUpdate;
  Probe(std::string n, std::vector<std::string>* l) : name(std::move(n)), log(l) {}
  bool IsEnable() const override {
    ++enableAsked;
    return enable;
  }
  bool IsActive() const override { return active; }
  void UpdateDo() override {
    log->push_back(name);
    // Runs after the name is logged, so a probe that removes itself here still shows up in that
    // pass.
    if (onUpdate) onUpdate(*this);
  }
};

}  // namespace

TEST(UpdateSystem, NewestFirstNoDuplicatesAndFlags) {
  UpdateSystem us;
  std::vector<std::string> log;
  Probe a("A", &log), b("B", &log), c("C", &log), d("D", &log);
  us.AddToList(&a);
  us.AddToList(&b);
  us.AddToList(&b);
  us.AddToList(&c);
  us.AddToList(&d);
  d.active = false;
  c.enable = false;
  us.RemoveFormList(nullptr);  // never registered: nothing changes
  // The walk is D, C, B, A. D is inactive and C disabled, and B appears once although it was added
  // twice.
  us.UpdateDo();
  EXPECT_EQ(log, (std::vector<std::string>{"B", "A"}));
  EXPECT_EQ(d.enableAsked, 0);  // IsEnable is asked only when active
  EXPECT_EQ(c.enableAsked, 1);
}

TEST(UpdateSystem, SelfRemovalAndAdditionDuringAPass) {
  UpdateSystem us;
  std::vector<std::string> log;
  Probe a("A", &log), b("B", &log), c("C", &log), late("late", &log);
  us.AddToList(&a);
  us.AddToList(&b);
  us.AddToList(&c);
  // Changes the list while it is being walked. A must not be skipped when B goes, and the newcomer
  // waits for the next pass, where it runs first as the newest.
  b.onUpdate = [&](Probe& self) {
    us.RemoveFormList(&self);
    us.AddToList(&late);
  };
  us.UpdateDo();
  EXPECT_EQ(log, (std::vector<std::string>{"C", "B", "A"}));
  log.clear();
  us.UpdateDo();
  EXPECT_EQ(log, (std::vector<std::string>{"late", "C", "A"}));
}

TEST(UpdateSystem, DrivenByTheFrameStreamOnceInitialised) {
  testing_support::TestApp t;
  // Starts from a fresh system that has not been initialised, whatever ran before; otherwise the
  // first two frames might already reach the probe.
  Singleton<UpdateSystem>::ResetInstance();
  std::vector<std::string> log;
  Probe a("A", &log);
  UpdateSystem::Instance()->AddToList(&a);
  t.Frames(2);
  EXPECT_TRUE(log.empty());
  UpdateSystem::Instance()->Initialize();
  t.Frames(3);
  EXPECT_EQ(log.size(), 3u);
  // The shared system would otherwise keep a pointer to the local probe after the test ends.
  Singleton<UpdateSystem>::ResetInstance();
}

namespace {
struct Service {
  int value = 0;
};
struct SceneThing : SingletonMono<SceneThing> {};
}  // namespace

TEST(Singleton, SameObjectAndSetReplaces) {
  Service* s = Singleton<Service>::Instance();
  EXPECT_EQ(s, Singleton<Service>::Instance());
  // The new object is built while the old one is still held, so their addresses must differ. The
  // old pointer is only compared afterwards, not followed.
  Singleton<Service>::SetInstance(std::make_unique<Service>());
  EXPECT_NE(s, Singleton<Service>::Instance());
}

TEST(SingletonMono, CreatesOneNamedNodeFindsExistingAndRenewsAfterDestroy) {
  testing_support::TestApp t;
  SceneThing* a = SceneThing::Instance();
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->node()->Name(), "SceneThing");
  EXPECT_EQ(a, SceneThing::Instance());
  a->node()->Destroy();
  // Lets a frame pass so that the destruction takes effect before another component is added.
  t.Frames(1);
  // The node has a different name, so Instance has to find the component itself rather than a node
  // called "SceneThing".
  auto* holder = t.scene().CreateNode("Holder");
  auto* b = holder->AddComponent<SceneThing>();
  EXPECT_EQ(SceneThing::Instance(), b);  // found, not duplicated
}
