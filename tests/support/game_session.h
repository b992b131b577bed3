// Test harness for the whole game, headless: the loading scene, the game scene and a player
// whose taps are real pointer events routed by the event system. Frames run on a null platform
// of 540 x 960 pixels with a fixed frame time; the saved game lives in the data folder `dir`.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/core/math.h"
#include "engine/core/platform.h"
#include "engine/input/event_system.h"
#include "game/base/game_options.h"

namespace testing_support {

class GameSession : public ::testing::Test {
 protected:
  static constexpr double kDt = 0.05;
  static constexpr int kWidth = 540, kHeight = 960;

  void TearDown() override;

  // Starts the program on the data folder `dir` (a new game when it is empty): what the process
  // keeps between scenes starts afresh, the loader preloads and loads the game scene, and frames
  // run until that scene has ended its start-up (at most 600 frames).
  void StartGame(bool autoplay = false, uint64_t seed = 1);
  // Shuts the program down (the quit save) and forgets the device's services; nothing when it
  // does not run.
  void StopGame();
  // The game scene has ended its start-up.
  bool Started();
  // The text of the saved game on disk ("GameSave1.dat" in `dir`; empty when there is none).
  std::string SavedGame() const;

  void Frames(int n);
  // A press and release at a point of the play area (pixels, y up), as the window reports them,
  // and the frame that handles them.
  void TapScreen(engine::Vec2 p);
  // A tap where the main camera shows the world point.
  void TapWorld(engine::Vec3 world);

  engine::NullPlatform platform{kWidth, kHeight};
  std::unique_ptr<engine::App> app;
  std::unique_ptr<engine::EventSystem> events;
  std::string dir;

 private:
  game::GameOptions options_ = game::GameOptions::Get();
};

}  // namespace testing_support
