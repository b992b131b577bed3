// The track drawn by the real SDL back end (software renderer, 540 x 960): doges on their
// lanes, speed trails behind the tapped ones and pay labels over the right straight. Set
// DOGES_TRACK_SCREENSHOT to a .png path to keep the picture.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/input/pointer_event.h"
#include "engine/platform/sdl_install.h"
#include "engine/platform/sdl_platform.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "tests/game/track/track_fixture.h"

namespace track_test {
namespace {

class TrackScreenshot : public TrackTest {
 protected:
  void SetUp() override {
    TrackTest::SetUp();
    // The same start as the other track tests, on the SDL platform instead of the null one.
    app.reset();
    ResetServices();
    engine::Routines::Reset();
    engine::SceneManager::Reset();
    engine::Time::Reset();
    engine::Random::Seed(7);
    engine::SdlPlatform::Options o;
    o.headless = true;
    std::string error;
    platform = engine::SdlPlatform::Create(o, &error);
    ASSERT_TRUE(platform) << error;
    engine::AppConfig cfg;
    cfg.fixedDt = 1.0 / 60;
    sdlApp = std::make_unique<engine::App>(*platform, cfg);
    rendering =
        engine::InstallSdlRendering(*sdlApp, *platform, testing_support::SourceDir() + "/assets");
    engine::SceneManager::Register(0, "Track", [](engine::Scene&) {});
    engine::SceneManager::LoadScene(0);
    game::UpdateSystem::Instance()->Initialize();
    gameSystem = Scene().CreateNode("GameSystem")->AddComponent<game::GameSystem>();
    Pd()->Load();
    Vs()->Init();
  }
  void TearDown() override {
    engine::SceneManager::Reset();
    engine::Routines::Reset();
    rendering.reset();
    sdlApp.reset();
    platform.reset();
    TrackTest::TearDown();
  }
  engine::Scene& Scene() { return *engine::SceneManager::Active(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) sdlApp->RunFrame();
  }
  engine::SpriteRenderer* Art(const char* bundle, const char* name, engine::Vec2 at,
                              engine::Vec2 size, int order) {
    engine::Node* n = Scene().CreateNode(name);
    n->SetPosition({at.x, at.y, 0});
    auto* sr = n->AddComponent<engine::SpriteRenderer>(engine::Sprite(bundle, name));
    sr->size = size;
    sr->sortingOrder = order;
    return sr;
  }
  game::Cloner* House(const std::string& id, engine::Vec2 at, engine::Node* city) {
    engine::Node* slot = city->CreateChild("Slot" + id);
    slot->SetPosition({at.x, at.y, 0});
    engine::Node* building = slot->CreateChild("Building");
    auto* sr = building->AddComponent<engine::SpriteRenderer>(engine::Sprite("house", id));
    sr->size = {2, 2};
    sr->sortingOrder = -40;
    auto house = std::make_unique<engine::Node>("House" + id);
    house->CreateChild("WaitPoint")->SetLocalPosition({0, -0.4f, 0});
    house->AddComponent<game::House>()->houseID = id;
    auto* cloner = house->AddComponent<game::Cloner>();
    cloner->city = city;
    slot->AddChild(std::move(house));
    return cloner;
  }

  std::unique_ptr<engine::SdlPlatform> platform;
  std::unique_ptr<engine::App> sdlApp;
  std::unique_ptr<engine::SdlRendering> rendering;
};

int CountNear(const std::vector<uint32_t>& px, uint32_t rgb, int tolerance) {
  int n = 0;
  for (uint32_t p : px) {
    int d = 0;
    for (int s = 0; s < 24; s += 8)
      d = std::max(d,
                   std::abs(static_cast<int>((p >> s) & 255) - static_cast<int>((rgb >> s) & 255)));
    n += d <= tolerance;
  }
  return n;
}

TEST_F(TrackScreenshot, DogesRunTheirLanesWithTrailsAndLabels) {
  SkipTutorial();
  Pd()->SetCountLevel(1, 30);
  for (const char* id : {"Doge1_1_2", "Doge1_1_3", "Doge1_2_1", "Doge1_2_2", "Doge1_3_1"}) {
    Pd()->UnlockHouse(std::string(id).substr(4, 3));
    Pd()->AddDogeLevel(id);
  }
  engine::Node* cam = Scene().CreateNode("Camera");
  cam->SetTag("MainCamera");
  cam->SetPosition({0, -1.0f, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = 9.5f;
  Art("city", "Background1", {0, 0}, {13.5f, 26}, -100);
  Art("city", "Track", {0, 0}, {8.5f, 19.5f}, -80);
  engine::Node* city = Scene().CreateNode("City1");
  House("1_1", {1.4f, -4}, city);
  House("1_2", {-1.2f, -1.5f}, city);
  House("1_3", {1.2f, 1.5f}, city);
  // Long enough for doges on every part of the lap; then wait for a lap to be paid.
  Frames(60 * 24);
  for (int i = 0; i < 600; ++i) {
    engine::Node* label = Scene().FindNode("GetProfit");
    if (label && label->ActiveInHierarchy()) break;
    Frames(1);
  }
  // Tap every other doge on the track: their trails show.
  int tapped = 0, running = 0;
  for (game::DogeRun* r : Scene().FindAll<game::DogeRun>()) {
    if (r->LapState() == game::eDogeRunState::ReadyState) continue;
    ++running;
    if (running % 2 == 0) continue;
    engine::PointerEventData e;
    r->OnPointerDown(e);
    ++tapped;
  }
  EXPECT_GE(running, 5);
  Frames(15);
  sdlApp->RequestDraw();
  Frames(1);
  std::vector<uint32_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(platform->ReadPixels(px, w, h));
  if (const char* path = std::getenv("DOGES_TRACK_SCREENSHOT")) {
    std::string error;
    EXPECT_TRUE(platform->SaveScreenshot(path, &error)) << error;
  }
  // The label's cream panel, and at least one trail colour, are on screen.
  EXPECT_GT(CountNear(px, 0xfffbe8, 6), 200);
  // A trail is a soft, see-through tint of its colour (30% toward white at two thirds
  // cover) over the lane, fading out behind the doge: its head shows that blend. The lane's
  // colour is the most common one on the left straight.
  std::map<uint32_t, int> lane;
  for (int y = h / 3; y < 2 * h / 3; ++y)
    for (int x = w / 8; x < w / 4; ++x) ++lane[px[static_cast<size_t>(y * w + x)] & 0xFFFFFFu];
  uint32_t laneRgb = 0;
  int most = 0;
  for (const auto& [rgb, n] : lane)
    if (n > most) most = n, laneRgb = rgb;
  auto blend = [&](uint32_t c) {
    uint32_t out = 0;
    for (int s = 0; s < 24; s += 8) {
      const float v = static_cast<float>((c >> s) & 255),
                  l = static_cast<float>((laneRgb >> s) & 255);
      const float tint = v + (255 - v) * 0.3f;
      out |= static_cast<uint32_t>(tint * 0.65f + l * 0.35f + 0.5f) << s;
    }
    return out;
  };
  int trail = 0;
  for (uint32_t c : {0xFF3232u, 0xFF9000u, 0xFFF600u, 0x2AFF00u, 0x00FF9Cu, 0x5CFFF5u, 0x259BFFu,
                     0x4D5EFFu, 0xCC00FFu, 0xFE82FFu})
    trail += CountNear(px, blend(c), 12);
  EXPECT_GT(trail, 40) << tapped << " doges tapped";
  // Seen through, not painted over: no pixel shows a trail colour at full strength.
  int solid = 0;
  for (uint32_t c : {0xFF3232u, 0x2AFF00u, 0x259BFFu, 0xCC00FFu}) solid += CountNear(px, c, 6);
  EXPECT_LT(solid, 20);
}

}  // namespace
}  // namespace track_test
