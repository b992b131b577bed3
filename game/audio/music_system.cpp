#include "game/audio/music_system.h"

#include "engine/core/scene.h"

namespace game {

std::string ToString(BGMName name) {
  switch (name) {
    case BGMName::None: return "None";
    case BGMName::Normal: return "Normal";
    case BGMName::PowerUp: return "PowerUp";
    case BGMName::CountDown: return "CountDown";
  }
  return "None";
}

std::string ToString(SoundName name) {
  static const char* names[] = {"None",          "ButtonYes",     "ButtonNo",       "Doge_S_1",
                                "Doge_S_2",      "Doge_M_1",      "Doge_M_2",       "Doge_L_1",
                                "Doge_L_2",      "ShopMoneyBuy",  "AddMoney",       "RewardAdMoney",
                                "RewardAdOthers", "Upgrade_1",    "Upgrade_2",      "Upgrade_3",
                                "LevelUp",       "Available",     "Rabbit"};
  int i = static_cast<int>(name);
  return (i >= 0 && i < 19) ? names[i] : "None";
}

void MusicSystem::Awake() {
  engine::SceneManager::DontDestroyOnLoad(node());
  CheckAudioSource();
  SetMusicSystem();
}

void MusicSystem::CheckAudioSource() {}
void MusicSystem::SetMusicSystem() {}
void MusicSystem::PlayBGM(BGMName bgm, bool) { NowBGM = bgm; }
void MusicSystem::PlaySound(SoundName sound) {
  lastSound_ = sound;
  ++soundsPlayed_;
}
void MusicSystem::PlayBark(SoundName sound) { lastBark_ = sound; }
void MusicSystem::PlayCountDown(bool) {}
void MusicSystem::SetBGMMute(bool) {}
void MusicSystem::SetSoundMute(bool) {}

}  // namespace game
