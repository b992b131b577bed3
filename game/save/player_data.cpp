/*
 * Turns the saved game into compact JSON and back, and defines what a new scene contains. Writing
 * walks the tree from root to scene to city, house and doge records. Reading first parses the
 * text, then lays the stored members over a freshly built PlayerData, so an absent member keeps
 * its default while one of the wrong type throws DataError with its path. Dates are the exception:
 * a text that does not parse is logged and the default stays. ReadComplete puts stricter checks on
 * the parsed tree in front of the same reading path.
 */
#include "game/save/player_data.h"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/core/json_depth.h"
#include "engine/core/log.h"
#include "game/base/data_error.h"

namespace game {
namespace {

using Json = nlohmann::ordered_json;

// These ids make up the starting content of each new SceneData. They also survive reading when the
// stored maps have no entry for them, because ReadScene begins with such a record.
constexpr int kFirstCity = 1;
constexpr const char* kFirstHouse = "1_1";
constexpr const char* kFirstDoge = "Doge1_1_1";

// ---- writing -----------------------------------------------------------------------------

std::string DateText(const engine::DateTime& d) { return d.ToIso(); }

// The ordered JSON type keeps members in the order they are assigned, so the order of these lines
// is the order in the text. The names must match those in ReadScene.
Json CityJson(const CityState& c) {
  Json j = Json::object();
  j["IsLocked"] = c.IsLocked;
  j["SpeedLevel"] = c.SpeedLevel;
  j["PriceLevel"] = c.PriceLevel;
  j["CountLevel"] = c.CountLevel;
  return j;
}

Json HouseJson(const HouseState& h) {
  Json j = Json::object();
  j["UnLocked"] = h.UnLocked;
  j["ResetTimes"] = h.ResetTimes;
  j["IsCapped"] = h.IsCapped();
  return j;
}

Json DogeJson(const DogeState& d) {
  Json j = Json::object();
  j["Level"] = d.Level;
  j["IsLevelCapped"] = d.IsLevelCapped();
  return j;
}

Json SceneJson(const SceneData& s) {
  Json j = Json::object();
  // Amounts are written as texts, and ReadComplete relies on that: it refuses a Money or Exp
  // stored as a number.
  j["Money"] = s.Money.Text();
  j["Cash"] = s.Cash;
  j["Level"] = s.Level;
  j["Exp"] = s.Exp.Text();
  j["GlobalCDEndTime"] = DateText(s.GlobalCDEndTime);
  j["SpeedUpEffectTime"] = DateText(s.SpeedUpEffectTime);
  j["Profit2XEffectTime"] = DateText(s.Profit2XEffectTime);
  j["Profit4XEffectTime"] = DateText(s.Profit4XEffectTime);
  j["Turtle2XEffectTime"] = DateText(s.Turtle2XEffectTime);
  j["Turtle10XEffectTime"] = DateText(s.Turtle10XEffectTime);
  j["Turtle50XEffectTime"] = DateText(s.Turtle50XEffectTime);
  Json cities = Json::object();
  // JSON member names are texts, so the number becomes its decimal form here and IntKey turns it
  // back when reading.
  for (const auto& [id, c] : s.CityStates) cities[std::to_string(id)] = CityJson(c);
  j["CityStates"] = std::move(cities);
  Json houses = Json::object();
  for (const auto& [id, h] : s.HouseStates) houses[id] = HouseJson(h);
  j["HouseStates"] = std::move(houses);
  Json doges = Json::object();
  for (const auto& [id, d] : s.Doges) doges[id] = DogeJson(d);
  j["Doges"] = std::move(doges);
  return j;
}

// ---- reading -----------------------------------------------------------------------------

[[noreturn]] void Bad(const std::string& where, const std::string& what) {
  // The path tells which member is at fault, for example "saved game: SceneData.1.Cash is out of
  // range".
  throw DataError("saved game: " + where + " " + what);
}

// Treats a JSON null like an absent member, so null also leaves the default in place. The pointer
// leads into the parsed tree and is valid only as long as that tree lives unchanged.
const Json* Member(const Json& object, const char* name) {
  auto it = object.find(name);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

// Like the other readers here, it leaves out untouched when the member is absent, so the caller
// must pass in a variable that already holds the default.
void ReadBool(const Json& o, const char* name, const std::string& where, bool& out) {
  if (const Json* v = Member(o, name)) {
    if (!v->is_boolean()) Bad(where + "." + name, "is not true or false");
    out = v->get<bool>();
  }
}

void ReadInt(const Json& o, const char* name, const std::string& where, int& out) {
  const Json* v = Member(o, name);
  if (!v) return;
  auto fits = [](long double x) {
    return x >= std::numeric_limits<int>::min() && x <= std::numeric_limits<int>::max();
  };
  if (v->is_number_integer()) {
    // Unsigned values need their own test: one above the int64_t maximum, such as
    // 9223372036854775808, would turn negative in the signed read below.
    if (v->is_number_unsigned()) {
      auto u = v->get<uint64_t>();
      if (u > static_cast<uint64_t>(std::numeric_limits<int>::max()))
        Bad(where + "." + name, "is out of range");
      out = static_cast<int>(u);
      return;
    }
    auto i = v->get<int64_t>();
    if (!fits(static_cast<long double>(i))) Bad(where + "." + name, "is out of range");
    out = static_cast<int>(i);
  } else if (v->is_number_float()) {
    double d = v->get<double>();
    // The range has to be checked before the cast, because converting a double that does not fit
    // an int is undefined behaviour.
    if (std::floor(d) != d || !fits(d)) Bad(where + "." + name, "is not a whole number in range");
    out = static_cast<int>(d);
  } else {
    Bad(where + "." + name, "is not a number");
  }
}

void ReadString(const Json& o, const char* name, const std::string& where, std::string& out) {
  const Json* v = Member(o, name);
  if (!v) return;
  if (v->is_string()) {
    out = v->get<std::string>();
  } else if (v->is_number()) {
    out = v->dump();  // a number where a number text belongs; checked with the other values
  } else {
    Bad(where + "." + name, "is not a text");
  }
}

void ReadAmount(const Json& o, const char* name, const std::string& where, SavedAmount& out) {
  // Starting from the present text means that an absent member assigns the same amount back.
  std::string text = out.Text();
  ReadString(o, name, where, text);
  out = std::move(text);
}

// A member of another JSON type still throws; a text that does not parse is logged and out keeps
// the value it came with.
void ReadDate(const Json& o, const char* name, const std::string& where, engine::DateTime& out) {
  const Json* v = Member(o, name);
  if (!v) return;
  if (!v->is_string()) Bad(where + "." + name, "is not a date text");
  const std::string text = v->get<std::string>();
  if (auto d = engine::DateTime::ParseIso(text, engine::Clock::LocalOffsetMinutes())) {
    out = *d;
  } else {
    engine::Log::Info("Save: " + where + "." + name + " \"" + text + "\" is not a date; using " +
                      out.ToIso());
  }
}

const Json& Object(const Json& o, const char* name, const std::string& where) {
  static const Json empty = Json::object();
  const Json* v = Member(o, name);
  if (!v) return empty;
  if (!v->is_object()) Bad(where + "." + name, "is not an object");
  return *v;
}

// Takes the whole key or nothing: "12" gives 12, while "12a" stops after 2 of its 3 characters and
// throws. An empty key and one too large for a long make stol throw, which sets used to 0 and ends
// in the same error.
int IntKey(const std::string& key, const std::string& where) {
  size_t used = 0;
  long value = 0;
  try {
    value = std::stol(key, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != key.size() || value < std::numeric_limits<int>::min() ||
      value > std::numeric_limits<int>::max())
    Bad(where + " key \"" + key + "\"", "is not a whole number");
  return static_cast<int>(value);
}

SceneData ReadScene(const Json& j, const std::string& where) {
  if (!j.is_object()) Bad(where, "is not an object");
  // Starts as a new game's scene, and the stored entries are laid over it. A stored "1_1" replaces
  // the starting house; without one, the starting house stays.
  SceneData s;
  ReadAmount(j, "Money", where, s.Money);
  ReadInt(j, "Cash", where, s.Cash);
  ReadInt(j, "Level", where, s.Level);
  ReadAmount(j, "Exp", where, s.Exp);
  ReadDate(j, "GlobalCDEndTime", where, s.GlobalCDEndTime);
  ReadDate(j, "SpeedUpEffectTime", where, s.SpeedUpEffectTime);
  ReadDate(j, "Profit2XEffectTime", where, s.Profit2XEffectTime);
  ReadDate(j, "Profit4XEffectTime", where, s.Profit4XEffectTime);
  ReadDate(j, "Turtle2XEffectTime", where, s.Turtle2XEffectTime);
  ReadDate(j, "Turtle10XEffectTime", where, s.Turtle10XEffectTime);
  ReadDate(j, "Turtle50XEffectTime", where, s.Turtle50XEffectTime);
  for (const auto& [key, c] : Object(j, "CityStates", where).items()) {
    std::string at = where + ".CityStates." + key;
    int id = IntKey(key, where + ".CityStates");
    if (!c.is_object()) Bad(at, "is not an object");
    // Begins from the struct's defaults, not from an entry already in the map. A stored city "1"
    // holding just SpeedLevel 3 is therefore unlocked, with levels 3, 1 and 1.
    CityState city;
    ReadBool(c, "IsLocked", at, city.IsLocked);
    ReadInt(c, "SpeedLevel", at, city.SpeedLevel);
    ReadInt(c, "PriceLevel", at, city.PriceLevel);
    ReadInt(c, "CountLevel", at, city.CountLevel);
    s.CityStates[id] = city;
  }
  for (const auto& [key, h] : Object(j, "HouseStates", where).items()) {
    std::string at = where + ".HouseStates." + key;
    if (!h.is_object()) Bad(at, "is not an object");
    HouseState house;
    ReadBool(h, "UnLocked", at, house.UnLocked);
    ReadInt(h, "ResetTimes", at, house.ResetTimes);
    s.HouseStates[key] = house;  // IsCapped is derived: whatever is stored is ignored
  }
  for (const auto& [key, d] : Object(j, "Doges", where).items()) {
    std::string at = where + ".Doges." + key;
    if (!d.is_object()) Bad(at, "is not an object");
    DogeState doge;
    ReadInt(d, "Level", at, doge.Level);
    s.Doges[key] = doge;  // IsLevelCapped is derived as well
  }
  return s;
}

}  // namespace

SceneData::SceneData() {
  // Read once, so that all seven end times are exactly equal. The value also serves as the default
  // for stored dates that are absent or unreadable.
  const engine::DateTime now = engine::Clock::Now();
  GlobalCDEndTime = SpeedUpEffectTime = Profit2XEffectTime = Profit4XEffectTime = now;
  Turtle2XEffectTime = Turtle10XEffectTime = Turtle50XEffectTime = now;
  CityStates.emplace(kFirstCity, CityState(false));
  HouseStates.emplace(kFirstHouse, HouseState(true));
  Doges.emplace(kFirstDoge, DogeState());
}

bool SceneData::IsLockedCity(int cityID) const {
  auto it = CityStates.find(cityID);
  return it == CityStates.end() || it->second.IsLocked;
}

void SceneData::UnLock(int cityID) {
  auto it = CityStates.find(cityID);
  if (it != CityStates.end()) it->second.UnLock();
}

void SceneData::UnlockHouse(const std::string& houseID) {
  auto it = HouseStates.find(houseID);
  if (it == HouseStates.end()) {
    HouseStates.emplace(houseID, HouseState(true));
  } else {
    it->second.Unlock();
  }
}

// An absent house has no resets to count and is reported as not capped.
bool SceneData::IsCappedHouse(const std::string& houseID) const {
  auto it = HouseStates.find(houseID);
  return it != HouseStates.end() && it->second.IsCapped();
}

int SceneData::DogeLevel(const std::string& dogeID) const {
  auto it = Doges.find(dogeID);
  return it == Doges.end() ? 0 : it->second.Level;
}

PlayerData::PlayerData()
    : CloseTime(engine::Clock::Now()), Tommorow(engine::DateTime::MinValue()) {}

// Stage numbers become the member names under SceneData, and the feature tip goes out as its
// number; ReadRoot takes both back.
std::string PlayerDataText::Write(const PlayerData& data) {
  Json j = Json::object();
  j["AppVersion"] = data.AppVersion;
  j["CloseTime"] = DateText(data.CloseTime);
  j["Tommorow"] = DateText(data.Tommorow);
  j["FeatureTip"] = static_cast<int>(data.FeatureTip);
  Json scenes = Json::object();
  for (const auto& [stage, scene] : data.SceneData)
    scenes[std::to_string(stage)] = SceneJson(scene);
  j["SceneData"] = std::move(scenes);
  // Replace keeps a bad byte in a text from making the whole save fail.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

namespace {

Json ParseSave(const std::string& text) {
  // The parser recurses per level; a deeply nested text would overflow the stack.
  if (std::string deep = engine::JsonDepthError(text); !deep.empty())
    throw DataError("saved game is not JSON: " + deep);
  Json j;
  try {
    // Parser errors are turned into DataError, so callers meet one exception type for bad syntax
    // and for a bad shape.
    j = Json::parse(text);
  } catch (const Json::parse_error& e) {
    throw DataError(std::string("saved game is not JSON: ") + e.what());
  }
  // Texts such as [] or 5 are valid JSON but have no members to read, so they are refused here.
  if (!j.is_object()) Bad("root", "is not an object");
  return j;
}

// Declared early because both readers below call it. The separate unnamed namespaces in this
// source form one namespace, so the later definition is this same function.
PlayerData ReadRoot(const Json& j);

}  // namespace

PlayerData PlayerDataText::Read(const std::string& text) { return ReadRoot(ParseSave(text)); }

PlayerData PlayerDataText::ReadComplete(const std::string& text) {
  // The checks look at the raw tree because the finished PlayerData no longer shows whether a
  // value was stored or filled in as a default.
  const Json j = ParseSave(text);
  const Json* scenes = Member(j, "SceneData");
  if (!scenes || !scenes->is_object()) Bad("root.SceneData", "is missing");
  // A game saved before its scene was first opened has no scene yet; the writer still wrote
  // every root member.
  if (scenes->empty()) {
    for (const char* name : {"AppVersion", "CloseTime", "Tommorow", "FeatureTip"})
      if (!Member(j, name)) Bad(std::string("root.") + name, "is missing");
    return ReadRoot(j);
  }
  // The member name is compared as text, so the scene must be stored as exactly "1".
  const Json* first = Member(*scenes, "1");
  if (!first || !first->is_object()) Bad("SceneData.1", "is missing");
  for (const char* name : {"Money", "Level", "Exp"})
    if (!Member(*first, name)) Bad(std::string("SceneData.1.") + name, "is missing");
  // Read accepts a number where a number text belongs; a copy written by this game never has one.
  for (const char* name : {"Money", "Exp"})
    if (!Member(*first, name)->is_string())
      Bad(std::string("SceneData.1.") + name, "is not a text");
  return ReadRoot(j);
}

namespace {

PlayerData ReadRoot(const Json& j) {
  // The constructor sets the defaults first; each reader below then replaces just what the text
  // holds.
  PlayerData data;
  ReadString(j, "AppVersion", "root", data.AppVersion);
  ReadDate(j, "CloseTime", "root", data.CloseTime);
  ReadDate(j, "Tommorow", "root", data.Tommorow);
  // The writer stores a number, but the three names are accepted as well; any other name throws.
  if (const Json* tip = Member(j, "FeatureTip")) {
    if (tip->is_string()) {
      const std::string name = tip->get<std::string>();
      if (name == "None")
        data.FeatureTip = eFeatureTip::None;
      else if (name == "Click")
        data.FeatureTip = eFeatureTip::Click;
      else if (name == "UnlockDoge")
        data.FeatureTip = eFeatureTip::UnlockDoge;
      else
        Bad("root.FeatureTip", "\"" + name + "\" is not a feature tip");
    } else {
      int value = 0;
      ReadInt(j, "FeatureTip", "root", value);
      data.FeatureTip = static_cast<eFeatureTip>(value);
    }
  }
  for (const auto& [key, scene] : Object(j, "SceneData", "root").items()) {
    int stage = IntKey(key, "root.SceneData");
    // A stage that is not in the text gets no entry here.
    data.SceneData[stage] = ReadScene(scene, "SceneData." + key);
  }
  return data;
}

}  // namespace

}  // namespace game
