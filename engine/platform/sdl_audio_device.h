// SdlAudioDevice: the audio device on SDL2_mixer: every voice is a mixer channel; clips are
// decoded once and kept. Create() gives nullptr (with the reason) when no audio device can be
// opened, and the caller runs silent.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_device.h"

namespace engine {

struct SdlMixerLibrary;

class SdlAudioDevice : public IAudioDevice {
 public:
  static std::unique_ptr<SdlAudioDevice> Create(std::string* error);
  ~SdlAudioDevice() override;

  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  void StopAll() override;
  bool IsSilent() const override { return false; }

  const std::string& DriverName() const { return driver_; }

 private:
  SdlAudioDevice() = default;
  int Channel(int voice) const;
  const SdlMixerLibrary* mix_ = nullptr;
  std::string driver_;
  std::vector<unsigned> generation_;
  std::vector<bool> looping_;
};

}  // namespace engine
