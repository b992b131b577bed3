// AudioClip: a sound file (.wav or .ogg) known by name, loaded by the audio device when it is
// first played. AudioClips::Load finds clips by bundle and name (assets/<bundle>/<name>.wav)
// and keeps them, so the same name gives the same clip.
#pragma once

#include <memory>
#include <string>

namespace engine {

class AudioClip {
 public:
  AudioClip(std::string name, std::string path, double length)
      : name_(std::move(name)), path_(std::move(path)), length_(length) {}

  const std::string& Name() const { return name_; }
  const std::string& Path() const { return path_; }
  // Seconds; 0 when the file does not say (compressed formats).
  double Length() const { return length_; }

  // Decoded sound kept by the audio device that played the clip.
  mutable std::shared_ptr<void> deviceData;

 private:
  std::string name_, path_;
  double length_;
};

using AudioClipPtr = std::shared_ptr<AudioClip>;

class AudioClips {
 public:
  // The clip bundle/name, or nullptr when there is no such file (nothing is logged: a missing
  // sound plays nothing).
  static AudioClipPtr Load(const std::string& bundle, const std::string& name);
  // A clip from a file path; nullptr when the file is missing.
  static AudioClipPtr LoadFile(const std::string& path, const std::string& name = "");
  static void ClearCache();
};

// Duration of a RIFF/WAVE file in seconds; 0 when it is not one or cannot be read.
double WavLengthSeconds(const std::string& path);

}  // namespace engine
