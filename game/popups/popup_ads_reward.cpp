/*
 * Shows one popup for several kinds of reward offer, each of which can be taken by watching an
 * advert, paid for with gems where a price exists, or declined. A request comes in as untyped
 * parameters through PopShow or typed through PopupShow, which obtains the canvas and hands it the
 * offer. The reward style picks the visible group, the texts and the gem price; the caller's
 * callbacks do the actual granting. The popup holds a place in the UI queue, so a request that
 * fails must release that place just as hiding does.
 */
#include "game/popups/popup_ads_reward.h"

#include <memory>
#include <utility>

#include "engine/assets/template_registry.h"
#include "engine/core/log.h"
#include "engine/ui/text.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/base/game_session.h"
#include "game/data/localization_table.h"
#include "game/data/resource_station.h"
#include "game/data/value_table.h"
#include "game/economy/value_system.h"
#include "game/services/ads_system.h"
#include "game/ui/popup_widgets.h"
#include "game/ui/ui_station.h"

namespace game {

namespace {

// The same name registers the template and asks for the canvas, so both uses must stay equal.
constexpr const char* kTemplate = "PopupAdsReward";

std::string L(const std::string& key) { return LocalizationTable::LocalizationText(key); }

// Builds the node tree in code. The node names form the paths that Awake looks up, such as
// "PanelGroup/GroupTurtleNX/TextNX", so a rename here needs the same rename there.
std::unique_ptr<engine::Node> BuildPopupAdsReward(const std::string& name) {
  auto root = PopupWidgets::Root(name);
  PopupWidgets::Dim(root.get());

  engine::Node* panel = PopupWidgets::Panel(root.get(), "PanelGroup", {0, 40}, {880, 1040});
  PopupWidgets::Text(panel, "TextInfo", {0, 420}, {760, 120}, 64)->style = engine::FontStyle::Bold;

  // The four groups, from this one to GroupOfflineProfit, have the same position and size and
  // would cover one another, so SetupUI shows at most one at a time.
  engine::Node* cat = PopupWidgets::Rect(panel, "GroupCatUnicorn", {0, 40}, {880, 700});
  PopupWidgets::Image(cat, "ImageHead", {0, 110}, {380, 380});
  PopupWidgets::Text(cat, "TextDescription", {0, -190}, {760, 180}, 44);

  engine::Node* nx = PopupWidgets::Rect(panel, "GroupTurtleNX", {0, 40}, {880, 700});
  PopupWidgets::Image(nx, "ImageNX", {0, 110}, {340, 340});
  PopupWidgets::Text(nx, "TextNX", {0, -180}, {760, 140}, 52);

  engine::Node* doge = PopupWidgets::Rect(panel, "GroupDogeProfit", {0, 40}, {880, 700});
  PopupWidgets::Image(doge, "ImageCoin", {0, 100}, {280, 280},
                      engine::Sprite("icon", "Coin_Light"));
  PopupWidgets::Text(doge, "TextDogeProfit", {0, -170}, {760, 140}, 84);

  engine::Node* offline = PopupWidgets::Rect(panel, "GroupOfflineProfit", {0, 40}, {880, 700});
  PopupWidgets::Image(offline, "ImageOfflineProfit", {0, 100}, {320, 320});
  PopupWidgets::Text(offline, "TextOfflineProfit", {0, -170}, {760, 140}, 84);

  PopupWidgets::Button(panel, "ButtonClose", {-205, -405}, {340, 140}, "Button_Grey");
  engine::Button* ads =
      PopupWidgets::Button(panel, "ButtonAds", {205, -405}, {380, 150}, "Button_Green");
  PopupWidgets::Image(ads->node(), "Icon", {-135, 4}, {84, 84}, engine::Sprite("icon", "Video"));
  // The caption moves 40 to the right to leave room for the video icon on the button's left side.
  PopupWidgets::PlaceCaption(ads, {40, 4});
  // Gems instead of the advert: the price beside the watch button.
  engine::Button* gems = PopupWidgets::Button(panel, "ButtonGems", {205, -287}, {340, 90},
                                              "Button_Orange", {{30, 4}, {110, 20}, 36});
  PopupWidgets::Image(gems->node(), "Icon", {-125, 2}, {56, 56}, engine::Sprite("icon", "Cash"));

  // Added once the children exist, because the component finds them by path in Awake.
  root->AddComponent<PopupAdsReward>();
  return root;
}

// Reads parameter `i` as T; false when it holds something else.
template <class T>
bool Read(const std::vector<std::any>& p, size_t i, T& out) {
  // std::any_cast on a pointer matches the stored type exactly and gives null otherwise, without
  // converting: an int is not read as an eRewardStyle, nor a bare lambda as a std::function. On
  // failure out keeps its value. The index is not checked here, so the caller must have checked
  // the size.
  if (const T* v = std::any_cast<T>(&p[i])) {
    out = *v;
    return true;
  }
  return false;
}

// Accepts an empty any, a nullptr, a std::function<void()> or a plain function pointer. The first
// two count as success and leave out empty, which the click handlers later treat as nothing to
// call; another type fails the whole request.
bool ReadCallback(const std::vector<std::any>& p, size_t i, std::function<void()>& out) {
  if (!p[i].has_value() || std::any_cast<std::nullptr_t>(&p[i])) return true;  // none given
  if (Read(p, i, out)) return true;
  if (auto* f = std::any_cast<void (*)()>(&p[i])) {
    out = *f;
    return true;
  }
  return false;
}

}  // namespace

void PopupAdsReward::RegisterTemplate() {
  engine::TemplateRegistry::Register(
      "ui", kTemplate,
      [](const std::string&, const std::string& name) { return BuildPopupAdsReward(name); });
}

// Entry point for requests with untyped parameters, in the order style, advert callback, close
// callback and, optionally, profit. Each early return releases the queue's line first, since no
// popup will open whose Hide could do it.
void PopupAdsReward::PopShow(const std::vector<std::any>& parameters) {
  if (parameters.size() != 3 && parameters.size() != 4) {
    UIStation::ReleaseLine(eUI::AdsReward);
    return;
  }
  eRewardStyle style = eRewardStyle::None;
  int styleNumber = 0;
  std::function<void()> ads, close;
  BigNumber profit;
  // The style may arrive as the enumeration or as a plain int. The comma expression stores the
  // converted number and then yields true, so that the assignment's own value does not decide the
  // result. The number's range is not checked here.
  bool good =
      Read(parameters, 0, style) ||
      (Read(parameters, 0, styleNumber) && (style = static_cast<eRewardStyle>(styleNumber), true));
  good = good && ReadCallback(parameters, 1, ads) && ReadCallback(parameters, 2, close);
  // With three parameters profit keeps its default value; only the DogeProfit and OfflineProfit
  // layouts display it.
  if (good && parameters.size() == 4) good = Read(parameters, 3, profit);
  if (!good) {
    engine::Log::Error("PopupAdsReward.PopShow: unexpected parameter types");
    UIStation::ReleaseLine(eUI::AdsReward);
    return;
  }
  PopupShow(style, std::move(ads), std::move(close), profit);
}

void PopupAdsReward::PopupShow(eRewardStyle rewardStyle, std::function<void()> adsCallBack,
                               std::function<void()> closeCallBack, const BigNumber& profit) {
  // The template's name goes along with the function that registers it. A null result means there
  // is no popup to show.
  PopupAdsReward* popup = UIStation::Canvas<PopupAdsReward>(kTemplate, &RegisterTemplate);
  if (!popup) {
    UIStation::ReleaseLine(eUI::AdsReward);  // nothing to show: let the queue move on
    return;
  }
  popup->Show(rewardStyle, std::move(adsCallBack), std::move(closeCallBack), profit);
}

// Resolves the references by path from the popup's root. Later code tests the widgets and groups
// for null before using them, so a missing one drops its part of the display and not the whole
// popup.
void PopupAdsReward::Awake() {
  GUIBase::Awake();
  engine::Node* n = node();
  auto find = [n](const char* path) { return n->Find(path); };
  PanelGroup = UIStation::Find<engine::RectTransform>(n, "PanelGroup");
  ButtonAds = UIStation::Find<engine::Button>(n, "PanelGroup/ButtonAds");
  ButtonClose = UIStation::Find<engine::Button>(n, "PanelGroup/ButtonClose");
  ButtonGems = UIStation::Find<engine::Button>(n, "PanelGroup/ButtonGems");
  TextInfo = UIStation::Find<engine::Text>(n, "PanelGroup/TextInfo");
  GroupCatUnicorn = find("PanelGroup/GroupCatUnicorn");
  ImageHead = UIStation::Find<engine::Image>(n, "PanelGroup/GroupCatUnicorn/ImageHead");
  TextDescription = UIStation::Find<engine::Text>(n, "PanelGroup/GroupCatUnicorn/TextDescription");
  GroupTurtleNX = find("PanelGroup/GroupTurtleNX");
  ImageNX = UIStation::Find<engine::Image>(n, "PanelGroup/GroupTurtleNX/ImageNX");
  TextNX = UIStation::Find<engine::Text>(n, "PanelGroup/GroupTurtleNX/TextNX");
  GroupDogeProfit = find("PanelGroup/GroupDogeProfit");
  TextDogeProfit = UIStation::Find<engine::Text>(n, "PanelGroup/GroupDogeProfit/TextDogeProfit");
  GroupOfflineProfit = find("PanelGroup/GroupOfflineProfit");
  ImageOfflineProfit =
      UIStation::Find<engine::Image>(n, "PanelGroup/GroupOfflineProfit/ImageOfflineProfit");
  TextOfflineProfit =
      UIStation::Find<engine::Text>(n, "PanelGroup/GroupOfflineProfit/TextOfflineProfit");
}

void PopupAdsReward::Start() {
  if (ButtonAds) ButtonAds->onClick.AddListener([this] { Ads(); });
  if (ButtonClose) ButtonClose->onClick.AddListener([this] { Close(); });
  if (ButtonGems) ButtonGems->onClick.AddListener([this] { UseGems(); });
  PopupWidgets::UseGameFont({TextInfo, TextDescription, TextNX, TextDogeProfit, TextOfflineProfit});
  // Button captions are texts of the table like every other text of the popup.
  PopupWidgets::SetLocalized(PopupWidgets::CaptionOf(ButtonAds), "Popup_WatchAds");
  PopupWidgets::SetLocalized(PopupWidgets::CaptionOf(ButtonClose), "Popup_NoThanks");
}

// Fills the popup before it becomes visible. The same popup can be shown again for another offer,
// so the style and both callbacks are replaced together; otherwise a click could run the previous
// offer's reward.
void PopupAdsReward::Show(eRewardStyle rewardStyle, std::function<void()> adsCallBack,
                          std::function<void()> closeCallBack, const BigNumber& profit) {
  SetupUI(rewardStyle, profit);
  // Must be set before RefreshGems, which takes the price from style_ and not from a parameter.
  style_ = rewardStyle;
  RefreshGems();
  AdsCallBack = std::move(adsCallBack);
  CloseCallBack = std::move(closeCallBack);
  GUIBase::Show();
  ShowPopupScale(PanelGroup);
}

void PopupAdsReward::Ads() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  iGameSession::TryVibrate();
  // Calls a copy, so that the function being run stays alive even if the callback leads to a new
  // Show that replaces the member. An empty callback is skipped, and the popup still hides.
  if (auto callBack = AdsCallBack) callBack();
  Hide();
}

// Price in gems for a style, where 0 means that gems are not accepted. The comparisons rely on the
// order of the enumerators: the last range runs from DogeProfit_1 through OfflineProfit_3 and so
// covers both kinds of money reward. A new enumerator placed inside a range takes on that range's
// price.
int PopupAdsReward::GemPrice(eRewardStyle style) {
  const int s = static_cast<int>(style);
  if (style == eRewardStyle::Cat || style == eRewardStyle::Unicorn) return 10;
  if (s >= static_cast<int>(eRewardStyle::Turtle2X_1) &&
      s <= static_cast<int>(eRewardStyle::Turtle50X_3))
    return 10;
  if (s >= static_cast<int>(eRewardStyle::DogeProfit_1) &&
      s <= static_cast<int>(eRewardStyle::OfflineProfit_3))
    return 5;
  return 0;
}

void PopupAdsReward::Update() {
  // Gems may arrive while the offer is open.
  if (IsOpen()) RefreshGems();
}

// Separates two cases: a style without a price hides the button, while a price above the player's
// gems keeps it visible but not clickable. With a price of 10 and 7 gems the button shows "10
// gems" in the fallback text and is disabled until the balance reaches 10. It runs on each Update
// while the popup is open, so it must stay cheap and repeatable.
void PopupAdsReward::RefreshGems() {
  if (!ButtonGems) return;
  const int price = GemPrice(style_);
  ButtonGems->node()->SetActive(price > 0);
  const bool enough = price > 0 && ValueSystem::Instance()->Cash() >= price;
  ButtonGems->SetInteractable(enough);
  if (engine::Text* caption = PopupWidgets::CaptionOf(ButtonGems)) {
    caption->font = LocalizationTable::DefaultFont;
    caption->text =
        Common::Format(PopupWidgets::LocalizedOr("Gem_Price", "{0} gems"), {std::to_string(price)});
  }
}

void PopupAdsReward::UseGems() {
  const int price = GemPrice(style_);
  AdsSystem* ads = AdsSystem::Instance();
  // Checks again at the click, because the button's state dates from the last refresh and the
  // balance may have changed since.
  if (price <= 0 || ValueSystem::Instance()->Cash() < price) return;
  MusicSystem::Instance()->PlaySound(SoundName::ButtonYes);
  // The event asks for its advert as usual; the ads service grants it at once and takes the
  // gems once the reward has been given. A request that never reached the service costs none.
  ads->PayNext({[price] { return ValueSystem::Instance()->Cash() >= price; },
                [price] {
                  // Reads the balance at the moment of payment, so gems gained or spent since the
                  // click are kept in the sum. The price is captured by value and does not depend
                  // on the popup still showing this offer.
                  ValueSystem* values = ValueSystem::Instance();
                  values->SetCash(values->Cash() - price);
                }});
  // Has to run between the two PayNext calls, because the callback is what asks for the advert
  // that the gems replace.
  if (auto callBack = AdsCallBack) callBack();
  // Puts an empty payment in place of the arranged one, so that it cannot carry over to a later
  // advert if the callback never asked for one.
  ads->PayNext({});
  Hide();
}

// Declining runs the close callback before Hide, so the caller has handled the refusal by the time
// the queue may move on.
void PopupAdsReward::Close() {
  MusicSystem::Instance()->PlaySound(SoundName::ButtonNo);
  if (auto callBack = CloseCallBack) callBack();
  Hide();
}

// The common end of the advert, gem and close paths. Releasing the line here balances the place
// taken in the queue; without it later popups would keep waiting.
void PopupAdsReward::Hide() {
  GUIBase::Hide();
  UIStation::ReleaseLine(eUI::AdsReward);
}

void PopupAdsReward::SetupUI(eRewardStyle rewardStyle, const BigNumber& profit) {
  // The popup may still carry the group of an earlier offer, so all four are switched off before
  // one is chosen.
  for (engine::Node* g : {GroupCatUnicorn, GroupTurtleNX, GroupDogeProfit, GroupOfflineProfit})
    if (g) g->SetActive(false);

  // The numeric value allows range tests over neighbouring enumerators, so these branches depend
  // on the enumeration's order just as GemPrice does.
  const int s = static_cast<int>(rewardStyle);
  engine::Node* group = nullptr;
  if (rewardStyle == eRewardStyle::Cat || rewardStyle == eRewardStyle::Unicorn)
    group = GroupCatUnicorn;
  else if (s >= static_cast<int>(eRewardStyle::Turtle2X_1) &&
           s <= static_cast<int>(eRewardStyle::Turtle50X_3))
    group = GroupTurtleNX;
  else if (s >= static_cast<int>(eRewardStyle::DogeProfit_1) &&
           s <= static_cast<int>(eRewardStyle::DogeProfit_3))
    group = GroupDogeProfit;
  else if (s >= static_cast<int>(eRewardStyle::OfflineProfit_1) &&
           s <= static_cast<int>(eRewardStyle::OfflineProfit_3))
    group = GroupOfflineProfit;
  else
    return;  // None, or a value outside the enumeration
  if (group) group->SetActive(true);

  auto setText = [](engine::Text* t, std::string value) {
    if (t) t->text = std::move(value);
  };
  auto setSprite = [](engine::Image* image, const char* name) {
    if (image) image->sprite = engine::Sprite("icon", name);
  };
  // A boost's duration: whole minutes (truncated), or seconds for the first 50X gift. The
  // durations are read anew at every offer.
  auto boost = [&](const char* picture, int (ValueTable::*seconds)() const, bool inSeconds) {
    // The duration's getter comes in as a pointer to a member function and is called on the table
    // here, so one lambda serves all the boost styles.
    const int value = (ResourceStation::LoadJson<ValueTable>().*seconds)();
    setText(TextInfo, L("GiftReward_Title"));
    setSprite(ImageNX, picture);
    // Integer division drops the remainder: 150 seconds are shown as 2 minutes, and anything under
    // 60 would show as 0. That is why a short boost passes inSeconds and uses the text for
    // seconds.
    setText(TextNX, inSeconds
                        ? Common::Format(L("GiftReward_Content_Sec"), {std::to_string(value)})
                        : Common::Format(L("GiftReward_Content"), {std::to_string(value / 60)}));
  };
  auto money = [&](engine::Text* t, engine::Image* picture, const char* sprite) {
    setText(TextInfo, L("GiftReward_Title"));
    // A null sprite name means that the group's picture is fixed by the template, as with the coin
    // of DogeProfit. The test keeps the null pointer from reaching engine::Sprite.
    if (sprite) setSprite(picture, sprite);
    setText(t, Common::BigNumberString(profit));
  };

  // The group was chosen by range above; this switch fills in what differs between the single
  // styles. A new style needs its place in both, and in GemPrice if it is to be sold for gems.
  switch (rewardStyle) {
    case eRewardStyle::Cat:
      setText(TextInfo, L("SuperCat_Title"));
      setSprite(ImageHead, "Gift_Cat");
      setText(TextDescription, L("SuperCat_Content"));
      break;
    case eRewardStyle::Unicorn:
      setText(TextInfo, L("Unicorn_Title"));
      setSprite(ImageHead, "Gift_Unicorn");
      setText(TextDescription, L("Unicorn_Content"));
      break;
    case eRewardStyle::Turtle2X_1:
      boost("icon_54_1", &ValueTable::Turtle2XActTime1, false);
      break;
    case eRewardStyle::Turtle2X_2:
      boost("icon_54_1", &ValueTable::Turtle2XActTime2, false);
      break;
    case eRewardStyle::Turtle2X_3:
      boost("icon_54_1", &ValueTable::Turtle2XActTime3, false);
      break;
    case eRewardStyle::Turtle10X_1:
      boost("icon_54_3", &ValueTable::Turtle10XActTime1, false);
      break;
    case eRewardStyle::Turtle10X_2:
      boost("icon_54_3", &ValueTable::Turtle10XActTime2, false);
      break;
    case eRewardStyle::Turtle50X_1:
      boost("icon_54_4", &ValueTable::Turtle50XActTime1, true);
      break;
    case eRewardStyle::Turtle50X_2:
      boost("icon_54_4", &ValueTable::Turtle50XActTime2, false);
      break;
    case eRewardStyle::Turtle50X_3:
      boost("icon_54_4", &ValueTable::Turtle50XActTime3, false);
      break;
    // The three sizes share one layout, since only the amount differs and it comes from the
    // caller.
    case eRewardStyle::DogeProfit_1:
    case eRewardStyle::DogeProfit_2:
    case eRewardStyle::DogeProfit_3:
      money(TextDogeProfit, nullptr, nullptr);
      break;
    case eRewardStyle::OfflineProfit_1:
      money(TextOfflineProfit, ImageOfflineProfit, "icon_52_1");
      break;
    case eRewardStyle::OfflineProfit_2:
      money(TextOfflineProfit, ImageOfflineProfit, "icon_52_3");
      break;
    default:
      break;  // Turtle10X_3 and OfflineProfit_3 are never offered: no layout of their own
  }
}

}  // namespace game
