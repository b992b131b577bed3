// balance: the pacing report of the design tables. Simulates an idle player on the shipped
// tables with the game's own economy (ValueSystem, PlayerDataSystem): every unlocked house keeps
// sending its doges round the track, each lap pays its profit, and whenever the cheapest useful
// purchase (a doge step, a house, a city upgrade, a level-up, a city unlock) is affordable the
// player takes it. No taps, no boosts, no adverts, no resets. Prints when each house, city and
// level is reached and writes the same rows as CSV.
//
//   balance [--assets DIR] [--hours H] [--csv FILE] [--path UNITS] [--quiet]

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <fstream>
#include <iostream>
#include <limits>
#include <map>
#include <optional>
#include <queue>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "game/base/big_number.h"
#include "game/base/common.h"
#include "game/base/data_error.h"
#include "game/base/game_options.h"
#include "game/data/chd_index_table.h"
#include "game/data/city_table.h"
#include "game/data/dog_table.h"
#include "game/data/exp_table.h"
#include "game/data/house_reset_table.h"
#include "game/data/house_table.h"
#include "game/data/resource_station.h"
#include "game/data/upgrade_table.h"
#include "game/data/value_table.h"
#include "game/economy/value_system.h"
#include "game/save/player_data_system.h"
#include "game/save/preference_system.h"

namespace {

using game::BigNumber;

// ---- track geometry (world units, seconds) ---------------------------------------------------
// A doge runs the straights at 3 units/s and turns the semicircles at 60 degrees/s, both times
// its speed factor. A lap after the departure path: the two 11-unit straights (2 x 2 x 5.5) and
// the two semicircles of radius 3.25 (2 x pi x 3.25 = 20.4 units, 3 s each at factor 1).
constexpr double kMoveSpeed = 3.0;
constexpr double kStraights = 2 * (2 * 5.5);
constexpr double kSemicircleSeconds = 180.0 / 60.0;
// A new player's first doge waits for the tutorial's tap, or 8 s without one.
constexpr double kTutorialFirstWait = 8.0;
constexpr int kCities = 3;

struct Options {
  std::string assets = std::string(DOGES_SOURCE_DIR) + "/assets";
  double hours = 48.0;
  std::string csv = "balance.csv";
  double path = 3.5;  // length of a house's departure path onto the track
  bool quiet = false;
};

struct Milestone {
  double t;
  std::string event;
  int level;
  std::string money;
  std::string incomePerMin;
  std::string incomeExact;  // the same in full digits (for tools/balance/fit_tables.py)
};

std::string Clock(double seconds) {
  const long s = static_cast<long>(std::floor(seconds));
  char buf[32];
  std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, (s / 60) % 60, s % 60);
  return buf;
}

class Sim {
 public:
  explicit Sim(const Options& o) : opt(o) {}

  void Run();
  const std::vector<Milestone>& Milestones() const { return milestones; }
  double SecondDogeAt() const { return secondDogeAt; }
  std::optional<double> CityAt(int city) const {
    auto it = cityAt.find(city);
    if (it == cityAt.end()) return std::nullopt;
    return it->second;
  }
  double EndTime() const { return now; }
  long Laps() const { return laps; }
  const std::map<std::string, int>& Bought() const { return bought; }

 private:
  // What a house's doges earn and how long they take, refreshed after every purchase.
  struct Runner {
    std::string doge;
    BigNumber base;  // pay base of a lap (price x level x house multiple)
    double pathSeconds = 0;
    double lapSeconds = 0;
  };
  struct House {
    std::string id;
    int city = 0;
    bool running = false;
    int index = -1;
    std::string doge;
    std::vector<std::string> allowed;
    std::vector<Runner> runners;  // one per allowed doge, same order
  };
  struct Event {
    double t;
    int house;  // the departing house, or the house whose doge ends its lap
    int lap;    // -1 for a departure, else the lap's slot in lapBases
    bool operator>(const Event& o) const { return t > o.t; }
  };
  enum class Kind { Doge, House, Speed, Price, CountDown, City };
  struct Purchase {
    Kind kind;
    int city = 0;
    std::string id;
    BigNumber cost;
  };

  game::ValueSystem* Vs() { return game::ValueSystem::Instance(); }
  game::PlayerDataSystem* Pd() { return game::PlayerDataSystem::Instance(); }

  double SpeedFactor(const std::string& doge, int city) {
    return static_cast<double>(Dogs().Speed(doge)) * static_cast<double>(Vs()->GetRunSpeed(city));
  }
  double PathSeconds(const std::string& doge, int city) {
    return opt.path / (kMoveSpeed * SpeedFactor(doge, city));
  }
  double LapSeconds(const std::string& doge, int city) {
    return (kStraights / kMoveSpeed + 2 * kSemicircleSeconds) / SpeedFactor(doge, city);
  }
  const game::DogTable& Dogs() { return game::ResourceStation::LoadJson<game::DogTable>(); }
  const game::CHDIndexTable& Index() {
    return game::ResourceStation::LoadJson<game::CHDIndexTable>();
  }

  void Refresh();
  void StartHouse(int h, double firstWait);
  void Depart(int h);
  void NextDogeID(House& house);
  void EarnLap(const Event& e);
  void TakeWhatIsAffordable();
  bool Useful(Kind kind, int city);
  std::vector<Purchase> Candidates();
  void Buy(const Purchase& p);
  void Record(const std::string& event);
  BigNumber IncomePerMinute();
  bool AllDone();
  void CountDoges();

  Options opt;
  double now = 0;
  long laps = 0;
  std::vector<House> houses;
  std::map<std::string, int> houseIndex;
  std::priority_queue<Event, std::vector<Event>, std::greater<Event>> events;
  std::optional<Purchase> cheapest;  // recomputed after each purchase or level-up
  bool candidatesStale = true;
  bool done = false;
  // Per city: the profit factor and the countdown, refreshed after every purchase.
  std::map<int, BigNumber> cityPrice;
  std::map<int, double> cityCountDown;
  // Pay bases of the laps under way (a lap's base is fixed when it starts), with free slots.
  std::vector<BigNumber> lapBases;
  std::vector<int> freeLaps;
  BigNumber expNeeded;
  int expNeededFor = 0;
  std::vector<Milestone> milestones;
  double secondDogeAt = -1;
  std::map<int, double> cityAt;
  std::map<std::string, int> bought;
};

void Sim::Run() {
  // A new game: city 1 with house "1_1" and its first doge.
  Vs()->Init();
  for (int c = 1; c <= kCities; ++c) {
    for (const std::string& h : Index().Houses(c)) {
      houseIndex[h] = static_cast<int>(houses.size());
      houses.push_back(House{h, c});
    }
  }
  cityAt[1] = 0;
  for (size_t i = 0; i < houses.size(); ++i) {
    if (!Pd()->IsLockedHouse(houses[i].id)) StartHouse(static_cast<int>(i), kTutorialFirstWait);
  }
  Record("start (city 1, house 1_1)");
  CountDoges();
  Refresh();
  const double end = opt.hours * 3600.0;
  while (!events.empty() && events.top().t <= end) {
    const Event e = events.top();
    events.pop();
    now = e.t;
    if (e.lap < 0) {
      Depart(e.house);
    } else {
      EarnLap(e);
      TakeWhatIsAffordable();
      if (done) break;
    }
  }
  if (!done) now = std::max(now, end);
  Record("end of simulation");
}

void Sim::StartHouse(int h, double firstWait) {
  House& house = houses[h];
  house.running = true;
  house.allowed = Pd()->GetAllowedRunDoges(house.id);
  events.push(Event{now + firstWait, h, -1});
}

void Sim::Refresh() {
  for (int c = 1; c <= kCities; ++c) {
    cityPrice[c] = Vs()->GetPrice(c);
    cityCountDown[c] = Vs()->GetCountDown(c);
  }
  for (House& h : houses) {
    h.runners.clear();
    for (const std::string& d : h.allowed) {
      h.runners.push_back(
          Runner{d, Vs()->GetDogePriceBase(d), PathSeconds(d, h.city), LapSeconds(d, h.city)});
    }
  }
  done = AllDone();
}

void Sim::NextDogeID(House& house) {
  // The spawner's order: round the allowed list, never the same doge twice in a row.
  if (house.allowed.empty()) return;
  const int n = static_cast<int>(house.allowed.size());
  do {
    house.index = (house.index + 1) % n;
    if (n <= 1) break;
  } while (house.allowed[house.index] == house.doge);
  house.doge = house.allowed[house.index];
}

void Sim::Depart(int h) {
  House& house = houses[h];
  NextDogeID(house);
  const Runner& r = house.runners[static_cast<size_t>(house.index)];
  int lap;
  if (freeLaps.empty()) {
    lap = static_cast<int>(lapBases.size());
    lapBases.push_back(r.base);
  } else {
    lap = freeLaps.back();
    freeLaps.pop_back();
    lapBases[static_cast<size_t>(lap)] = r.base;
  }
  events.push(Event{now + r.pathSeconds + r.lapSeconds, h, lap});
  // The next doge leaves once the countdown has run out and this one has reached the track.
  events.push(Event{now + std::max(cityCountDown[house.city], r.pathSeconds), h, -1});
}

void Sim::EarnLap(const Event& e) {
  ++laps;
  const BigNumber& base = lapBases[static_cast<size_t>(e.lap)];
  // The city's profit factor applies when the lap ends.
  Vs()->AddMoney((base * cityPrice[houses[static_cast<size_t>(e.house)].city]).Floor());
  freeLaps.push_back(e.lap);
}

bool Sim::Useful(Kind kind, int city) {
  bool any = false, pathBound = false, countdownBound = false;
  const double cd = Vs()->GetCountDown(city);
  for (const House& h : houses) {
    if (h.city != city || !h.running) continue;
    any = true;
    for (const std::string& d : h.allowed) {
      if (PathSeconds(d, city) > cd)
        pathBound = true;
      else
        countdownBound = true;
    }
  }
  switch (kind) {
    case Kind::Price:
      return any;
    // Departures wait for the longer of the countdown and the departure path: a faster doge
    // only earns more where the path is the longer one.
    case Kind::Speed:
      return pathBound;
    case Kind::CountDown:
      return countdownBound;
    default:
      return true;
  }
}

std::vector<Sim::Purchase> Sim::Candidates() {
  std::vector<Purchase> out;
  const auto& houseTable = game::ResourceStation::LoadJson<game::HouseTable>();
  const auto& cityTable = game::ResourceStation::LoadJson<game::CityTable>();
  for (int c = 1; c <= kCities; ++c) {
    if (Pd()->IsLockedCity(c)) {
      // Only the city above the highest unlocked one can be opened, once the level is reached.
      if (c > 1 && !Pd()->IsLockedCity(c - 1) && Vs()->Level() >= cityTable.UnlockLevel(c))
        out.push_back(Purchase{Kind::City, c, {}, cityTable.Cost(c)});
      continue;
    }
    for (const House& h : houses) {
      if (h.city != c) continue;
      if (Pd()->IsLockedHouse(h.id)) {
        if (Vs()->Level() >= houseTable[h.id].UnlockLevel)
          out.push_back(Purchase{Kind::House, c, h.id, houseTable.Cost(h.id)});
        continue;
      }
      // The shop prices only the first doge of the house that is not at the top level.
      for (const std::string& d : Index().Doges(h.id)) {
        if (Pd()->IsDogeLevelCapped(d)) continue;
        out.push_back(Purchase{Kind::Doge, c, d, Vs()->DogeUpgradeCost(d)});
        break;
      }
    }
    if (!Vs()->IsCappedSpeedLevel(c) && Useful(Kind::Speed, c))
      out.push_back(Purchase{Kind::Speed, c, {}, Vs()->GetSpeedCost(c)});
    if (!Vs()->IsCappedPriceLevel(c) && Useful(Kind::Price, c))
      out.push_back(Purchase{Kind::Price, c, {}, Vs()->GetPriceCost(c)});
    if (!Vs()->IsCappedCDLevel(c) && Useful(Kind::CountDown, c))
      out.push_back(Purchase{Kind::CountDown, c, {}, Vs()->GetCountDownCost(c)});
  }
  return out;
}

void Sim::TakeWhatIsAffordable() {
  for (;;) {
    if (expNeededFor != Vs()->Level()) {
      expNeededFor = Vs()->Level();
      expNeeded = Vs()->ExpRequirement(expNeededFor);
    }
    if (Vs()->Exp() >= expNeeded) {
      // The level-up button, and the reward collected plainly at once.
      Vs()->DoLevelUp([this](const BigNumber& reward) {
        Vs()->AddMoneyNoExp(reward);
        game::PreferenceSystem::SetTempLevelUpReward(BigNumber(0));
      });
      ++bought["level-up"];
      Record("level " + std::to_string(Vs()->Level()));
      candidatesStale = true;
      Refresh();
      continue;
    }
    if (candidatesStale) {
      cheapest.reset();
      for (Purchase& p : Candidates()) {
        if (!cheapest || p.cost < cheapest->cost) cheapest = std::move(p);
      }
      candidatesStale = false;
    }
    if (!cheapest || Vs()->Money() < cheapest->cost) return;
    Buy(*cheapest);
    candidatesStale = true;
    Refresh();
  }
}

void Sim::Buy(const Purchase& p) {
  switch (p.kind) {
    case Kind::Doge: {
      Vs()->MinusMoney(p.cost);
      Pd()->UpgradeDogeLevel(p.id);
      Vs()->ReCalcRewardBase(p.city);
      House& h = houses[houseIndex[Index().HouseID(p.id)]];
      h.allowed = Pd()->GetAllowedRunDoges(h.id);
      ++bought["doge step"];
      CountDoges();
      break;
    }
    case Kind::House: {
      Pd()->UnlockHouse(p.id);
      Vs()->ReCalcRewardBase(p.city);
      Vs()->MinusMoney(p.cost);
      // A new house's first doge leaves after a random part of the countdown: half of it here.
      StartHouse(houseIndex[p.id], Vs()->GetCountDown(p.city) / 2.0);
      ++bought["house"];
      Record("house " + p.id);
      CountDoges();
      break;
    }
    case Kind::Speed:
      Vs()->MinusMoney(p.cost);
      Vs()->SpeedLevelUp(p.city);
      ++bought["speed upgrade"];
      break;
    case Kind::Price:
      Vs()->MinusMoney(p.cost);
      Vs()->PriceLevelUp(p.city);
      ++bought["price upgrade"];
      break;
    case Kind::CountDown:
      Vs()->MinusMoney(p.cost);
      Vs()->CountDownLevelUp(p.city);
      ++bought["countdown upgrade"];
      break;
    case Kind::City:
      // Unlocking a city spends nothing: the money only has to reach the cost.
      Pd()->UnLockCity(p.city);
      game::PreferenceSystem::SetPlayAdsTimes(0);
      cityAt[p.city] = now;
      ++bought["city"];
      Record("city " + std::to_string(p.city));
      break;
  }
}

void Sim::CountDoges() {
  if (secondDogeAt >= 0) return;
  int owned = 0;
  for (const auto& d : Pd()->GetDoges()) {
    if (d.Level > 0) ++owned;
  }
  if (owned >= 2) {
    secondDogeAt = now;
    Record("second doge");
  }
}

BigNumber Sim::IncomePerMinute() {
  // Steady income: each running house sends one doge per departure interval, in turn.
  BigNumber perMinute;
  for (const House& h : houses) {
    if (!h.running || h.allowed.empty()) continue;
    BigNumber sum;
    double interval = 0;
    for (const std::string& d : h.allowed) {
      sum += (Vs()->GetDogePriceBase(d) * Vs()->GetPrice(h.city)).Floor();
      interval += std::max(static_cast<double>(Vs()->GetCountDown(h.city)), PathSeconds(d, h.city));
    }
    // sum / n laps every interval / n seconds.
    perMinute += sum * BigNumber(static_cast<float>(60.0 / interval));
  }
  return perMinute.Floor();
}

void Sim::Record(const std::string& event) {
  milestones.push_back(Milestone{
      now, event, Vs()->Level(), game::Common::BigNumberString(Vs()->Money()),
      game::Common::BigNumberString(IncomePerMinute()), IncomePerMinute().Floor().ToString()});
}

bool Sim::AllDone() {
  for (int c = 1; c <= kCities; ++c) {
    if (Pd()->IsLockedCity(c)) return false;
  }
  for (const House& h : houses) {
    if (!h.running) return false;
    for (const std::string& d : Index().Doges(h.id)) {
      if (!Pd()->IsDogeLevelCapped(d)) return false;
    }
  }
  return true;
}

int Usage(const char* msg) {
  std::cerr << "balance: " << msg << "\n"
            << "usage: balance [--assets DIR] [--hours H] [--csv FILE] [--path UNITS] [--quiet]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  Options opt;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    auto value = [&]() -> const char* { return i + 1 < argc ? argv[++i] : nullptr; };
    if (a == "--assets" || a == "--hours" || a == "--csv" || a == "--path") {
      const char* v = value();
      if (!v) return Usage(("missing value for " + a).c_str());
      if (a == "--assets") {
        opt.assets = v;
      } else if (a == "--csv") {
        opt.csv = v;
      } else {
        char* endp = nullptr;
        const double d = std::strtod(v, &endp);
        if (!endp || *endp != '\0' || !(d > 0)) return Usage(("bad number for " + a).c_str());
        (a == "--hours" ? opt.hours : opt.path) = d;
      }
    } else if (a == "--quiet") {
      opt.quiet = true;
    } else if (a == "--help" || a == "-h") {
      Usage("the pacing report of the design tables");
      return 0;
    } else {
      return Usage(("unknown argument " + a).c_str());
    }
  }

  engine::Log::SetConsoleFailuresOnly();
  game::GameOptions::Get().assetsDir = opt.assets;
  game::GameOptions::Get().dataDir.clear();  // an in-memory store: nothing reaches the disk

  Sim sim(opt);
  try {
    // Every table the economy reads, so that a missing or malformed one stops here with its name.
    game::ResourceStation::LoadJson<game::ValueTable>();
    game::ResourceStation::LoadJson<game::CityTable>();
    game::ResourceStation::LoadJson<game::HouseTable>();
    game::ResourceStation::LoadJson<game::DogTable>();
    game::ResourceStation::LoadJson<game::CHDIndexTable>();
    game::ResourceStation::LoadJson<game::UpgradeTable>();
    game::ResourceStation::LoadJson<game::HouseResetTable>();
    game::ResourceStation::LoadJson<game::ExpTable>();
    game::PlayerDataSystem::Instance()->Load();
    sim.Run();
  } catch (const std::exception& e) {
    std::cerr << "balance: " << e.what() << "\n";
    return 1;
  }

  std::ofstream csv(opt.csv);
  if (!csv) {
    std::cerr << "balance: cannot write " << opt.csv << "\n";
    return 1;
  }
  csv << "seconds,time,event,level,money,income_per_min,income_per_min_exact\n";
  if (!opt.quiet) {
    std::printf("%-10s  %-26s  %5s  %10s  %12s\n", "time", "event", "level", "money", "income/min");
  }
  for (const Milestone& m : sim.Milestones()) {
    csv << static_cast<long>(std::floor(m.t)) << ',' << Clock(m.t) << ",\"" << m.event << "\","
        << m.level << ',' << m.money << ',' << m.incomePerMin << ',' << m.incomeExact << '\n';
    if (!opt.quiet) {
      std::printf("%-10s  %-26s  %5d  %10s  %12s\n", Clock(m.t).c_str(), m.event.c_str(), m.level,
                  m.money.c_str(), m.incomePerMin.c_str());
    }
  }

  auto verdict = [](bool ok) { return ok ? "fits" : "MISSES"; };
  std::printf("\npacing (idle play, no taps, no boosts; %ld laps simulated):\n", sim.Laps());
  const double second = sim.SecondDogeAt();
  std::printf("  second doge     %-10s target within 0:01:00   %s\n",
              second >= 0 ? Clock(second).c_str() : "never", verdict(second >= 0 && second <= 60));
  const auto c2 = sim.CityAt(2), c3 = sim.CityAt(3);
  std::printf("  city 2          %-10s target about 2:00:00    %s\n",
              c2 ? Clock(*c2).c_str() : "never",
              verdict(c2 && *c2 >= 1.5 * 3600 && *c2 <= 2.5 * 3600));
  std::printf("  city 3          %-10s target within 24:00:00  %s\n",
              c3 ? Clock(*c3).c_str() : "never", verdict(c3 && *c3 <= 24 * 3600));
  std::printf("purchases:");
  for (const auto& [what, n] : sim.Bought()) std::printf(" %d %s,", n, what.c_str());
  std::printf("\nCSV written to %s\n", opt.csv.c_str());
  return 0;
}
