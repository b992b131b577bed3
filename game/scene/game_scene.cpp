#include "game/scene/game_scene.h"

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/render/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_builder.h"
#include "game/base/common.h"
#include "game/base/dev_hooks.h"
#include "game/base/game_options.h"
#include "game/camera/dpi_system.h"
#include "game/camera/main_camera.h"
#include "game/camera/scroll_camera.h"
#include "game/city/city_controller.h"
#include "game/city/city_templates.h"
#include "game/hud/canvas_bottom.h"
#include "game/hud/canvas_left.h"
#include "game/hud/canvas_main.h"
#include "game/hud/canvas_right.h"
#include "game/hud/canvas_top.h"
#include "game/popups/popup_option.h"
#include "game/popups/popup_rows.h"
#include "game/popups/shop_guide.h"
#include "game/scene/game_system.h"
#include "game/track/track_templates.h"
#include "game/tutorial/tutorial_system.h"
#include "game/ui/ui_station.h"

namespace game {

void RegisterGameSceneTemplates() {
  RegisterCityTemplates();
  RegisterPopupRows();
  RegisterMenuPopupTemplates();
  RegisterTrackTemplates();
}

void BuildGameScene(engine::Scene& scene) {
  const DpiValue screen = DpiSystem::GetDpiValue();

  // The camera looks at city 1 from the start; the scroll view moves it up and down.
  engine::Node* camNode = scene.CreateNode("Main Camera");
  camNode->SetTag("MainCamera");
  camNode->SetLocalPosition({0, 0, -10});
  auto* camera = camNode->AddComponent<engine::Camera>();
  camera->orthographicSize = screen.CameraSize;
  camera->backgroundColor = Common::HexToColor("8CD86A");
  auto* mainCamera = camNode->AddComponent<MainCamera>();
  mainCamera->Camera = camera;

  // The spine first: it loads the saved game before anything reads it.
  engine::Node* spine = scene.CreateNode("GameSystem");
  auto* game = spine->AddComponent<GameSystem>();
  game->thisObject = spine;
  game->mainCamera = mainCamera;

  engine::Node* cities = scene.CreateNode("CityController");
  game->cityCtrler = cities->AddComponent<CityController>();

  // The heads-up display: the scroll view over the whole map at the bottom, the bars above it.
  engine::Canvas* hud =
      engine::UiBuilder::CreateCanvas(scene, "CanvasMain", kHudCanvasOrder, screen.Resolutions, 0);
  hud->node()->AddComponent<CanvasMain>();
  ScrollCamera::Create(hud, camNode, CityController::LastestCityPosY());
  CanvasTop::Create(hud->node());
  CanvasLeft::Create(hud->node());
  CanvasRight::Create(hud->node());
  game->canvasBottom = CanvasBottom::Create(hud->node());

  // The popups, above the heads-up display; closed ones wait in "Disable".
  engine::Canvas* popups = engine::UiBuilder::CreateCanvas(scene, "CanvasPopup", kPopupCanvasOrder,
                                                           screen.Resolutions, 0);
  popups->node()->AddComponent<CanvasMain>();
  engine::Node* holder = popups->node()->CreateChild("Disable");
  holder->AddComponent<engine::RectTransform>()->Stretch();
  holder->SetActive(false);
  popups->node()->AddComponent<UIStation>();
  // The tutorial's "Shop" step points at the map and the house popup.
  TutorialSystem::Instance()->SetShopGuide(std::make_unique<ShopGuide>());
  // Its caption hides no house or sign: the lesson is about them. They stand still, so the list
  // is renewed once a second (a house replaces its sign when bought).
  struct Boxes {
    double until = -1;
    std::vector<engine::Rect> list;
  };
  auto boxes = std::make_shared<Boxes>();
  TutorialSystem::Instance()->SetCaptionKeepClear([boxes] {
    const double now = engine::Time::TimeSinceStart();
    if (now >= boxes->until) {
      boxes->until = now + 1.0;
      boxes->list = ShopGuide::HouseBoxes();
    }
    return boxes->list;
  });

  // The development layer's objects (the debug overlay, the built-in player), when installed.
  if (const auto& addDev = DevHooks::Instance()->addToGameScene) addDev(scene);
}

}  // namespace game
