#include "engine/platform/sdl_svg_raster.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/platform/sdl_platform.h"
#include "engine/platform/sdl_render_device.h"
#include "engine/render/asset_paths.h"
#include "engine/render/font_manifest.h"
#include "tests/support/test_app.h"

namespace fs = std::filesystem;
using namespace engine;

namespace {

std::string Text(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// Rasters kept in a folder between runs: written once per art and size, read back whole, and
// made again when the kept file is damaged.
TEST(SvgRasterCache, KeepsEachSizeOnceAndMendsADamagedFile) {
  SdlPlatform::Options o;
  o.headless = true;
  o.width = 64;
  o.height = 64;
  std::string error;
  auto platform = SdlPlatform::Create(o, &error);
  ASSERT_TRUE(platform) << error;
  SdlRenderDevice device(platform->Renderer(), FontManifest{});
  std::string dir = testing_support::TempDir("svg_raster_cache");
  Sprite art("city", "Background1");
  std::string svg = Text(AssetPaths::SpriteFile(art));
  ASSERT_FALSE(svg.empty());

  uint32_t plain = 0;
  ASSERT_TRUE(device.SamplePixel(art, 85, 195, 0.5f, 0.5f, plain));  // without a cache
  EXPECT_EQ(plain >> 24, 255u);
  SetSvgRasterCache(dir);
  std::string file = SvgRasterCacheFile(svg, 85, 195);
  EXPECT_NE(file, SvgRasterCacheFile(svg, 86, 195));
  EXPECT_NE(file, SvgRasterCacheFile(svg + " ", 85, 195));
  uint32_t first = 0, again = 0, mended = 0;
  ASSERT_TRUE(device.SamplePixel(art, 85, 195, 0.5f, 0.5f, first));
  ASSERT_TRUE(fs::exists(file));
  const auto size = fs::file_size(file);
  EXPECT_EQ(size, 12u + 85u * 195u * 4u);
  ASSERT_TRUE(device.SamplePixel(art, 85, 195, 0.5f, 0.5f, again));
  EXPECT_EQ(first, plain);
  EXPECT_EQ(again, plain);

  fs::resize_file(file, size / 2);
  ASSERT_TRUE(device.SamplePixel(art, 85, 195, 0.5f, 0.5f, mended));
  EXPECT_EQ(mended, plain);
  EXPECT_EQ(fs::file_size(file), size);
  SetSvgRasterCache("");
}

// Rasters made by the build are read from their folder and never written to; a size the build
// did not make is made and kept in the cache folder.
TEST(SvgRasterCache, ReadsThePrebuiltFolderFirstAndKeepsTheRestInTheCache) {
  SdlPlatform::Options o;
  o.headless = true;
  o.width = 64;
  o.height = 64;
  std::string error;
  auto platform = SdlPlatform::Create(o, &error);
  ASSERT_TRUE(platform) << error;
  SdlRenderDevice device(platform->Renderer(), FontManifest{});
  Sprite art("city", "Background1");
  std::string svg = Text(AssetPaths::SpriteFile(art));
  uint32_t plain = 0, prebuilt = 0, other = 0;
  ASSERT_TRUE(device.SamplePixel(art, 40, 90, 0.5f, 0.5f, plain));

  std::string built = testing_support::TempDir("svg_raster_prebuilt");
  SetSvgRasterCache(built);  // what the build step does
  ASSERT_TRUE(device.SamplePixel(art, 40, 90, 0.5f, 0.5f, prebuilt));
  std::string cache = testing_support::TempDir("svg_raster_cache_beside");
  SetSvgRasterCache(cache);
  SetSvgPrebuiltRasters(built);
  const std::string name = SvgRasterFileName(svg, 40, 90);
  const auto builtTime = fs::last_write_time(built + "/" + name);
  ASSERT_TRUE(device.SamplePixel(art, 40, 90, 0.5f, 0.5f, prebuilt));
  EXPECT_EQ(prebuilt, plain);
  EXPECT_FALSE(fs::exists(cache + "/" + name));
  EXPECT_EQ(fs::last_write_time(built + "/" + name), builtTime);
  ASSERT_TRUE(device.SamplePixel(art, 41, 90, 0.5f, 0.5f, other));
  EXPECT_TRUE(fs::exists(cache + "/" + SvgRasterFileName(svg, 41, 90)));
  EXPECT_FALSE(fs::exists(built + "/" + SvgRasterFileName(svg, 41, 90)));
  SetSvgRasterCache("");
  SetSvgPrebuiltRasters("");
}

}  // namespace

// A size kept on disk is drawn from its own raster on the first frame that shows it, not
// copied scaled from a stepped size and read again exactly a frame later.
TEST(SvgRasterCache, ASizeKeptOnDiskIsReadExactlyAtOnce) {
  SdlPlatform::Options o;
  o.headless = true;
  o.width = 320;
  o.height = 320;
  std::string error;
  auto platform = SdlPlatform::Create(o, &error);
  ASSERT_TRUE(platform) << error;
  Quad q;
  q.p[0] = {10, 10};
  q.p[1] = {143, 10};
  q.p[2] = {143, 271};
  q.p[3] = {10, 271};
  // Loaded textures over the first two frames a fresh device draws the sprite at that size.
  auto loads = [&] {
    SdlRenderDevice device(platform->Renderer(), FontManifest{}, platform->TargetSurface());
    int loaded = 0;
    for (int frame = 0; frame < 2; ++frame) {
      device.BeginFrame(Color::Black());
      device.DrawSprite(Sprite("city", "Background1"), &q, 1);
      loaded += device.Stats().texturesLoaded;
      device.EndFrame();
    }
    return loaded;
  };
  EXPECT_EQ(loads(), 2);  // nothing kept: the stepped size, then the exact one
  SetSvgRasterCache(testing_support::TempDir("svg_raster_kept"));
  EXPECT_EQ(loads(), 2);  // the first run keeps both
  EXPECT_EQ(loads(), 1);  // the exact one at once
  SetSvgRasterCache("");
}
