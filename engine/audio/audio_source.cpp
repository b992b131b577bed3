/*
 * Plays one main clip and overlapping one-shots on the current device, tracking them by voice id.
 * Play replaces the main voice and leaves the shots alone; Stop ends both. Volume changes reach
 * running voices through ApplyVolume, which Update also calls when the effective volume differs
 * from the last applied one.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/audio/audio_device.h"

namespace engine {

void AudioSource::Play() {
  IAudioDevice& dev = AudioDevice::Current();
  if (main_ >= 0) dev.Stop(main_);
  main_ = -1;
  if (!clip) return;
  // Play may return -1, which leaves main_ meaning no voice.
  main_ = dev.Play(*clip, Effective(1), loop);
  appliedVolume_ = Effective(1);
}

void AudioSource::PlayOneShot(const AudioClipPtr& oneShot, float volumeScale) {
  if (!oneShot) return;
  IAudioDevice& dev = AudioDevice::Current();
  // Forget finished shots so the list stays short.
  shots_.erase(std::remove_if(shots_.begin(), shots_.end(),
                              [&](const Shot& s) { return !dev.IsPlaying(s.voice); }),
               shots_.end());
  int v = dev.Play(*oneShot, Effective(volumeScale), false);
  // The scale is kept so ApplyVolume can recompute this shot's volume later.
  if (v >= 0) shots_.push_back({v, volumeScale});
}

void AudioSource::Stop() {
  IAudioDevice& dev = AudioDevice::Current();
  if (main_ >= 0) dev.Stop(main_);
  main_ = -1;
  for (auto& s : shots_) dev.Stop(s.voice);
  shots_.clear();
}

bool AudioSource::IsPlaying() const {
  IAudioDevice& dev = AudioDevice::Current();
  if (main_ >= 0 && dev.IsPlaying(main_)) return true;
  for (auto& s : shots_)
    if (dev.IsPlaying(s.voice)) return true;
  return false;
}

void AudioSource::ApplyVolume() {
  IAudioDevice& dev = AudioDevice::Current();
  if (main_ >= 0) dev.SetVolume(main_, Effective(1));
  for (auto& s : shots_) dev.SetVolume(s.voice, Effective(s.scale));
  appliedVolume_ = Effective(1);
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  ApplyVolume();
}

void AudioSource::SetVolume(float v) {
  // A value of 1.4 is stored as 1 and -0.2 as 0.
  volume = std::clamp(v, 0.f, 1.f);
  ApplyVolume();
}

void AudioSource::Start() {
  if (playOnAwake && clip) Play();
}

void AudioSource::Update() {
  // `volume` is a plain field: follow changes made to it directly.
  if (appliedVolume_ != Effective(1)) ApplyVolume();
}

}  // namespace engine
