/*
 * Plays music, effects, barks and the countdown on separate audio sources, so each can be muted
 * and scaled on its own. Awake creates the channels, records their base volumes and then applies
 * the saved preferences, in that order. Enum values become clip names through ToString, and clips
 * are loaded when asked for. Effects and barks also pass a shared time check that thins out rapid
 * repeats.
 */
#include "game/audio/music_system.h"

#include "engine/audio/audio_clip.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"
#include "game/save/preference_system.h"

namespace game {

std::string ToString(BGMName name) {
  switch (name) {
    case BGMName::None:
      return "None";
    case BGMName::Normal:
      return "Normal";
    case BGMName::PowerUp:
      return "PowerUp";
    case BGMName::CountDown:
      return "CountDown";
  }
  return "None";
}

std::string ToString(SoundName name) {
  // Indexed by the enum's value, so the order must match SoundName, and a new sound needs an entry
  // here and a higher bound below.
  static const char* names[] = {"None",           "ButtonYes",    "ButtonNo",  "Doge_S_1",
                                "Doge_S_2",       "Doge_M_1",     "Doge_M_2",  "Doge_L_1",
                                "Doge_L_2",       "ShopMoneyBuy", "AddMoney",  "RewardAdMoney",
                                "RewardAdOthers", "Upgrade_1",    "Upgrade_2", "Upgrade_3",
                                "LevelUp",        "Available",    "Rabbit"};
  int i = static_cast<int>(name);
  return (i >= 0 && i < 19) ? names[i] : "None";
}

void MusicSystem::Awake() {
  engine::SceneManager::DontDestroyOnLoad(node());
  CheckAudioSource();
  SetMusicSystem();
}

namespace {
engine::AudioSource* MakeChannel(engine::Node* parent, const char* name, float volumeScale) {
  engine::Node* n = parent->CreateChild(name);
  auto* source = n->AddComponent<engine::AudioSource>();
  source->SetVolume(source->Volume() * volumeScale);
  return source;
}
}  // namespace

// Existing channels are kept and missing ones created. Run it before ApplyVolumes: afterwards it
// would record volumes already scaled by the preferences as the defaults.
void MusicSystem::CheckAudioSource() {
  if (!BGM) BGM = MakeChannel(node(), "BGM", 0.8f);
  if (!Sound) Sound = MakeChannel(node(), "Sound", 0.7f);
  if (!Bark) Bark = MakeChannel(node(), "Bark", 0.5f);
  if (!CountDown) CountDown = MakeChannel(node(), "CountDown", 0.5f);
  DefaultBGMVolume = BGM->Volume();
  DefaultSoundVolume = Sound->Volume();
  DefaultBarkVolume = Bark->Volume();
  DefaultCountDownVolume = CountDown->Volume();
}

void MusicSystem::ApplyVolumes() {
  // The channels are created together, so BGM stands for all of them; before that there is nothing
  // to set.
  if (!BGM) return;
  const float music = PreferenceSystem::MusicVolume();
  const float sound = PreferenceSystem::SoundVolume();
  // Scaling starts from the default, not the current volume, so repeated calls do not add up: a
  // default of 0.8 at half volume gives 0.4 each time.
  BGM->SetVolume(DefaultBGMVolume * music);
  Sound->SetVolume(DefaultSoundVolume * sound);
  Bark->SetVolume(DefaultBarkVolume * sound);
  CountDown->SetVolume(DefaultCountDownVolume * sound);
}

void MusicSystem::SetMusicSystem() {
  ApplyVolumes();
  if (PreferenceSystem::IsMuteBGM()) BGM->SetMute(true);
  if (PreferenceSystem::IsMuteSound()) {
    Sound->SetMute(true);
    Bark->SetMute(true);
    CountDown->SetMute(true);
  }
}

void MusicSystem::PlayBGM(BGMName bgm, bool loop) {
  // Asking for the current track does not restart it while it plays, and the loop argument is then
  // ignored.
  if (bgm == NowBGM) {
    if (!BGM->IsPlaying()) BGM->Play();
    return;
  }
  NowBGM = bgm;
  BGM->loop = loop;
  auto clip = engine::AudioClips::Load("bgm_stage1", ToString(bgm));
  if (clip && clip != BGM->Clip()) {
    BGM->SetClip(clip);
    // While muted, the new clip is only put in place; SetBGMMute starts it when the sound comes
    // back.
    if (!BGM->Mute()) BGM->Play();
  }
}

// The request is noted even if no clip loads, but counted only if one does. A repeat held back by
// Restartable still counts.
void MusicSystem::PlaySound(SoundName sound) {
  lastSound_ = sound;
  auto clip = engine::AudioClips::Load("sound", ToString(sound));
  if (!clip) return;
  ++soundsPlayed_;
  if (Restartable(sound)) Sound->PlayOneShot(clip);
}

void MusicSystem::PlayBark(SoundName sound) {
  lastBark_ = sound;
  // Counted before loading, unlike in PlaySound, so a bark without a clip counts too.
  ++barksPlayed_;
  auto clip = engine::AudioClips::Load("sound", ToString(sound));
  if (clip && Restartable(sound)) Bark->PlayOneShot(clip);
}

// Only an accepted start moves the stored time: requests at 0, 0.06 and 0.12 s play at 0 and 0.12.
// The clock is unscaled, so game speed does not change the gap.
bool MusicSystem::Restartable(SoundName sound) {
  const double now = engine::Time::UnscaledTimeSinceStart();
  auto [it, first] = started_.try_emplace(sound, now);
  if (first) return true;
  if (now - it->second < kRestartGap) return false;
  it->second = now;
  return true;
}

void MusicSystem::PlayCountDown(bool play) {
  CountDown->loop = true;
  if (!play) {
    CountDown->Stop();
    return;
  }
  // Repeated calls leave a running countdown alone instead of starting it over.
  if (CountDown->IsPlaying()) return;
  // The clip is loaded once and kept; if loading fails, the next call tries again.
  if (!CountDown->Clip()) {
    auto clip = engine::AudioClips::Load("bgm_stage1", ToString(BGMName::CountDown));
    if (!clip) return;
    CountDown->SetClip(clip);
  }
  CountDown->Play();
}

void MusicSystem::SetBGMMute(bool mute) {
  BGM->SetMute(mute);
  PreferenceSystem::SetIsMuteBGM(BGM->Mute());
  // Starts music that was chosen while muted, or had stopped.
  if (!mute && !BGM->IsPlaying() && BGM->Clip()) BGM->Play();
}

void MusicSystem::SetSoundMute(bool mute) {
  Sound->SetMute(mute);
  Bark->SetMute(mute);
  CountDown->SetMute(mute);
  PreferenceSystem::SetIsMuteSound(Sound->Mute());
}

}  // namespace game
