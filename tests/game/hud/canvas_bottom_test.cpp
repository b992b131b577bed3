/*
 * Checks the HUD's bottom bar and how the main canvas adapts to the screen. The bar is built under
 * a HUD canvas after the city templates are registered, then switched between cities or measured
 * on a wide screen. The last test sends screen classes through the DpiSystem singleton, which
 * outlives the canvas, so it also covers what happens to a notification once the canvas is
 * destroyed.
 */
#include "game/hud/canvas_bottom.h"

#include <gtest/gtest.h>

#include "engine/core/node.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/city/city_templates.h"
#include "game/city/function_button.h"
#include "game/data/localization_table.h"
#include "game/hud/canvas_main.h"
#include "game/save/player_data_system.h"
#include "tests/support/test_app.h"

using namespace game;

namespace {

TEST(CanvasBottom, ChangeCityShowsTheCitysFlagNameAndUpgrades) {
  testing_support::TestApp app;
  RegisterCityTemplates();
  PlayerDataSystem::Instance()->Initialize();
  engine::Canvas* hud = engine::UiBuilder::CreateCanvas(app.scene(), "CanvasMain");
  CanvasBottom* bottom = CanvasBottom::Create(hud->node());
  ASSERT_NE(bottom->funBtn, nullptr);
  app.Frames(1);
  // Ending on 1 makes the last change go back to a lower city, so flag, name and upgrades must
  // follow in both directions.
  for (int city : {2, 3, 1}) {
    bottom->ChangeCity(city);
    EXPECT_EQ(bottom->cityFlag->sprite, engine::Sprite("icon", "Flag" + std::to_string(city)));
    EXPECT_EQ(bottom->cityName->text,
              LocalizationTable::LocalizationText("CityName_" + std::to_string(city)));
    EXPECT_EQ(bottom->funBtn->CurrentCity(), city);
  }
}

TEST(CanvasBottom, TheUpgradesKeepTheirShareOfAWideBar) {
  testing_support::TestApp app;
  RegisterCityTemplates();
  // A 4:3 screen drawn at its class's 1440-unit width.
  app.platform().SetSize(1536, 2048);
  engine::Canvas* hud = engine::UiBuilder::CreateCanvas(app.scene(), "CanvasMain", 0, {1440, 1920});
  CanvasBottom* bottom = CanvasBottom::Create(hud->node());
  ASSERT_NE(bottom->funBtn, nullptr);
  app.Frames(1);
  // Corners 0 and 2 are diagonally opposite, so the mean of their x values is the node's centre
  // whatever its pivot.
  auto centreX = [](engine::Node* n) {
    engine::Vec2 c[4];
    n->GetComponent<engine::RectTransform>()->GetWorldCorners(c);
    return (c[0].x + c[2].x) * 0.5f;
  };
  // The canvas spans -720 to 720. Three equal shares are 480 wide each, which puts their centres
  // at -480, 0 and 480.
  EXPECT_NEAR(centreX(bottom->funBtn->speed->node()), -480.f, 1.f);
  EXPECT_NEAR(centreX(bottom->funBtn->price->node()), 0.f, 1.f);
  EXPECT_NEAR(centreX(bottom->funBtn->countDown->node()), 480.f, 1.f);
}

TEST(CanvasMain, FollowsTheScreenClass) {
  testing_support::TestApp app;
  engine::Canvas* hud = engine::UiBuilder::CreateCanvas(app.scene(), "CanvasMain");
  auto* main = hud->node()->AddComponent<CanvasMain>();
  ASSERT_EQ(main->canvasScaler, hud->node()->GetComponent<engine::CanvasScaler>());
  DpiSystem::Instance()->Notify(DpiValue(12.6f, {1150, 2686}));
  EXPECT_EQ(main->canvasScaler->referenceResolution, engine::Vec2(1150, 2686));
  // The frame after Destroy lets the removal finish before the next notification is sent.
  hud->node()->Destroy();
  app.Frames(1);
  DpiSystem::Instance()->Notify(DpiValue(9.6f, {1080, 1920}));  // no longer registered: no crash
}

}  // namespace
