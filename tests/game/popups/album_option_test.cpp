/*
 * Drives the album, the share card opened from it, the page-turning book and the options popup
 * through presses, taps and drags, then checks both what they show and what they store. The album
 * and options fixtures build on MenuPopupTest: they queue a popup, fetch it from UIStation and
 * expect the same object when it opens again. The book is tested apart from the popups, with pages
 * that only record the numbers given to them. Many option tests write static settings that outlive
 * the popup, so where a later test could be disturbed they are put back by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/node.h"
#include "engine/input/pointer_event.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_listener.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "game/audio/music_system.h"
#include "game/base/common.h"
#include "game/data/dog_table.h"
#include "game/dev/debug_mode.h"
#include "game/popups/element_album.h"
#include "game/popups/popup_album.h"
#include "game/popups/popup_option.h"
#include "game/popups/popup_rate.h"
#include "game/popups/popup_share.h"
#include "game/save/save_transfer.h"
#include "game/scene/game_system.h"
#include "game/ui/page_turn_reuse.h"
#include "game/ui/popup_widgets.h"
#include "tests/game/popups/menu_popup_fixture.h"

using game::eUI;

namespace menu_test {
namespace {

// ---- album -------------------------------------------------------------------------------------

class AlbumTest : public MenuPopupTest {
 protected:
  // Queues the album as the game does and then fetches it from the station. The result is null if
  // nothing of that type is registered, so tests check it before use. A second call gives the same
  // album again.
  game::PopupAlbum* OpenAlbum() {
    Queue(eUI::Album, [](const std::vector<std::any>& p) { game::PopupAlbum::PopShow(p); });
    return dynamic_cast<game::PopupAlbum*>(game::UIStation::Get(eUI::Album));
  }
  // Looks an element up by doge ID and skips references whose target is gone. Returns null for an
  // ID the album does not hold, and the callers use the result unchecked, so they pass IDs from
  // the table.
  static game::ElementAlbum* ElementOf(game::PopupAlbum* album, const std::string& id) {
    for (auto& e : album->ElementAlbums)
      if (e.Get() && e.Get()->ID == id) return e.Get();
    return nullptr;
  }
  // An owned doge is drawn with a pure white tint, which leaves its picture unchanged; other tints
  // mean a silhouette. The values are assigned, not computed, so the exact comparison holds. Alpha
  // is left out, as it is 1 in both cases.
  static bool InColour(game::ElementAlbum* e) {
    return e->ImageDog->color.r == 1 && e->ImageDog->color.g == 1 && e->ImageDog->color.b == 1;
  }
};

TEST_F(AlbumTest, ListsEveryDogeInTableOrderAndColoursTheOwnedOnes) {
  Pd()->UnlockHouse("1_2");
  Pd()->AddDogeLevel("Doge1_2_1");
  game::PopupAlbum* album = OpenAlbum();
  ASSERT_NE(album, nullptr);
  ASSERT_TRUE(album->IsOpen());

  const auto& ids = game::ResourceStation::LoadJson<game::DogTable>().GetListID();
  ASSERT_EQ(album->ElementAlbums.size(), ids.size());
  engine::Node* content = album->AlbumScroll->content.Get()->node();
  ASSERT_EQ(content->ChildCount(), ids.size());
  // Starts above any real position, so that the first row passes the comparison.
  float lastY = 1e9f;
  for (size_t i = 0; i < ids.size(); ++i) {
    game::ElementAlbum* e = album->Element(i);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->ID, ids[i]);
    EXPECT_EQ(e->ImageDog->sprite, engine::Sprite("dogebody", ids[i]));
    // Compares with the save and not with the one doge added above, so doges owned from the start
    // are covered too.
    EXPECT_EQ(InColour(e), Pd()->HasDoge(ids[i])) << ids[i];
    EXPECT_EQ(e->ImageDog->color.a, 1.f);
    // Rows run down the page, four pictures each.
    const float y = e->node()->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    // Elements 0, 4, 8 and so on begin a row. Their y must fall from row to row, since y grows
    // upwards.
    if (i % 4 == 0) {
      EXPECT_LT(y, lastY);
      lastY = y;
    }
  }
  EXPECT_TRUE(InColour(ElementOf(album, "Doge1_2_1")));
  EXPECT_FALSE(InColour(ElementOf(album, "Doge1_2_2")));
  // The grid is taller than the view: it scrolls, from its top once the body has scaled in.
  EXPECT_GT(album->AlbumScroll->content.Get()->Height(), 18 * game::ElementAlbum::HEIGHT);
  // Scrolling is held back while the opening animation runs, and Settle() lets it finish.
  EXPECT_FALSE(album->AlbumScroll->Enabled());
  Settle();
  EXPECT_TRUE(album->AlbumScroll->Enabled());
  EXPECT_EQ(album->AlbumScroll->content.Get()->AnchoredPosition(), engine::Vec2(0, 0));

  // A doge bought while the album is closed shows in colour at the next opening.
  album->ButtonClose->Press();
  EXPECT_FALSE(album->IsOpen());
  EXPECT_FALSE(station->IsLiningUp(eUI::Album));
  Pd()->AddDogeLevel("Doge1_2_2");
  // The purchase alone does not recolour an element; that happens at the next opening, checked
  // below.
  EXPECT_FALSE(InColour(ElementOf(album, "Doge1_2_2")));
  EXPECT_EQ(OpenAlbum(), album);
  EXPECT_TRUE(InColour(ElementOf(album, "Doge1_2_2")));
  EXPECT_EQ(album->ElementAlbums.size(), ids.size());  // made once, only recoloured
}

TEST_F(AlbumTest, TappingASilhouetteDoesNothingAndAnOwnedDogeOpensItsShareCard) {
  Pd()->UnlockHouse("2_3");
  Pd()->AddDogeLevel("Doge2_3_1");
  game::PopupAlbum* album = OpenAlbum();
  ASSERT_NE(album, nullptr);
  engine::PointerEventData tap;
  auto click = [&](game::ElementAlbum* e) {
    e->node()->GetComponent<engine::PointerListener>()->OnPointerClick(tap);
  };

  // The sound count is kept because a tap on a silhouette must be silent too, which the last sound
  // played could not show.
  const int sounds = game::MusicSystem::Instance()->SoundsPlayed();
  click(ElementOf(album, "Doge2_3_2"));
  EXPECT_FALSE(game::UIStation::IsOpen(eUI::Share));
  EXPECT_EQ(game::MusicSystem::Instance()->SoundsPlayed(), sounds);

  click(ElementOf(album, "Doge2_3_1"));
  auto* share = dynamic_cast<game::PopupShare*>(game::UIStation::Get(eUI::Share));
  ASSERT_NE(share, nullptr);
  EXPECT_TRUE(share->IsOpen());
  EXPECT_TRUE(album->IsOpen());  // the card opens over the album
  EXPECT_EQ(game::MusicSystem::Instance()->LastSound(), game::SoundName::ButtonYes);
  // City 2's share picture and background, the doge's own name.
  ASSERT_NE(share->DogObject.Get(), nullptr);
  EXPECT_EQ(share->DogObject.Get()->Name(), "Doge2_3_1_Share");
  EXPECT_EQ(share->DogObject.Get()->Parent(), share->DogParent);
  EXPECT_EQ(share->DogObject.Get()->GetComponent<engine::Image>()->sprite,
            engine::Sprite("doge1_2_share", "Doge2_3_1_Share"));
  EXPECT_EQ(share->ImageBack->sprite, engine::Sprite("share", "ShareBg2"));
  EXPECT_FALSE(share->TextDogName->text.empty());
  // The raw key would appear here if the lookup had failed, so a text that differs from it shows
  // that a real name was found.
  EXPECT_NE(share->TextDogName->text, "DogeName_2_3_1");
  EXPECT_FALSE(share->ImageLogo->node()->ActiveSelf());
  // The card can be closed only after its opening animation, so the button is hidden until
  // Settle() has run.
  EXPECT_FALSE(share->ButtonClose->node()->ActiveSelf());
  Settle();
  EXPECT_TRUE(share->ButtonClose->node()->ActiveSelf());
}

// ---- page turner -------------------------------------------------------------------------------

class RecordingPage : public engine::Component, public game::iPage {
 public:
  void Initialize(int totalPage) override { total = totalPage; }
  void Refresh(int contentPageNum) override { shown = contentPageNum; }
  // -1 stands for a call that has not come, since 0 is a real page number.
  int total = -1;
  int shown = -1;
};

class PageTurnTest : public ::testing::Test {
 protected:
  // Makes a book 800 wide with pages 400 wide. The tests' expected positions of -200 and 200 come
  // from half the page width.
  game::PageTurnReuse* Book(int pages, game::eNextPageDirect direct = game::eNextPageDirect::Left) {
    engine::Node* n = t.scene().CreateNode("Book");
    n->AddComponent<engine::RectTransform>()->sizeDelta = {800, 600};
    auto* book = n->AddComponent<game::PageTurnReuse>();
    // Must be set before Initialize(), which hangs the pages by the edge that belongs to this
    // direction.
    book->NextPageDirect = direct;
    // The factory is called for each page object and hands over ownership of a new node. The page
    // component has to be on it, as the book reports page numbers through iPage.
    book->Initialize(pages, [] {
      auto page = std::make_unique<engine::Node>("Template");
      page->AddComponent<engine::RectTransform>()->sizeDelta = {400, 600};
      page->AddComponent<RecordingPage>();
      return page;
    });
    return book;
  }
  static RecordingPage* Content(game::PageTurnReuse* book, int i) {
    return book->Page(i)->node()->GetComponent<RecordingPage>();
  }
  // A whole drag: begin at x, move by dx, release there.
  void Drag(game::PageTurnReuse* book, float dx, bool release = true) {
    engine::PointerEventData e;
    e.position = {500, 300};
    book->OnBeginDrag(e);
    e.position.x += dx;
    book->OnDrag(e);
    // Without a release the page stays in the hand, so a test can read its angle; it then ends the
    // drag with Release() or moves on by TurnToPage().
    if (!release) return;
    book->OnEndDrag(e);
    // Long enough for the turn or the fall back to end, so the book is idle again for the next
    // drag.
    t.RunSeconds(0.35);
  }
  // The end of a drag at x.
  static void Release(game::PageTurnReuse* book, float x) {
    engine::PointerEventData e;
    e.position = {x, 300};
    book->OnEndDrag(e);
  }

  testing_support::TestApp t{1.0 / 20};
};

TEST_F(PageTurnTest, UsesOnePageObjectPerContentPageUpToThree) {
  struct Case {
    // The number of objects is the smaller of the page count and three: 2 pages need 2 objects, 7
    // pages need 3, and an empty book has none.
    int pages, objects;
  } cases[] = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {7, 3}};
  for (const auto& c : cases) {
    game::PageTurnReuse* book = Book(c.pages);
    ASSERT_EQ(book->PageCount(), c.objects) << c.pages;
    EXPECT_EQ(book->NumEntityPages(), c.objects);
    for (int i = 0; i < c.objects; ++i) {
      EXPECT_EQ(book->Page(i)->node()->Name(), "Page " + std::to_string(i));
      EXPECT_EQ(book->Page(i)->node()->Parent(), book->node());
      EXPECT_EQ(Content(book, i)->total, c.pages);
      // Hung by its left edge, the spine at the book's centre.
      EXPECT_EQ(book->Page(i)->pivot, engine::Vec2(0, 0.5f));
      // Minus half the page width of 400: from its left edge at -200 the page reaches to 200.
      EXPECT_EQ(book->Page(i)->AnchoredPosition().x, -200);
    }
    EXPECT_EQ(book->PageNowState, game::ePageNowState::Idle);
  }
}

TEST_F(PageTurnTest, OnePageNeverTurns) {
  game::PageTurnReuse* book = Book(1);
  Drag(book, -180, /*release=*/false);
  EXPECT_EQ(book->PageNowState, game::ePageNowState::DragPage);
  // The drag is accepted and the state changes, but with no other page to go to the page stays
  // flat.
  EXPECT_EQ(book->PageAngle(0), 0);
  // 320 is where the drag ended: 500 - 180.
  Release(book, 320);
  t.RunSeconds(0.35);
  EXPECT_EQ(book->currPage, 0);
  EXPECT_EQ(book->PageNowState, game::ePageNowState::Idle);
  EXPECT_EQ(Content(book, 0)->shown, 0);
}

TEST_F(PageTurnTest, AHundredPixelDragTurnsHalfwayAndReleaseCompletesTheTurn) {
  game::PageTurnReuse* book = Book(2);
  Drag(book, -100, /*release=*/false);
  EXPECT_FLOAT_EQ(book->PageAngle(0), 45);
  // The turn is drawn by narrowing the page to the cosine of its angle: cos 45 = sqrt(0.5), about
  // 0.707.
  EXPECT_NEAR(book->Page(0)->node()->LocalScale().x, std::sqrt(0.5f), 1e-4f);
  // Leaving idle showed page 0 on object 0 and page 1 under it on object 1.
  EXPECT_EQ(Content(book, 0)->shown, 0);
  EXPECT_EQ(Content(book, 1)->shown, 1);
  // With two objects, child 1 is the last and is drawn over child 0, so the current page covers
  // the next one.
  EXPECT_EQ(book->node()->Child(1), book->Page(0)->node());  // the current page on top

  Release(book, 400);
  EXPECT_EQ(book->PageNowState, game::ePageNowState::Turnning);
  t.RunSeconds(0.35);
  // The turned page rests edge-on at 90 degrees, where its width is zero, and so uncovers page 1.
  EXPECT_FLOAT_EQ(book->PageAngle(0), 90);
  EXPECT_EQ(book->currPage, 1);
  EXPECT_EQ(book->NowEntityPage, 1);
  EXPECT_EQ(book->PageNowState, game::ePageNowState::Idle);

  // No page after the last: a further leftward drag falls back.
  Drag(book, -150);
  // The page number stays at 1 and does not wrap to 0, even though the drag is longer than the one
  // that turned page 0.
  EXPECT_EQ(book->currPage, 1);
  // Back to the first page with a rightward drag.
  Drag(book, 150);
  EXPECT_EQ(book->currPage, 0);
  EXPECT_EQ(book->NowEntityPage, 0);
  // Going back brings page 0 from 90 degrees to flat again.
  EXPECT_FLOAT_EQ(book->PageAngle(0), 0);
}

TEST_F(PageTurnTest, ThreePageObjectsAreReusedAsTheBookAdvances) {
  game::PageTurnReuse* book = Book(5);
  for (int turn = 1; turn <= 4; ++turn) {
    Drag(book, -160);
    EXPECT_EQ(book->currPage, turn);
    // While the book advances one page at a time, page n sits on object n % 3: pages 1 to 4 use
    // objects 1, 2, 0 and 1.
    EXPECT_EQ(book->NowEntityPage, turn % 3);
  }
  // At page 4 (object 1), a drag shows page 4 upright, page 3 edge-on before it and the
  // wrapped next page (0) under it.
  Drag(book, -10, /*release=*/false);
  EXPECT_EQ(Content(book, 1)->shown, 4);
  EXPECT_EQ(Content(book, 0)->shown, 3);
  // The previous page waits edge-on, ready to be brought back by a rightward drag.
  EXPECT_FLOAT_EQ(book->PageAngle(0), 90);
  // The next page number wraps: (4 + 1) % 5 = 0. It is only laid under the current page, as the
  // last page does not turn.
  EXPECT_EQ(Content(book, 2)->shown, 0);
  // The last page: the drag does not turn it.
  EXPECT_FLOAT_EQ(book->PageAngle(1), 0);

  // Called in the middle of the drag above, which was never released. The jump takes effect at
  // once, with no frame in between.
  book->TurnToPage(2);
  EXPECT_EQ(book->currPage, 2);
  // A jump starts over at object 0. Page 2 would be on object 2 after single turns, so the object
  // cannot be worked out from the page number alone.
  EXPECT_EQ(book->NowEntityPage, 0);
  EXPECT_EQ(Content(book, 0)->shown, 2);
}

TEST_F(PageTurnTest, ARightSpineTurnsWithRightwardDrags) {
  game::PageTurnReuse* book = Book(3, game::eNextPageDirect::Right);
  // Everything is mirrored: the page hangs by its right edge, its x is positive, and a rightward
  // drag leads to the next page.
  EXPECT_EQ(book->Page(0)->pivot, engine::Vec2(1, 0.5f));
  EXPECT_EQ(book->Page(0)->AnchoredPosition().x, 200);
  Drag(book, -100, /*release=*/false);  // towards the previous page: there is none
  EXPECT_FLOAT_EQ(book->PageAngle(0), 0);
  Release(book, 400);
  t.RunSeconds(0.35);
  EXPECT_EQ(book->currPage, 0);
  Drag(book, 100, /*release=*/false);
  EXPECT_FLOAT_EQ(book->PageAngle(0), 45);
  Release(book, 600);
  t.RunSeconds(0.35);
  EXPECT_EQ(book->currPage, 1);
}

// ---- options -----------------------------------------------------------------------------------

class OptionTest : public MenuPopupTest {
 protected:
  // The game service and the debug mode are created before the popup opens, because its toggles
  // and its title use them.
  void SetUp() override {
    MenuPopupTest::SetUp();
    // The scene's game service: DoVibrate goes through it.
    t.scene().CreateNode("GameSystem")->AddComponent<game::GameSystem>();
    debug = game::DebugMode::Create(t.scene());
    Queue(eUI::Option, [](const std::vector<std::any>& p) { game::PopupOption::PopShow(p); });
    option = dynamic_cast<game::PopupOption*>(game::UIStation::Get(eUI::Option));
    // A fatal failure in SetUp() keeps the test body from running, so the tests can use the popup
    // without checking it again.
    ASSERT_NE(option, nullptr);
  }
  static void Tap(engine::Node* n) {
    engine::PointerEventData e;
    n->GetComponent<engine::PointerListener>()->OnPointerClick(e);
  }
  // The caption is a sibling of the icon: a node named State under the same parent.
  static std::string State(engine::Image* toggle) {
    return toggle->node()->Parent()->Find("State")->GetComponent<engine::Text>()->text;
  }

  game::PopupOption* option = nullptr;
  game::DebugMode* debug = nullptr;
};

TEST_F(OptionTest, TogglesStoreTheFlagsAndVibrateOnlyWhenSwitchedOn) {
  using game::PreferenceSystem;
  EXPECT_TRUE(option->IsOpen());
  struct Toggle {
    engine::Image* image;
    // The stored flags are negative, mute or close, so false means the toggle is on.
    bool (*flag)();
    const char* on;
    const char* off;
  } toggles[] = {{option->BGM, &PreferenceSystem::IsMuteBGM, "Music", "MusicOff"},
                 {option->Sound, &PreferenceSystem::IsMuteSound, "Sound", "SoundOff"},
                 {option->Vibrate, &PreferenceSystem::IsCloseVibrate, "Vibrate", "VibrateOff"}};
  for (const Toggle& tg : toggles) {
    ASSERT_NE(tg.image, nullptr);
    ASSERT_FALSE(tg.flag());
    EXPECT_EQ(tg.image->sprite, engine::Sprite("icon", tg.on));
    EXPECT_EQ(State(tg.image), "On");
    // The vibrator keeps counting through the whole test, so each toggle is compared with its own
    // starting count.
    const int before = vibrator->count;
    Tap(tg.image->node());  // off: stored, no vibration
    EXPECT_TRUE(tg.flag()) << tg.on;
    EXPECT_EQ(tg.image->sprite, engine::Sprite("icon", tg.off));
    EXPECT_EQ(State(tg.image), "Off");
    EXPECT_EQ(vibrator->count, before) << tg.on;
    Tap(tg.image->node());  // on again: one vibration confirms it
    EXPECT_FALSE(tg.flag());
    EXPECT_EQ(tg.image->sprite, engine::Sprite("icon", tg.on));
    // This holds for the vibration toggle as well: its flag is already cleared when the confirming
    // vibration is asked for.
    EXPECT_EQ(vibrator->count, before + 1) << tg.on;
  }
  // With vibration off, switching music on does not vibrate.
  PreferenceSystem::SetIsCloseVibrate(true);
  Tap(option->BGM->node());
  Tap(option->BGM->node());
  // Three in all, one from each toggle in the loop. The two taps on the music toggle added none.
  EXPECT_EQ(vibrator->count, 3);

  // The icons follow the stored flags when the popup opens again.
  option->ButtonClose->node()->SetActive(true);
  option->ButtonClose->Press();
  EXPECT_FALSE(option->IsOpen());
  EXPECT_FALSE(station->IsLiningUp(eUI::Option));
  EXPECT_EQ(game::MusicSystem::Instance()->LastSound(), game::SoundName::ButtonNo);
  // Written to the preferences behind the popup's back: the icon can be right only if the popup
  // reads the flags when it opens.
  PreferenceSystem::SetIsMuteSound(true);
  Queue(eUI::Option, [](const std::vector<std::any>& p) { game::PopupOption::PopShow(p); });
  EXPECT_EQ(option->Sound->sprite, engine::Sprite("icon", "SoundOff"));
  EXPECT_EQ(option->Vibrate->sprite, engine::Sprite("icon", "VibrateOff"));
}

TEST_F(OptionTest, TheTitleTogglesTheFrameRateAndRateUsOpensTheStorePage) {
  // The flag is static, so the test makes sure it is off before it counts taps.
  ASSERT_FALSE(game::DebugMode::IsFPSShown());
  Tap(option->TitleObject);
  EXPECT_TRUE(game::DebugMode::IsFPSShown());
  Tap(option->TitleObject);
  EXPECT_FALSE(game::DebugMode::IsFPSShown());

  option->ButtonRateUs->Press();
  ASSERT_EQ(urls->opened.size(), 1u);
  EXPECT_EQ(urls->opened[0],
            "market://details?id=" + std::string(game::PopupRate::APPLICATION_IDENTIFIER));
  EXPECT_FALSE(game::PreferenceSystem::IsRate());  // only the rate request remembers
  EXPECT_TRUE(option->IsOpen());
}

}  // namespace
}  // namespace menu_test

namespace menu_test {
namespace {

TEST_F(OptionTest, NewSettingsAreStoredAndTakeEffectAtOnce) {
  using game::PreferenceSystem;
  // Notation, text size and language are static and outlive the test. The destructor puts them
  // back even when a fatal check leaves the test early.
  struct Restore {
    ~Restore() {
      game::Common::SetNotation(game::eNotation::Letters);
      engine::Text::SizeScale = 1;
      game::LocalizationTable::language = game::eLanguage::EN;
    }
  } restore;
  // Notation: letters, scientific, engineering, letters; every amount follows at once.
  EXPECT_EQ(game::PopupWidgets::CaptionOf(option->ButtonNotation)->text, "123.4M");
  option->ButtonNotation->Press();
  EXPECT_EQ(PreferenceSystem::NumberNotation(), game::eNotation::Scientific);
  // The digits are cut, not rounded: 123456 is 1.23456e5, and rounding would give 1.235e5.
  EXPECT_EQ(game::Common::BigNumberString(game::BigNumber(123456)), "1.234e5");
  EXPECT_EQ(game::PopupWidgets::CaptionOf(option->ButtonNotation)->text, "1.234e8");
  option->ButtonNotation->Press();
  // Engineering notation keeps the exponent a multiple of three, so the button's sample of 1.234e8
  // becomes 123.4e6.
  EXPECT_EQ(game::PopupWidgets::CaptionOf(option->ButtonNotation)->text, "123.4e6");
  option->ButtonNotation->Press();
  EXPECT_EQ(PreferenceSystem::NumberNotation(), game::eNotation::Letters);

  // Volumes: stored and applied to the channels on top of their own levels.
  game::MusicSystem* music = game::MusicSystem::Instance();
  option->MusicVolume->SetValue(0.5f);
  EXPECT_FLOAT_EQ(PreferenceSystem::MusicVolume(), 0.5f);
  // The setting is a factor on the channel's own level, so 0.5 gives half of the default and not a
  // fixed volume.
  EXPECT_FLOAT_EQ(music->BGM->Volume(), music->DefaultBGMVolume * 0.5f);
  option->SoundVolume->SetValue(0.f);
  EXPECT_FLOAT_EQ(music->Sound->Volume(), 0.f);

  option->ButtonReducedMotion->Press();
  EXPECT_TRUE(PreferenceSystem::IsReducedMotion());
  option->ButtonLargerText->Press();
  EXPECT_TRUE(PreferenceSystem::IsLargerText());
  EXPECT_FLOAT_EQ(engine::Text::SizeScale, PreferenceSystem::kLargerTextScale);

  // Language: the next one, stored, chosen, and the options' texts swapped at once.
  option->ButtonLanguage->Press();
  EXPECT_EQ(PreferenceSystem::NowLanguage(), game::eLanguage::ZH_TW);
  EXPECT_TRUE(PreferenceSystem::IsLanguageChosen());
  EXPECT_EQ(game::PopupWidgets::CaptionOf(option->ButtonLanguage)->text, "繁體中文");
  // The toggle's caption has changed from On without the popup being opened again.
  EXPECT_EQ(State(option->BGM), "開");
}

TEST_F(OptionTest, ExportThenImportThroughTheOptions) {
  const std::string dir = testing_support::TempDir("option_export");
  // Exports are written to and looked for in this folder, so a fresh one means that the first
  // import finds nothing.
  game::GameOptions::Get().dataDir = dir;
  option->ButtonImport->Press();  // nothing exported yet
  // With nothing to import, the message names the folder that was searched.
  EXPECT_NE(option->TextMessage->text.find(dir), std::string::npos);
  Pd()->NowSceneData().Money = "4321";
  option->ButtonExport->Press();
  const auto exported = game::SaveTransfer::LatestExport(dir);
  ASSERT_TRUE(exported);
  EXPECT_NE(option->TextMessage->text.find(*exported), std::string::npos);
  // Changed after the export, so the import has something visible to bring back.
  Pd()->NowSceneData().Money = "1";
  option->ButtonImport->Press();  // asks first
  // The first press only asks, and the save is untouched until the second one confirms it.
  EXPECT_EQ(Pd()->NowSceneData().Money, "1");
  EXPECT_NE(option->TextMessage->text.find("Replace"), std::string::npos);
  option->ButtonImport->Press();  // yes
  EXPECT_EQ(Pd()->NowSceneData().Money, "4321");
  EXPECT_TRUE(game::PreferenceSystem::IsDelete);  // this session saves nothing more
  // The flag is static and would keep later tests from saving.
  game::PreferenceSystem::IsDelete = false;
  // A damaged export is refused with its reason and changes nothing.
  std::ofstream(dir + "/doges-save-99991231-000000.json") << "{\"SceneData\":{}}";
  // The date in its name, 9999-12-31, puts this file after the good export, so it is the one taken
  // as the latest.
  option->ButtonImport->Press();
  EXPECT_NE(option->TextMessage->text.find("scene 1"), std::string::npos);
  // The refusal left no question open, so a second press does not force the damaged file in, and
  // the money stays at 4321.
  option->ButtonImport->Press();
  EXPECT_EQ(Pd()->NowSceneData().Money, "4321");
}

}  // namespace
}  // namespace menu_test
