// The built-in player (--autoplay) and the showcase moments of a development run.
//
// Autoplay plays the game through the calls a player's taps and drags reach: it scrolls the
// map, taps houses and running doges now and then, opens a house and buys its cheapest doge,
// buys the cheapest affordable house or city upgrade that raises its income, presses the
// level-up button and collects the reward (sometimes tripled by the advert), unlocks cities, and
// renovates full houses by watching the advert. Its choices come from its own generator, seeded
// by --seed, so a run with the same seed, clock and frame time makes the same choices.
//
// Three profiles (--autoplay PROFILE): `active` plays on and on, taps, and takes an offer now and
// then (at most one advert in ACTIVE_ADVERT_PAUSE); `checkin` plays like it for SESSION_SECONDS
// every CHECKIN_CYCLE seconds, leaving the game in the background in between (the clock jumps
// ahead), and doubles its offline earnings by video; `idle` never taps a doge or a house and
// never watches an advert.
//
// With a data folder, every milestone (second doge, houses, cities, levels) and every purchase
// that raises income is written to `autoplay.csv` there, with the time since the start of play on
// the clock (time away included) and in game time: tools/balance/profiles.py reads it.
//
// Showcase (--dev, with DOGES_SHOWCASE set in the environment) brings the game to one moment to
// look at or photograph: "city:N" scrolls to city N, "house:ID" opens a house popup, "levelup"
// shows the level-up reward popup. DOGES_SHOWCASE_AT gives the game time in seconds at which it
// acts (by default right after start-up); the built-in player stops from then on.
#pragma once

#include <cstdint>
#include <fstream>
#include <random>
#include <string>

#include "engine/core/component.h"
#include "engine/core/math.h"
#include "game/base/big_number.h"

namespace engine {
class Node;
}

namespace game {

class PopupHouse;

class Autoplay : public engine::Component {
 public:
  // Seconds of game time between two decisions.
  static constexpr double THINK_SECONDS = 0.4;
  // Share of decisions without a purchase that tap a house or a doge.
  static constexpr double TAP_CHANCE = 0.35;
  // Share of rewards and offers taken with the advert.
  static constexpr double ADVERT_CHANCE = 0.5;
  // Game seconds after an advert before the player asks for another one of its own accord
  // (a failing network then does not hold up the rest of the game). An active player takes an
  // advert every few minutes, not every one offered.
  static constexpr double ADVERT_PAUSE = 45;
  static constexpr double ACTIVE_ADVERT_PAUSE = 300;
  // A check-in player: SESSION_SECONDS of play at the start of every CHECKIN_CYCLE.
  static constexpr double SESSION_SECONDS = 600;
  static constexpr double CHECKIN_CYCLE = 7200;

  enum class Profile { Active, Checkin, Idle };
  // "active", "checkin" or "idle" (anything else is active).
  static Profile ParseProfile(const std::string& name);
  static const char* ProfileName(Profile p);

  struct Stats {
    int houseTaps = 0;
    int dogeTaps = 0;
    int dogesBought = 0;
    int housesBought = 0;
    int upgradesBought = 0;
    int levelUps = 0;
    int rewardsCollected = 0;
    int citiesUnlocked = 0;
    int resets = 0;
    int advertsWatched = 0;
  };
  const Stats& GetStats() const { return stats_; }

  // Stops (and resumes) deciding; a showcase stops it.
  bool paused = false;
  // Read from the game options when the component starts; tests may shorten the sessions.
  Profile profile = Profile::Active;
  double sessionSeconds = SESSION_SECONDS;
  double checkinCycle = CHECKIN_CYCLE;
  // Seconds on the clock since play began (time spent away included).
  double ClockSeconds() const;

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // One decision now (tests).
  void Think();

 private:
  enum class Goal { None, Doge, House, Upgrade, UnlockCity, CityVideo, Reset };
  struct Plan {
    Goal goal = Goal::None;
    int city = 0;
    std::string house;
    std::string doge;
    int upgrade = 0;  // 0 speed, 1 price, 2 countdown
    BigNumber cost;
  };

  bool Ready() const;
  bool HandleAdvert();
  bool HandlePopup();
  bool ShopInHouse(PopupHouse* popup);
  Plan Choose();
  Plan CheapestPurchase();
  void Carry(const Plan& plan);
  bool BringCityIntoView(int cityID);
  bool TapWorld(engine::Vec3 world);
  void TapSomething();
  double Chance();

  // Marks an advert asked for; adverts are not asked for again for a while.
  void AskedForAdvert();
  bool MayAskForAdvert() const;
  // Whether a purchase of this kind in this city would raise the income.
  bool RaisesIncome(int city, int upgrade) const;
  // A check-in player puts the game in the background at the end of its session and comes
  // back when the next one starts.
  bool GoAwayIfSessionOver();
  void Note(const std::string& event);
  void NoteProgress();

  std::mt19937_64 rng_;
  double nextThink_ = 0;
  double advertAfter_ = 0;
  Plan plan_;
  int planThinks_ = 0;
  int popupActions_ = 0;
  int queuedThinks_ = 0;
  Stats stats_;
  double startedAt_ = 0;     // game time at which play began
  double secondsAway_ = 0;   // the check-in player's time in the background
  double sessionStart_ = 0;  // game time at which the current session began
  std::ofstream report_;
  int notedLevel_ = 0;
  bool notedSecondDoge_ = false;
  int notedCities_ = 1;
};

class Showcase : public engine::Component {
 public:
  // What to show ("city:2", "house:1_1", "levelup") and when (game seconds; 0 right after
  // start-up). Read from DOGES_SHOWCASE and DOGES_SHOWCASE_AT when the component is created.
  std::string what;
  double at = 0;

  void Awake() override;
  void Update() override;

  bool Done() const { return done_; }

 private:
  void Act();
  bool done_ = false;
};

}  // namespace game
