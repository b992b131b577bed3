/*
 * Builds two hidden offer panels, then lets cool-down notifications show, drain and place them.
 * Create makes the widgets before it adds the component, because Awake looks the panels and badges
 * up by path. Start hooks the taps, registers with both events and passes their present state
 * through OnCD, the route later changes take too. OnCD records which offers stand, and both the
 * loop sound and the unicorn's place follow from those two flags. OnActTime moves the fill between
 * state changes.
 */
#include "game/hud/canvas_right.h"

#include <algorithm>
#include <string>

#include "engine/core/node.h"
#include "engine/render/animator.h"
#include "engine/ui/graphic.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/audio/music_system.h"
#include "game/base/game_session.h"
#include "game/data/resource_station.h"
#include "game/data/value_table.h"
#include "game/events/cat_system.h"
#include "game/events/cool_down_system.h"
#include "game/events/timed_events.h"
#include "game/events/unicorn_system.h"
#include "game/hud/cool_down_watch.h"
#include "game/ui/popup_widgets.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Sprite;
using engine::Vec2;

// ---- layout (canvas units) ----------------------------------------------------------------------

constexpr Vec2 kPanelSize{240, 270};
constexpr float kPanelX = -136;        // from the right edge
constexpr float kUpperY = -424;        // below the top bar, level with the left cards
// The step of 290 is the panel's height of 270 plus a gap of 20, so at -714 the unicorn clears the
// cat's panel. A taller kPanelSize needs a larger step.
constexpr float kLowerY = -424 - 290;  // the unicorn's place while the cat's offer stands
constexpr float kBadge = 176;
constexpr float kBadgeY = 26;

// Dark tint for the lower copy of the badge, seen wherever the mask has cut the coloured copy
// away.
const Color kDrained{0.2f, 0.22f, 0.3f, 0.75f};

// An offer: a glow turning behind the event's badge, a video mark (the offer is an advert) and
// a caption on a ribbon. The badge is drawn twice: drained (the tap target) and, over it, in
// colour inside a mask whose height is the remaining share of the offer.
engine::RectTransform* BuildPanel(Node* root, const std::string& name, const std::string& image,
                                  const char* icon, const std::string& caption, const char* plate) {
  engine::RectTransform* panel =
      engine::UiBuilder::CreateRect(root, name, {kPanelX, kUpperY}, kPanelSize, {1, 1});
  panel->SetAnchoredPosition({kPanelX, kUpperY});
  Node* p = panel->node();

  engine::Image* glow =
      engine::UiBuilder::CreateImage(p, "Glow", Sprite("ui", "Glow"), {0, kBadgeY}, {262, 262});
  glow->raycastTarget = false;
  auto* spin = glow->node()->AddComponent<engine::Animator>();
  // One turn in 8 seconds, looped. -360 degrees looks the same as 0 and the scale ends at the 1 it
  // began with, so the loop restarts without a jump.
  engine::AnimationClip turn("Spin", 8, true);
  turn.Rotation("", {{0, 0}, {8, -360}});
  turn.Scale("", {{0, {1, 1}}, {2, {1.08f, 1.08f}}, {4, {1, 1}}, {6, {1.08f, 1.08f}}, {8, {1, 1}}});
  spin->AddClip(std::move(turn));
  spin->defaultClip = "Spin";

  Node* badge = engine::UiBuilder::CreateRect(p, "Badge", {0, kBadgeY}, {kBadge, kBadge})->node();
  // This drained copy carries the name Awake searches for and the listener Start uses. It keeps
  // its full size while the mask over it shrinks, so the whole badge can be tapped until the offer
  // ends.
  engine::Image* target = engine::UiBuilder::CreateImage(badge, image, Sprite("icon", icon), {0, 0},
                                                         {kBadge, kBadge}, kDrained);
  target->rectTransform()->Stretch();
  target->raycastTarget = true;
  target->fillAmount = 1;
  target->node()->AddComponent<engine::PointerListener>();

  // Anchor and pivot both lie at the bottom middle, so when SetFill lowers the height the top edge
  // comes down and the bottom stays put.
  engine::RectTransform* mask =
      engine::UiBuilder::CreateRect(badge, "Fill", {0, 0}, {kBadge, kBadge}, {0.5f, 0});
  mask->pivot = {0.5f, 0};
  mask->SetAnchoredPosition({0, 0});
  mask->node()->AddComponent<engine::RectMask2D>();
  engine::Image* colour = engine::UiBuilder::CreateImage(
      mask->node(), "Colour", Sprite("icon", icon), {0, 0}, {kBadge, kBadge});
  auto* crt = colour->rectTransform();
  // Fixed to the mask's bottom edge with a size of its own: a shorter mask cuts the picture
  // instead of squeezing or moving it, and it stays in line with the drained copy.
  crt->anchorMin = crt->anchorMax = {0.5f, 0};
  crt->pivot = {0.5f, 0};
  crt->SetAnchoredPosition({0, 0});
  colour->raycastTarget = false;

  engine::Image* video = engine::UiBuilder::CreateImage(p, "Video", Sprite("icon", "Video"),
                                                        {74, kBadgeY - 64}, {62, 62});
  video->preserveAspect = true;
  video->raycastTarget = false;

  engine::Image* ribbon =
      engine::UiBuilder::CreateImage(p, "Caption", Sprite("ui", plate), {0, -106}, {214, 60});
  ribbon->raycastTarget = false;
  engine::Text* text =
      PopupWidgets::Title(ribbon->node(), "Text", {0, 2}, {190, 48}, 32, PopupWidgets::kOutline);
  text->text = caption;
  text->minFontSize = 18;
  text->wrap = false;

  // Coming up: a pop; then the badge bobs gently.
  auto* animator = p->AddComponent<engine::Animator>();
  engine::AnimationClip pop("Pop", 0.36f);
  pop.Scale("", {{0, {0.3f, 0.3f}}, {0.22f, {1.1f, 1.1f}}, {0.36f, {1, 1}}});
  pop.Then("Idle");
  animator->AddClip(std::move(pop));
  // Idle moves just the Badge child, while Pop scales the whole panel and ends at 1, so the
  // handover from one to the other leaves no odd size behind.
  engine::AnimationClip idle("Idle", 1.6f, true);
  idle.Offset("Badge", {{0, {0, 0}}, {0.8f, {0, 8}}, {1.6f, {0, 0}}});
  animator->AddClip(std::move(idle));
  animator->defaultClip = "Idle";

  p->SetActive(false);
  return panel;
}

const ValueTable& Values() { return ResourceStation::LoadJson<ValueTable>(); }

}  // namespace

CanvasRight* CanvasRight::Create(Node* parent) {
  Node* root = engine::UiBuilder::CreateStretched(parent, "CanvasRight")->node();
  BuildPanel(root, "PanelSuperCat", "ImageSuperCat", "Cat",
             PopupWidgets::LocalizedOr("Boost_Speed", "2x Speed"), "Button_Blue");
  BuildPanel(root, "PanelUnicorn", "ImageUnicorn", "Unicorn",
             PopupWidgets::LocalizedOr("Boost_4X", "4x Profit"), "Button_Orange");
  return root->AddComponent<CanvasRight>();
}

void CanvasRight::Awake() {
  Node* n = node();
  PopupWidgets::FindInto(PanelSuperCat, n, "PanelSuperCat");
  PopupWidgets::FindInto(ImageSuperCat, n, "PanelSuperCat/Badge/ImageSuperCat");
  PopupWidgets::FindInto(PanelUnicorn, n, "PanelUnicorn");
  PopupWidgets::FindInto(ImageUnicorn, n, "PanelUnicorn/Badge/ImageUnicorn");
}

void CanvasRight::Start() {
  // The listeners hold a weak reference, so a tap that comes after the component is gone finds
  // null and does nothing.
  engine::Weak<CanvasRight> self(this);
  auto listen = [](engine::Image* image, auto action) {
    if (engine::PointerListener* l = PopupWidgets::Listener(image ? image->node() : nullptr))
      l->onUp.AddListener(action);
  };
  listen(ImageSuperCat, [self](engine::PointerEventData& e) {
    if (CanvasRight* c = self.Get()) c->DoSuperCat(e.pointerPress);
  });
  listen(ImageUnicorn, [self](engine::PointerEventData& e) {
    if (CanvasRight* c = self.Get()) c->DoUnicorn(e.pointerPress);
  });
  Observe(true);
  for (engine::RectTransform* panel : {PanelSuperCat, PanelUnicorn})
    PopupWidgets::UseGameFont(
        {PopupWidgets::Child<engine::Text>(panel ? panel->node() : nullptr, "Caption/Text")});
  // Draw the offers as they stand now; every notification redraws.
  if (auto* cat = TimedEvents::Cat()) OnCD(cat->StateNow, typeid(*cat));
  // OnCD tells the events apart by this type, so the first drawing has to pass it just as a
  // notification does.
  if (auto* uni = TimedEvents::Unicorn()) OnCD(uni->StateNow, typeid(*uni));
}

void CanvasRight::OnDestroy() {
  // With no current session the events are not looked up at all during teardown.
  if (iGameSession::Current()) Observe(false);
}

void CanvasRight::Observe(bool on) {
  // A repeated call with the same value does nothing, so an event gets neither a second
  // registration nor a second removal.
  if (observing_ == on) return;
  // The cat's tap and registration first, then the unicorn's.
  WatchCoolDowns({TimedEvents::Cat(), TimedEvents::Unicorn()}, this, on);
  observing_ = on;
}

void CanvasRight::DoSuperCat(Node* /*clicked*/) {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  iGameSession::TryVibrate();
  // The tap leaves the panel as it is; it hides when the event reports a state other than
  // Available to OnCD.
  if (auto* cat = TimedEvents::Cat()) cat->DoAsk();
}

void CanvasRight::DoUnicorn(Node* /*clicked*/) {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  iGameSession::TryVibrate();
  if (auto* uni = TimedEvents::Unicorn()) uni->DoAsk();
}

// Every state but Available counts as no offer. The flags must be set before the loop sound and
// PlacePanels read them. Example: both offers stand and the cat's ends; catOffered_ turns false,
// the loop plays on for the unicorn, the cat's panel hides and the unicorn moves from -714 up to
// -424.
void CanvasRight::OnCD(eCoolDownStateNow stateNow, std::type_index type) {
  const bool play = stateNow == eCoolDownStateNow::Available;
  engine::RectTransform* panel = nullptr;
  engine::Image* badge = nullptr;
  if (type == std::type_index(typeid(CatSystem))) {
    catOffered_ = play;
    panel = PanelSuperCat;
    badge = ImageSuperCat;
  } else if (type == std::type_index(typeid(UnicornSystem))) {
    unicornOffered_ = play;
    panel = PanelUnicorn;
    badge = ImageUnicorn;
  } else {
    return;
  }
  if (play) {
    MusicSystem::Instance()->PlaySound(SoundName::Available);
    // The badge may still hold the share left by the last offer, so it is refilled before the
    // panel is shown.
    SetFill(badge, 1);
  }
  // The loop runs while either offer stands: the other event's change must not silence it.
  MusicSystem::Instance()->PlayCountDown(catOffered_ || unicornOffered_);
  ShowPanel(panel, play);
  PlacePanels();
}

// Here second is the time left of the offer. With an availability time of 60 and 15 left, the
// share is 0.25 and the mask becomes 44 of its 176 units high.
void CanvasRight::OnActTime(eCoolDownStateNow stateNow, double second, std::type_index type) {
  if (stateNow != eCoolDownStateNow::Available) return;
  if (type == std::type_index(typeid(CatSystem))) {
    // Read at the first report and then kept. A table value of 0 is read again next time, and the
    // test below keeps it from becoming the divisor.
    if (CatAvailableTime == 0) CatAvailableTime = Values().CatAvailableTime();
    if (CatAvailableTime > 0)
      SetFill(ImageSuperCat, static_cast<float>(second) / static_cast<float>(CatAvailableTime));
  } else if (type == std::type_index(typeid(UnicornSystem))) {
    if (UnicornAvailableTime == 0) UnicornAvailableTime = Values().UnicornAvailableTime();
    if (UnicornAvailableTime > 0)
      SetFill(ImageUnicorn, static_cast<float>(second) / static_cast<float>(UnicornAvailableTime));
  }
}

void CanvasRight::SetFill(engine::Image* badge, float amount) {
  if (!badge) return;
  // The share is stored as given, but the drawn height is clamped: 1.2 stays 1.2 in fillAmount and
  // draws a full badge of 176.
  badge->fillAmount = amount;
  if (Node* parent = badge->node()->Parent())
    if (auto* mask = PopupWidgets::Child<engine::RectTransform>(parent, "Fill"))
      mask->SetSize({kBadge, kBadge * std::clamp(amount, 0.f, 1.f)});
}

void CanvasRight::ShowPanel(engine::RectTransform* panel, bool show) {
  if (!panel) return;
  Node* n = panel->node();
  // Leaving early when nothing changes keeps a repeated Available from restarting the pop.
  if (n->ActiveSelf() == show) return;
  n->SetActive(show);
  if (show)
    if (auto* a = n->GetComponent<engine::Animator>()) a->Play("Pop");
}

void CanvasRight::PlacePanels() {
  if (PanelSuperCat) PanelSuperCat->SetAnchoredPosition({kPanelX, kUpperY});
  // The place depends on the cat's flag alone, so this must run after a change of either event,
  // not just the unicorn's.
  if (PanelUnicorn) PanelUnicorn->SetAnchoredPosition({kPanelX, catOffered_ ? kLowerY : kUpperY});
}

}  // namespace game
