/*
 * Builds headless apps that start from the same state each time, and the temporary folders tests
 * work in. The engine's routines, scenes and clock are process-wide, so they are reset before an
 * app is made and again when a TestApp ends.
 */
#include "tests/support/test_app.h"

#include <unistd.h>

#include <filesystem>
#include <string_view>

#include "engine/core/random.h"

namespace testing_support {

std::unique_ptr<engine::App> NewApp(engine::NullPlatform& platform, double dt, uint64_t seed) {
  engine::Routines::Reset();
  engine::SceneManager::Reset();
  engine::Time::Reset();
  engine::Random::Seed(seed);
  engine::AppConfig cfg;
  cfg.fixedDt = dt;
  return std::make_unique<engine::App>(platform, cfg);
}

TestApp::TestApp(double dt, std::function<void(engine::Scene&)> build) {
  app_ = NewApp(platform_, dt, 12345);
  // Registered after NewApp, which resets the scene manager.
  engine::SceneManager::Register(0, "Test", [build](engine::Scene& s) {
    if (build) build(s);
  });
  engine::SceneManager::LoadScene(0);
}

TestApp::~TestApp() {
  engine::Routines::Reset();
  engine::SceneManager::Reset();
  engine::Time::Reset();
}

void TestApp::Frames(int n) {
  for (int i = 0; i < n; ++i) app_->RunFrame();
}

void TestApp::RunSeconds(double seconds) {
  // The small margin absorbs rounding: ten frames of 0.1 s can add up to just under 1.0 and would
  // otherwise cost an eleventh. A part frame counts as a whole one, so 0.25 s takes three.
  double end = engine::Time::TimeSinceStart() + seconds - 1e-9;
  while (engine::Time::TimeSinceStart() < end) app_->RunFrame();
}

std::string SourceDir() { return DOGES_SOURCE_DIR; }
std::string BinaryDir() { return DOGES_BINARY_DIR; }

std::string TempDir(const std::string& name) {
  namespace fs = std::filesystem;
  fs::path p =
      fs::temp_directory_path() / ("doges_test_" + name + "_" + std::to_string(::getpid()));
  fs::remove_all(p);
  fs::create_directories(p);
  return p.string();
}

std::string TempAssets(const std::string& name, std::initializer_list<const char*> bundles) {
  namespace fs = std::filesystem;
  const std::string root = TempDir(name);
  for (const char* bundle : bundles) {
    fs::create_directories(root + "/" + bundle);
    // Compares the text; comparing the bare pointers would not.
    if (std::string_view(bundle) == "animationcurve")
      fs::copy_file(SourceDir() + "/assets/animationcurve/AnimationCurve.curve",
                    root + "/animationcurve/AnimationCurve.curve");
  }
  return root;
}

}  // namespace testing_support
