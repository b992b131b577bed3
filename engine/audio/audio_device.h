// The audio device: voices that play clips. The engine's channels (AudioSource) use whatever
// device is current; SDL_mixer serves it in engine/platform. Without one (tests, or a machine
// with no sound card) the silent device keeps time as if the clips were playing, so
// "is playing" answers stay right.
#pragma once

#include <functional>
#include <map>

#include "engine/audio/audio_clip.h"

namespace engine {

class IAudioDevice {
 public:
  virtual ~IAudioDevice() = default;
  // Starts a clip on a free voice; the voice id, or -1 when it cannot play.
  virtual int Play(const AudioClip& clip, float volume, bool loop) = 0;
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void StopAll() = 0;
  // True when nothing is heard (the silent device).
  virtual bool IsSilent() const = 0;
};

class NullAudioDevice : public IAudioDevice {
 public:
  // `clock` gives seconds; default: the engine's unscaled time since start.
  explicit NullAudioDevice(std::function<double()> clock = {});
  int Play(const AudioClip& clip, float volume, bool loop) override;
  void Stop(int voice) override { voices_.erase(voice); }
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  void StopAll() override { voices_.clear(); }
  bool IsSilent() const override { return true; }

  // Clips without a known length count as this long.
  double defaultLength = 1.0;
  // Volume of a playing voice (-1 when not playing), for tests.
  float VolumeOf(int voice) const;
  int PlayCount() const { return plays_; }

 private:
  struct Voice {
    double start, length;
    bool loop;
    float volume;
  };
  double Now() const;
  std::function<double()> clock_;
  std::map<int, Voice> voices_;
  int next_ = 1;
  int plays_ = 0;
};

class AudioDevice {
 public:
  // The device in use (the silent one when none was set).
  static IAudioDevice& Current();
  // Sets the device (nullptr: back to the silent one); the caller keeps it alive.
  static void Set(IAudioDevice* device);
};

}  // namespace engine
