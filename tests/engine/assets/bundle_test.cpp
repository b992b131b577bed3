/*
 * Exercises the asset bundles over real folders: which files a bundle lists, how a name and a kind
 * pick one asset, and how templates registered in code share a bundle with files on disk. Each
 * fixture test starts with its own temporary folder and an emptied TemplateRegistry, writes files
 * or registers factories, and only then opens the bundle or looks a template up. The registry is
 * shared by the whole process, so what one test registers would otherwise reach the next.
 * Instantiation without a parent and asynchronous loading also need a TestApp, which supplies the
 * active scene and the frames.
 */
#include "engine/assets/bundle.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/assets/template_registry.h"
#include "engine/core/node.h"
#include "engine/routine/routine.h"
#include "tests/support/test_app.h"

using namespace engine;

namespace {

void WriteFile(const std::string& path, const std::string& text) {
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The temporary stream closes at the end of this statement, so the text is on disk before a test
  // opens the bundle.
  std::ofstream(path) << text;
}

class BundleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::TempDir("bundle");
    TemplateRegistry::Clear();
  }
  // Cleared here as well as in SetUp, so that tests outside this fixture don't find these
  // factories either.
  void TearDown() override { TemplateRegistry::Clear(); }
  std::string dir;
};

// The prefix makes the factory's own name differ from the template's, so a test can tell which of
// the two an instance ends up with.
std::unique_ptr<Node> Named(const std::string&, const std::string& name) {
  return std::make_unique<Node>("factory-" + name);
}

}  // namespace

TEST(AssetKind, FollowsTheFileExtension) {
  struct Case {
    const char* file;
    AssetKind kind;
  } cases[] = {{"CityTable.json", AssetKind::Text},        {"a.TXT", AssetKind::Text},
               {"Doge1_1_1.svg", AssetKind::Sprite},       {"icon.PNG", AssetKind::Sprite},
               {"Bark.wav", AssetKind::AudioClip},         {"Theme.ogg", AssetKind::AudioClip},
               {"Baloo-Regular.font", AssetKind::Font},    {"x.ttf", AssetKind::Font},
               {"AnimationCurve.curve", AssetKind::Curve}, {"notes", AssetKind::Other},
               {"shader.glsl", AssetKind::Other}};
  // The extension is matched whatever its case, as TXT and PNG show; an unknown extension, or
  // none, gives Other.
  for (const auto& c : cases) EXPECT_EQ(KindFromFileName(c.file), c.kind) << c.file;
}

TEST_F(BundleTest, MissingFolderDoesNotOpenUnlessTheBundleHasTemplates) {
  EXPECT_EQ(Bundle::Open(dir, "icon"), nullptr);
  EXPECT_EQ(Bundle::Open(dir, ""), nullptr);
  // One registered template is enough to open a bundle that has no folder; its file list is then
  // empty.
  TemplateRegistry::Register("element", "ItemRunner", Named);
  auto b = Bundle::Open(dir, "element");
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->ListFiles().empty());
  EXPECT_EQ(b->ListNames(), (std::vector<std::string>{"ItemRunner"}));
}

TEST_F(BundleTest, ListsFilesAndTemplatesAndLoadsByNameAndKind) {
  WriteFile(dir + "/game/b.svg", "<svg/>");
  WriteFile(dir + "/game/a.json", "{\"x\":1}");
  WriteFile(dir + "/game/House.svg", "<svg/>");
  WriteFile(dir + "/game/.hidden", "");
  WriteFile(dir + "/game/README.md", "notes");
  TemplateRegistry::Register("game", "House", Named);
  TemplateRegistry::Register("ui", "Other", Named);

  // A link to a file is a file (an assets folder of links is an installation too); a folder
  // or a link to one, and a dangling link, are not.
  WriteFile(dir + "/elsewhere/c.svg", "<svg/>");
  std::filesystem::create_symlink(dir + "/elsewhere/c.svg", dir + "/game/c.svg");
  // This link and the folder sub.svg below carry a sprite's extension, so only a check of what the
  // entry really is keeps them out of the list.
  std::filesystem::create_symlink(dir + "/elsewhere", dir + "/game/linked.svg");
  std::filesystem::create_symlink(dir + "/nowhere.svg", dir + "/game/dangling.svg");
  std::filesystem::create_directories(dir + "/game/sub.svg");

  auto b = Bundle::Open(dir, "game");
  ASSERT_NE(b, nullptr);
  // The order is by character code, capitals first, so House.svg comes before a.json. The hidden
  // file and README.md are left out.
  EXPECT_EQ(b->ListFiles(), (std::vector<std::string>{"House.svg", "a.json", "b.svg", "c.svg"}));
  std::vector<std::string> listed;
  EXPECT_FALSE(Bundle::ListFolder(dir + "/none", &listed));
  EXPECT_FALSE(Bundle::ListFolder(dir + "/game/a.json", &listed));
  EXPECT_TRUE(Bundle::ListFolder(dir + "/elsewhere", &listed));
  EXPECT_EQ(listed, std::vector<std::string>{"c.svg"});
  // House appears twice, once for the template and once for House.svg: four files and one template
  // make five names, and LoadAll below returns five assets to match.
  EXPECT_EQ(b->ListNames(), (std::vector<std::string>{"House", "House", "a", "b", "c"}));

  AssetPtr text = b->Load("a");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->kind, AssetKind::Text);
  EXPECT_EQ(text->text, "{\"x\":1}");
  EXPECT_EQ(text->bundle, "game");
  EXPECT_EQ(b->Load("a", AssetKind::Sprite), nullptr);

  // The template wins a name it shares with a file, unless a sprite is asked for.
  EXPECT_EQ(b->Load("House")->kind, AssetKind::Template);
  AssetPtr sprite = b->Load("House", AssetKind::Sprite);
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->path, dir + "/game/House.svg");
  EXPECT_EQ(b->Load("missing"), nullptr);

  auto all = b->LoadAll();
  ASSERT_EQ(all.size(), 5u);
  EXPECT_EQ(all[0]->kind, AssetKind::Template);
  // The three sprites are House.svg, b.svg and the linked c.svg; the House template is not counted
  // among them.
  EXPECT_EQ(b->LoadAll(AssetKind::Sprite).size(), 3u);
  EXPECT_EQ(b->LoadAll(AssetKind::Template).size(), 1u);
}

TEST_F(BundleTest, FamiliesListTheirNamesWhenAskedAndBuildNamedInstances) {
  std::vector<std::string> ids = {"Doge1_1_1"};
  // The list is captured by reference and read at each lookup, so an id added after registration
  // is found without registering the family again.
  TemplateRegistry::RegisterFamily(
      "doge1_1", [&] { return ids; }, Named);
  EXPECT_EQ(TemplateRegistry::Names("doge1_1"), ids);
  EXPECT_EQ(TemplateRegistry::Find("doge1_1", "Doge1_1_2"), nullptr);
  ids.push_back("Doge1_1_2");
  TemplatePtr t = TemplateRegistry::Find("doge1_1", "Doge1_1_2");
  ASSERT_NE(t, nullptr);
  // The pointers are compared: a second lookup must return the same template, not an equal new
  // one.
  EXPECT_EQ(TemplateRegistry::Find("doge1_1", "Doge1_1_2"), t);

  Node parent("parent");
  Node* instance = t->Instantiate(&parent);
  ASSERT_NE(instance, nullptr);
  EXPECT_EQ(instance->Parent(), &parent);
  EXPECT_EQ(instance->Name(), "Doge1_1_2");  // named after the template, not by the factory
}

TEST_F(BundleTest, InstantiateWithoutParentUsesTheActiveScene) {
  testing_support::TestApp app;
  TemplateRegistry::Register("game", "House", Named);
  Node* n = TemplateRegistry::Find("game", "House")->Instantiate();
  ASSERT_NE(n, nullptr);
  EXPECT_EQ(n->Parent(), app.scene().Root());
}

TEST_F(BundleTest, AsyncLoadTakesAFrameToOpenAndOneToLoad) {
  testing_support::TestApp app;
  WriteFile(dir + "/icon/Flag1.svg", "<svg/>");
  std::vector<AssetPtr> out;
  bool opened = false;
  // The routine writes its results through these pointers, so out and opened must stay alive while
  // it runs.
  Handle h = Routines::Start(Bundle::LoadAllAsync(dir, "icon", AssetKind::Sprite, &out, &opened));
  app.Frames(1);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(out.empty());
  app.Frames(1);
  ASSERT_EQ(out.size(), 1u);
  EXPECT_EQ(out[0]->name, "Flag1");
  EXPECT_FALSE(h.IsRunning());

  // Starts as true so that the check below passes only if the routine itself writes false for the
  // missing folder.
  bool missingOpened = true;
  Routines::Start(Bundle::LoadAllAsync(dir, "share", AssetKind::Any, &out, &missingOpened));
  app.Frames(1);
  EXPECT_FALSE(missingOpened);
}
