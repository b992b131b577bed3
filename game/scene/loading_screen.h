// LoadingScreen: the picture the loading scene shows while the loader works. It builds a
// screen-space canvas under the loader's node (so it survives into the game scene and hides with
// the loader) with the background, the logo and app name, a trail of footprints, a progress
// slider and a caption, and follows the loader's progress every frame.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/data/localization_table.h"

namespace engine {
class Canvas;
class CanvasScaler;
class Image;
class RectTransform;
class Slider;
class Text;
}  // namespace engine

namespace game {

class SceneLoader;

class LoadingScreen : public engine::Component {
 public:
  static constexpr int FOOT_PRINT_COUNT = 10;
  // Drawn above every canvas of the game scene while the loader is still showing.
  static constexpr int SORTING_ORDER = 1000;
  // Text IDs of the app name and of the caption under the slider.
  static constexpr const char* APP_NAME_ID = "AppName";
  static constexpr const char* LOADING_ID = "Loading";
  // The footprints' look before their threshold is passed.
  static constexpr engine::Color FootPrintDim{0.45f, 0.45f, 0.5f, 0.35f};

  // The loader whose `slider` is shown; found on the same node when the component is created.
  SceneLoader* sceneLoader = nullptr;
  engine::Canvas* canvas = nullptr;
  engine::CanvasScaler* CanvasScaler = nullptr;
  // The footprints, in order of progress.
  std::vector<engine::Image*> ImageFootPrint;
  engine::Slider* slider = nullptr;
  engine::Image* ImageBackground = nullptr;
  engine::Image* ImageLogo = nullptr;
  engine::Text* TextAppName = nullptr;
  engine::Text* TextLoading = nullptr;
  engine::Text* TextPercent = nullptr;

  void Awake() override;
  void Update() override;

  // Shows a progress (0 to 1; more is shown as full) on the slider, the footprints and the
  // percentage. The loader's progress replaces it on the next frame when there is a loader.
  void SetProgress(float progress);
  float Progress() const { return progress_; }

  // With n footprints, footprint i (from 1) turns white once `percentage` >= i / n; the others
  // keep the look they have.
  static void ShowFootPrints(const std::vector<engine::Image*>& footPrints, float percentage);

 private:
  void Build();
  void FitBackground();
  // Shows the app name and the caption in a language.
  void FillTexts(eLanguage language);

  // The slider's fill, cut to the progress (the slider itself no longer sizes it).
  engine::Image* fillImage_ = nullptr;
  float progress_ = -1;
  // The text table as read for this screen alone: the shared table fixes the language of the
  // whole game when it is first read, which must wait for the loader's language switch.
  std::unique_ptr<TableBase<LocalizationData>> texts_;
  eLanguage shownLanguage_ = eLanguage::EN;
  bool languageSwitched_ = false;
};

}  // namespace game
