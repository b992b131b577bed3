// The eight subject/observer pairs of the economy: money, shown money, cash, level, experience
// and the three city upgrade levels. ValueSystem implements every subject; screens implement
// the observers they need. Registering twice has no effect, unregistering an absent observer
// has no effect, observers are called in registration order, and every observer registered
// when a notification begins is called once even if observers unregister during it.
#pragma once

#include "game/base/big_number.h"

namespace game {

class IMoneyObserver {
 public:
  virtual ~IMoneyObserver() = default;
  virtual void OnMoneyChange(const BigNumber& money) = 0;
};

class IMoneySubject {
 public:
  virtual ~IMoneySubject() = default;
  virtual void RegisterMoney(IMoneyObserver* observer) = 0;
  virtual void UnRegisterMoney(IMoneyObserver* observer) = 0;
  virtual void NotifyMoney(const BigNumber& money) = 0;
};

class IShowMoneyObserver {
 public:
  virtual ~IShowMoneyObserver() = default;
  virtual void OnShowMoneyChange(const BigNumber& showMoney) = 0;
};

class IShowMoneySubject {
 public:
  virtual ~IShowMoneySubject() = default;
  virtual void RegisterShowMoney(IShowMoneyObserver* observer) = 0;
  virtual void UnRegisterShowMoney(IShowMoneyObserver* observer) = 0;
  virtual void NotifyShowMoney(const BigNumber& showMoney) = 0;
};

class ICashObserver {
 public:
  virtual ~ICashObserver() = default;
  virtual void OnCashChange(int cash) = 0;
};

class ICashSubject {
 public:
  virtual ~ICashSubject() = default;
  virtual void RegisterCash(ICashObserver* observer) = 0;
  virtual void UnRegisterCash(ICashObserver* observer) = 0;
  virtual void NotifyCash(int cash) = 0;
};

class ILevelObserver {
 public:
  virtual ~ILevelObserver() = default;
  virtual void OnLevelChange(int level) = 0;
};

class ILevelSubject {
 public:
  virtual ~ILevelSubject() = default;
  virtual void RegisterLevel(ILevelObserver* observer) = 0;
  virtual void UnRegisterLevel(ILevelObserver* observer) = 0;
  virtual void NotifyLevel(int level) = 0;
};

class IExpObserver {
 public:
  virtual ~IExpObserver() = default;
  virtual void OnExpChange(const BigNumber& exp) = 0;
};

class IExpSubject {
 public:
  virtual ~IExpSubject() = default;
  virtual void RegisterExp(IExpObserver* observer) = 0;
  virtual void UnRegisterExp(IExpObserver* observer) = 0;
  virtual void NotifyExp(const BigNumber& exp) = 0;
};

class ISpeedLevelObserver {
 public:
  virtual ~ISpeedLevelObserver() = default;
  virtual void OnSpeedLevelChange(int cityID) = 0;
};

class ISpeedLevelSubject {
 public:
  virtual ~ISpeedLevelSubject() = default;
  virtual void RegisterSpeedLevel(ISpeedLevelObserver* observer) = 0;
  virtual void UnRegisterSpeedLevel(ISpeedLevelObserver* observer) = 0;
  virtual void NotifySpeedLevel(int cityID) = 0;
};

class IPriceLevelObserver {
 public:
  virtual ~IPriceLevelObserver() = default;
  virtual void OnPriceLevelChange(int cityID) = 0;
};

class IPriceLevelSubject {
 public:
  virtual ~IPriceLevelSubject() = default;
  virtual void RegisterPriceLevel(IPriceLevelObserver* observer) = 0;
  virtual void UnRegisterPriceLevel(IPriceLevelObserver* observer) = 0;
  virtual void NotifyPriceLevel(int cityID) = 0;
};

class ICountDownLevelObserver {
 public:
  virtual ~ICountDownLevelObserver() = default;
  virtual void OnCountDownLevelChange(int cityID) = 0;
};

class ICountDownLevelSubject {
 public:
  virtual ~ICountDownLevelSubject() = default;
  virtual void RegisterCountDownLevel(ICountDownLevelObserver* observer) = 0;
  virtual void UnRegisterCountDownLevel(ICountDownLevelObserver* observer) = 0;
  virtual void NotifyCountDownLevel(int cityID) = 0;
};

}  // namespace game
