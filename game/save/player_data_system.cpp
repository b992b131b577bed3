/*
 * Holds the loaded saved game and is the way the rest of the game reads and changes it. The public
 * calls reach the data through EnsureLoaded, directly or by way of SceneData, so the first use
 * loads, repairs and if needed creates the game. Setters change memory; some also store, either at
 * once or through SaveSoon, which moves the writing of long numbers to a worker thread.
 * FinishBackgroundSave has to be called later to put the worker's text on disk. House and doge
 * operations take their ids from index_ and tell observers after the change.
 */
#include "game/save/player_data_system.h"

#include <chrono>
#include <system_error>

#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "game/base/data_error.h"
#include "game/save/preference_system.h"
#include "game/save/save_repair.h"

namespace game {

PlayerDataSystem::PlayerDataSystem() : index_(std::make_unique<TableContentIndex>()) {}

// Stores nothing. Destroying a future from std::async waits for its worker, but the text is
// dropped, so FinishBackgroundSave(true) must come first if it is to be kept.
PlayerDataSystem::~PlayerDataSystem() = default;

// ---- loading and storing -------------------------------------------------------------------

void PlayerDataSystem::Load() {
  SLMaster = game::SLMaster::GetSLMaster();
  // Set before loading, so that the content rules are available to SLMaster while it reads. It
  // receives a plain pointer; index_ keeps ownership.
  SLMaster->SetContent(index_.get());
  bool created = false;
  try {
    PlayerData = SLMaster->Load();
    // Both cases mean that the main copy does not hold this game yet, so it is stored at the end.
    created = SLMaster->LoadedNew() || SLMaster->LoadedLastGood();
  } catch (const std::exception& e) {
    // Neither copy reads. Keep both for inspection and let the player start again rather than
    // stop the game; what is kept aside is never overwritten.
    engine::Log::Info(std::string("Neither copy of the saved game can be read (") + e.what() +
                      "); starting a new game");
    // Must happen before the Save below writes a new game.
    SLMaster->KeepUnreadableAside();
    PlayerData = game::SLMaster::NewData();
    created = true;
  }
  try {
    SaveRepair::Repair(PlayerData, index_.get());
  } catch (const DataError& e) {
    // Without the tables the ids cannot be checked; the values still can.
    engine::Log::Info(std::string("Save: cannot check the saved ids: ") + e.what());
    SaveRepair::Repair(PlayerData, nullptr);
  }
  // Has to be set before SceneData and Save: both call EnsureLoaded, which would otherwise start
  // Load again without end.
  loaded_ = true;
  SceneData(GAME_STAGE);  // all progress lives there; a copy without it is no save of ours
  // A new (or restored) game is stored at once, so its first seconds survive a crash.
  if (created) Save();
}

void PlayerDataSystem::EnsureLoaded() {
  // Reading or saving before the load would hand out, and then store, a blank game.
  if (!loaded_) Load();
}

void PlayerDataSystem::Save() {
  EnsureLoaded();
  // An older text still in the works must not reach the disk after this newer save, so it is
  // discarded first.
  if (backgroundText_.valid()) backgroundText_ = {};  // waits for the worker, drops its text
  saveAgain_ = false;                                 // this save is newer
  if (PreferenceSystem::IsDelete) return;
  SLMaster->Save(PlayerData);
}

// Adds up, over all scenes, the digits of Money and Exp that still have to be turned into text.
// SaveSoon uses the sum to estimate how long writing would hold up the frame.
size_t PlayerDataSystem::PendingTextDigits() const {
  size_t digits = 0;
  for (const auto& [stage, scene] : PlayerData.SceneData)
    digits += scene.Money.PendingTextDigits() + scene.Exp.PendingTextDigits();
  return digits;
}

void PlayerDataSystem::SaveSoon() {
  EnsureLoaded();
  if (PreferenceSystem::IsDelete) return;
  // Short numbers are quick to write, so the save is finished on return; from kLongTextDigits on,
  // the text is built on the worker.
  if (PendingTextDigits() < kLongTextDigits) {
    Save();
  } else {
    SaveInBackground();
  }
}

void PlayerDataSystem::SaveInBackground() {
  EnsureLoaded();
  if (PreferenceSystem::IsDelete) return;
  if (backgroundText_.valid()) {
    // Waiting for the one under way would stall the frame as long as writing the text does.
    saveAgain_ = true;
    return;
  }
  try {
    // The worker gets its own copy, made on this thread, so the game may go on changing PlayerData
    // while the text is written.
    backgroundText_ = std::async(std::launch::async,
                                 [copy = PlayerData]() { return PlayerDataText::Write(copy); });
  } catch (const std::system_error&) {
    Save();  // no threads here (a browser build without them)
  }
}

// Returns true when no background save is left. Without wait it returns false at once while the
// worker is busy, so it can be called repeatedly; with wait it blocks until the work is done,
// including a save requested meanwhile.
bool PlayerDataSystem::FinishBackgroundSave(bool wait) {
  if (!backgroundText_.valid()) return true;
  if (!wait && backgroundText_.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
    return false;
  // Moving the future out leaves backgroundText_ invalid. Otherwise the SaveInBackground below
  // would take the finished job for one still running and merely set saveAgain_ again.
  std::future<std::string> done = std::move(backgroundText_);
  if (PreferenceSystem::IsDelete) return true;
  std::string text;
  try {
    text = done.get();
  } catch (const std::exception&) {
    Save();  // writes the failure to the log as a save on the frame does
    return true;
  }
  SLMaster->SaveText(text);
  // However many requests came in while the worker was busy, one more save covers them, since it
  // copies the data as it is now.
  if (saveAgain_) {
    saveAgain_ = false;
    SaveInBackground();
    // saveAgain_ is already cleared, so the waiting call goes one level deeper at most. Without
    // wait, the result is true just when no thread could be started and the save was done
    // directly.
    return wait ? FinishBackgroundSave(true) : !backgroundText_.valid();
  }
  return true;
}

void PlayerDataSystem::Delete() {
  EnsureLoaded();
  engine::Log::Info("Delete All PlayerData");
  // Waits for the worker and drops its text; a later FinishBackgroundSave would otherwise write
  // the deleted save back.
  if (backgroundText_.valid()) backgroundText_ = {};
  saveAgain_ = false;
  SLMaster->DeleteSave();
}

// Adds a new game's scene when the stage has none. The map keeps its elements in place, so the
// reference stays valid when other stages are added, but not when PlayerData is loaded anew.
game::SceneData& PlayerDataSystem::SceneData(int stage) {
  EnsureLoaded();
  auto it = PlayerData.SceneData.find(stage);
  if (it == PlayerData.SceneData.end())
    it = PlayerData.SceneData.emplace(stage, game::SceneData()).first;
  return it->second;
}

int PlayerDataSystem::NowStage() const {
  const engine::Scene* scene = engine::SceneManager::Active();
  // Scenes with a lower build index, or no active scene at all, count as GAME_STAGE, so progress
  // is not filed under them.
  if (scene && scene->BuildIndex() >= GAME_STAGE) return scene->BuildIndex();
  return GAME_STAGE;
}

// ---- root fields ---------------------------------------------------------------------------

std::string PlayerDataSystem::GetAppVersionn() {
  EnsureLoaded();
  return PlayerData.AppVersion;
}

void PlayerDataSystem::SetAppVersion(const std::string& appVersion) {
  EnsureLoaded();
  PlayerData.AppVersion = appVersion;
}

engine::DateTime PlayerDataSystem::GetCloseTime() {
  EnsureLoaded();
  return PlayerData.CloseTime;
}

void PlayerDataSystem::SetCloseTime(const engine::DateTime& closeTime) {
  EnsureLoaded();
  PlayerData.CloseTime = closeTime;
}

eFeatureTip PlayerDataSystem::FeatureTip() {
  EnsureLoaded();
  return PlayerData.FeatureTip;
}

void PlayerDataSystem::SetTip(eFeatureTip tip) {
  EnsureLoaded();
  PlayerData.FeatureTip = tip;
  // Stored right away, unlike the version and close time setters above, which leave saving to the
  // caller.
  Save();
}

// ---- current scene values ------------------------------------------------------------------

BigNumber PlayerDataSystem::GetMoney() { return NowSceneData().Money.Number(); }

// Kept as numbers: the text is written with the save (a lap must not write a million digits).
void PlayerDataSystem::SetMoney(const BigNumber& money) {
  // Not `money.IsWhole() ? money : money.Floor()`: that would copy a whole value once more.
  if (money.IsWhole()) {
    NowSceneData().Money.Set(money);
  } else {
    NowSceneData().Money.Set(money.Floor());
  }
}

// Shares a whole number without copying its digits. A number with a fraction goes through
// SetMoney, which stores a rounded-down copy. The pointer is dereferenced first, so it must not be
// null.
void PlayerDataSystem::ShareMoney(std::shared_ptr<const BigNumber> money) {
  if (!money->IsWhole()) return SetMoney(*money);
  NowSceneData().Money.Share(std::move(money));
}

int PlayerDataSystem::GetCash() { return NowSceneData().Cash; }
void PlayerDataSystem::SetCash(int cash) { NowSceneData().Cash = cash; }
int PlayerDataSystem::GetLevel() { return NowSceneData().Level; }
void PlayerDataSystem::SetLevel(int level) { NowSceneData().Level = level; }

BigNumber PlayerDataSystem::GetExp() { return NowSceneData().Exp.Number(); }

void PlayerDataSystem::SetExp(const BigNumber& exp) {
  // Not `exp.IsWhole() ? exp : exp.Floor()`: that would copy a whole value once more.
  if (exp.IsWhole()) {
    NowSceneData().Exp.Set(exp);
  } else {
    NowSceneData().Exp.Set(exp.Floor());
  }
}

void PlayerDataSystem::ShareExp(std::shared_ptr<const BigNumber> exp) {
  if (!exp->IsWhole()) return SetExp(*exp);
  NowSceneData().Exp.Share(std::move(exp));
}

// ---- cities --------------------------------------------------------------------------------

std::vector<int> PlayerDataSystem::GetCityIDs() {
  std::vector<int> ids;
  for (const auto& [id, city] : NowSceneData().CityStates) ids.push_back(id);
  return ids;
}

// Asking about an unknown city adds it as locked, so even IsLockedCity can make an id appear in
// GetCityIDs. The explicit true matters: a default CityState is unlocked.
CityState& PlayerDataSystem::GetCityState(int cityID) {
  auto& cities = NowSceneData().CityStates;
  auto it = cities.find(cityID);
  if (it == cities.end()) it = cities.emplace(cityID, CityState(true)).first;
  return it->second;
}

bool PlayerDataSystem::IsLockedCity(int cityID) { return GetCityState(cityID).IsLocked; }

// Changes memory without saving; recall runs after the city is open and may be empty.
void PlayerDataSystem::UnLockCity(int cityID, const std::function<void()>& recall) {
  GetCityState(cityID).UnLock();
  if (recall) recall();
}

int PlayerDataSystem::SpeedLevel(int cityID) { return GetCityState(cityID).SpeedLevel; }

void PlayerDataSystem::SetSpeedLevel(int cityID, int level) {
  GetCityState(cityID).SpeedLevel = level;
  SaveSoon();
}

int PlayerDataSystem::PriceLevel(int cityID) { return GetCityState(cityID).PriceLevel; }

void PlayerDataSystem::SetPriceLevel(int cityID, int level) {
  GetCityState(cityID).PriceLevel = level;
  SaveSoon();
}

int PlayerDataSystem::CountDownLevel(int cityID) { return GetCityState(cityID).CountLevel; }

void PlayerDataSystem::SetCountLevel(int cityID, int level) {
  GetCityState(cityID).CountLevel = level;
  SaveSoon();
}

// ---- houses --------------------------------------------------------------------------------

std::vector<std::string> PlayerDataSystem::DogesOf(const std::string& houseID,
                                                   const char* operation) const {
  // Callers use front() on the result, so an empty list is stopped here, with the operation named
  // in the message.
  std::vector<std::string> doges = index_->Doges(houseID);
  if (doges.empty())
    throw DataError(std::string(operation) + ": house " + houseID +
                    " has no doges in CHDIndexTable");
  return doges;
}

// Returns copies without their ids, in the map's text order, where "1_10" comes before "1_2".
std::vector<HouseState> PlayerDataSystem::GetHouses() {
  std::vector<HouseState> houses;
  for (const auto& [id, house] : NowSceneData().HouseStates) houses.push_back(house);
  return houses;
}

// Decides by whether a record exists; the record's UnLocked flag is not consulted.
bool PlayerDataSystem::IsLockedHouse(const std::string& houseID) {
  return !NowSceneData().HasHouse(houseID);
}

void PlayerDataSystem::UnlockHouse(const std::string& houseID) {
  // Looked up first, so that a house without doges throws before anything has changed.
  std::vector<std::string> doges = DogesOf(houseID, "UnlockHouse");
  NowSceneData().UnlockHouse(houseID);
  // Adds the first doge at level 1 or raises one already owned, and its SaveSoon stores the new
  // house as well.
  AddDogeLevel(doges.front());
}

bool PlayerDataSystem::IsCappedHouse(const std::string& houseID) {
  return NowSceneData().IsCappedHouse(houseID);
}

int PlayerDataSystem::HouseResetTimes(const std::string& houseID) {
  auto& houses = NowSceneData().HouseStates;
  auto it = houses.find(houseID);
  return it == houses.end() ? 0 : it->second.ResetTimes;
}

void PlayerDataSystem::ResetHouse(const std::string& houseID) {
  std::vector<std::string> doges = DogesOf(houseID, "ResetHouse");
  game::SceneData& scene = NowSceneData();
  auto house = scene.HouseStates.find(houseID);
  if (house == scene.HouseStates.end()) {
    engine::Log::Info("ResetHouse: house " + houseID + " is not unlocked; nothing reset");
    return;
  }
  if (house->second.ResetTimes >= HouseState::MAX_RESET_TIMES) {
    // A fourth reset has no cost row to price the house's doges with.
    engine::Log::Info("ResetHouse: house " + houseID + " has been reset " +
                      std::to_string(house->second.ResetTimes) + " times already; nothing reset");
    return;
  }
  // The last permitted reset takes ResetTimes from 2 to 3, after which IsCapped is true and the
  // check above refuses.
  house->second.AddResetTimes();
  // The first doge starts again at level 1 and is added if absent, so the house keeps one running.
  // The others drop to 0 if owned and are not added otherwise.
  scene.Doges[doges.front()].Reset(1);
  for (size_t i = 1; i < doges.size(); ++i) {
    auto doge = scene.Doges.find(doges[i]);
    if (doge != scene.Doges.end()) doge->second.Reset();
  }
  SaveSoon();
  HouseNotify(houseID);
}

// Reports whether a reset can be offered, and the resets done so far. Any doge below level 4, or
// not owned, gives (false, 0). With all doges capped, 2 earlier resets give (true, 2) and 3 give
// (false, 3), so the number tells the two refusals apart.
void PlayerDataSystem::CheckShowResetUI(const std::string& houseID,
                                        const std::function<void(bool, int)>& recall) {
  for (const std::string& dogeID : index_->Doges(houseID)) {
    if (!IsDogeLevelCapped(dogeID)) {
      if (recall) recall(false, 0);
      return;
    }
  }
  int t = HouseResetTimes(houseID);
  if (recall) recall(t < HouseState::MAX_RESET_TIMES, t);
}

// Keeps the index's order. DogeLevel gives 0 both for a doge not owned and for one that was reset,
// so both are left out.
std::vector<std::string> PlayerDataSystem::GetAllowedRunDoges(const std::string& houseID) {
  std::vector<std::string> allowed;
  for (const std::string& dogeID : index_->Doges(houseID))
    if (DogeLevel(dogeID) > 0) allowed.push_back(dogeID);
  return allowed;
}

// ---- doges ---------------------------------------------------------------------------------

std::vector<DogeState> PlayerDataSystem::GetDoges() {
  std::vector<DogeState> doges;
  for (const auto& [id, doge] : NowSceneData().Doges) doges.push_back(doge);
  return doges;
}

bool PlayerDataSystem::HasDoge(const std::string& dogeID) { return NowSceneData().HasDoge(dogeID); }

int PlayerDataSystem::DogeLevel(const std::string& dogeID) {
  return NowSceneData().DogeLevel(dogeID);
}

bool PlayerDataSystem::IsDogeLevelCapped(const std::string& dogeID) {
  auto& doges = NowSceneData().Doges;
  auto it = doges.find(dogeID);
  return it != doges.end() && it->second.IsLevelCapped();
}

// A new doge enters at level 1, a reset one goes from 0 to 1, and one at level 4 stays there. The
// save is requested in each case.
void PlayerDataSystem::AddDogeLevel(const std::string& dogeID) {
  auto& doges = NowSceneData().Doges;
  auto it = doges.find(dogeID);
  if (it == doges.end()) {
    doges.emplace(dogeID, DogeState());
  } else if (!it->second.IsLevelCapped()) {
    ++it->second.Level;
  }
  SaveSoon();
}

void PlayerDataSystem::UpgradeDogeLevel(const std::string& dogeID) {
  AddDogeLevel(dogeID);
  const std::string house = index_->HouseID(dogeID);
  // Read after the raise, so the tests below see the new level.
  const int level = DogeLevel(dogeID);
  if (level > 3) {
    CheckShowResetUI(house, housePopup_.ShowResetUI);
    if (housePopup_.OnMoneyChange) housePopup_.OnMoneyChange();
  }
  // Level 1 means a doge has just started running and level 4 that it has reached the cap; steps
  // to 2 and 3 send no house refresh.
  if (level == 1 || level == 4) HouseNotify(house);
}

void PlayerDataSystem::HouseNotify(const std::string& houseID) {
  houseObs.Notify([&](iPlayerHouseObsever* o) { o->RefreshHouse(houseID); });
}

}  // namespace game
