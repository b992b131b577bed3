// AdCard: how the desktop advertising network looks. A shown advert is a canvas above
// everything: the advert's card art (given by the game) on a dark backdrop that takes every
// touch, a countdown, and a close button that the player may press at any time (a rewarded
// advert pays only once its countdown has run out). The banner is a strip at the bottom.
#pragma once

#include <functional>
#include <string>

#include "engine/core/object.h"
#include "engine/device/local_ad_provider.h"
#include "engine/render/sprite.h"

namespace engine {

class Node;
class Text;
class Button;

class AdCard : public IAdCardPresenter {
 public:
  // Drawn above every other canvas.
  static constexpr int kSortingOrder = 30000;

  // What the card shows: its art and close button (sprites of the game's bundles) and texts.
  struct Look {
    Sprite card;
    Sprite close;
    std::string title;
    std::string tagline;
    std::string banner;
  };
  explicit AdCard(Look look) : look_(std::move(look)) {}

  ~AdCard() override;
  void Open(AdKind kind, double seconds, std::function<void()> close) override;
  void Tick(double secondsLeft, bool watched) override;
  void Close() override;
  void SetBannerVisible(bool visible) override;

  // The card's nodes while it is open (tests, the automated player).
  Node* Root() const { return root_.Get(); }
  Button* CloseButton() const { return closeButton_.Get(); }
  Text* CountdownText() const { return countdown_.Get(); }

 private:
  void Build();
  // "Reward in 12" / "Reward earned!" for a rewarded advert, the seconds for an interstitial.
  std::string CountdownLine(double secondsLeft, bool watched) const;

  Look look_;
  AdKind kind_ = AdKind::Rewarded;
  std::function<void()> close_;
  Weak<Node> root_;
  Weak<Node> banner_;
  Weak<Button> closeButton_;
  Weak<Text> countdown_;
};

}  // namespace engine
