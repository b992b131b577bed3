#include "engine/device/ad_card.h"

#include <cmath>
#include <string>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace engine {

namespace {

Node* MakeRect(Node* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size) {
  Node* n = parent->CreateChild(name);
  auto* r = n->AddComponent<RectTransform>();
  r->SetAnchors(anchor, anchor);
  r->sizeDelta = size;
  r->SetAnchoredPosition(pos);
  return n;
}

Text* AddText(Node* parent, const char* name, Vec2 anchor, Vec2 pos, Vec2 size, float fontSize) {
  auto* text = MakeRect(parent, name, anchor, pos, size)->AddComponent<Text>();
  text->fontSize = fontSize;
  text->color = Color::White();
  text->outlineWidth = 2;
  text->bestFit = true;
  text->raycastTarget = false;
  return text;
}

Node* MakeCanvas(const char* name, int sortingOrder) {
  Scene* scene = SceneManager::Active();
  if (!scene) return nullptr;
  Node* root = scene->CreateNode(name);
  auto* canvas = root->AddComponent<Canvas>();
  canvas->sortingOrder = sortingOrder;
  auto* scaler = root->AddComponent<CanvasScaler>();
  scaler->referenceResolution = {1080, 1920};
  scaler->matchWidthOrHeight = 0.5f;
  // An advert outlives a scene switch: it closes only through its own button.
  SceneManager::DontDestroyOnLoad(root);
  return root;
}

std::string Countdown(double secondsLeft) {
  return std::to_string(static_cast<int>(std::ceil(secondsLeft - 1e-6)));
}

}  // namespace

AdCard::~AdCard() {
  if (Node* n = root_.Get()) n->Destroy();
  if (Node* n = banner_.Get()) n->Destroy();
}

void AdCard::Build(AdKind kind) {
  Node* root = MakeCanvas("AdCard", kSortingOrder);
  if (!root) return;
  root_ = root;

  Node* backdrop = root->CreateChild("Backdrop");
  backdrop->AddComponent<RectTransform>()->Stretch();
  auto* dark = backdrop->AddComponent<Image>();
  dark->color = {0.05f, 0.04f, 0.08f, 0.92f};
  dark->raycastTarget = true;  // nothing under the advert can be touched

  Node* art = MakeRect(root, "Card", {0.5f, 0.5f}, {0, -20}, {960, 1600});
  auto* card = art->AddComponent<Image>(Sprite("ui", "AdCard"));
  card->preserveAspect = true;
  card->raycastTarget = false;

  Node* pill = MakeRect(root, "Timer", {1, 1}, {-140, -110}, {200, 110});
  auto* pillImage = pill->AddComponent<Image>();
  pillImage->color = {0, 0, 0, 0.55f};
  pillImage->raycastTarget = false;
  countdown_ = AddText(pill, "Countdown", {0.5f, 0.5f}, {0, 0}, {180, 90}, 60);

  Node* close = MakeRect(root, "Close", {0, 1}, {110, -110}, {130, 130});
  auto* closeImage = close->AddComponent<Image>();
  closeImage->color = {0, 0, 0, 0.55f};
  auto* button = close->AddComponent<Button>();
  button->pressedScale = 0.9f;
  AddText(close, "Text", {0.5f, 0.5f}, {0, 0}, {110, 110}, 72)->text = "X";
  closeButton_ = button;
  button->onClick.AddListener([this] {
    if (auto close = close_) close();
  });

  hint_ = AddText(root, "Hint", {0.5f, 0}, {0, 130}, {960, 120}, 48);
  hint_->text = kind == AdKind::Rewarded ? "Watch to the end to get your reward" : "Advertisement";
}

void AdCard::Open(AdKind kind, double seconds, std::function<void()> close) {
  Close();
  kind_ = kind;
  close_ = std::move(close);
  Build(kind);
  if (Text* t = countdown_.Get()) t->text = Countdown(seconds);
}

void AdCard::Tick(double secondsLeft, bool watched) {
  if (Text* t = countdown_.Get()) t->text = watched ? "0" : Countdown(secondsLeft);
  if (watched && kind_ == AdKind::Rewarded)
    if (Text* h = hint_.Get()) h->text = "Reward earned! Close the advert to collect it";
}

void AdCard::Close() {
  close_ = nullptr;
  if (Node* n = root_.Get()) n->Destroy();
  root_ = nullptr;
}

void AdCard::SetBannerVisible(bool visible) {
  Node* banner = banner_.Get();
  if (visible && !banner) {
    banner = MakeCanvas("AdBanner", kSortingOrder - 1);
    if (!banner) return;
    banner_ = banner;
    Node* strip = MakeRect(banner, "Strip", {0.5f, 0}, {0, 75}, {1080, 150});
    strip->AddComponent<Image>()->color = {0.98f, 0.85f, 0.35f, 1};
    AddText(strip, "Text", {0.5f, 0.5f}, {0, 0}, {1000, 120}, 48)->text =
        "More doges are waiting for you!";
  }
  if (banner) banner->SetActive(visible);
}

}  // namespace engine
