// CanvasRight: the right side of the map's heads-up display: the cat's and the unicorn's offers.
// While an event is on offer its panel shows its badge, which drains from the top as the offer
// runs out; tapping the badge asks for the event (the reward popup). The countdown loop plays
// while either offer stands.
//
// It follows the cat and the unicorn systems (registered on its first frame).
#pragma once

#include <typeindex>

#include "engine/core/component.h"
#include "game/events/cool_down_core.h"

namespace engine {
class Image;
class Node;
class PointerEventData;
class RectTransform;
}  // namespace engine

namespace game {

class CanvasRight : public engine::Component, public ICoolDownObserver, public IActiveTimeObserver {
 public:
  // Builds the widgets under `parent` (a rectangle covering the screen) and the component.
  static CanvasRight* Create(engine::Node* parent);

  // Scene references, found by name under the canvas when it is created ("PanelSuperCat",
  // "PanelSuperCat/Badge/ImageSuperCat", "PanelUnicorn", "PanelUnicorn/Badge/ImageUnicorn").
  // The badge images are the tap targets and hold the offer's remaining share in fillAmount
  // (1 when offered, toward 0 as it runs out), drawn as a fill from the bottom up.
  engine::RectTransform* PanelSuperCat = nullptr;
  engine::Image* ImageSuperCat = nullptr;
  engine::RectTransform* PanelUnicorn = nullptr;
  engine::Image* ImageUnicorn = nullptr;
  // Each event's availability time from the value table, 0 until first read.
  int CatAvailableTime = 0;
  int UnicornAvailableTime = 0;

  void Awake() override;
  // First frame: the badges' taps, the registrations with the cat and the unicorn systems, the
  // fonts, and a first drawing of the two offers.
  void Start() override;
  void OnDestroy() override;

  void DoSuperCat(engine::Node* clicked);
  void DoUnicorn(engine::Node* clicked);

  void OnCD(eCoolDownStateNow stateNow, std::type_index type) override;
  void OnActTime(eCoolDownStateNow stateNow, double second, std::type_index type) override;

 private:
  // Sets a badge's remaining share and the drawn fill.
  void SetFill(engine::Image* badge, float amount);
  void ShowPanel(engine::RectTransform* panel, bool show);
  // The unicorn takes the upper place unless the cat's offer holds it.
  void PlacePanels();
  void Observe(bool on);

  bool catOffered_ = false;
  bool unicornOffered_ = false;
  bool observing_ = false;
};

}  // namespace game
