// PlayerDataSystem: the one way the game reads and changes the saved game. It loads the save
// once, hands out the current scene's progress, converts number texts to BigNumber and back,
// applies the rules that belong to the saved state (unlocking a house, levelling a doge,
// resetting a house, when a reset may be offered), decides which changes reach storage at once,
// and tells house observers when a house's doges change.
#pragma once

#include <functional>
#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/clock.h"
#include "game/base/big_number.h"
#include "game/base/e_feature_tip.h"
#include "game/base/observer_list.h"
#include "game/base/singleton.h"
#include "game/save/content_index.h"
#include "game/save/player_data.h"
#include "game/save/sl_master.h"

namespace game {

class iPlayerHouseObsever {
 public:
  virtual ~iPlayerHouseObsever() = default;
  // A house's doges changed; observers ignore other houses.
  virtual void RefreshHouse(const std::string& houseID) = 0;
};

class iPlayerHouseSubject {
 public:
  virtual ~iPlayerHouseSubject() = default;
  virtual void RegisterHouse(iPlayerHouseObsever* observer) = 0;
  virtual void UnRegisterHouse(iPlayerHouseObsever* observer) = 0;
  virtual void HouseNotify(const std::string& houseID) = 0;
};

class PlayerDataSystem : public iPlayerHouseSubject {
 public:
  static PlayerDataSystem* Instance() { return Singleton<PlayerDataSystem>::Instance(); }

  static constexpr int HOUSE_MAX_LEVEL = 3;
  // The build index of the game scene, where all progress lives.
  static constexpr int GAME_STAGE = 1;

  PlayerDataSystem();
  ~PlayerDataSystem() override;

  // The loaded saved game and the master it came from (set by Load).
  game::PlayerData PlayerData;
  std::unique_ptr<game::SLMaster> SLMaster;

  // What the house popup offers once a doge reaches the cap (wired by the popup's owner):
  // its reset panel, and a nudge to re-check its buttons against the current money.
  struct HousePopupLink {
    std::function<void(bool available, int resetTimes)> ShowResetUI;
    std::function<void()> OnMoneyChange;
  };
  void SetHousePopupLink(HousePopupLink link) { housePopup_ = std::move(link); }
  // Replaces the content the rules consult (the design tables by default).
  void SetContentIndex(std::unique_ptr<ContentIndex> index) { index_ = std::move(index); }
  const ContentIndex& Content() const { return *index_; }

  // --- loading and storing ------------------------------------------------------------------
  void Initialize() { Load(); }
  // Loads through SLMaster::GetSLMaster(). When neither copy can be read, both are kept aside
  // and a new game starts; values the game cannot work with are corrected (see SaveRepair).
  void Load();
  bool IsLoaded() const { return loaded_; }
  // Writes the saved game unless stored data was deleted in this process. A background save
  // under way is dropped: this one is newer.
  void Save();
  // A save of the game as it is now whose text is made on a worker from a copy (a
  // million-digit amount takes a tenth of a second to write out), stored by
  // FinishBackgroundSave. Where no worker can start, saves at once.
  void SaveInBackground();
  // Stores the background save once its text is ready (waiting for it with `wait`); true when
  // none is left under way. A save asked for while one was under way starts after it.
  bool FinishBackgroundSave(bool wait);
  bool BackgroundSaveUnderWay() const { return backgroundText_.valid(); }
  // A save of progress just made (an upgrade bought): at once as Save does, unless the save's
  // text is long (amounts of tens of thousands of digits, which take milliseconds to write
  // out and a tenth of a second at a million): then as SaveInBackground, stored a frame or a
  // few later by FinishBackgroundSave, which the game calls every frame.
  void SaveSoon();
  // Digits the save's amounts would have to write out now (those without a text at hand).
  size_t PendingTextDigits() const;
  static constexpr size_t kLongTextDigits = 20000;
  void Delete();
  // The progress of scene `stage`, created with new-game values when absent (not saved).
  game::SceneData& SceneData(int stage);
  // The active scene's build index; outside a game scene (no scene, or the loader) the game
  // scene's, so progress is never split across scenes.
  int NowStage() const;
  game::SceneData& NowSceneData() { return SceneData(NowStage()); }

  // --- root fields --------------------------------------------------------------------------
  std::string GetAppVersionn();
  void SetAppVersion(const std::string& appVersion);
  engine::DateTime GetCloseTime();
  void SetCloseTime(const engine::DateTime& closeTime);
  eFeatureTip FeatureTip();
  // Records the tutorial's progress and saves.
  void SetTip(eFeatureTip tip);

  // --- current scene values (none of these setters saves) ------------------------------------
  BigNumber GetMoney();
  void SetMoney(const BigNumber& money);  // stored floored
  // The money kept by its owner, shared rather than copied: the save reads it when written. The
  // owner changes it only in place of a whole number and calls this again after each change.
  void ShareMoney(std::shared_ptr<const BigNumber> money);
  int GetCash();
  void SetCash(int cash);
  int GetLevel();
  void SetLevel(int level);
  BigNumber GetExp();
  void SetExp(const BigNumber& exp);  // stored floored
  // As ShareMoney, for the experience.
  void ShareExp(std::shared_ptr<const BigNumber> exp);
  engine::DateTime GetGlobalCDEndTime() { return NowSceneData().GlobalCDEndTime; }
  void SetGlobalCDEndTime(const engine::DateTime& t) { NowSceneData().GlobalCDEndTime = t; }
  engine::DateTime GetSpeedUpEffectTime() { return NowSceneData().SpeedUpEffectTime; }
  void SetSpeedUpEffectTime(const engine::DateTime& t) { NowSceneData().SpeedUpEffectTime = t; }
  engine::DateTime GetProfit2XEffectTime() { return NowSceneData().Profit2XEffectTime; }
  void SetProfit2XEffectTime(const engine::DateTime& t) { NowSceneData().Profit2XEffectTime = t; }
  engine::DateTime GetProfit4XEffectTime() { return NowSceneData().Profit4XEffectTime; }
  void SetProfit4XEffectTime(const engine::DateTime& t) { NowSceneData().Profit4XEffectTime = t; }
  engine::DateTime GetTurtle2XEffectTime() { return NowSceneData().Turtle2XEffectTime; }
  void SetTurtle2XEffectTime(const engine::DateTime& t) { NowSceneData().Turtle2XEffectTime = t; }
  engine::DateTime GetTurtle10XEffectTime() { return NowSceneData().Turtle10XEffectTime; }
  void SetTurtle10XEffectTime(const engine::DateTime& t) { NowSceneData().Turtle10XEffectTime = t; }
  engine::DateTime GetTurtle50XEffectTime() { return NowSceneData().Turtle50XEffectTime; }
  void SetTurtle50XEffectTime(const engine::DateTime& t) { NowSceneData().Turtle50XEffectTime = t; }

  // --- cities -------------------------------------------------------------------------------
  std::vector<int> GetCityIDs();
  // The city's state; an absent city is added first, locked, with all levels 1.
  CityState& GetCityState(int cityID);
  // Asking about a city adds it (locked) when absent.
  bool IsLockedCity(int cityID);
  void UnLockCity(int cityID, const std::function<void()>& recall = {});
  int SpeedLevel(int cityID);
  void SetSpeedLevel(int cityID, int level);  // saves
  int PriceLevel(int cityID);
  void SetPriceLevel(int cityID, int level);  // saves
  int CountDownLevel(int cityID);
  void SetCountLevel(int cityID, int level);  // saves

  // --- houses -------------------------------------------------------------------------------
  std::vector<HouseState> GetHouses();
  // True when the house has no entry (its UnLocked flag is not consulted).
  bool IsLockedHouse(const std::string& houseID);
  // Unlocks the house and grants (or levels) its first doge; saves. A house without doges in
  // the content is a data fault and throws DataError.
  void UnlockHouse(const std::string& houseID);
  bool IsCappedHouse(const std::string& houseID);
  int HouseResetTimes(const std::string& houseID);
  // One more reset: the first doge back to level 1, the others to 0; saves and notifies.
  void ResetHouse(const std::string& houseID);
  // recall(false, 0) while any doge of the house is below the cap; once all are capped
  // recall(resetTimes < 3, resetTimes).
  void CheckShowResetUI(const std::string& houseID, const std::function<void(bool, int)>& recall);
  // The house's doges in table order that are owned with a level above 0.
  std::vector<std::string> GetAllowedRunDoges(const std::string& houseID);

  // --- doges --------------------------------------------------------------------------------
  std::vector<DogeState> GetDoges();
  bool HasDoge(const std::string& dogeID);
  int DogeLevel(const std::string& dogeID);
  bool IsDogeLevelCapped(const std::string& dogeID);
  // Buys (level 1) or raises the doge by one up to the cap; saves in every case.
  void AddDogeLevel(const std::string& dogeID);
  // What the doge shop calls: AddDogeLevel, the reset offer once capped, and a house
  // notification when the doge was just bought or just capped.
  void UpgradeDogeLevel(const std::string& dogeID);

  // --- house observers ----------------------------------------------------------------------
  void RegisterHouse(iPlayerHouseObsever* observer) override { houseObs.Register(observer); }
  void UnRegisterHouse(iPlayerHouseObsever* observer) override { houseObs.Unregister(observer); }
  void HouseNotify(const std::string& houseID) override;

 private:
  void EnsureLoaded();
  // The house's doges; throws DataError when the content gives it none.
  std::vector<std::string> DogesOf(const std::string& houseID, const char* operation) const;

  ObserverList<iPlayerHouseObsever> houseObs;
  std::unique_ptr<ContentIndex> index_;
  HousePopupLink housePopup_;
  bool loaded_ = false;
  std::future<std::string> backgroundText_;
  bool saveAgain_ = false;  // another background save is wanted once this one is stored
};

}  // namespace game
