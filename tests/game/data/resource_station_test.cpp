/*
 * Checks the station that loads tables, assets and templates from an assets folder and keeps them
 * in caches. The fixture gives each test a new folder and empty caches, so a test first meets a
 * miss and can then watch the cache answer. Direct loads return at once, while the caching and
 * preloading routines spread their work over frames and need a TestApp to advance them. Failures
 * take different forms: an unknown name gives null, a missing bundle folder throws from a direct
 * load but is logged by a preload, and the verification calls throw a DataError that says what is
 * wrong.
 */
#include "game/data/resource_station.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/assets/bundle.h"
#include "engine/assets/template_registry.h"
#include "engine/core/component.h"
#include "engine/core/log.h"
#include "game/data/city_table.h"
#include "game/data/value_table.h"
#include "tests/game/data/data_test_support.h"

using namespace game;
using engine::AssetKind;
using engine::LogCapture;
using engine::LogLevel;

namespace {

// Gives the typed Load a component to find on the new node.
struct Marker : engine::Component {};

std::unique_ptr<engine::Node> MakeMarked(const std::string&, const std::string& name) {
  auto n = std::make_unique<engine::Node>(name);
  n->AddComponent<Marker>();
  return n;
}

class ResourceStationTest : public ::testing::Test {
 protected:
  // Built before the test body and destroyed after it. A TestApp local to a test is therefore gone
  // before the caches are cleared at the end.
  data_test::TempAssets assets{"station"};
};

}  // namespace

TEST_F(ResourceStationTest, KeysAndPaths) {
  EXPECT_EQ(ResourceStation::Key(eBundle::dogesprite, "Doge1_1_1"), "dogesprite_Doge1_1_1");
  // AssetsPath ends with a slash and BundleFullPath does not, which matters when a file name is
  // appended to either.
  EXPECT_EQ(ResourceStation::AssetsPath(), assets.Dir() + "/");
  EXPECT_EQ(ResourceStation::BundleFullPath(eBundle::doge1_2), assets.Dir() + "/doge1_2");
  EXPECT_EQ(BundleName(eBundle::doge1_3_share), "doge1_3_share");
  EXPECT_EQ(BundleFromName("dogerun1_2"), eBundle::dogerun1_2);
  // Pins the number of font: reordering the enumerators ahead of it would fail here.
  EXPECT_EQ(static_cast<int>(*BundleFromName("font")), 28);
  EXPECT_FALSE(BundleFromName("doge1_4").has_value());
}

TEST_F(ResourceStationTest, TablesAreParsedOnceAndShared) {
  assets.Table("CityTable", R"({"1": {"Name": "CityName_1"}})");
  const CityTable& first = ResourceStation::LoadJson<CityTable>();
  // The file is no longer needed once the table is cached.
  std::filesystem::remove(assets.Path("table/CityTable.json"));
  // With the file gone, this answer can come only from the cache, and the equal addresses show
  // that callers share one table.
  const CityTable& second = ResourceStation::LoadJson<CityTable>();
  EXPECT_EQ(&first, &second);
  EXPECT_EQ(second.Name("1"), "CityName_1");
}

TEST_F(ResourceStationTest, AFailedTableLoadNamesTheFileAndCachesNothing) {
  // The folder exists and the file does not, so the error has to name the file itself.
  std::filesystem::create_directories(assets.Path("table"));
  try {
    ResourceStation::LoadJson<CityTable>();
    ADD_FAILURE() << "no DataError";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find(assets.Path("table/CityTable.json")), std::string::npos)
        << e.what();
  }
  // This text breaks off after "Name":, which tests a file that can be opened but not parsed.
  assets.Table("CityTable", R"({"1": {"Name": )");
  try {
    ResourceStation::LoadJson<CityTable>();
    ADD_FAILURE() << "no DataError";
  } catch (const DataError& e) {
    EXPECT_NE(std::string(e.what()).find("CityTable.json"), std::string::npos) << e.what();
  }
  // Neither failure may leave an entry behind, or the corrected file below would never be read.
  EXPECT_EQ(ResourceStation::TableCacheSize(), 0u);
  // The next request tries again.
  assets.Table("CityTable", R"({"1": {"Name": "CityName_1"}})");
  EXPECT_EQ(ResourceStation::LoadJson<CityTable>().Count(), 1);
}

TEST_F(ResourceStationTest, AssetCacheMissLogsOnceThenServesTheCache) {
  assets.Write("icon/Coin_Light.svg", "<svg/>");
  LogCapture log;
  engine::AssetPtr a = ResourceStation::LoadSprite(eBundle::icon, "Coin_Light");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->kind, AssetKind::Sprite);
  // The line reports a cache miss, not a failed load: the sprite was still read from its file and
  // returned. The count staying at 1 after the second call shows that the cache answered it.
  EXPECT_EQ(log.Count("key = icon_Coin_Light  is NOT EXIST!!!"), 1);
  EXPECT_EQ(ResourceStation::LoadSprite(eBundle::icon, "Coin_Light"), a);
  EXPECT_EQ(log.Count("key = icon_Coin_Light  is NOT EXIST!!!"), 1);
  // A key cached with another kind gives nothing, without a log line.
  EXPECT_EQ(ResourceStation::LoadClip(eBundle::icon, "Coin_Light"), nullptr);
  EXPECT_EQ(ResourceStation::GetAssetFromPool("icon_Coin_Light", AssetKind::Font), nullptr);
  // Counted before the next lookup, which misses the cache again.
  EXPECT_EQ(log.Lines().size(), 1u);
  // A name the bundle lacks gives nothing.
  EXPECT_EQ(ResourceStation::LoadSprite(eBundle::icon, "Nope"), nullptr);
}

TEST_F(ResourceStationTest, LoadAssetsAnswersEveryNameInOrder) {
  assets.Write("dogesprite/A.svg", "<svg/>");
  assets.Write("dogesprite/B.svg", "<svg/>");
  auto got =
      ResourceStation::LoadAssets(eBundle::dogesprite, {"B", "Missing", "A"}, AssetKind::Sprite);
  // The result has one slot for each requested name, in request order. "Missing" keeps its place
  // as null, so callers can match names and results by index.
  ASSERT_EQ(got.size(), 3u);
  EXPECT_EQ(got[0]->name, "B");
  EXPECT_EQ(got[1], nullptr);
  EXPECT_EQ(got[2]->name, "A");
  // The missing name isn't cached, so three requests leave two entries.
  EXPECT_EQ(ResourceStation::AssetCacheSize(), 2u);
}

// Nothing is registered for this bundle and its folder was never made. That counts as a broken
// installation, not as an unknown name, which would give null.
TEST_F(ResourceStationTest, AMissingBundleFolderIsADataError) {
  EXPECT_THROW(ResourceStation::LoadSprite(eBundle::share, "ShareBg1"), DataError);
  EXPECT_THROW(ResourceStation::LoadAllAsset(eBundle::share), DataError);
}

TEST_F(ResourceStationTest, TemplatesAreCachedAndInstantiated) {
  testing_support::TestApp app;
  std::filesystem::create_directories(assets.Path("game"));
  engine::TemplateRegistry::Register("game", "DogeRun", MakeMarked);
  engine::Node* parent = app.scene().CreateNode("parent");

  Marker* m = ResourceStation::Load<Marker>(eBundle::game, "DogeRun", parent, {2, 3}, 90);
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->node()->Parent(), parent);
  // The position is given in two dimensions and z becomes 0.
  EXPECT_EQ(m->node()->LocalPosition(), (engine::Vec3{2, 3, 0}));
  EXPECT_FLOAT_EQ(m->node()->LocalRotation(), 90);
  engine::TemplatePtr cached = ResourceStation::GetTemplateFromPool(eBundle::game, "DogeRun");
  ASSERT_NE(cached, nullptr);
  // Load has left the template in the cache, and LoadAsset returns that same object without making
  // a node from it.
  EXPECT_EQ(ResourceStation::LoadAsset(eBundle::game, "DogeRun"), cached);
  EXPECT_NE(ResourceStation::LoadSceneObject(eBundle::game, "DogeRun", parent), nullptr);
  // Two children, one from Load and one from LoadSceneObject; fetching the template added none.
  EXPECT_EQ(parent->ChildCount(), 2u);

  LogCapture log;
  EXPECT_EQ(ResourceStation::LoadSceneObject(eBundle::game, "NoSuchTemplate", parent), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "NoSuchTemplate"));
}

// More than 100 entries are cached in two halves. For 101 the first half is 101 / 2 = 50, stored
// as soon as the routine starts, and the remaining 51 follow in the next frame. Exactly 100
// entries are stored in one go.
TEST_F(ResourceStationTest, CachingSplitsLargeBundlesOverTwoFrames) {
  testing_support::TestApp app;
  // Makes the bundle in memory, so its size can be chosen freely and no files are read.
  auto bundleOf = [](int n) {
    std::vector<engine::AssetPtr> all;
    for (int i = 0; i < n; ++i) {
      auto a = std::make_shared<engine::Asset>();
      a->name = "T" + std::to_string(i);
      a->kind = AssetKind::Template;
      a->tmpl = std::make_shared<engine::Template>("ui", a->name, MakeMarked);
      all.push_back(a);
    }
    return all;
  };
  struct Case {
    int n;
    // The cache size right after Start, before a frame has passed: a routine runs up to its first
    // wait at once.
    size_t afterStart;
  } cases[] = {{101, 50}, {100, 100}, {1, 1}, {0, 0}};
  for (const auto& c : cases) {
    // Names start again at T0 for each case and the sizes compared are totals, so entries left
    // from the previous case would spoil the counts.
    ResourceStation::ClearCaches();
    engine::Handle h =
        engine::Routines::Start(ResourceStation::CacheAllTemplate(eBundle::ui, bundleOf(c.n)));
    EXPECT_EQ(ResourceStation::TemplateCacheSize(), c.afterStart) << c.n;
    app.Frames(1);
    EXPECT_EQ(ResourceStation::TemplateCacheSize(), static_cast<size_t>(c.n)) << c.n;
    // After storing its last entries the routine waits one more frame before it ends. An empty
    // bundle has finished by the first frame.
    if (c.n > 0) {
      EXPECT_TRUE(h.IsRunning()) << c.n;  // one more frame of waiting
      app.Frames(1);
    }
    EXPECT_FALSE(h.IsRunning()) << c.n;
  }
  // The assets cache splits the same way.
  ResourceStation::ClearCaches();
  // The handle is dropped here, and the routine still carries on in the next frame.
  engine::Routines::Start(ResourceStation::CacheAllAsset(eBundle::ui, bundleOf(101)));
  EXPECT_EQ(ResourceStation::AssetCacheSize(), 50u);
  app.Frames(1);
  EXPECT_EQ(ResourceStation::AssetCacheSize(), 101u);
}

TEST_F(ResourceStationTest, PreloadedSpritesAndTemplatesComeFromTheCaches) {
  testing_support::TestApp app;
  assets.Write("icon/Flag1.svg", "<svg/>");
  assets.Write("icon/Bark.wav", "RIFF");
  assets.Write("game/Arch.svg", "<svg/>");
  engine::TemplateRegistry::Register("game", "House", MakeMarked);
  // This routine and the one below are started together, so the five frames serve both.
  engine::Handle sprites =
      engine::Routines::Start(ResourceStation::PreLoadAllAsset(eBundle::icon, AssetKind::Sprite));
  engine::Handle templates =
      engine::Routines::Start(ResourceStation::PreLoadAllTemplate(eBundle::game));
  app.Frames(5);
  EXPECT_FALSE(sprites.IsRunning());
  EXPECT_FALSE(templates.IsRunning());

  LogCapture log;
  EXPECT_NE(ResourceStation::LoadSprite(eBundle::icon, "Flag1"), nullptr);
  EXPECT_TRUE(log.Lines().empty());  // preloaded: no missing-key line
  EXPECT_NE(ResourceStation::GetTemplateFromPool(eBundle::game, "House"), nullptr);
  // A sprite file of a template bundle is cached as nothing.
  EXPECT_EQ(ResourceStation::GetTemplateFromPool(eBundle::game, "Arch"), nullptr);
  // Flag1 is the one entry. Bark.wav was filtered out by its kind, and Arch.svg belongs to the
  // bundle preloaded for templates.
  EXPECT_EQ(ResourceStation::AssetCacheSize(), 1u);  // the clip was not asked for

  // The routine fills this map through a pointer in later frames, so the map has to outlive it.
  std::map<std::string, engine::AssetPtr> pairs;
  engine::Routines::Start(ResourceStation::PreLoadAllUI(eBundle::icon, &pairs));
  app.Frames(3);
  // PreLoadAllUI takes no kind, so it returns the sprite and the clip alike.
  EXPECT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs.at("Bark")->kind, AssetKind::AudioClip);

  // A bundle without a folder logs and ends instead of failing the frame loop.
  engine::Handle missing =
      engine::Routines::Start(ResourceStation::PreLoadAllTemplate(eBundle::animalrun));
  app.Frames(3);
  EXPECT_FALSE(missing.IsRunning());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "animalrun"));
}

TEST_F(ResourceStationTest, FontsAreTheEntriesOfTheFontManifest) {
  testing_support::TestApp app;
  // No font file is written: the station passes on the path from the manifest without opening it.
  assets.Write("font/fonts.json", R"({"default": "Baloo-Regular", "fonts": {
      "Baloo-Regular": {"regular": "round.ttf"}, "Fonts & Materials/Baloo-Money": {"regular": "/m.ttf"}}})");
  engine::Routines::Start(ResourceStation::PreLoadAllAsset(eBundle::font, AssetKind::Font));
  app.Frames(5);
  LogCapture log;
  engine::AssetPtr regular = ResourceStation::LoadFont(eBundle::font, "Baloo-Regular");
  ASSERT_NE(regular, nullptr);
  // A relative path is resolved against the font folder, while "/m.ttf" below keeps its leading
  // slash and stays unchanged.
  EXPECT_EQ(regular->path, assets.Path("font/round.ttf"));
  EXPECT_TRUE(log.Lines().empty());  // preloaded
  ASSERT_NE(ResourceStation::LoadSdfFont("Fonts & Materials/Baloo-Money"), nullptr);
  EXPECT_EQ(ResourceStation::LoadSdfFont("Fonts & Materials/Baloo-Money")->path, "/m.ttf");
  EXPECT_EQ(ResourceStation::LoadSdfFont("Fonts & Materials/Nope"), nullptr);
}

TEST_F(ResourceStationTest, VerifyInstallationNamesWhatIsMissing) {
  // Verification stops at the first problem it meets. Each step below therefore repairs one thing
  // and expects the next complaint, which also fixes the order: bundle folders, then tables, then
  // the art manifest.
  auto expectMessage = [](const std::string& part) {
    try {
      ResourceStation::VerifyInstallation();
      ADD_FAILURE() << "no DataError";
    } catch (const DataError& e) {
      EXPECT_NE(std::string(e.what()).find(part), std::string::npos) << e.what();
    }
  };
  // Leaves out two folders. The element folder is reported first, and icon comes up once element
  // is satisfied.
  for (eBundle b : ResourceStation::RequiredBundles())
    if (b != eBundle::icon && b != eBundle::element)
      std::filesystem::create_directories(ResourceStation::BundleFullPath(b));
  // A bundle of templates only needs no folder, once its templates are registered.
  expectMessage(ResourceStation::BundleFullPath(eBundle::element));
  engine::TemplateRegistry::Register("element", "ItemRunner", MakeMarked);
  expectMessage(ResourceStation::BundleFullPath(eBundle::icon));
  std::filesystem::create_directories(ResourceStation::BundleFullPath(eBundle::icon));
  expectMessage(ResourceStation::TablePath("CHDIndexTable"));
  // Every table present and well formed, except a broken value table.
  for (const auto& name : ResourceStation::TableNames()) assets.Table(name, "{}");
  // An empty object is enough for the other tables, but the value table needs its Common row.
  expectMessage(ResourceStation::TablePath("ValueTable"));
  assets.Table("ValueTable", R"({"Common": {}})");
  // EN is a number where text is needed.
  assets.Table("LocalizationTable", R"({"AppName": {"EN": 5}})");
  // Verification may already have cached the earlier, valid table, which would hide the file just
  // rewritten. No clearing is needed after the next step, because a failed load caches nothing.
  ResourceStation::ClearCaches();
  expectMessage(ResourceStation::TablePath("LocalizationTable"));
  assets.Table("LocalizationTable", "{}");
  // Every folder and file the art manifest lists, also of a bundle with compiled-in templates.
  expectMessage("the art manifest " + assets.Path("art_manifest.json") + " is missing");
  assets.Write("art_manifest.json",
               R"({"bundles": {"icon": ["AppIcon.svg"], "ui": ["Panel.svg"]}})");
  // With a template registered, ui passes the bundle check even without its folder. The complaint
  // that follows comes from the art manifest, which lists a file there.
  engine::TemplateRegistry::Register("ui", "Panel", MakeMarked);
  assets.Write("icon/AppIcon.svg", "<svg/>");
  std::filesystem::remove_all(ResourceStation::BundleFullPath(eBundle::ui));
  expectMessage("the bundle folder " + ResourceStation::BundleFullPath(eBundle::ui) +
                " is missing");
  std::filesystem::create_directories(ResourceStation::BundleFullPath(eBundle::ui));
  expectMessage(ResourceStation::BundleFullPath(eBundle::ui) + "/Panel.svg is missing");
  assets.Write("ui/Panel.svg", "<svg/>");
  EXPECT_NO_THROW(ResourceStation::VerifyInstallation());
}

// The art manifest is read up to its "bundles" member, wherever that stands; a manifest
// without a readable "bundles" object is malformed.
TEST_F(ResourceStationTest, VerifyArtReadsTheBundlesOfTheManifest) {
  assets.Write("icon/AppIcon.svg", "<svg/>");
  // The complete message, with the path, that the "malformed" cases below stand for.
  const std::string malformed =
      "the art manifest " + assets.Path("art_manifest.json") + " is malformed";
  struct Case {
    const char* manifest;
    const char* message;  // "" when it passes
  };
  // The first manifest breaks off after "x": and still passes, because reading ends once "bundles"
  // is complete; the nested "notes" before it is skipped. The last one breaks off inside "bundles"
  // and fails. A bundle whose value is a string instead of a list is accepted, but "bundles"
  // itself has to be an object.
  for (const Case& c : std::initializer_list<Case>{
           {R"({"notes": {"a": [1, {"b": 2}]}, "bundles": {"icon": ["AppIcon.svg"]}, "x": )", ""},
           {R"({"bundles": {"icon": ["AppIcon.svg", "Gone.svg"]}})", "Gone.svg is missing"},
           {R"({"bundles": {"icon": "AppIcon.svg"}, "files": {}})", ""},
           {R"({"bundles": ["icon"]})", "malformed"},
           {R"({"bundles": 3})", "malformed"},
           {R"(["bundles"])", "malformed"},
           {R"({"files": {}})", "malformed"},
           {R"({"bundles": {"icon": ["AppIcon.svg")", "malformed"},
       }) {
    SCOPED_TRACE(c.manifest);
    assets.Write("art_manifest.json", c.manifest);
    try {
      ResourceStation::VerifyArt();
      // Reached when nothing was thrown, which is right only for a case with an empty message.
      EXPECT_STREQ(c.message, "");
    } catch (const DataError& e) {
      const std::string want = std::string(c.message) == "malformed" ? malformed : c.message;
      // Searching for an empty string always succeeds, so without this check an error in a case
      // that should pass would go unnoticed.
      EXPECT_FALSE(want.empty()) << e.what();
      EXPECT_NE(std::string(e.what()).find(want), std::string::npos) << e.what();
    }
  }
}
