// Scene pieces both rendering benchmarks use: the camera, the doge bodies their sprites show,
// and a canvas with a panel of 12 buttons, 12 icons and a slider and a scroll list of 9 rows,
// whose root node is returned (texts are added by each).
#pragma once

#include <string>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_builder.h"

namespace bench {

inline const char* const kDogeBodies[12] = {"Doge1_1_1", "Doge1_2_1", "Doge1_3_1", "Doge1_4_1",
                                            "Doge1_5_1", "Doge1_6_1", "Doge2_1_1", "Doge2_2_1",
                                            "Doge2_3_1", "Doge2_4_1", "Doge2_5_1", "Doge2_6_1"};

// The main camera at the origin, 9.6 units from the middle to the top of the window.
inline void AddBenchCamera(engine::Scene& scene) {
  engine::Node* cam = scene.CreateNode("Camera");
  cam->SetTag("MainCamera");
  cam->SetLocalPosition({0, 0, -10});
  cam->AddComponent<engine::Camera>()->orthographicSize = 9.6f;
}

inline engine::Node* AddWidgetCanvas(engine::Scene& scene) {
  using namespace engine;
  Canvas* canvas = UiBuilder::CreateCanvas(scene, "Canvas");
  Node* root = canvas->node();
  Image* panel =
      UiBuilder::CreateImage(root, "Panel", Sprite("ui", "Panel"), {0, -600}, {1000, 640});
  Node* p = panel->node();
  for (int i = 0; i < 12; ++i)
    UiBuilder::CreateButton(
        p, "Button" + std::to_string(i), Sprite("ui", i % 2 ? "Button_Green" : "Button_Blue"),
        "Buy " + std::to_string(i), {-375.f + (i % 4) * 250, 220.f - (i / 4) * 130}, {230, 110}, 36)
        ->SetInteractable(i % 5 != 0);
  for (int i = 0; i < 12; ++i)
    UiBuilder::CreateImage(p, "Icon" + std::to_string(i),
                           Sprite("icon", "Flag" + std::to_string(1 + i % 3)),
                           {-450.f + i * 80, -180}, {70, 70});
  UiBuilder::CreateSlider(p, "Slider", {0, -250}, {600, 36}, Sprite("ui", "SliderBg"),
                          Sprite("ui", "SliderFill"), Sprite("ui", "SliderHandle"))
      ->SetValueWithoutNotify(0.4f);
  ScrollRect* sv = UiBuilder::CreateScrollView(root, "List", {0, 300}, {600, 500}, {600, 1400});
  for (int i = 0; i < 9; ++i) {
    Image* row = UiBuilder::CreateImage(sv->content->node(), "Row" + std::to_string(i),
                                        Sprite("ui", "Row"), {0, -60.f - i * 130}, {560, 120});
    auto* rt = row->rectTransform();
    rt->anchorMin = rt->anchorMax = {0.5f, 1};
    rt->SetAnchoredPosition({0, -60.f - i * 130});
  }
  return root;
}

}  // namespace bench
