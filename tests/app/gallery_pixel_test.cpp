/*
 * Draws the gallery scene afresh for each test and compares the pixels read back with what the
 * scene holds. SetUp leaves one captured frame in pixels, w and h; ScreenRect finds where a node
 * stands and At reads the colour there. The sprite test compares the screen with the art sampled
 * from the device, and the text test tells ink from background by counting colours.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/gallery.h"
#include "engine/core/app.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl_install.h"
#include "engine/platform/sdl_platform.h"
#include "engine/platform/sdl_render_device.h"
#include "engine/render/camera.h"
#include "engine/render/font_manifest.h"
#include "engine/render/sprite_renderer.h"
#include "engine/routine/routine.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_system.h"
#include "tests/support/test_app.h"

using namespace engine;

namespace {

// The gallery drawn by the real SDL back end on the software renderer at 540 x 960.
class GalleryPixels : public ::testing::Test {
 protected:
  void SetUp() override {
    // Routines, scenes and time are global state, so whatever an earlier test left is cleared
    // before the new app starts.
    Routines::Reset();
    SceneManager::Reset();
    Time::Reset();
    SdlPlatform::Options o;
    o.headless = true;
    o.width = 540;
    o.height = 960;
    std::string error;
    platform = SdlPlatform::Create(o, &error);
    ASSERT_TRUE(platform) << error;
    AppConfig cfg;
    cfg.fixedDt = 1.0 / 60;
    app = std::make_unique<App>(*platform, cfg);
    rendering = InstallSdlRendering(*app, *platform, testing_support::SourceDir() + "/assets");
    app::RegisterGalleryScene();
    SceneManager::LoadScene(0);
    for (int i = 0; i < 30; ++i) app->RunFrame();
    // Asks for a draw explicitly, so that the pixels read below come from this last frame.
    app->RequestDraw();
    app->RunFrame();
    ASSERT_TRUE(platform->ReadPixels(pixels, w, h));
  }
  void TearDown() override {
    // Scenes and routines go while the app still exists; then rendering, app and platform go in
    // the reverse of the order they were made.
    SceneManager::Reset();
    Routines::Reset();
    rendering.reset();
    app.reset();
    platform.reset();
  }
  // Screen points have y up; the pixel rows run down.
  uint32_t At(Vec2 screen) const {
    int x = std::clamp(static_cast<int>(screen.x), 0, w - 1);
    // With h = 960, screen y 0 reads row 959, and y 960 gives -1, which the clamp turns into row
    // 0.
    int y = std::clamp(h - 1 - static_cast<int>(screen.y), 0, h - 1);
    return pixels[static_cast<size_t>(y) * w + x] & 0xFFFFFF;
  }
  // The largest difference in any of the three colour channels: 0x102030 against 0x122530 gives 5.
  // The top byte is ignored, so callers check alpha themselves.
  static int Diff(uint32_t a, uint32_t b) {
    int d = 0;
    for (int s = 0; s < 24; s += 8)
      d = std::max(d, std::abs(int((a >> s) & 255) - int((b >> s) & 255)));
    return d;
  }
  // A UI node's rectangle on screen (y up).
  Rect ScreenRect(const char* name) {
    Node* n = SceneManager::Active()->FindNode(name);
    EXPECT_NE(n, nullptr) << name;
    if (!n) return {};
    Rect r = n->GetComponent<RectTransform>()->GetRect();
    Affine m = UiSystem::LocalToScreen(n);
    // Two opposite corners describe the rectangle only while the node is not rotated.
    Vec2 a = m.Apply({r.x, r.y}), b = m.Apply({r.x + r.w, r.y + r.h});
    return {a.x, a.y, b.x - a.x, b.y - a.y};
  }

  std::unique_ptr<SdlPlatform> platform;
  std::unique_ptr<App> app;
  std::unique_ptr<SdlRendering> rendering;
  std::vector<uint32_t> pixels;
  int w = 0, h = 0;
};

TEST_F(GalleryPixels, SwatchAndASpriteShowTheirColoursWhereTheyStand) {
  Rect sw = ScreenRect("Swatch");
  EXPECT_LE(Diff(At({sw.x + sw.w / 2, sw.y + sw.h / 2}), app::kGallerySwatchRgb), 2);

  // The plain doge sprite: wherever its art is opaque near the middle, the screen shows it.
  Node* doge = SceneManager::Active()->FindNode("Doge");
  ASSERT_NE(doge, nullptr);
  auto* sr = doge->GetComponent<SpriteRenderer>();
  Camera* cam = Camera::Main();
  Vec3 c = cam->WorldToScreenPoint(doge->Position());
  // The width serves for both axes below, so the mapping needs a square sprite.
  float sizePx = sr->WorldSize().x * cam->PixelsPerUnit();
  int px = static_cast<int>(std::lround(sizePx));
  int checked = 0;
  // The bound is slightly over 0.7 so that rounding in the repeated additions does not lose the
  // last step.
  for (float u = 0.3f; u <= 0.71f; u += 0.05f)
    for (float v = 0.3f; v <= 0.71f; v += 0.05f) {
      uint32_t art;
      ASSERT_TRUE(rendering->device->SamplePixel(sr->sprite, px, px, u, v, art));
      // Where the art is not fully opaque, the screen also shows what lies behind it.
      if ((art >> 24) != 255) continue;
      uint32_t neighbours[4];
      bool flat = true;
      // Only where the art is flat around the point, so a pixel of rounding cannot matter.
      const float du = 2.f / px;
      const float offs[4][2] = {{-du, 0}, {du, 0}, {0, -du}, {0, du}};
      for (int k = 0; k < 4; ++k) {
        rendering->device->SamplePixel(sr->sprite, px, px, u + offs[k][0], v + offs[k][1],
                                       neighbours[k]);
        if (Diff(neighbours[k], art) > 6 || (neighbours[k] >> 24) != 255) flat = false;
      }
      if (!flat) continue;
      // v runs down while screen y runs up, hence the opposite signs: u = v = 0.3 lies 0.2 of the
      // size left of and above the centre.
      Vec2 screen{c.x + (u - 0.5f) * sizePx, c.y + (0.5f - v) * sizePx};
      EXPECT_LE(Diff(At(screen), art & 0xFFFFFF), 12) << "u " << u << " v " << v;
      ++checked;
    }
  // Without this the test would pass even if every point had been skipped.
  EXPECT_GE(checked, 5);
}

TEST_F(GalleryPixels, EveryLanguageLineIsDrawnWithRealGlyphs) {
  for (int i = 0; i < 4; ++i) {
    Node* n = SceneManager::Active()->FindNode(app::kGallerySampleNodes[i]);
    ASSERT_NE(n, nullptr);
    auto* text = n->GetComponent<Text>();
    TextRequest req;
    req.text = text->text;
    req.pixelSize = 20;
    // Counting ink cannot tell a real glyph from a placeholder, so the device is asked directly.
    EXPECT_TRUE(rendering->device->MissingGlyphs(req).empty()) << text->text;
    // Ink in the text's rectangle, spread over runs of columns: one or more per glyph.
    Rect r = ScreenRect(app::kGallerySampleNodes[i]);
    // The background is the commonest colour in the text's rectangle.
    std::map<uint32_t, int> counts;
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x)
      for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        ++counts[At({static_cast<float>(x), static_cast<float>(y)})];
    uint32_t background = 0;
    int best = 0;
    for (auto& [colour, n] : counts)
      if (n > best) {
        best = n;
        background = colour;
      }
    int ink = 0, runs = 0;
    bool inRun = false;
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
      bool any = false;
      for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y)
        if (Diff(At({static_cast<float>(x), static_cast<float>(y)}), background) > 60) {
          ++ink;
          any = true;
        }
      // A run starts at an inked column after a blank one: blank, ink, ink, blank, ink makes two
      // runs.
      if (any && !inRun) ++runs;
      inRun = any;
    }
    size_t glyphs = 0;
    for (char32_t ch : DecodeUtf8(text->text))
      if (ch != ' ') ++glyphs;
    // Comes to more than ten ink pixels per glyph: 8 glyphs need over 80.
    EXPECT_GT(ink, 40 * static_cast<int>(glyphs) / 4) << text->text;
    // Chinese and Japanese glyphs stand apart; Latin letters may touch.
    if (i > 0) {
      // Leaves room for some neighbours to touch: 8 glyphs give 5.6, cut to 5 runs.
      EXPECT_GE(runs, static_cast<int>(glyphs * 0.7)) << text->text;
    }
  }
}

}  // namespace
