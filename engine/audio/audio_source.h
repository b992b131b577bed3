// AudioSource: one audio channel on a node. Play() plays its clip from the start (looping when
// `loop` is set) and replaces what it played before; PlayOneShot() plays a clip over whatever
// is playing; Stop() silences both. A muted channel keeps playing at no volume, so unmuting
// goes on where the sound is. Volume and mute may be changed at any time.
#pragma once

#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/core/component.h"

namespace engine {

class AudioSource : public Component {
 public:
  AudioClipPtr clip;
  float volume = 1;
  bool loop = false;
  bool playOnAwake = false;

  void Play();
  void PlayOneShot(const AudioClipPtr& oneShot, float volumeScale = 1);
  void Stop();
  // The channel's clip or one of its one-shots is sounding.
  bool IsPlaying() const;
  const AudioClipPtr& Clip() const { return clip; }
  void SetClip(AudioClipPtr c) { clip = std::move(c); }

  bool Mute() const { return mute_; }
  void SetMute(bool mute);
  float Volume() const { return volume; }
  void SetVolume(float v);

  void Start() override;
  void Update() override;
  void OnDisable() override { Stop(); }
  void OnDestroy() override { Stop(); }

 private:
  float Effective(float scale) const { return mute_ ? 0.f : volume * scale; }
  void ApplyVolume();
  int main_ = -1;
  struct Shot {
    int voice;
    float scale;
  };
  std::vector<Shot> shots_;
  bool mute_ = false;
  float appliedVolume_ = -1;
};

}  // namespace engine
