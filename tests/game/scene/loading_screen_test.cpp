/*
 * Exercises the loading screen: its footprints, slider and percent text, its place above other
 * canvases, and the language of its texts. The tests set a SceneLoader's progress by hand and run
 * frames, and the screen copies that progress into its widgets. The language comes from the game
 * options until IsLoading is set, then from the stored preference.
 */
#include "game/scene/loading_screen.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/base/game_options.h"
#include "game/data/resource_station.h"
#include "game/save/preference_system.h"
#include "game/scene/scene_loader.h"
#include "tests/support/test_app.h"

using namespace game;
using testing_support::TestApp;

namespace {

// The comparison is exact, so a footprint counts as lit only when its colour is precisely white.
bool IsLit(const engine::Image* image) { return image->color == engine::Color::White(); }

// How many footprints are lit, checking that they are the first ones and that the rest kept
// their dim look.
int LitPrefix(const std::vector<engine::Image*>& prints) {
  int lit = 0;
  while (lit < static_cast<int>(prints.size()) && IsLit(prints[lit])) ++lit;
  // Starting after the lit run catches a gap: a white footprint behind a dim one fails here
  // instead of being added to the count.
  for (size_t i = lit; i < prints.size(); ++i)
    EXPECT_EQ(prints[i]->color, LoadingScreen::FootPrintDim) << "footprint " << i + 1;
  return lit;
}

// A column of the installed text table, read straight from its file.
std::string TableText(const std::string& id, const std::string& language) {
  // Reading the file directly bypasses ResourceStation's cache, whose size one of the tests below
  // checks.
  std::ifstream in(ResourceStation::TablePath(LocalizationTable::TableName));
  nlohmann::json table = nlohmann::json::parse(in);
  return table.at(id).at(language).get<std::string>();
}

class LoadingScreenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Both language settings are global, so they are saved here and put back in TearDown.
    // Otherwise the choice made in one test would reach the next.
    savedLang_ = GameOptions::Get().lang;
    savedNowLanguage_ = PreferenceSystem::NowLanguage();
    GameOptions::Get().lang = "EN";
    PreferenceSystem::IsLoading = false;
  }
  void TearDown() override {
    GameOptions::Get().lang = savedLang_;
    PreferenceSystem::SetNowLanguage(savedNowLanguage_);
    PreferenceSystem::IsLoading = false;
  }
  LoadingScreen* Make(TestApp& t) {
    loaderNode_ = t.scene().CreateNode("Loader");
    LoadingScreen* screen = loaderNode_->AddComponent<LoadingScreen>();
    // A loader that is not started: the test sets its progress.
    screen->sceneLoader = &loader_;
    return screen;
  }

  SceneLoader loader_;
  engine::Node* loaderNode_ = nullptr;
  std::optional<std::string> savedLang_;
  eLanguage savedNowLanguage_ = eLanguage::EN;
};

}  // namespace

TEST(LoadingScreenFootPrints, EachLightsAtItsThresholdAndNoneGoesOut) {
  struct Case {
    float percentage;
    int lit;
  };
  // Footprint n lights at n tenths, the threshold included: 0.09 lights none, 0.1 lights one and
  // 0.45 lights four. Progress above 1 still lights just the ten there are.
  const Case cases[] = {{0.f, 0},  {0.09f, 0}, {0.1f, 1}, {0.45f, 4},
                        {0.5f, 5}, {0.99f, 9}, {1.f, 10}, {1.4f, 10}};
  for (const Case& c : cases) {
    // Each case needs fresh, dim footprints, because lit ones do not go out again.
    std::vector<std::unique_ptr<engine::Image>> owned;
    std::vector<engine::Image*> prints;
    for (int i = 0; i < 10; ++i) {
      owned.push_back(std::make_unique<engine::Image>());
      owned.back()->color = LoadingScreen::FootPrintDim;
      prints.push_back(owned.back().get());
    }
    LoadingScreen::ShowFootPrints(prints, c.percentage);
    EXPECT_EQ(LitPrefix(prints), c.lit) << "percentage " << c.percentage;
    // A lower progress later leaves lit footprints as they are.
    LoadingScreen::ShowFootPrints(prints, 0.f);
    EXPECT_EQ(LitPrefix(prints), c.lit) << "after " << c.percentage;
  }
}

TEST_F(LoadingScreenTest, FollowsTheLoadersProgressEveryFrame) {
  TestApp t;
  LoadingScreen* screen = Make(t);
  // The index 4 used below needs the full list, so a short one ends the test here.
  ASSERT_EQ(screen->ImageFootPrint.size(), static_cast<size_t>(LoadingScreen::FOOT_PRINT_COUNT));
  loader_.slider = 0.45f;
  t.Frames(1);
  // 0.45 is past the fourth threshold and short of the fifth, while the slider and the text show
  // the exact value.
  EXPECT_EQ(LitPrefix(screen->ImageFootPrint), 4);
  EXPECT_FALSE(IsLit(screen->ImageFootPrint[4]));
  EXPECT_FLOAT_EQ(screen->slider->Value(), 0.45f);
  EXPECT_EQ(screen->TextPercent->GetText(), "45%");

  loader_.slider = 1.f;
  t.Frames(1);
  EXPECT_EQ(LitPrefix(screen->ImageFootPrint), 10);
  EXPECT_FLOAT_EQ(screen->slider->Value(), 1.f);
  EXPECT_EQ(screen->TextPercent->GetText(), "100%");
}

TEST_F(LoadingScreenTest, CanvasCoversTheGameSceneAndHidesWithTheLoader) {
  TestApp t;
  // Scene 1 brings a canvas with sorting order 100, so the loading screen has to rank above that
  // to end up on top.
  engine::SceneManager::Register(1, "Game", [](engine::Scene& s) {
    auto* other = s.CreateNode("Hud")->AddComponent<engine::Canvas>();
    other->sortingOrder = 100;
  });
  LoadingScreen* screen = Make(t);
  // Without this the scene change would destroy the loader node, and the loading screen with it.
  engine::SceneManager::DontDestroyOnLoad(loaderNode_);
  engine::SceneManager::LoadScene(1);
  // The scene change needs frames to take effect, so the index is checked after them.
  t.Frames(2);
  ASSERT_EQ(t.scene().BuildIndex(), 1);
  std::vector<engine::Canvas*> shown = engine::Canvas::RootCanvases(t.scene());
  ASSERT_EQ(shown.size(), 2u);
  // The last canvas in the list is the topmost one.
  EXPECT_EQ(shown.back(), screen->canvas) << "the loading screen is drawn above the game";
  EXPECT_TRUE(screen->ImageBackground->raycastTarget) << "taps must not reach the game below";

  // The loader hides by deactivating its node (OnInitialEnd).
  loaderNode_->SetActive(false);
  // A canvas on an inactive node drops out of the list, which leaves the one from the game scene.
  shown = engine::Canvas::RootCanvases(t.scene());
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_NE(shown.front(), screen->canvas);
}

TEST_F(LoadingScreenTest, TextsSpeakTheChosenLanguageWithoutFixingTheSharedTable) {
  // The cache is shared by the whole process and may already hold tables, so its size is compared
  // with this starting value.
  const size_t tablesBefore = ResourceStation::TableCacheSize();
  GameOptions::Get().lang = "JP";
  TestApp t;
  LoadingScreen* screen = Make(t);
  EXPECT_EQ(screen->TextAppName->GetText(), TableText(LoadingScreen::APP_NAME_ID, "JP"));
  EXPECT_EQ(screen->TextLoading->GetText(), TableText(LoadingScreen::LOADING_ID, "JP"));
  // The shared text table fixes the game's language when first read; the loader's switch
  // must come first.
  EXPECT_EQ(ResourceStation::TableCacheSize(), tablesBefore);

  // Once the loader has switched, its choice holds.
  PreferenceSystem::SetNowLanguage(eLanguage::ZH_CH);
  PreferenceSystem::IsLoading = true;
  // The texts are refreshed during a frame, not at the moment the language changes.
  t.Frames(1);
  EXPECT_EQ(screen->TextAppName->GetText(), TableText(LoadingScreen::APP_NAME_ID, "ZH_CH"));
  EXPECT_EQ(screen->TextLoading->GetText(), TableText(LoadingScreen::LOADING_ID, "ZH_CH"));
}
