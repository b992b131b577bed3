// MusicSystem: background music, sound effects, doge barks and the countdown loop of an
// offered event, on four channels; clips load on demand from the bgm_stage1 and sound bundles.
#pragma once

#include <map>
#include <string>

#include "engine/audio/audio_source.h"
#include "game/base/singleton.h"

namespace game {

enum class BGMName : int { None = 0, Normal = 1, PowerUp = 2, CountDown = 3 };

enum class SoundName : int {
  None = 0,
  ButtonYes = 1,
  ButtonNo = 2,
  Doge_S_1 = 3,
  Doge_S_2 = 4,
  Doge_M_1 = 5,
  Doge_M_2 = 6,
  Doge_L_1 = 7,
  Doge_L_2 = 8,
  ShopMoneyBuy = 9,
  AddMoney = 10,
  RewardAdMoney = 11,
  RewardAdOthers = 12,
  Upgrade_1 = 13,
  Upgrade_2 = 14,
  Upgrade_3 = 15,
  LevelUp = 16,
  Available = 17,
  Rabbit = 18,
};

std::string ToString(BGMName name);
std::string ToString(SoundName name);

class MusicSystem : public SingletonMono<MusicSystem> {
 public:
  void Awake() override;

  void CheckAudioSource();
  void SetMusicSystem();
  void PlayBGM(BGMName bgm, bool loop);
  void PlaySound(SoundName sound);
  void PlayBark(SoundName sound);
  void PlayCountDown(bool play);
  void SetBGMMute(bool mute);
  void SetSoundMute(bool mute);

  engine::AudioSource* BGM = nullptr;
  engine::AudioSource* Sound = nullptr;
  engine::AudioSource* Bark = nullptr;
  engine::AudioSource* CountDown = nullptr;
  BGMName NowBGM = BGMName::None;
  float DefaultBGMVolume = 0;
  float DefaultSoundVolume = 0;
  float DefaultBarkVolume = 0;
  float DefaultCountDownVolume = 0;

  // What was asked for last (tests and headless runs without a sound device).
  SoundName LastSound() const { return lastSound_; }
  SoundName LastBark() const { return lastBark_; }
  int SoundsPlayed() const { return soundsPlayed_; }
  int BarksPlayed() const { return barksPlayed_; }

 private:
  SoundName lastSound_ = SoundName::None;
  SoundName lastBark_ = SoundName::None;
  int barksPlayed_ = 0;
  int soundsPlayed_ = 0;
  // Every lap pays with a coin sound: with many doges the same clip is asked for many times a
  // second, and copies started together only add up to a louder, clipping sound. A clip starts
  // again only after kRestartGap seconds.
  static constexpr double kRestartGap = 0.1;
  bool Restartable(SoundName sound);
  std::map<SoundName, double> started_;
};

}  // namespace game
