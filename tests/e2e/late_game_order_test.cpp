// The late game, headless, with its renderers' ordered list checked against a walk of the tree
// on every frame: doges are made and destroyed at every lap, pooled effects and pay labels move
// between parents and are switched on and off several times a frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "tests/support/game_session.h"
#include "tests/support/test_app.h"

namespace {

class LateGameOrder : public testing_support::GameSession {};

TEST_F(LateGameOrder, TheRenderersListEqualsAWalkOfTheTreeOnEveryFrame) {
  namespace fs = std::filesystem;
  dir = testing_support::TempDir("e2e_late_game_order");
  fs::copy_file(testing_support::SourceDir() + "/bench/fixtures/late_game.json",
                dir + "/GameSave1.dat");
  // Just after the save was closed, with the boosts it holds still running.
  engine::Clock::SetStart(*engine::DateTime::ParseIso("2026-12-25T09:00:01+00:00", 0));
  StartGame(/*autoplay=*/true);
  ASSERT_TRUE(Started());
  engine::Scene* scene = engine::SceneManager::Active();
  size_t most = 0, changes = 0;
  std::vector<engine::Renderer*> last;
  for (int frame = 0; frame < 600; ++frame) {
    app->RunFrame();
    ASSERT_EQ(engine::SceneManager::Active(), scene);
    const std::vector<engine::Renderer*>& list = scene->Ordered<engine::Renderer>();
    ASSERT_EQ(scene->CheckOrdered(), "") << "frame " << frame;
    ASSERT_EQ(list, scene->Root()->GetComponentsInChildren<engine::Renderer>())
        << "frame " << frame;
    most = std::max(most, list.size());
    changes += list != last;
    last = list;
  }
  // The late game it is meant to be: many renderers, and a tree that changes all the time.
  EXPECT_GT(most, 300u);
  EXPECT_GT(changes, 400u);  // frames whose list differs from the last one's
}

}  // namespace
