// iGameSession: the running game scene as the layers below it see it. The scene's game system
// implements it and is the current session while it lives; everything under the scene asks
// here instead of including the scene, and gets nullptr from Current() when no game runs
// (tests of one subsystem, the loading scene).
#pragma once

#include <string>

namespace game {

class OfflineSystem;

class iGameSession {
 public:
  virtual ~iGameSession() = default;

  // The running game's session, or nullptr.
  static iGameSession* Current() { return current_; }

  // The city the camera shows, the largest unlocked city and its world height.
  virtual int CurrCityID() const = 0;
  virtual int LastUnlockCity() const = 0;
  virtual float LastUnlockCityPosY() const = 0;
  // The product of the running profit boosts (1 when none runs).
  virtual int NowProfitMultiple() const = 0;
  // The offline earnings of this session.
  virtual game::OfflineSystem* Offline() = 0;

  // The camera moved to another city: the bottom bar follows.
  virtual void ChangeCity(int cityID) = 0;
  // A house was bought: its city and an open house popup follow.
  virtual void UnlockHouse(int cityID, const std::string& houseID) = 0;
  // One short vibration, unless the player switched vibration off.
  virtual void DoVibrate() = 0;
  // DoVibrate() of the current session, if there is one.
  static void TryVibrate() {
    if (current_) current_->DoVibrate();
  }

 protected:
  // The implementation makes itself current while it lives.
  static void SetCurrent(iGameSession* session) { current_ = session; }
  static void ClearCurrent(iGameSession* session) {
    if (current_ == session) current_ = nullptr;
  }

 private:
  static inline iGameSession* current_ = nullptr;
};

}  // namespace game
