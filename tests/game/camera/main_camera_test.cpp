/*
 * Drives a MainCamera on a bare node and checks whom it tells about vertical movement, in which
 * order, and how it follows the screen class. Watchers append their names to one shared list, so a
 * single comparison covers both who was told and the order. Most tests move the node and call
 * UpdateDo by hand; only the last one lets the frame loop run, to see the component join and leave
 * UpdateSystem.
 */
#include "game/camera/main_camera.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/render/camera.h"
#include "tests/support/test_app.h"

using namespace game;

namespace {

struct Watcher : iCameraObserver {
  std::string name;
  std::vector<std::string>* calls;
  // Runs inside the notification, after the name is recorded, so a test can change the observer
  // lists in the middle of a round.
  std::function<void()> onCall;
  eDirection lastDir = eDirection::None;
  Watcher(std::string n, std::vector<std::string>* c) : name(std::move(n)), calls(c) {}
  void ChekPosition(eDirection dir, engine::Vec3) override {
    lastDir = dir;
    calls->push_back(name);
    if (onCall) onCall();
  }
};

class MainCameraTest : public ::testing::Test {
 protected:
  testing_support::TestApp app;
  engine::Node* camNode = nullptr;
  MainCamera* cam = nullptr;
  std::vector<std::string> calls;

  void SetUp() override {
    camNode = app.scene().CreateNode("Main Camera");
    camNode->AddComponent<engine::Camera>();
    cam = camNode->AddComponent<MainCamera>();
  }
  void MoveTo(float y) { camNode->SetLocalPosition({0, y, -10}); }
};

TEST_F(MainCameraTest, TellsOnlyTheMovedDirectionLastRegisteredFirst) {
  Watcher a("a", &calls), b("b", &calls), down("down", &calls);
  cam->Register(eDirection::Up, &a);
  cam->Register(eDirection::Up, &b);
  cam->Register(eDirection::Up, &a);       // twice: one entry
  cam->Register(eDirection::None, &down);  // ignored
  cam->Register(eDirection::Down, &down);

  cam->UpdateDo();  // no movement
  EXPECT_TRUE(calls.empty());

  // The height goes from 0 to 1.5, so only the Up list is told. "down" asked for None first, and
  // had that counted it could show up here.
  MoveTo(1.5f);
  cam->UpdateDo();
  EXPECT_EQ(calls, (std::vector<std::string>{"b", "a"}));
  EXPECT_EQ(a.lastDir, eDirection::Up);

  calls.clear();
  cam->UpdateDo();                            // the same height again: nobody
  camNode->SetLocalPosition({3, 1.5f, -10});  // sideways only: nobody
  cam->UpdateDo();
  EXPECT_TRUE(calls.empty());

  MoveTo(-2);
  cam->UpdateDo();
  EXPECT_EQ(calls, (std::vector<std::string>{"down"}));
  EXPECT_EQ(down.lastDir, eDirection::Down);
}

TEST_F(MainCameraTest, ObserversMayLeaveOrJoinWhileBeingTold) {
  Watcher a("a", &calls), b("b", &calls), c("c", &calls), late("late", &calls);
  cam->Register(eDirection::Up, &a);
  cam->Register(eDirection::Up, &b);
  cam->Register(eDirection::Up, &c);
  // b becomes the current city: it leaves and a newcomer joins.
  b.onCall = [&] {
    cam->Remove(&b);
    cam->Register(eDirection::Up, &late);
  };
  MoveTo(1);
  cam->UpdateDo();
  // The list was {a, b, c} and is told from the back: c, then b, which swaps itself for late. a
  // still gets its turn, while late, added during the round, waits for the next movement.
  EXPECT_EQ(calls, (std::vector<std::string>{"c", "b", "a"}));
  EXPECT_EQ(cam->upObs, (std::vector<iCameraObserver*>{&a, &c, &late}));

  // An observer removed by another before its turn is not told.
  calls.clear();
  late.onCall = [&] { cam->Remove(&a); };
  MoveTo(2);
  cam->UpdateDo();
  EXPECT_EQ(calls, (std::vector<std::string>{"late", "c"}));
}

TEST_F(MainCameraTest, RemoveTakesTheObserverOutOfBothLists) {
  Watcher a("a", &calls);
  cam->Register(eDirection::Up, &a);
  cam->Register(eDirection::Down, &a);
  cam->Remove(&a);
  cam->Remove(&a);  // absent: nothing
  EXPECT_TRUE(cam->upObs.empty());
  EXPECT_TRUE(cam->downObs.empty());
}

TEST_F(MainCameraTest, FollowsTheScreenClassCameraSize) {
  // No frame has run yet, so the component must already be listening to the DpiSystem singleton
  // once it is added.
  DpiSystem::Instance()->Notify(DpiValue(12.6f, {1150, 2686}));
  EXPECT_FLOAT_EQ(camNode->GetComponent<engine::Camera>()->orthographicSize, 12.6f);

  // An explicitly set camera component wins over the one on the object.
  engine::Node* other = app.scene().CreateNode("Other");
  auto* otherCam = other->AddComponent<engine::Camera>();
  cam->Camera = otherCam;
  cam->UpdateDPI(DpiValue(11.f, {1080, 2340}));
  EXPECT_FLOAT_EQ(otherCam->orthographicSize, 11.f);
  EXPECT_FLOAT_EQ(camNode->GetComponent<engine::Camera>()->orthographicSize, 12.6f);
}

TEST_F(MainCameraTest, JoinsTheUpdateLoopOnItsFirstFrame) {
  auto registered = [&] {
    const auto& u = UpdateSystem::Instance()->Updates();
    return std::find(u.begin(), u.end(), static_cast<iUpdate*>(cam)) != u.end();
  };
  EXPECT_FALSE(registered());
  app.Frames(1);
  ASSERT_FALSE(UpdateSystem::Instance()->Updates().empty());
  EXPECT_EQ(UpdateSystem::Instance()->Updates().back(), cam);
  // Converted while the component is alive; after Destroy only the address is compared and nothing
  // is read through it.
  iUpdate* asUpdate = cam;
  camNode->Destroy();
  app.Frames(1);
  for (iUpdate* u : UpdateSystem::Instance()->Updates()) EXPECT_NE(u, asUpdate);
}

}  // namespace
