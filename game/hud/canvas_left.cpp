/*
 * Builds the left side of the map's display and keeps it in step with the boost systems. Create()
 * makes the cards and their clips, Awake() finds them by path, and Start() wires the buttons,
 * registers as observer and draws once. After that, OnCD() redraws icons, multiple, layout and
 * music on a state change, while OnActTime() only updates the countdown. The layout is a small
 * state machine whose current state is the name of the clip the animator plays, so clip names,
 * kNames and the enum must agree.
 */
#include "game/hud/canvas_left.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/render/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_builder.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/base/game_session.h"
#include "game/data/localization_table.h"
#include "game/events/cool_down_system.h"
#include "game/events/timed_events.h"
#include "game/events/turtle_system.h"
#include "game/hud/cool_down_watch.h"
#include "game/popups/popup_album.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

using engine::Color;
using engine::Node;
using engine::Sprite;
using engine::Vec2;
using State = CanvasLeft::AnimateUpperLeft;

// Indexed by the value of AnimateUpperLeft, so the order must match the enum. The same strings
// must come out of AddClips(), which puts them together from layout numbers.
constexpr const char* kNames[] = {"Loop1",  "Show12", "Show13", "Loop2",  "Show21",
                                  "Show23", "Show24", "Loop3",  "Show31", "Show32",
                                  "Show34", "Loop4",  "Show42", "Show43"};

// ---- layout (canvas units) ----------------------------------------------------------------------

// The upper-left group hangs below the top bar and left of the experience bar.
constexpr Vec2 kGroupPosition{16, -296};
constexpr Vec2 kGroupSize{244, 540};
constexpr Vec2 kCardSize{240, 256};
// Cards hang from the group's top edge by their centre, so half of the height of 256 gives -128.
constexpr float kCardY = -kCardSize.y / 2;  // the first card's centre, from the group's top
// A card is 256 high, so a drop of 270 leaves a gap of 14 between the two.
constexpr float kSecondCardDrop = -270;     // the profit button below the overview
// At rest a card's centre is 16 + 244 / 2 = 138 from the screen's left edge. Moved by -440 it lies
// at -302, and its right edge at -182, well out of view.
constexpr float kOffscreen = -440;          // a hidden card waits left of the screen
constexpr float kTransitionSeconds = 0.42f;
constexpr float kSlotSize = 76;
constexpr float kSlotGap = 4;
constexpr float kSlotRowWidth = 216;

const Color kGold = Color::FromBytes(0xff, 0xd8, 0x4a);

// Where each card rests in each layout (an offset from its place in the first slot), and
// whether it is shown there.
struct CardPlace {
  bool shown;
  Vec2 offset;
};
struct Layout {
  CardPlace boost;
  CardPlace profit;
};
// Either card takes the first slot when it is alone; the profit card moves down only in layout 4,
// where the boost card is above it. Layout 1 and any unknown number hide both.
Layout LayoutOf(int layout) {
  const CardPlace hidden{false, {kOffscreen, 0}};
  switch (layout) {
    case 2:
      return {{true, {0, 0}}, hidden};
    case 3:
      return {hidden, {true, {0, 0}}};
    case 4:
      return {{true, {0, 0}}, {true, {0, kSecondCardDrop}}};
    default:
      return {hidden, hidden};
  }
}

// Keys of a move from `from` to `to` that eases out with a small overshoot along x.
std::vector<engine::ClipTrack::Key<Vec2>> Move(Vec2 from, Vec2 to) {
  std::vector<engine::ClipTrack::Key<Vec2>> keys;
  const int steps = 8;
  for (int i = 0; i <= steps; ++i) {
    const float u = static_cast<float>(i) / steps;
    // out-back easing
    const float c1 = 1.4f, c3 = c1 + 1;
    // e is 0 at u = 0 and 1 at u = 1, and passes 1 on the way: at u = 0.5 it is 1 - 0.3 + 0.35 =
    // 1.05, so the card runs 5% past its goal and then settles back.
    const float e = 1 + c3 * std::pow(u - 1, 3.f) + c1 * std::pow(u - 1, 2.f);
    keys.push_back(
        {u * kTransitionSeconds,
         {from.x + (to.x - from.x) * e, from.y + (to.y - from.y) * (i == steps ? 1 : e)}});
  }
  return keys;
}

// A card's keys between two layouts: a card that comes in enters at the height it will rest
// at, a card that leaves goes out at the height it had.
std::vector<engine::ClipTrack::Key<Vec2>> CardMove(CardPlace from, CardPlace to) {
  // Show24 brings the profit card from (-440, -270) to (0, -270), a level slide; taken straight
  // from the hidden place it would start at y = 0 and come in diagonally. In Show34 both ends are
  // shown, so the profit card just moves down from 0 to -270. A card hidden in both layouts stays
  // at -440.
  Vec2 a = from.offset, b = to.offset;
  if (!from.shown) a = {kOffscreen, b.y};
  if (!to.shown) b = {kOffscreen, a.y};
  return Move(a, b);
}

void AddClips(engine::Animator* animator) {
  for (int layout = 1; layout <= 4; ++layout) {
    const Layout l = LayoutOf(layout);
    engine::AnimationClip loop("Loop" + std::to_string(layout), 1, true);
    // Two equal keys hold the card still at its resting place for as long as the loop plays.
    loop.Offset("Boost", {{0, l.boost.offset}, {1, l.boost.offset}});
    loop.Offset("Profit", {{0, l.profit.offset}, {1, l.profit.offset}});
    animator->AddClip(std::move(loop));
  }
  // Layout 1 has no direct clip to layout 4. NextTransition() gets there in two moves, Show12 and
  // then Show24, so each clip it can return must be in this list.
  const std::pair<int, int> moves[] = {{1, 2}, {1, 3}, {2, 1}, {2, 3}, {2, 4},
                                       {3, 1}, {3, 2}, {3, 4}, {4, 2}, {4, 3}};
  for (auto [x, y] : moves) {
    const Layout a = LayoutOf(x), b = LayoutOf(y);
    engine::AnimationClip show("Show" + std::to_string(x) + std::to_string(y), kTransitionSeconds);
    show.Offset("Boost", CardMove(a.boost, b.boost));
    show.Offset("Profit", CardMove(a.profit, b.profit));
    // Ending in a Loop clip matters: CheckPlayAnimate() picks a new move only from a resting
    // state.
    show.Then("Loop" + std::to_string(y));
    animator->AddClip(std::move(show));
  }
  animator->defaultClip = "Loop1";
}

engine::Text* Label(Node* parent, const std::string& name, const std::string& text, Vec2 position,
                    Vec2 size, float fontSize, Color color = Color::White()) {
  engine::Text* t =
      PopupWidgets::Title(parent, name, position, size, fontSize, PopupWidgets::kOutline, color);
  t->text = text;
  t->minFontSize = fontSize * 0.5f;
  return t;
}

// A card of the group: a rectangle at the first slot, moved by the animator.
Node* Card(Node* group, const std::string& name) {
  return engine::UiBuilder::CreateRect(group, name, {0, kCardY}, kCardSize, {0.5f, 1})->node();
}

void BuildBoostCard(Node* group) {
  Node* card = Card(group, "Boost");
  engine::Image* back = card->AddComponent<engine::Image>(Sprite("icon", "BoostSlot"));
  back->raycastTarget = true;
  card->AddComponent<engine::Button>()->targetGraphic = back;
  Label(card, "Title", PopupWidgets::LocalizedOr("Hud_Boost", "Boost"), {0, 94}, {200, 40}, 30);

  Node* slots = engine::UiBuilder::CreateRect(card, "Slots", {0, 34}, {220, kSlotSize})->node();
  // The order is that of ImageInventories and of the running array in OnCD(): the empty slot,
  // profit doubling, then the turtle's 2X, 10X and 50X.
  const char* icons[CanvasLeft::INVENTORY_COUNT] = {"BoostSlot", "Profit2X", "icon_54_1",
                                                    "icon_54_3", "icon_54_4"};
  for (int i = 0; i < CanvasLeft::INVENTORY_COUNT; ++i) {
    engine::Image* slot = PopupWidgets::Image(slots, "Slot" + std::to_string(i), {0, 0},
                                              {kSlotSize, kSlotSize}, Sprite("icon", icons[i]));
    // Begins as if no boost ran: only the empty slot shows, and the multiple and the time below
    // are hidden until OnCD() turns them on.
    slot->node()->SetActive(i == 0);
    // The turtle's gifts wear the turtle, so its 2X is not taken for profit doubling.
    if (i >= 2) {
      engine::Image* mark =
          PopupWidgets::Image(slot->node(), "Turtle", {0, 0}, {30, 30}, Sprite("icon", "Turtle"));
      auto* rt = mark->rectTransform();
      // Anchored at a share of the slot, so the mark stays in the same corner when ArrangeSlots()
      // makes the slot smaller.
      rt->anchorMin = rt->anchorMax = {0.92f, 0.1f};
      rt->SetAnchoredPosition({0, 0});
    }
  }
  engine::Text* multiple = Label(card, "TextNowMultiple", "x1", {0, -36}, {220, 70}, 64, kGold);
  multiple->wrap = false;
  multiple->node()->SetActive(false);
  engine::Text* time = Label(card, "TextActTime", "", {0, -96}, {220, 44}, 34);
  time->wrap = false;
  time->node()->SetActive(false);
}

void BuildProfitCard(Node* group) {
  Node* card = Card(group, "Profit");
  // The whole card is the button; the picture and the texts sit on it.
  engine::Image* hit = engine::UiBuilder::CreateImage(
      card, "ButtonProfit2X", Sprite("icon", "BoostSlot"), {0, 0}, kCardSize);
  hit->rectTransform()->Stretch();
  auto* button = hit->node()->AddComponent<engine::Button>();
  button->targetGraphic = hit;
  button->pressedScale = 0.94f;
  Node* b = hit->node();
  engine::Image* icon =
      PopupWidgets::Image(b, "Icon", {0, 52}, {140, 140}, Sprite("icon", "Profit2X"));
  // A gentle beat invites the tap.
  auto* beat = icon->node()->AddComponent<engine::Animator>();
  engine::AnimationClip pulse("Pulse", 1.2f, true);
  // The first and last keys are equal, so the loop restarts without a jump.
  pulse.Scale("", {{0, {1, 1}}, {0.6f, {1.08f, 1.08f}}, {1.2f, {1, 1}}});
  beat->AddClip(std::move(pulse));
  beat->defaultClip = "Pulse";
  engine::Text* time = Label(b, "Text2XTime", "", {0, -42}, {204, 58}, 28);
  time->minFontSize = 18;
  engine::Image* pill =
      PopupWidgets::Image(b, "Watch", {0, -96}, {196, 58}, Sprite("ui", "Button_Green"), false);
  PopupWidgets::Image(pill->node(), "Video", {-64, 0}, {50, 50}, Sprite("icon", "Video"));
  engine::Text* watch =
      Label(pill->node(), "Text2X", PopupWidgets::LocalizedOr("Boost_Watch", "Watch"), {22, 0},
            {130, 50}, 34);
  watch->outlineColor = Color::FromBytes(0x2a, 0x7a, 0x3a, 0xe6);
  watch->wrap = false;
}

void BuildAlbumButton(Node* root) {
  engine::Image* img = engine::UiBuilder::CreateImage(root, "ButtonAlbum", Sprite("icon", "Album"),
                                                      {118, 476}, {132, 132});
  auto* rt = img->rectTransform();
  // The anchor moves to the screen's bottom left corner after the image is made, so the position
  // is set again to count from there.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->SetAnchoredPosition({118, 476});
  img->preserveAspect = true;
  auto* button = img->node()->AddComponent<engine::Button>();
  button->targetGraphic = img;
  button->pressedScale = 0.92f;
  engine::Text* label = Label(img->node(), "Text", PopupWidgets::LocalizedOr("Hud_Album", "Album"),
                              {0, -74}, {170, 40}, 30);
  label->wrap = false;
}

// The four systems the canvas follows, in registration order.
std::vector<CoolDownSystem*> BoostSystems() {
  // A system that does not exist yet is left out, so the list may hold fewer than four entries.
  std::vector<CoolDownSystem*> out;
  if (auto* p = TimedEvents::Profit2X()) out.push_back(p);
  if (auto* t = TimedEvents::Turtle()) {
    out.push_back(t->Turtle2XSystem());
    out.push_back(t->Turtle10XSystem());
    out.push_back(t->Turtle50XSystem());
  }
  return out;
}

bool ProfitShown() {
  auto* p = TimedEvents::Profit2X();
  return p && p->IsShow();
}

}  // namespace

// ---- the animator's states
// -----------------------------------------------------------------------

std::string CanvasLeft::ToString(AnimateUpperLeft state) {
  const int i = static_cast<int>(state);
  // A value outside the table gives an empty string, which ParseAnimateUpperLeft() in turn answers
  // with nothing.
  return i >= 0 && i < static_cast<int>(std::size(kNames)) ? kNames[i] : std::string();
}

std::optional<CanvasLeft::AnimateUpperLeft> CanvasLeft::ParseAnimateUpperLeft(
    const std::string& name) {
  // The index of the name is the enum value: "Show24" stands at index 6, which is State::Show24.
  for (int i = 0; i < static_cast<int>(std::size(kNames)); ++i)
    if (name == kNames[i]) return static_cast<AnimateUpperLeft>(i);
  return std::nullopt;
}

bool CanvasLeft::IsResting(AnimateUpperLeft state) {
  return state == State::Loop1 || state == State::Loop2 || state == State::Loop3 ||
         state == State::Loop4;
}

std::optional<CanvasLeft::AnimateUpperLeft> CanvasLeft::NextTransition(AnimateUpperLeft current,
                                                                       bool a, bool s) {
  // Here a means that a boost runs and s that the profit offer shows. Each resting layout lists
  // only the moves away from it; a running transition falls to the default, because it must first
  // reach its Loop clip.
  switch (current) {
    case State::Loop1:
      // Tested before s, so when both hold the boost card comes in first and the profit card
      // follows from Loop2.
      if (a) return State::Show12;
      if (s) return State::Show13;
      break;
    case State::Loop2:
      if (!a && !s) return State::Show21;
      if (!a && s) return State::Show23;
      if (a && s) return State::Show24;
      break;
    case State::Loop3:
      if (!a && !s) return State::Show31;
      if (a && !s) return State::Show32;
      if (a && s) return State::Show34;
      break;
    case State::Loop4:
      if (a && !s) return State::Show42;
      if (!a && s) return State::Show43;
      break;
    default:
      break;
  }
  return std::nullopt;
}

// ---- building
// ------------------------------------------------------------------------------------

CanvasLeft* CanvasLeft::Create(Node* parent) {
  Node* root = engine::UiBuilder::CreateStretched(parent, "CanvasLeft")->node();
  // The stretched root takes no taps itself: only its widgets do.
  engine::RectTransform* groupRect =
      engine::UiBuilder::CreateRect(root, "UpperLeft", kGroupPosition, kGroupSize, {0, 1});
  // With pivot and anchor both at the top left, the position places the group's corner 16 right of
  // and 296 below the screen's corner. It is set again because the pivot has changed.
  groupRect->pivot = {0, 1};
  groupRect->SetAnchoredPosition(kGroupPosition);
  Node* group = groupRect->node();
  BuildBoostCard(group);
  BuildProfitCard(group);
  auto* animator = group->AddComponent<engine::Animator>();
  AddClips(animator);
  animator->Play("Loop1");
  BuildAlbumButton(root);
  return root->AddComponent<CanvasLeft>();
}

void CanvasLeft::Awake() {
  // These paths repeat the node names given in the Build functions above; a name changed there
  // must be changed here too.
  Node* n = node();
  PopupWidgets::FindInto(ButtonProfit2X, n, "UpperLeft/Profit/ButtonProfit2X");
  PopupWidgets::FindInto(Text2X, n, "UpperLeft/Profit/ButtonProfit2X/Watch/Text2X");
  PopupWidgets::FindInto(Text2XTime, n, "UpperLeft/Profit/ButtonProfit2X/Text2XTime");
  PopupWidgets::FindInto(ButtonInventory, n, "UpperLeft/Boost");
  for (int i = 0; i < INVENTORY_COUNT; ++i)
    PopupWidgets::FindInto(ImageInventories[i], n,
                           "UpperLeft/Boost/Slots/Slot" + std::to_string(i));
  PopupWidgets::FindInto(TextNowMultiple, n, "UpperLeft/Boost/TextNowMultiple");
  PopupWidgets::FindInto(TextActTime, n, "UpperLeft/Boost/TextActTime");
  PopupWidgets::FindInto(AnimatorUpperLeft, n, "UpperLeft");
  PopupWidgets::FindInto(ButtonAlbum, n, "ButtonAlbum");
}

void CanvasLeft::Start() {
  // The listeners hold a weak reference, so a tap that arrives after the canvas is gone does
  // nothing.
  engine::Weak<CanvasLeft> self(this);
  if (ButtonProfit2X)
    ButtonProfit2X->onClick.AddListener([self] {
      if (CanvasLeft* c = self.Get()) c->ClickProfit2X();
    });
  if (ButtonAlbum)
    ButtonAlbum->onClick.AddListener([self] {
      if (CanvasLeft* c = self.Get()) c->ClickAlbum();
    });
  Observe(true);
  PopupWidgets::UseGameFont(
      {Text2X, Text2XTime, TextNowMultiple, TextActTime,
       PopupWidgets::Child<engine::Text>(ButtonAlbum ? ButtonAlbum->node() : nullptr, "Text"),
       PopupWidgets::Child<engine::Text>(node(), "UpperLeft/Boost/Title")});
  // Draw what the systems hold now (their start-up may not change a state, and so may not
  // notify); afterwards every notification redraws.
  if (auto* p = TimedEvents::Profit2X()) OnCD(p->StateNow, typeid(*p));
}

void CanvasLeft::OnDestroy() {
  // Stops the pending look at the animator, which has no more use once the canvas goes.
  recheck_.Dispose();
  // The systems live as long as the game service; without it there is nothing to leave.
  if (iGameSession::Current()) Observe(false);
}

void CanvasLeft::Observe(bool on) {
  // Makes repeated calls harmless: the canvas registers once and leaves only if it had registered.
  if (observing_ == on) return;
  WatchCoolDowns(BoostSystems(), this, on);
  observing_ = on;
}

bool CanvasLeft::IsAnythingActive() { return TimedEvents::IsAnythingActive(); }

// ---- taps
// ----------------------------------------------------------------------------------------

void CanvasLeft::ClickProfit2X() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  iGameSession::TryVibrate();
  if (auto* p = TimedEvents::Profit2X()) p->DoActive();
}

void CanvasLeft::ClickAlbum() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  UIStation::Instance()->AddToLine(
      eUI::Album, {[](const std::vector<std::any>& p) { PopupAlbum::PopShow(p); }, {}});
}

// ---- notifications
// -------------------------------------------------------------------------------

void CanvasLeft::OnCD(eCoolDownStateNow stateNow, std::type_index type) {
  const bool any = IsAnythingActive();
  auto* profit = TimedEvents::Profit2X();
  auto* turtle = TimedEvents::Turtle();
  // Everything is read afresh from the systems rather than from stateNow, so the picture does not
  // depend on which system reported or in what order.
  const bool running[INVENTORY_COUNT] = {
      !any, profit && profit->IsAct(), turtle && turtle->Turtle2XSystem()->IsAct(),
      turtle && turtle->Turtle10XSystem()->IsAct(), turtle && turtle->Turtle50XSystem()->IsAct()};
  for (int i = 0; i < INVENTORY_COUNT; ++i)
    if (ImageInventories[i]) ImageInventories[i]->node()->SetActive(running[i]);
  // Must follow the loop above, since it lays out the slots that are active at this moment.
  ArrangeSlots();

  // A boost that stopped without reporting its last second (its end found on resume) must not
  // keep its old time in the overview.
  if (stateNow != eCoolDownStateNow::Active) nowSeconds.erase(type);

  if (TextNowMultiple) {
    TextNowMultiple->node()->SetActive(any);
    iGameSession* g = iGameSession::Current();
    // Without a game session the multiple reads x1.
    TextNowMultiple->text = "x" + std::to_string(g ? g->NowProfitMultiple() : 1);
  }
  if (TextActTime) TextActTime->node()->SetActive(any);

  // Only the profit system's own notification rewrites the offer's text, and only while the offer
  // shows.
  if (profit && type == std::type_index(typeid(*profit)) && profit->IsShow() && Text2XTime)
    Text2XTime->text = Common::Format(LocalizationTable::LocalizationText("X2_Content"),
                                      {profit->IsAct() ? "15" : "5"});
  CheckPlayAnimate();
  CheckPlayBGM();
}

void CanvasLeft::OnActTime(eCoolDownStateNow stateNow, double second, std::type_index type) {
  if (stateNow != eCoolDownStateNow::Active) return;
  // This call also stores the reported second, so it has to run even when there is no text to
  // write to.
  const double t = GetShortestSecond(type, second);
  if (TextActTime) TextActTime->text = Common::TimeStringHMS(static_cast<int>(std::floor(t)));
}

double CanvasLeft::GetShortestSecond(std::type_index type, double seconds) {
  // If profit doubling reported 300 and the turtle now reports 40, the answer is 40. When the
  // turtle then reports 0 its entry goes, and the answer is 300 again.
  if (seconds > 0)
    nowSeconds[type] = seconds;
  else
    nowSeconds.erase(type);
  double shortest = 0;
  // A shortest of 0 stands for "none found yet", so the first positive time is taken whatever its
  // size.
  for (const auto& [_, s] : nowSeconds)
    if (s > 0 && (shortest == 0 || s < shortest)) shortest = s;
  return shortest;
}

void CanvasLeft::CheckPlayAnimate() {
  if (!AnimatorUpperLeft) return;
  // Both notifications and the timer lead here; dropping the old timer first keeps at most one
  // pending.
  recheck_.Dispose();
  const std::string name = AnimatorUpperLeft->CurrentClipName(0);
  const std::optional<AnimateUpperLeft> current = ParseAnimateUpperLeft(name);
  if (!current) {
    engine::Log::Error("CanvasLeft: the upper-left animator plays \"" + name +
                       "\", which is not an AnimateUpperLeft state");
    return;
  }
  if (IsResting(*current)) {
    const auto next = NextTransition(*current, IsAnythingActive(), ProfitShown());
    // The layout has come to rest and no move is due, so no new timer starts until the next
    // notification.
    if (!next) return;
    AnimatorUpperLeft->Play(ToString(*next));
  }
  // A transition plays: look again once it has had time to reach its resting layout.
  engine::Weak<CanvasLeft> self(this);
  // A transition lasts 0.42 s and the looks are 0.2 s apart, so about three are needed to see it
  // at rest. Changes made meanwhile are not lost, as each look asks the systems again.
  recheck_ = Common::Timer(RECHECK_SECONDS, [self] {
    if (CanvasLeft* c = self.Get()) c->CheckPlayAnimate();
  });
}

void CanvasLeft::CheckPlayBGM() {
  MusicSystem::Instance()->PlayBGM(IsAnythingActive() ? BGMName::PowerUp : BGMName::Normal, true);
}

void CanvasLeft::ArrangeSlots() {
  std::vector<engine::Image*> shown;
  for (engine::Image* img : ImageInventories)
    if (img && img->node()->ActiveSelf()) shown.push_back(img);
  // Up to four boosts run together; they shrink to share the row.
  const float n = static_cast<float>(shown.size());
  // Two slots could be (216 - 4) / 2 = 106 wide and are held to 76; four get (216 - 12) / 4 = 51.
  // The max keeps an empty row from dividing by zero.
  const float size = std::min(kSlotSize, (kSlotRowWidth - kSlotGap * (n - 1)) / std::max(n, 1.f));
  const float step = size + kSlotGap;
  // Half the distance between the first and last centres, to the left. Four slots of 51 have a
  // step of 55 and stand at -82.5, -27.5, 27.5 and 82.5.
  float x = -step * (n - 1) / 2;
  for (engine::Image* img : shown) {
    img->rectTransform()->SetSize({size, size});
    img->rectTransform()->SetAnchoredPosition({x, 0});
    x += step;
  }
}

}  // namespace game
