/*
 * Shows an advert as a full-screen card, and separately a banner strip, each on its own canvas in
 * the active scene. Open replaces any earlier card, stores the close callback and builds the
 * nodes; Tick then only rewrites the countdown text, and Close asks for the nodes to be destroyed.
 * The nodes live in the scene tree, so they are reached through handles whose Get is checked for
 * null before use.
 */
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
  // Null when no scene is active; callers must then build nothing.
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
  // Rounds up, so 4.2 shows 5 and 0 comes only at the end; the tiny subtraction keeps 5.0000001
  // from showing 6.
  return std::to_string(static_cast<int>(std::ceil(secondsLeft - 1e-6)));
}

}  // namespace

AdCard::~AdCard() {
  // Both canvases survive scene switches, so a switch would not remove them.
  if (Node* n = root_.Get()) n->Destroy();
  if (Node* n = banner_.Get()) n->Destroy();
}

void AdCard::Build() {
  Node* root = MakeCanvas("AdCard", kSortingOrder);
  if (!root) return;
  root_ = root;

  Node* backdrop = root->CreateChild("Backdrop");
  backdrop->AddComponent<RectTransform>()->Stretch();
  auto* dark = backdrop->AddComponent<Image>();
  dark->color = {0.05f, 0.04f, 0.08f, 0.92f};
  dark->raycastTarget = true;  // nothing under the advert can be touched

  // The card art is 540 x 960; drawn 900 x 1600 its title band (56..206 from the top) and its
  // bottom pill (860..936) take the texts.
  Node* art = MakeRect(root, "Card", {0.5f, 0.5f}, {0, -20}, {900, 1600});
  auto* card = art->AddComponent<Image>(look_.card);
  card->preserveAspect = true;
  card->raycastTarget = false;
  // Art pixels scale by 1600/960 and y runs up from the card's centre, so the title band spans
  // about 707 down to 457: the title takes 675..555, the tagline 560..490.
  Text* title = AddText(art, "Title", {0.5f, 0.5f}, {0, 615}, {700, 120}, 96);
  title->text = look_.title;
  title->style = FontStyle::Bold;
  title->color = {0.94f, 0.54f, 0.23f, 1};
  title->outlineWidth = 0;
  Text* tagline = AddText(art, "Tagline", {0.5f, 0.5f}, {0, 525}, {700, 70}, 44);
  tagline->text = look_.tagline;
  tagline->color = {0.36f, 0.22f, 0.12f, 1};
  tagline->outlineWidth = 0;
  // The pill's middle, 898 in the art, is 1497 below the top once scaled, and 800 - 1497 = -697.
  countdown_ = AddText(art, "Countdown", {0.5f, 0.5f}, {0, -697}, {460, 100}, 48);

  Node* close = MakeRect(root, "Close", {0, 1}, {110, -110}, {130, 130});
  auto* closeImage = close->AddComponent<Image>(look_.close);
  closeImage->preserveAspect = true;
  auto* button = close->AddComponent<Button>();
  button->pressedScale = 0.9f;
  closeButton_ = button;
  button->onClick.AddListener([this] {
    // Runs a copy, because the callback may call Close, which clears close_ during the call.
    if (auto close = close_) close();
  });
}

std::string AdCard::CountdownLine(double secondsLeft, bool watched) const {
  if (kind_ != AdKind::Rewarded) return Countdown(secondsLeft);
  return watched ? "Reward earned!" : "Reward in " + Countdown(secondsLeft);
}

void AdCard::Open(AdKind kind, double seconds, std::function<void()> close) {
  // Must precede the assignment below, since Close would wipe the new callback.
  Close();
  kind_ = kind;
  close_ = std::move(close);
  Build();
  if (Text* t = countdown_.Get()) t->text = CountdownLine(seconds, false);
}

void AdCard::Tick(double secondsLeft, bool watched) {
  if (Text* t = countdown_.Get()) t->text = CountdownLine(secondsLeft, watched);
}

void AdCard::Close() {
  close_ = nullptr;
  if (Node* n = root_.Get()) n->Destroy();
  root_ = nullptr;
}

// The banner is built when first shown and afterwards only switched on or off; hiding one that
// does not exist does nothing.
void AdCard::SetBannerVisible(bool visible) {
  Node* banner = banner_.Get();
  if (visible && !banner) {
    banner = MakeCanvas("AdBanner", kSortingOrder - 1);
    if (!banner) return;
    banner_ = banner;
    Node* strip = MakeRect(banner, "Strip", {0.5f, 0}, {0, 75}, {1080, 150});
    strip->AddComponent<Image>()->color = {0.98f, 0.85f, 0.35f, 1};
    AddText(strip, "Text", {0.5f, 0.5f}, {0, 0}, {1000, 120}, 48)->text = look_.banner;
  }
  if (banner) banner->SetActive(visible);
}

}  // namespace engine
