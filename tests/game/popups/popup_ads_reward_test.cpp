/*
 * Checks the popup that offers a gift for watching an advert: the layout and texts of each reward
 * style, the parameter lists it refuses, and the callback behind each button. An offer travels as
 * a list of std::any values through the UI station's queue and is unpacked when its turn comes;
 * the layout test skips the queue and shows the popup directly. The callbacks change counters that
 * the tests read after a press. Closing the popup must release the queue, or nothing lined up
 * behind it would start.
 */
#include "game/popups/popup_ads_reward.h"

#include <gtest/gtest.h>

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/base/common.h"
#include "game/popups/popup_offline.h"
#include "game/ui/popup_widgets.h"
#include "tests/game/popups/popup_fixture.h"

using game::BigNumber;
using game::eRewardStyle;
using game::eUI;
using game::PopupAdsReward;

namespace popup_test {
namespace {

// gtest builds a new fixture object for each test, so both counters start from zero. The callbacks
// capture this object and may run only while it lives.
class PopupAdsRewardTest : public PopupTest {
 protected:
  // Queues an offer with the given parameter list.
  void Offer(std::vector<std::any> parameters) {
    Queue(eUI::AdsReward, {&PopupAdsReward::PopShow, std::move(parameters)});
  }
  // The order is fixed: style, watch callback, decline callback. An amount may follow as a fourth
  // value of type BigNumber; without it the popup shows zero. The std::function wrappers are
  // spelled out because std::any keeps the exact type, and a bare lambda would not match it.
  std::vector<std::any> Params(eRewardStyle style) {
    return {style, std::function<void()>([this] { ++watched; }),
            std::function<void()>([this] { ++declined; })};
  }
  // The cast is unchecked, so it relies on this popup being the one registered under
  // eUI::AdsReward. The result is looked up anew at each call.
  PopupAdsReward* Popup() {
    return static_cast<PopupAdsReward*>(game::UIStation::Get(eUI::AdsReward));
  }
  int watched = 0;
  int declined = 0;
};

struct StyleCase {
  eRewardStyle style;
  const char* group;  // the one layout shown, "" for none
  const char* title;
  const char* picture;  // sprite of the layout's picture, "" when it has none
  const char* text;     // the layout's text
};

// The turtle texts follow from the durations in the test's ValueTable: whole minutes are shown
// with the rest cut off, and less than a minute is shown in seconds. Turtle2X_1 lasts 150 s, so 2
// min; Turtle2X_3 lasts 599 s, so 9 min and not 10; Turtle50X_1 lasts 45 s and keeps its seconds.
// The last two rows, None and the undeclared value 40, must leave all four layouts hidden.
TEST_F(PopupAdsRewardTest, EachGiftShowsItsOwnLayoutAndTexts) {
  const std::string amount = game::Common::BigNumberString(BigNumber(148080));
  const StyleCase cases[] = {
      {eRewardStyle::Cat, "GroupCatUnicorn", "Super Cat", "Gift_Cat", "Twice as fast"},
      {eRewardStyle::Unicorn, "GroupCatUnicorn", "Unicorn", "Gift_Unicorn", "Four times the pay"},
      {eRewardStyle::Turtle2X_1, "GroupTurtleNX", "A gift!", "icon_54_1", "Boost for 2 min"},
      {eRewardStyle::Turtle2X_3, "GroupTurtleNX", "A gift!", "icon_54_1", "Boost for 9 min"},
      {eRewardStyle::Turtle10X_1, "GroupTurtleNX", "A gift!", "icon_54_3", "Boost for 1 min"},
      {eRewardStyle::Turtle10X_2, "GroupTurtleNX", "A gift!", "icon_54_3", "Boost for 10 min"},
      {eRewardStyle::Turtle50X_1, "GroupTurtleNX", "A gift!", "icon_54_4", "Boost for 45 s"},
      {eRewardStyle::Turtle50X_2, "GroupTurtleNX", "A gift!", "icon_54_4", "Boost for 2 min"},
      {eRewardStyle::Turtle50X_3, "GroupTurtleNX", "A gift!", "icon_54_4", "Boost for 30 min"},
      {eRewardStyle::DogeProfit_2, "GroupDogeProfit", "A gift!", "", amount.c_str()},
      {eRewardStyle::OfflineProfit_1, "GroupOfflineProfit", "A gift!", "icon_52_1", amount.c_str()},
      {eRewardStyle::OfflineProfit_2, "GroupOfflineProfit", "A gift!", "icon_52_3", amount.c_str()},
      {eRewardStyle::None, "", "", "", ""},
      {static_cast<eRewardStyle>(40), "", "", "", ""},
  };
  // Pins the formatting that the profit rows compare with: 148080 is 148.08 thousand, and the
  // decimals are cut to one, not rounded up to 148.1.
  EXPECT_EQ(amount, "148.0K");
  for (const StyleCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.style));
    // Shown without the queue and with empty callbacks, since no button is pressed here. The
    // amount is passed for every style, though only the profit layouts print it.
    PopupAdsReward::PopupShow(c.style, {}, {}, BigNumber(148080));
    PopupAdsReward* p = Popup();
    ASSERT_NE(p, nullptr);
    struct Layout {
      engine::Node* group;
      engine::Image* picture;
      engine::Text* text;
    };
    // Pairs each layout's name with its widgets, so that one loop can check both the layout that
    // must show and the three that must not. A null picture means there is no sprite to compare.
    const std::pair<const char*, Layout> layouts[] = {
        {"GroupCatUnicorn", {p->GroupCatUnicorn, p->ImageHead, p->TextDescription}},
        {"GroupTurtleNX", {p->GroupTurtleNX, p->ImageNX, p->TextNX}},
        {"GroupDogeProfit", {p->GroupDogeProfit, nullptr, p->TextDogeProfit}},
        {"GroupOfflineProfit",
         {p->GroupOfflineProfit, p->ImageOfflineProfit, p->TextOfflineProfit}},
    };
    for (auto& [name, layout] : layouts) {
      ASSERT_NE(layout.group, nullptr) << name;
      // For the rows with an empty group no name matches, so every layout is expected to be
      // inactive.
      const bool mine = std::string(name) == c.group;
      EXPECT_EQ(layout.group->ActiveSelf(), mine) << name;
      if (!mine) continue;
      EXPECT_EQ(p->TextInfo->text, c.title);
      EXPECT_EQ(layout.text->text, c.text);
      if (layout.picture) {
        EXPECT_EQ(layout.picture->sprite.bundle, "icon");
        EXPECT_EQ(layout.picture->sprite.name, c.picture);
      }
    }
    p->Hide();
  }
}

TEST_F(PopupAdsRewardTest, ThreeParameterEntryShowsZero) {
  Offer(Params(eRewardStyle::DogeProfit_1));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_TRUE(Popup()->IsOpen());
  EXPECT_EQ(Popup()->TextDogeProfit->text, game::Common::BigNumberString(BigNumber(0)));
  std::vector<std::any> four = Params(eRewardStyle::DogeProfit_3);
  four.push_back(BigNumber(2500));
  // Closing ends the first offer's turn in the queue; the second one could not start while it was
  // still lined up.
  Popup()->Close();
  Offer(four);
  EXPECT_EQ(Popup()->TextDogeProfit->text, "2500");
}

// In order: no values, one too few, one too many, a string in place of the style, and a double in
// place of the BigNumber. Each refused entry must also leave the queue, or the next one in the
// loop would wait forever.
TEST_F(PopupAdsRewardTest, BadParameterListsShowNothingAndReleaseTheQueue) {
  engine::LogCapture log;
  const std::vector<std::vector<std::any>> bad = {
      {},
      {eRewardStyle::Cat, std::function<void()>()},
      {eRewardStyle::Cat, std::function<void()>(), std::function<void()>(), BigNumber(1), 5},
      {std::string("Cat"), std::function<void()>(), std::function<void()>()},
      {eRewardStyle::Cat, std::function<void()>(), std::function<void()>(), 7.5},
  };
  for (const auto& parameters : bad) {
    Offer(parameters);
    EXPECT_FALSE(station->IsLiningUp(eUI::AdsReward));
    EXPECT_FALSE(game::UIStation::IsExist(eUI::AdsReward));
  }
  EXPECT_FALSE(station->LineUp().isLiningUp);
}

TEST_F(PopupAdsRewardTest, DeclineAndWatchRunOnlyTheirOwnCallbackAndReleaseTheQueue) {
  Offer(Params(eRewardStyle::Cat));
  // A popup queued meanwhile waits for this one.
  station->AddToLine(
      eUI::Offline,
      {[](const std::vector<std::any>& p) { game::PopupOffline::PopShow(p); }, {BigNumber(50)}});
  // Gives the queue the same two frames that Queue does, so the absence of the second popup shows
  // that it waits and not that it had no time to start.
  t.Frames(2);
  EXPECT_FALSE(game::UIStation::IsExist(eUI::Offline));

  Popup()->ButtonClose->Press();
  EXPECT_EQ(declined, 1);
  EXPECT_EQ(watched, 0);
  EXPECT_EQ(LastSound(), game::SoundName::ButtonNo);
  EXPECT_FALSE(Popup()->IsOpen());
  EXPECT_FALSE(station->IsLiningUp(eUI::AdsReward));
  EXPECT_TRUE(game::UIStation::IsOpen(eUI::Offline));  // the queue moved on at once
  // Ends the offline popup's turn, so that the next offer can start.
  game::UIStation::Get(eUI::Offline)->EscapeDo();

  Offer(Params(eRewardStyle::Unicorn));
  ASSERT_TRUE(Popup()->IsOpen());
  Popup()->ButtonAds->Press();
  EXPECT_EQ(watched, 1);
  // Still 1 from the first offer: watching must not run the decline callback too.
  EXPECT_EQ(declined, 1);
  EXPECT_EQ(LastSound(), game::SoundName::ButtonYes);
  EXPECT_FALSE(Popup()->IsOpen());
  EXPECT_FALSE(station->LineUp().isLiningUp);

  // An empty watch callback is skipped; the popup still closes.
  Offer({eRewardStyle::Cat, std::function<void()>(), std::function<void()>()});
  Popup()->ButtonAds->Press();
  EXPECT_FALSE(Popup()->IsOpen());
}

}  // namespace
}  // namespace popup_test

namespace popup_test {
namespace {

// The price is 10 gems, so 25 leaves 15. Paying goes through the same watch callback as the
// advert, and the ads service then grants the reward without showing a video.
TEST_F(PopupAdsRewardTest, GemsTakeTheOfferWithoutTheAdvertAndArePaidOnce) {
  game::ValueSystem* values = game::ValueSystem::Instance();
  values->SetCash(25);
  int granted = 0;
  // As an event does: its advertisement callback asks the ads service for a rewarded video.
  auto ask = [&granted] {
    game::AdsSystem::Instance()->ShowRewardVideo(
        game::AdsRewardVideoCallBack([&granted] { ++granted; }));
  };
  auto offer = [&] {
    Offer({eRewardStyle::Cat, std::function<void()>(ask),
           std::function<void()>([this] { ++declined; })});
  };
  offer();
  PopupAdsReward* popup = Popup();
  ASSERT_NE(popup, nullptr);
  ASSERT_NE(popup->ButtonGems, nullptr);
  EXPECT_TRUE(popup->ButtonGems->interactable());
  EXPECT_EQ(game::PopupWidgets::CaptionOf(popup->ButtonGems)->text, "10 gems");
  popup->ButtonGems->Press();
  EXPECT_EQ(granted, 1);  // at once, no advert shown
  EXPECT_EQ(values->Cash(), 15);
  EXPECT_FALSE(popup->IsOpen());
  // No video may be left marked as showing after the gems were taken.
  EXPECT_FALSE(game::AdsSystem::Instance()->IsShowRewardVideo);

  // The next offer is watched as usual: no gems are taken for it.
  offer();
  Popup()->ButtonAds->Press();
  EXPECT_EQ(values->Cash(), 15);

  // Too few gems: the button is greyed and a press does nothing.
  t.RunSeconds(8);
  // One below the price of 10, the nearest amount that must be refused.
  values->SetCash(9);
  offer();
  EXPECT_FALSE(Popup()->ButtonGems->interactable());
  // Calls the handler itself, so the check inside it is tested and not only the greyed button.
  Popup()->UseGems();
  EXPECT_EQ(values->Cash(), 9);
  EXPECT_TRUE(Popup()->IsOpen());
}

}  // namespace
}  // namespace popup_test
