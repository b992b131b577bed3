// The whole game, headless: the loading scene, the game scene and a player who taps. Frames
// run on a null platform with a fixed frame time; every tap is a real pointer event routed by
// the event system, so the scroll view's forwarding, the house markers, the popups and their
// buttons are all on the path.
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <string>

#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "engine/device/device.h"
#include "engine/ui/button.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "game/city/house.h"
#include "game/city/sale_sign.h"
#include "game/dev/autoplay.h"
#include "game/economy/value_system.h"
#include "game/hud/canvas_top.h"
#include "game/popups/item_runner.h"
#include "game/popups/popup_house.h"
#include "game/popups/popup_level_up_reward.h"
#include "game/popups/unlock_info_ui.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"
#include "game/scene/game_system.h"
#include "game/ui/ui_station.h"
#include "tests/support/game_session.h"
#include "tests/support/test_app.h"

using namespace game;

namespace {

class NewGame : public testing_support::GameSession {
 protected:
  void SetUp() override { StartGame("e2e_new_game", false); }

  // A new game from an empty data folder, as a first start of the program would have it.
  void StartGame(const std::string& name, bool autoplay, uint64_t seed = 1) {
    StopGame();
    dir = testing_support::TempDir(name);
    GameSession::StartGame(autoplay, seed);
  }

  void Run(double seconds) {
    const double end = engine::Time::TimeSinceStart() + seconds - 1e-9;
    while (engine::Time::TimeSinceStart() < end) app->RunFrame();
  }
  template <class T>
  T* First() {
    return engine::SceneManager::Active()->FindFirst<T>();
  }

  void TapUi(engine::Node* n) {
    ASSERT_NE(n, nullptr);
    engine::UiSystem::Layout(*engine::SceneManager::Active());
    engine::Rect r = n->GetComponent<engine::RectTransform>()->GetRect();
    TapScreen(engine::UiSystem::LocalToScreen(n).Apply({r.x + r.w * 0.5f, r.y + r.h * 0.5f}));
  }
  bool Shown(engine::Node* n) { return n && n->ActiveInHierarchy(); }
  bool Ready(engine::Button* b) { return b && Shown(b->node()) && b->IsInteractable(); }
};

TEST_F(NewGame, TapsToTwoDogesInTheFirstHouseAndTheSecondHouse) {
  ASSERT_TRUE(Started());
  GameSystem* game = First<GameSystem>();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->Startup(), GameSystem::StartupState::Ended);
  PlayerDataSystem* pd = PlayerDataSystem::Instance();
  ValueSystem* vs = ValueSystem::Instance();
  ASSERT_FALSE(pd->IsLockedHouse("1_1"));
  ASSERT_TRUE(pd->IsLockedHouse("1_2"));
  EXPECT_EQ(pd->DogeLevel("Doge1_1_1"), 1);

  const auto twoDoges = [&] { return pd->DogeLevel("Doge1_1_2") >= 1; };
  const auto done = [&] { return twoDoges() && !pd->IsLockedHouse("1_2"); };
  double secondDogeAt = -1;
  int doneLevel = 0;
  int adverts = 0, collectsAbove2 = 0;
  for (int step = 0; step < 4000 && !done(); ++step) {
    Run(0.5);
    // An advert after a collected reward: the player closes it.
    if (engine::Node* card = engine::SceneManager::Active()->FindNode("AdCard"); Shown(card)) {
      ++adverts;
      TapUi(card->Find("Close"));
      continue;
    }
    auto* housePopup = dynamic_cast<PopupHouse*>(UIStation::Get(eUI::House));
    auto* reward = dynamic_cast<PopupLevelUpReward*>(UIStation::Get(eUI::LevelUpReward));
    if (reward && reward->IsOpen()) {
      if (reward->ButtonClose && Shown(reward->ButtonClose->node())) {
        if (vs->Level() > 2) ++collectsAbove2;
        TapUi(reward->ButtonClose->node());
      }
      continue;
    }
    if (housePopup && housePopup->IsOpen()) {
      if (!Shown(housePopup->close)) continue;  // still scaling in
      UnlockInfoUI* buy = housePopup->unlockInfoUI.Get();
      if (buy && Shown(buy->node())) {
        if (Ready(buy->unlockBtn) && !buy->locked->ActiveSelf()) {
          TapUi(buy->unlockBtn->node());
          continue;
        }
      } else if (!twoDoges()) {
        // The first doge to level 4, then the second one.
        const char* want = pd->IsDogeLevelCapped("Doge1_1_1") ? "Doge1_1_2" : "Doge1_1_1";
        for (const auto& weak : housePopup->runners) {
          ItemRunner* row = weak.Get();
          if (!row || row->dogeID != want) continue;
          engine::Button* b = Ready(row->unlock) ? row->unlock : row->upgrade;
          if (Ready(b)) {
            TapUi(b->node());
            break;
          }
        }
        const char* next = pd->IsDogeLevelCapped("Doge1_1_1") ? "Doge1_1_2" : "Doge1_1_1";
        if (!twoDoges() && vs->Money() >= vs->DogeUpgradeCost(next)) continue;  // buy on
      }
      TapUi(housePopup->close);
      continue;
    }
    CanvasTop* top = First<CanvasTop>();
    if (Ready(top->ButtonLeveUp)) {
      TapUi(top->ButtonLeveUp->node());
      continue;
    }
    House* first = nullptr;
    for (House* h : engine::SceneManager::Active()->FindAll<House>())
      if (h->HouseID() == "1_1") first = h;
    ASSERT_NE(first, nullptr);
    if (!twoDoges()) {
      const char* want = pd->IsDogeLevelCapped("Doge1_1_1") ? "Doge1_1_2" : "Doge1_1_1";
      if (vs->Money() >= vs->DogeUpgradeCost(want)) {
        engine::Node* marker = Shown(first->makerRed) ? first->makerRed : first->makerWht;
        TapWorld(marker->Position() + engine::Vec3{0, 0.45f, 0});
        continue;
      }
    } else {
      if (secondDogeAt < 0) secondDogeAt = engine::Time::TimeSinceStart();
      SaleSign* sign = nullptr;
      for (SaleSign* s : engine::SceneManager::Active()->FindAll<SaleSign>())
        if (s->houseData.HouseID == "1_2") sign = s;
      ASSERT_NE(sign, nullptr);
      if (vs->Level() >= sign->houseData.UnlockLevel && vs->Money() >= sign->houseData.Cost()) {
        TapWorld(sign->node()->Position());
        continue;
      }
    }
    // Meanwhile: send the waiting doge off at once.
    TapWorld(first->node()->Position() + engine::Vec3{0, -0.3f, 0});
  }
  doneLevel = vs->Level();
  ASSERT_TRUE(done()) << "money " << vs->Money().ToString() << " level " << vs->Level();
  EXPECT_TRUE(pd->IsDogeLevelCapped("Doge1_1_1"));
  EXPECT_GE(doneLevel, 2);
  // Collecting the level-3 reward is followed by an interstitial, closed by its button.
  EXPECT_EQ(adverts > 0, collectsAbove2 > 0);
  RecordProperty("second_doge_seconds", static_cast<int>(secondDogeAt));
  RecordProperty("done_seconds", static_cast<int>(engine::Time::TimeSinceStart()));
  // A new player gets there in minutes, not hours.
  EXPECT_LT(secondDogeAt, 10 * 60.0);
  EXPECT_LT(engine::Time::TimeSinceStart(), 30 * 60.0);

  // Every tap on a runner or a house button buzzes, unless vibration is switched off.
  auto* vibrator = dynamic_cast<engine::LocalVibrator*>(&engine::Device::Vibrator());
  ASSERT_NE(vibrator, nullptr);
  EXPECT_GT(vibrator->count, 0);
  const int buzzes = vibrator->count;
  PreferenceSystem::SetIsCloseVibrate(true);
  game->DoVibrate();
  EXPECT_EQ(vibrator->count, buzzes);
  PreferenceSystem::SetIsCloseVibrate(false);
  game->DoVibrate();
  EXPECT_EQ(vibrator->count, buzzes + 1);

  // The bought house stands on its slot, and the quit save has it all.
  Run(1);
  bool standing = false;
  for (House* h : engine::SceneManager::Active()->FindAll<House>())
    standing |= h->HouseID() == "1_2";
  EXPECT_TRUE(standing);
  app->Shutdown();
  const std::string saved = SavedGame();
  EXPECT_NE(saved.find("\"1_2\""), std::string::npos);
  EXPECT_NE(saved.find("\"Doge1_1_2\""), std::string::npos);
}

// The built-in player buys, levels up and collects on its own, and with the same seed it makes
// the same choices: two runs leave the same progress, for each of its profiles. The check-in
// player's sessions are shortened here so that it leaves and comes back (offline earnings
// doubled by video) within the run.
TEST_F(NewGame, TheBuiltInPlayerProgressesAndRepeatsItselfForASeed) {
  constexpr double kSeconds = 240;
  for (const char* profile : {"active", "checkin", "idle"}) {
    SCOPED_TRACE(profile);
    GameOptions::Get().autoplayProfile = profile;
    std::string first;
    for (int run = 0; run < 2; ++run) {
      StartGame(std::string("e2e_autoplay_") + profile + std::to_string(run), true, 3);
      ASSERT_TRUE(Started());
      Autoplay* player = engine::SceneManager::Active()->FindFirst<Autoplay>();
      ASSERT_NE(player, nullptr);
      EXPECT_EQ(Autoplay::ProfileName(player->profile), std::string(profile));
      player->sessionSeconds = 100;
      player->checkinCycle = 1000;
      const double clockAtStart = player->ClockSeconds();
      Run(kSeconds);
      // The check-in player was away twice for 900 s between its sessions.
      if (player->profile == Autoplay::Profile::Checkin) {
        EXPECT_GE(player->ClockSeconds() - clockAtStart, 1800.0);
      }
      if (player->profile == Autoplay::Profile::Idle) {
        EXPECT_EQ(player->GetStats().advertsWatched, 0);
        EXPECT_EQ(player->GetStats().dogeTaps, 0);
      }
      PlayerDataSystem* pd = PlayerDataSystem::Instance();
      EXPECT_GT(ValueSystem::Instance()->Level(), 1);
      EXPECT_GE(pd->GetHouses().size(), 2u);
      EXPECT_GE(pd->GetDoges().size(), 3u);
      EXPECT_GT(pd->SpeedLevel(1) + pd->PriceLevel(1) + pd->CountDownLevel(1), 3);
      // The progress without the dates (the clock runs from the real start time).
      const SceneData& progress = pd->NowSceneData();
      std::string summary =
          progress.Money + "|" + std::to_string(progress.Level) + "|" + progress.Exp;
      for (const auto& [id, d] : progress.Doges)
        summary += "|" + id + ":" + std::to_string(d.Level);
      for (const auto& [id, c] : progress.CityStates)
        summary += fmt::format("|c{}:{}/{}/{}", id, c.SpeedLevel, c.PriceLevel, c.CountLevel);
      if (run == 0)
        first = summary;
      else
        EXPECT_EQ(summary, first);
    }
  }
}

}  // namespace
