#include "game/scene/loading_screen.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/base/data_error.h"
#include "game/base/game_options.h"
#include "game/camera/dpi_system.h"
#include "game/data/localization_table.h"
#include "game/data/resource_station.h"
#include "game/save/preference_system.h"
#include "game/scene/scene_loader.h"

namespace game {

namespace {

// The background art's shape (LoadingBg.svg is drawn at 540 x 960).
constexpr float kBackgroundAspect = 540.f / 960.f;
constexpr engine::Color kInk{0.36f, 0.22f, 0.11f, 1};
constexpr engine::Color kCream{1.f, 0.97f, 0.9f, 1};

// Layout in canvas units. The title, caption and trail sit in the clear sky between the logo
// and the doge of the background, measured from the canvas centre; the slider keeps to the
// bottom edge of every screen shape.
constexpr engine::Vec2 kLogoPos{0, 450};
constexpr engine::Vec2 kLogoSize{760, 380};
constexpr engine::Vec2 kNamePos{0, 195};
constexpr engine::Vec2 kNameSize{900, 130};
constexpr engine::Vec2 kCaptionPos{0, 70};
constexpr engine::Vec2 kCaptionSize{820, 70};
constexpr float kTrailY = -45;
constexpr float kTrailStep = 86;
constexpr float kTrailSway = 16;  // left and right paws alternate above and below the line
constexpr float kFootPrintSize = 70;
constexpr float kSliderBottom = 96;  // the slider's centre above the bottom edge
constexpr engine::Vec2 kSliderSize{820, 56};

engine::Image* AddImage(engine::Node* parent, const char* name, const char* sprite,
                        engine::Vec2 pos, engine::Vec2 size) {
  engine::Image* image =
      engine::UiBuilder::CreateImage(parent, name, engine::Sprite("ui", sprite), pos, size);
  image->raycastTarget = false;
  return image;
}

engine::Text* AddText(engine::Node* parent, const char* name, float fontSize, engine::Vec2 pos,
                      engine::Vec2 size, engine::Color color) {
  engine::Text* text = engine::UiBuilder::CreateText(parent, name, "", fontSize, pos, size, color);
  text->font = LocalizationTable::DefaultFont;
  text->bestFit = true;
  text->raycastTarget = false;
  return text;
}

}  // namespace

void LoadingScreen::Awake() {
  if (!sceneLoader) sceneLoader = node()->GetComponent<SceneLoader>();
  Build();
  SetProgress(sceneLoader ? sceneLoader->slider : 0.f);
  try {
    texts_ = ResourceStation::TakeCheckedTexts();
    if (!texts_)
      if (engine::AssetPtr table = ResourceStation::BundleLoad(
              eBundle::table, LocalizationTable::TableName, engine::AssetKind::Text))
        texts_ = std::make_unique<TableBase<LocalizationData>>(table->text,
                                                               LocalizationTable::TableName);
  } catch (const DataError& e) {
    // The game scene reports a broken installation; until then the screen shows its art only.
    engine::Log::Error(std::string("loading screen texts: ") + e.what());
  }
  // The language the loader's switch will choose (the --lang option, else the system's), so the
  // first frames already speak it.
  FillTexts(PreferenceSystem::ChooseLanguage());
}

void LoadingScreen::Build() {
  // The canvas hangs under the loader's node: it is carried into the game scene with it and
  // hidden when the loader deactivates itself.
  engine::Node* root = node()->CreateChild("LoadingCanvas");
  CanvasScaler = root->AddComponent<engine::CanvasScaler>();
  CanvasScaler->referenceResolution = DpiSystem::GetDpiValue().Resolutions;
  CanvasScaler->matchWidthOrHeight = 0;
  canvas = root->AddComponent<engine::Canvas>();
  canvas->sortingOrder = SORTING_ORDER;
  canvas->UpdateRootRect();

  // The background catches every pointer, so nothing underneath is tapped while loading.
  ImageBackground = AddImage(root, "ImageBackground", "LoadingBg", {0, 0}, {1080, 1920});
  ImageBackground->raycastTarget = true;

  ImageLogo = AddImage(root, "ImageLogo", "Logo", kLogoPos, kLogoSize);
  ImageLogo->preserveAspect = true;
  TextAppName = AddText(root, "TextAppName", 104, kNamePos, kNameSize, kCream);
  TextAppName->style = engine::FontStyle::Bold;
  TextAppName->outlineWidth = 7;
  TextAppName->outlineColor = kInk;

  engine::RectTransform* trail = engine::UiBuilder::CreateRect(
      root, "FootPrints", {0, kTrailY}, {kTrailStep * FOOT_PRINT_COUNT, 140});
  ImageFootPrint.clear();
  for (int i = 0; i < FOOT_PRINT_COUNT; ++i) {
    const float x = (i - (FOOT_PRINT_COUNT - 1) / 2.f) * kTrailStep;
    const float y = (i % 2 == 0) ? -kTrailSway : kTrailSway;
    engine::Image* print = AddImage(trail->node(), ("FootPrint" + std::to_string(i + 1)).c_str(),
                                    "Footprint", {x, y}, {kFootPrintSize, kFootPrintSize});
    print->preserveAspect = true;
    print->color = FootPrintDim;
    // Toes towards the right: the trail walks the way the progress grows.
    print->node()->SetLocalRotation(i % 2 == 0 ? -80.f : -100.f);
    ImageFootPrint.push_back(print);
  }

  slider = engine::UiBuilder::CreateSlider(
      root, "Slider", {0, 0}, kSliderSize, engine::Sprite("ui", "SliderBg"),
      engine::Sprite("ui", "SliderFill"), engine::Sprite("ui", "SliderHandle"));
  if (auto* rect = slider->node()->GetComponent<engine::RectTransform>()) {
    rect->SetAnchors({0.5f, 0}, {0.5f, 0});
    rect->SetAnchoredPosition({0, kSliderBottom});
  }
  // Shown, not dragged: the images let pointers through to the background, and the disabled
  // look is the normal one.
  slider->colors.disabled = engine::Color::White();
  slider->SetInteractable(false);
  for (engine::Image* image : slider->node()->GetComponentsInChildren<engine::Image>(true))
    image->raycastTarget = false;
  // The fill is cut rather than squeezed so its rounded left end keeps its shape; the handle
  // covers the cut.
  if (engine::RectTransform* fill = slider->fillRect.Get()) {
    fill->anchorMin = {0, 0};
    fill->anchorMax = {1, 1};
    fill->sizeDelta = {0, 0};
    fillImage_ = fill->node()->GetComponent<engine::Image>();
    if (fillImage_) {
      fillImage_->type = engine::Image::Type::Filled;
      fillImage_->fillOrigin = engine::Image::FillOrigin::Left;
    }
  }
  slider->fillRect = engine::Weak<engine::RectTransform>{};
  if (engine::RectTransform* handle = slider->handleRect.Get())
    handle->sizeDelta = {kSliderSize.y * 1.5f, kSliderSize.y * 0.5f};

  TextPercent = AddText(slider->node(), "TextPercent", 38, {0, 2}, {200, kSliderSize.y - 8},
                        engine::Color::White());
  TextPercent->style = engine::FontStyle::Bold;
  TextPercent->outlineWidth = 4;
  TextPercent->outlineColor = kInk;
  TextLoading = AddText(root, "TextLoading", 50, kCaptionPos, kCaptionSize, kInk);
  TextLoading->style = engine::FontStyle::Bold;

  FitBackground();
}

void LoadingScreen::Update() {
  // The screen class is fixed by the loader's first step; follow it.
  CanvasScaler->referenceResolution = DpiSystem::GetDpiValue().Resolutions;
  FitBackground();
  // The loader raises IsLoading after its language switch: from then the chosen language holds.
  if (!languageSwitched_ && PreferenceSystem::IsLoading) {
    languageSwitched_ = true;
    if (PreferenceSystem::NowLanguage() != shownLanguage_)
      FillTexts(PreferenceSystem::NowLanguage());
  }
  if (sceneLoader) SetProgress(sceneLoader->slider);
}

void LoadingScreen::SetProgress(float progress) {
  progress = std::max(0.f, progress);
  if (progress == progress_) return;
  progress_ = progress;
  const float shown = std::min(1.f, progress);
  if (slider) slider->SetValueWithoutNotify(shown);
  if (fillImage_) fillImage_->fillAmount = shown;
  ShowFootPrints(ImageFootPrint, progress);
  if (TextPercent)
    TextPercent->SetText(std::to_string(static_cast<int>(std::floor(shown * 100 + 0.5f))) + "%");
}

void LoadingScreen::ShowFootPrints(const std::vector<engine::Image*>& footPrints,
                                   float percentage) {
  const int n = static_cast<int>(footPrints.size());
  for (int i = 1; i <= n; ++i) {
    const float threshold = static_cast<float>(i) / static_cast<float>(n);
    if (percentage >= threshold && footPrints[i - 1])
      footPrints[i - 1]->color = engine::Color::White();
  }
}

void LoadingScreen::FitBackground() {
  if (!canvas || !ImageBackground) return;
  // Cover the whole screen whatever its shape, cutting the art rather than stretching it.
  const engine::Vec2 size = canvas->Size();
  if (size.x <= 0 || size.y <= 0) return;
  engine::Vec2 cover{size.x, size.x / kBackgroundAspect};
  if (cover.y < size.y) cover = {size.y * kBackgroundAspect, size.y};
  if (engine::RectTransform* rect = ImageBackground->rectTransform()) rect->sizeDelta = cover;
}

void LoadingScreen::FillTexts(eLanguage language) {
  shownLanguage_ = language;
  auto text = [&](const char* id) {
    if (!texts_ || !texts_->ContainsKey(id)) return std::string();
    return LocalizationTable::ReplaceReturns(texts_->Data(id).Column(language));
  };
  TextAppName->SetText(text(APP_NAME_ID));
  TextLoading->SetText(text(LOADING_ID));
}

}  // namespace game
