#include "engine/render/render_system.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/app.h"
#include "engine/core/node.h"
#include "engine/core/platform.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/platform/sdl_platform.h"
#include "engine/platform/sdl_render_device.h"
#include "engine/render/asset_paths.h"
#include "engine/render/camera.h"
#include "engine/render/font_manifest.h"
#include "engine/render/recording_render_device.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/svg_size.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/world_text.h"
#include "engine/routine/routine.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

Camera* AddCamera(Scene& scene, Vec2 at = {0, 0}) {
  Node* n = scene.CreateNode("Camera");
  n->SetTag("MainCamera");
  n->SetLocalPosition({at.x, at.y, -10});
  auto* c = n->AddComponent<Camera>();
  c->orthographicSize = 9.6f;  // 100 pixels per unit on the 1920 pixel high test screen
  return c;
}

SpriteRenderer* AddSprite(Scene& scene, const std::string& name, Vec3 pos, int order) {
  Node* n = scene.CreateNode(name);
  n->SetLocalPosition(pos);
  auto* sr = n->AddComponent<SpriteRenderer>(Sprite("test", name));
  sr->sortingOrder = order;
  sr->size = {1, 1};
  return sr;
}

TEST(RenderSystem, WorldBySortingOrderThenFarthestFirstThenCanvases) {
  TestApp t;
  RecordingRenderDevice dev;
  RenderSystem rs(dev);
  UiSystem::InstallScreenPass(rs);
  rs.Install(t.app());
  AddCamera(t.scene());
  AddSprite(t.scene(), "Top", {0, 0, 0}, 1);
  AddSprite(t.scene(), "Far", {0, 0, 5}, 0);
  AddSprite(t.scene(), "Near", {0, 0, -5}, 0);
  AddSprite(t.scene(), "FarLater", {0, 0, 5}, 0);
  AddSprite(t.scene(), "Off", {50, 0, 0}, 99);  // outside the view: culled
  Canvas* canvas = UiBuilder::CreateCanvas(t.scene(), "Canvas");
  UiBuilder::CreateImage(canvas->node(), "Ui", Sprite("test", "Ui"), {0, 0}, {10, 10});
  t.app().RequestDraw();  // headless frames are drawn only when asked for
  t.Frames(1);
  std::vector<std::string> want{"test/Far", "test/FarLater", "test/Near", "test/Top", "test/Ui"};
  EXPECT_EQ(dev.SpriteOrder(), want);
  EXPECT_EQ(rs.LastFrame().renderers, 5);
}

TEST(RenderSystem, SpritePlacementFollowsCameraTransformAndFlip) {
  TestApp t;
  RecordingRenderDevice dev;
  RenderSystem rs(dev);
  Camera* cam = AddCamera(t.scene(), {1, 0});
  SpriteRenderer* sr = AddSprite(t.scene(), "S", {2, 3, 0}, 0);
  sr->size = {2, 1};
  sr->flipX = true;
  rs.DrawFrame();
  auto ops = dev.OfKind(RecordingRenderDevice::Op::Kind::Sprite);
  ASSERT_EQ(ops.size(), 1u);
  const Quad& q = ops[0]->quads[0];
  // Centre (2, 3) is 1 unit right of the camera and 3 up: device (640, 660).
  EXPECT_NEAR(q.p[0].x, 540 + 100 - 100, 1e-3f);
  EXPECT_NEAR(q.p[0].y, 960 - 300 - 50, 1e-3f);
  EXPECT_NEAR(q.p[2].x, 540 + 100 + 100, 1e-3f);
  EXPECT_NEAR(q.p[2].y, 960 - 300 + 50, 1e-3f);
  EXPECT_EQ(q.u0, 1);
  EXPECT_EQ(q.u1, 0);
  // Screen and world points convert both ways (screen y up).
  Vec3 s = cam->WorldToScreenPoint({2, 3, 0});
  EXPECT_NEAR(s.x, 640, 1e-3f);
  EXPECT_NEAR(s.y, 1260, 1e-3f);
  Vec3 w = cam->ScreenToWorldPoint(s);
  EXPECT_NEAR(w.x, 2, 1e-4f);
  EXPECT_NEAR(w.y, 3, 1e-4f);
  Vec3 v = cam->WorldToViewportPoint({1, 9.6f, 0});
  EXPECT_NEAR(v.x, 0.5f, 1e-5f);
  EXPECT_NEAR(v.y, 1.f, 1e-5f);
}

TEST(RenderSystem, TrailDrawsAStripOfItsRecentPath) {
  TestApp t{0.05};
  RecordingRenderDevice dev;
  RenderSystem rs(dev);
  rs.Install(t.app());
  AddCamera(t.scene());
  Node* n = t.scene().CreateNode("Runner");
  auto* trail = n->AddComponent<TrailRenderer>();
  trail->time = 0.5f;
  for (int i = 0; i < 8; ++i) {
    n->SetLocalPosition({i * 0.5f, 0, 0});
    t.app().RequestDraw();
    t.Frames(1);
  }
  auto strips = dev.OfKind(RecordingRenderDevice::Op::Kind::Strip);
  ASSERT_EQ(strips.size(), 1u);
  // Points older than half a second are gone; two vertices per point.
  EXPECT_GE(strips[0]->strip.size(), 8u);
  EXPECT_LE(strips[0]->strip.size(), 24u);
  trail->Clear();
  EXPECT_EQ(trail->PositionCount(), 0);
  trail->SetEnabled(false);
  t.app().RequestDraw();
  t.Frames(1);
  EXPECT_TRUE(dev.OfKind(RecordingRenderDevice::Op::Kind::Strip).empty());
}

TEST(SvgSize, ReadsWidthHeightOrViewBox) {
  struct Case {
    const char* text;
    float w, h;
  };
  for (const Case& c : {Case{R"(<svg xmlns="x" width="256" height="128">)", 256, 128},
                        Case{R"(<svg viewBox="0 0 64 32" xmlns="x">)", 64, 32},
                        Case{R"(<?xml?><svg width='10pt' height="20px">)", 10 * 96 / 72.f, 20},
                        Case{R"(<svg width="100%" height="100%" viewBox="0,0,40,20">)", 40, 20}}) {
    auto s = SvgSizeFromText(c.text);
    ASSERT_TRUE(s) << c.text;
    EXPECT_NEAR(s->x, c.w, 1e-3f) << c.text;
    EXPECT_NEAR(s->y, c.h, 1e-3f) << c.text;
  }
  EXPECT_FALSE(SvgSizeFromText("<html>"));
}

TEST(FontManifest, ShippedManifestNamesExistingFontsAndFindsCjk) {
  std::string error;
  FontManifest m =
      FontManifest::Load(testing_support::SourceDir() + "/assets/font/fonts.json", &error);
  ASSERT_TRUE(error.empty()) << error;
  EXPECT_EQ(m.DefaultName(), "Baloo-Regular");
  for (const std::string& name : m.Names())
    for (FontStyle st : {FontStyle::Normal, FontStyle::Bold})
      EXPECT_TRUE(std::filesystem::exists(m.FileFor(name, st))) << name;
  EXPECT_NE(m.FallbackFile(FontStyle::Normal).find("DroidSansFallback"), std::string::npos);
  EXPECT_EQ(m.FileFor("no such font", FontStyle::Normal),
            m.FileFor("Baloo-Regular", FontStyle::Normal));
  EXPECT_THROW(FontManifest::Parse(R"({"fonts": {}, "default": "X"})", "."), std::invalid_argument);
  EXPECT_TRUE(ContainsCjk("等級 5"));
  EXPECT_TRUE(ContainsCjk("コイン"));
  EXPECT_FALSE(ContainsCjk("Level 5 – café"));
}

// The SDL device on the software renderer.
class SdlDeviceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    SdlPlatform::Options o;
    o.headless = true;
    o.width = 540;
    o.height = 960;
    std::string error;
    platform = SdlPlatform::Create(o, &error);
    ASSERT_TRUE(platform) << error;
    FontManifest fonts =
        FontManifest::Load(testing_support::SourceDir() + "/assets/font/fonts.json", &error);
    device = std::make_unique<SdlRenderDevice>(platform->Renderer(), std::move(fonts));
  }
  void TearDown() override {
    device.reset();
    platform.reset();
  }
  // A device that draws straight onto the platform's surface (as a window does), so frames
  // can keep the last one's pixels.
  std::unique_ptr<SdlRenderDevice> DirectDevice() {
    std::string error;
    return std::make_unique<SdlRenderDevice>(
        platform->Renderer(),
        FontManifest::Load(testing_support::SourceDir() + "/assets/font/fonts.json", &error),
        platform->TargetSurface());
  }
  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<SdlRenderDevice> device;
};

TEST_F(SdlDeviceFixture, UnchangedTextIsRenderedOnce) {
  TextRequest r;
  r.text = "12.34K";
  r.pixelSize = 30;
  Quad q;
  for (int frame = 0; frame < 3; ++frame) {
    device->BeginFrame(Color::Black());
    device->DrawText(r, q);
    device->DrawText(r, q);
    EXPECT_EQ(device->Stats().textsRendered, frame == 0 ? 1 : 0) << frame;
    device->EndFrame();
  }
  device->BeginFrame(Color::Black());
  r.text = "12.35K";
  device->DrawText(r, q);
  EXPECT_EQ(device->Stats().textsRendered, 1);
  device->EndFrame();
}

TEST_F(SdlDeviceFixture, CjkTextFindsEveryGlyphAndWrapsByCharacter) {
  for (const char* s : {"繁體中文：狗狗跑圈賺金幣", "简体中文：升级房屋与城市",
                        "日本語：ドージがコインを稼ぐ！", "Lv.12 等級 3 コイン"}) {
    TextRequest r;
    r.text = s;
    r.pixelSize = 32;
    EXPECT_TRUE(device->MissingGlyphs(r).empty()) << s;
    Vec2 one = device->MeasureText(r);
    EXPECT_GT(one.x, 32 * 6) << s;
    r.wrapWidth = static_cast<int>(one.x / 2);
    Vec2 wrapped = device->MeasureText(r);
    EXPECT_LE(wrapped.x, r.wrapWidth + 1) << s;
    EXPECT_GT(wrapped.y, one.y * 1.5f) << s;
  }
}

}  // namespace

// Art without see-through pixels is copied without blending: the same picture as the texture
// path gives, and faded it still blends with what lies under it.
TEST_F(SdlDeviceFixture, OpaqueArtCopiesAsIsAndBlendsWhenFaded) {
  FontManifest fonts =
      FontManifest::Load(testing_support::SourceDir() + "/assets/font/fonts.json", nullptr);
  SdlRenderDevice direct(platform->Renderer(), std::move(fonts), platform->TargetSurface());
  Quad q;
  q.p[0] = {100, 100};
  q.p[1] = {300, 100};
  q.p[2] = {300, 500};
  q.p[3] = {100, 500};
  auto draw = [&](IRenderDevice& d, float alpha) {
    q.color = {1, 1, 1, alpha};
    d.BeginFrame(Color::Black());
    d.DrawSprite(Sprite("city", "Background1"), &q, 1);
    d.EndFrame();
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(platform->ReadPixels(px, w, h));
    return px[static_cast<size_t>(300) * w + 200];
  };
  const uint32_t texture = draw(*device, 1);
  const uint32_t copied = draw(direct, 1);
  const uint32_t faded = draw(direct, 0.5f);
  EXPECT_EQ(copied, texture);
  for (int shift : {16, 8, 0}) {
    const int full = (copied >> shift) & 0xFF, half = (faded >> shift) & 0xFF;
    EXPECT_NEAR(half, full / 2, 2) << shift;
  }
}

// Frames that keep what did not change: a still frame is neither drawn nor presented, and a
// frame that starts like the last one starts from the device's saved backdrop; either way the
// picture is the one a whole redraw gives, pixel for pixel.
TEST_F(SdlDeviceFixture, ReusedFramesMatchWholeRedraws) {
  TestApp t;
  FontManifest fonts =
      FontManifest::Load(testing_support::SourceDir() + "/assets/font/fonts.json", nullptr);
  SdlRenderDevice direct(platform->Renderer(), std::move(fonts), platform->TargetSurface());
  RenderSystem rs(direct);
  rs.Install(t.app());
  AddCamera(t.scene());
  for (const char* name : {"Background1", "Track"}) {
    Node* n = t.scene().CreateNode(name);
    auto* sr = n->AddComponent<SpriteRenderer>(Sprite("city", name));
    sr->size = {8.5f, 19.2f};
    sr->sortingOrder = -100;
  }
  Node* doge = t.scene().CreateNode("Doge");
  auto* body = doge->AddComponent<SpriteRenderer>(Sprite("dogebody", "Doge1_1_1"));
  body->size = {1.2f, 1.2f};
  auto pixels = [&] {
    std::vector<uint32_t> px;
    int w = 0, h = 0;
    EXPECT_TRUE(platform->ReadPixels(px, w, h));
    return px;
  };
  int restored = 0;
  for (int frame = 0; frame < 8; ++frame) {
    // Frames 3 and 4 are still; the others move and turn the doge.
    if (frame != 3 && frame != 4) {
      doge->SetLocalPosition({-2.f + 0.5f * frame, 1.f - 0.3f * frame, 0});
      doge->SetLocalRotation(25.f * frame);
    }
    // Whole redraws first (twice: the device rasterises a size exactly once it holds still).
    rs.reuseUnchanged = false;
    rs.DrawScene(t.scene());
    rs.DrawScene(t.scene());
    std::vector<uint32_t> whole = pixels();
    rs.reuseUnchanged = true;
    rs.DrawScene(t.scene());
    EXPECT_EQ(rs.LastFrame().unchanged, frame == 3 || frame == 4) << frame;
    restored += rs.LastFrame().reusedCalls > 0;
    EXPECT_TRUE(whole == pixels()) << "frame " << frame;
  }
  EXPECT_GE(restored, 4);  // every moving frame after the second
  // A lost picture is drawn again though nothing changed.
  rs.reuseUnchanged = true;
  rs.Invalidate();
  rs.DrawScene(t.scene());
  EXPECT_FALSE(rs.LastFrame().unchanged);
}

// Calls wholly off the window are not recorded, but something moving there (a doge running
// in a city scrolled away) still counts as motion: the loop keeps its full rate, so game time
// keeps its fine steps; once everything stops, the still window slows down.
TEST(RenderSystem, MotionOffTheWindowKeepsTheLoopAtFullRate) {
  struct Window : NullPlatform {
    bool IsHeadless() const override { return false; }
  } window;
  Routines::Reset();
  SceneManager::Reset();
  Time::Reset();
  App app(window, AppConfig{});
  RecordingRenderDevice device;
  RenderSystem rs(device);
  rs.Install(app);
  rs.reuseUnchanged = true;
  SceneManager::Register(0, "Test", [](Scene&) {});
  SceneManager::LoadScene(0);
  Scene& scene = *SceneManager::Active();
  AddCamera(scene);
  AddSprite(scene, "Seen", {0, 0, 0}, 0);
  SpriteRenderer* away = AddSprite(scene, "Away", {0, 30, 0}, 0);  // far above the window
  for (int i = 0; i < 90; ++i) {
    away->node()->SetLocalPosition({0.1f * i, 30, 0});
    app.RunFrame();
  }
  EXPECT_TRUE(rs.LastFrame().unchanged);  // nothing on the window changed...
  EXPECT_FALSE(app.Idling());             // ...but the loop did not slow down
  for (int i = 0; i < 60; ++i) app.RunFrame();
  EXPECT_TRUE(app.Idling());
  rs.Uninstall();
  SceneManager::Reset();
}

// A sprite early in the frame that holds still one frame in two (a pulsing glow) does not take
// the saved backdrop with it: every frame after the first few starts from the backdrop, and the
// picture is still the one a whole redraw gives.
TEST_F(SdlDeviceFixture, AGlowThatStopsNowAndThenKeepsTheBackdrop) {
  TestApp t;
  SdlRenderDevice direct(platform->Renderer(), FontManifest{}, platform->TargetSurface());
  RenderSystem rs(direct);
  rs.Install(t.app());
  rs.reuseUnchanged = true;
  AddCamera(t.scene());
  for (const char* name : {"Background1", "Track"}) {
    auto* sr = t.scene().CreateNode(name)->AddComponent<SpriteRenderer>(Sprite("city", name));
    sr->size = {8.5f, 19.2f};
    sr->sortingOrder = -100;
  }
  Node* glow = t.scene().CreateNode("Glow");
  glow->AddComponent<SpriteRenderer>(Sprite("dogebody", "Doge1_1_2"))->sortingOrder = -50;
  // Big enough that most of the window changes every frame: frames are drawn whole.
  Node* doge = t.scene().CreateNode("Doge");
  doge->AddComponent<SpriteRenderer>(Sprite("dogebody", "Doge1_1_1"))->size = {9.f, 12.f};
  int fromBackdrop = 0;
  const int frames = 80;
  for (int frame = 0; frame < frames; ++frame) {
    if (frame % 2 == 0) glow->SetLocalPosition({0.01f * frame, 2.f, 0});
    doge->SetLocalPosition({-2.f + 0.1f * (frame % 20), -1.f, 0});
    rs.DrawScene(t.scene());
    fromBackdrop += rs.LastFrame().reusedCalls > 0;
  }
  // The first frames draw whole and save the backdrop; the glow's first stop takes it once.
  EXPECT_GE(fromBackdrop, frames - 3);
  std::vector<uint32_t> kept, whole;
  int w = 0, h = 0;
  ASSERT_TRUE(platform->ReadPixels(kept, w, h));
  rs.reuseUnchanged = false;
  rs.DrawScene(t.scene());
  ASSERT_TRUE(platform->ReadPixels(whole, w, h));
  EXPECT_TRUE(kept == whole);
}

// Frames that draw again only the regions that changed equal whole redraws of the same scene
// on a second device, pixel for pixel, while doges come, go and cross each other.
TEST_F(SdlDeviceFixture, ChangedRegionsMatchWholeRedraws) {
  TestApp t;
  std::string error;
  FontManifest fonts =
      FontManifest::Load(testing_support::SourceDir() + "/assets/font/fonts.json", &error);
  SdlRenderDevice direct(platform->Renderer(), fonts, platform->TargetSurface());
  RenderSystem rs(direct);
  rs.reuseUnchanged = true;
  SdlPlatform::Options o;
  o.headless = true;
  o.width = 540;
  o.height = 960;
  auto other = SdlPlatform::Create(o, &error);
  ASSERT_TRUE(other) << error;
  {
    SdlRenderDevice whole(other->Renderer(), fonts, other->TargetSurface());
    RenderSystem reference(whole);
    AddCamera(t.scene());
    for (const char* name : {"Background1", "Track"}) {
      Node* n = t.scene().CreateNode(name);
      auto* sr = n->AddComponent<SpriteRenderer>(Sprite("city", name));
      sr->size = {8.5f, 19.2f};
      sr->sortingOrder = -100;
    }
    std::vector<Node*> doges;
    for (int i = 0; i < 3; ++i) {
      Node* d = t.scene().CreateNode("Doge" + std::to_string(i));
      auto* body = d->AddComponent<SpriteRenderer>(
          Sprite("dogebody", "Doge1_" + std::to_string(i + 1) + "_1"));
      body->size = {1.2f, 1.2f};
      d->SetLocalPosition({-3.f + 2.f * i, 2.f - 2.f * i, 0});
      doges.push_back(d);
    }
    Node* label = t.scene().CreateNode("Label");
    label->AddComponent<WorldText>("1.25M")->fontSize = 0.5f;
    auto pixels = [](SdlPlatform& p) {
      std::vector<uint32_t> px;
      int w = 0, h = 0;
      EXPECT_TRUE(p.ReadPixels(px, w, h));
      return px;
    };
    int partial = 0;
    // The device rasterises a size exactly once it holds still: both settle first.
    rs.DrawScene(t.scene());
    rs.Invalidate();
    for (int frame = 0; frame < 12; ++frame) {
      // One doge runs across the others; one turns; one stands; the label rises.
      doges[0]->SetLocalPosition({-3.f + 0.55f * frame, 0.6f * frame - 3.f, 0});
      doges[1]->SetLocalRotation(frame % 4 == 3 ? 0.f : 30.f * frame);
      doges[2]->SetActive(frame % 5 != 4);
      label->SetLocalPosition({0, 0.3f * frame, 0});
      reference.DrawScene(t.scene());
      reference.DrawScene(t.scene());
      rs.DrawScene(t.scene());
      partial += rs.LastFrame().partial;
      EXPECT_TRUE(pixels(*platform) == pixels(*other)) << "frame " << frame;
    }
    EXPECT_GE(partial, 6);
  }
}

// After frames that changed the whole window, the render system holds off working out changed
// regions for a while, but only for a while: a small change afterwards is drawn by regions
// again within a few frames.
TEST_F(SdlDeviceFixture, RegionsComeBackAfterFramesThatChangedEverything) {
  TestApp t;
  auto direct = DirectDevice();
  RenderSystem rs(*direct);
  rs.reuseUnchanged = true;
  Camera* cam = AddCamera(t.scene());
  Node* bg = t.scene().CreateNode("Background1");
  auto* sr = bg->AddComponent<SpriteRenderer>(Sprite("city", "Background1"));
  sr->size = {8.5f, 19.2f};
  sr->sortingOrder = -100;
  Node* doge = t.scene().CreateNode("Doge");
  doge->AddComponent<SpriteRenderer>(Sprite("dogebody", "Doge1_1_1"))->size = {1.2f, 1.2f};
  int frame = 0;
  auto step = [&](bool everything) {
    ++frame;
    doge->SetLocalPosition({0.05f * frame, 0, 0});
    // The camera's move shifts every pixel of the window.
    if (everything) cam->node()->SetLocalPosition({0.3f * (frame % 2), 0, -10});
    rs.DrawScene(t.scene());
    return rs.LastFrame().partial;
  };
  for (int i = 0; i < 3; ++i) step(false);
  EXPECT_TRUE(step(false));
  for (int i = 0; i < 8; ++i) EXPECT_FALSE(step(true)) << i;
  cam->node()->SetLocalPosition({0, 0, -10});
  int whole = 0;
  while (!step(false) && whole < 40) ++whole;
  EXPECT_GT(whole, 0);   // held off for a few frames after the busy ones
  EXPECT_LE(whole, 17);  // and no longer than the longest hold-off
  for (int i = 0; i < 5; ++i) EXPECT_TRUE(step(false)) << i;
}
