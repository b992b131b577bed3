/*
 * Holds the current device and the silent one that stands in when none is set. The silent device
 * plays nothing: it notes each voice's start time and length, and IsPlaying compares them with the
 * clock.
 */
#include "engine/audio/audio_device.h"

#include "engine/core/time.h"

namespace engine {
namespace {
IAudioDevice* g_device = nullptr;
}

NullAudioDevice::NullAudioDevice(std::function<double()> clock) : clock_(std::move(clock)) {}

double NullAudioDevice::Now() const { return clock_ ? clock_() : Time::UnscaledTimeSinceStart(); }

int NullAudioDevice::Play(const AudioClip& clip, float volume, bool loop) {
  int id = next_++;
  voices_[id] = {Now(), clip.Length() > 0 ? clip.Length() : defaultLength, loop, volume};
  ++plays_;
  return id;
}

bool NullAudioDevice::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  if (it == voices_.end()) return false;
  // A looping voice plays until stopped. A voice of length 2 started at 10 counts as playing until
  // just before 12; its entry stays in the map afterwards.
  return it->second.loop || Now() - it->second.start < it->second.length;
}

void NullAudioDevice::SetVolume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float NullAudioDevice::VolumeOf(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && IsPlaying(voice) ? it->second.volume : -1.f;
}

IAudioDevice& AudioDevice::Current() {
  static NullAudioDevice silent;
  return g_device ? *g_device : silent;
}

void AudioDevice::Set(IAudioDevice* device) { g_device = device; }

}  // namespace engine
