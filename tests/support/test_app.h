// Test harness: a headless App on NullPlatform with a fixed frame time and a fresh scene.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/app.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/routine/routine.h"

namespace testing_support {

// A headless App on `platform` with frames of `dt` seconds, after the routines, the scenes and
// the game clock are reset and the random numbers are seeded with `seed`.
std::unique_ptr<engine::App> NewApp(engine::NullPlatform& platform, double dt, uint64_t seed);

class TestApp {
 public:
  explicit TestApp(double dt = 1.0 / 60.0, std::function<void(engine::Scene&)> build = {});
  ~TestApp();

  engine::App& app() { return *app_; }
  engine::NullPlatform& platform() { return platform_; }
  engine::Scene& scene() { return *engine::SceneManager::Active(); }

  // Runs n whole frames.
  void Frames(int n);
  // Runs frames until `seconds` of game time have passed.
  void RunSeconds(double seconds);

 private:
  engine::NullPlatform platform_;
  std::unique_ptr<engine::App> app_;
};

// Folder of the repository and of the build tree.
std::string SourceDir();
std::string BinaryDir();
// A fresh empty temporary folder, removed at exit of the test program.
std::string TempDir(const std::string& name);
// A fresh assets folder TempDir(name) with an empty folder per bundle of `bundles`; the
// folder "animationcurve", when among them, gets a copy of the game's curve asset.
std::string TempAssets(const std::string& name, std::initializer_list<const char*> bundles);

}  // namespace testing_support
