/*
 * Tests sound playback at three depths: clip loading, an AudioSource component on a null device
 * with a hand-set clock, and real SDL devices on the dummy driver or with none at all. WAV files
 * are written to temporary directories first, then loaded as clips and played through a source or
 * a device. The fixture shares global state, namely the asset root, the clip cache and the current
 * device, so it sets these up before the source exists and puts them back afterwards. The SDL
 * tests steer the driver through an environment variable, which has to be set before the device is
 * created.
 */
#include "engine/audio/audio_source.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_device.h"
#include "engine/core/log.h"
#include "engine/core/node.h"
#include "engine/core/scene.h"
#include "engine/platform/sdl_audio_device.h"
#include "engine/platform/sdl_install.h"
#include "engine/render/asset_paths.h"
#include "tests/support/test_app.h"

using namespace engine;
using testing_support::TestApp;

namespace {

// A mono 16-bit WAV of `seconds` of a quiet tone.
std::string WriteWav(const std::string& dir, const std::string& name, double seconds) {
  const uint32_t rate = 22050;
  uint32_t samples = static_cast<uint32_t>(rate * seconds);
  std::vector<int16_t> data(samples);
  // A square wave that repeats every 50 samples, so 22050 / 50 gives 441 Hz; 800 out of a possible
  // 32767 keeps it quiet.
  for (uint32_t i = 0; i < samples; ++i) data[i] = static_cast<int16_t>((i % 50 < 25) ? 800 : -800);
  std::string path = dir + "/" + name + ".wav";
  std::ofstream out(path, std::ios::binary);
  // Numbers go out in the host's byte order, which matches WAV's little-endian fields on a
  // little-endian machine.
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size leaves out its own first 8 bytes: the 44-byte header minus 8 is 36, plus 2 bytes
  // a sample. For 0.5 s that is 11025 samples and 36 + 22050 = 22086.
  u32(36 + samples * 2);
  out.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  // Bytes per second: one channel of 2-byte samples at 22050 Hz gives 44100.
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(samples * 2);
  out.write(reinterpret_cast<const char*>(data.data()), samples * 2);
  // The stream closes as the function returns, so the file is complete before the caller loads it.
  return path;
}

class AudioFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testing_support::TempDir("audio");
    std::filesystem::create_directories(dir + "/sound");
    WriteWav(dir + "/sound", "ButtonYes", 0.5);
    WriteWav(dir + "/sound", "AddMoney", 0.25);
    AssetPaths::SetRoot(dir);
    // Clips are cached by bundle and name, so one left by an earlier test could otherwise stand in
    // for the file just written.
    AudioClips::ClearCache();
    AudioDevice::Set(&device);
    source = t.scene().CreateNode("Sound")->AddComponent<AudioSource>();
  }
  void TearDown() override {
    // Members are destroyed in reverse order, so the device goes before the app whose scene holds
    // the source. The global pointer must be dropped here, while the device still exists.
    AudioDevice::Set(nullptr);
    AssetPaths::SetRoot("assets");
    AudioClips::ClearCache();
  }
  TestApp t{0.1};
  std::string dir;
  double now = 0;
  // The device reads its time from `now`, so a test moves playback forward by assigning to it,
  // without waiting.
  NullAudioDevice device{[this] { return now; }};
  AudioSource* source = nullptr;
};

TEST_F(AudioFixture, ClipsByBundleAndNameAreSharedAndMissingOnesAreNull) {
  AudioClipPtr a = AudioClips::Load("sound", "ButtonYes");
  ASSERT_TRUE(a);
  EXPECT_EQ(a->Name(), "ButtonYes");
  EXPECT_NEAR(a->Length(), 0.5, 1e-3);
  // Equality here compares the pointers: a second load must give the same clip object, not an
  // equal copy.
  EXPECT_EQ(AudioClips::Load("sound", "ButtonYes"), a);
  EXPECT_EQ(AudioClips::Load("sound", "Nope"), nullptr);
}

TEST_F(AudioFixture, PlayLoopStopAndOverlappingOneShots) {
  source->SetClip(AudioClips::Load("sound", "ButtonYes"));
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_EQ(source->Clip()->Name(), "ButtonYes");
  // The clip lasts 0.5 s and began at 0, so at 0.6 a voice that does not loop has ended.
  now = 0.6;
  EXPECT_FALSE(source->IsPlaying());  // played once

  source->loop = true;
  source->Play();
  now = 10;
  EXPECT_TRUE(source->IsPlaying());
  source->Stop();
  EXPECT_FALSE(source->IsPlaying());

  AudioClipPtr coin = AudioClips::Load("sound", "AddMoney");
  // The count includes the plays above, so only the difference tells how many voices the one-shots
  // started.
  int before = device.PlayCount();
  source->PlayOneShot(coin);
  now = 10.1;
  // The clip lasts 0.25 s: the first voice runs from 10 to 10.25 and this one from 10.1 to 10.35,
  // hence the checks at 10.3 and 10.4.
  source->PlayOneShot(coin);  // overlaps the first
  EXPECT_EQ(device.PlayCount() - before, 2);
  EXPECT_TRUE(source->IsPlaying());
  now = 10.3;  // the first has ended, the second still sounds
  EXPECT_TRUE(source->IsPlaying());
  now = 10.4;
  EXPECT_FALSE(source->IsPlaying());
  source->PlayOneShot(nullptr);  // a missing clip plays nothing
  EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioFixture, MuteKeepsPlayingSilentlyAndVolumeFollows) {
  source->SetClip(AudioClips::Load("sound", "ButtonYes"));
  source->loop = true;
  source->SetVolume(0.8f);
  source->Play();
  // The device's voice ids are not exposed; follow the latest one.
  int voice = device.PlayCount();
  // One play on a fresh device makes the count 1, which serves as the voice id; this relies on ids
  // being numbered from 1 in play order.
  EXPECT_FLOAT_EQ(device.VolumeOf(voice), 0.8f);
  source->SetMute(true);
  EXPECT_TRUE(source->IsPlaying());
  EXPECT_FLOAT_EQ(device.VolumeOf(voice), 0);
  source->SetMute(false);
  EXPECT_FLOAT_EQ(device.VolumeOf(voice), 0.8f);
  source->volume = 0.4f;  // set directly: applied on the next frame
  t.Frames(1);
  EXPECT_FLOAT_EQ(device.VolumeOf(voice), 0.4f);
  // A muted channel that starts a clip starts it silent.
  source->SetMute(true);
  // This starts another voice, so the count is read again below to reach the new one instead of
  // `voice`.
  source->Play();
  EXPECT_FLOAT_EQ(device.VolumeOf(device.PlayCount()), 0);
}

TEST(SdlAudioDevice, PlaysOnTheDummyDriver) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string error;
  auto dev = SdlAudioDevice::Create(&error);
  if (!dev) GTEST_SKIP() << error;
  std::string dir = testing_support::TempDir("sdl_audio");
  // Two seconds of tone leave the voice that does not loop plenty of real time to be still playing
  // when it is checked.
  auto clip = AudioClips::LoadFile(WriteWav(dir, "Tone", 2.0));
  ASSERT_TRUE(clip);
  int a = dev->Play(*clip, 1, false);
  int b = dev->Play(*clip, 0.5f, true);
  ASSERT_GE(a, 0);
  ASSERT_GE(b, 0);
  EXPECT_NE(a, b);
  EXPECT_TRUE(dev->IsPlaying(a));
  EXPECT_TRUE(dev->IsPlaying(b));
  dev->Stop(a);
  EXPECT_FALSE(dev->IsPlaying(a));
  EXPECT_TRUE(dev->IsPlaying(b));
  dev->StopAll();
  EXPECT_FALSE(dev->IsPlaying(b));
  // A negative id, which no successful play returns, must simply count as not playing.
  EXPECT_FALSE(dev->IsPlaying(-1));
}

// Audio opened after the first frame: frame 1 opens nothing; a clip asked for before the
// device is open waits for it and plays; left alone, the device opens while frame 2 runs.
TEST(SdlAudio, OpenedAfterTheFirstFrameLosesNoSound) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  std::string dir = testing_support::TempDir("late_audio");
  auto clip = AudioClips::LoadFile(WriteWav(dir, "Tone", 2.0));
  ASSERT_TRUE(clip);
  for (bool playEarly : {true, false}) {
    SCOPED_TRACE(playEarly ? "played before frame 2" : "left to open");
    LogCapture log;
    TestApp t;
    // The returned object is held until the end of the iteration and goes before the app and the
    // log capture, which were declared earlier.
    auto audio = InstallSdlAudioAfterFirstFrame(t.app(), false);
    t.Frames(1);
    EXPECT_FALSE(log.Contains("audio: "));
    if (playEarly) {
      int voice = AudioDevice::Current().Play(*clip, 1, true);
      ASSERT_GE(voice, 0);
      EXPECT_TRUE(AudioDevice::Current().IsPlaying(voice));
      t.Frames(2);
    } else {
      t.Frames(2);
    }
    if (AudioDevice::Current().IsSilent()) GTEST_SKIP() << "no dummy audio driver";
    // Exactly one opening is expected, whether or not a sound was already waiting when frame 2
    // came.
    EXPECT_EQ(log.Count("audio: dummy"), 1);
  }
  unsetenv("SDL_AUDIODRIVER");
}

TEST(SdlAudio, WithoutAnAudioDeviceRunsSilentAndChannelsStillAnswer) {
  const char* old = getenv("SDL_AUDIODRIVER");
  // Copied at once, because the pointer from getenv may no longer be valid after setenv.
  std::string saved = old ? old : "";
  setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
  LogCapture log;
  {
    // The inner block ends the installation's lifetime, so that the check after it sees what is
    // left once `audio` is gone.
    auto audio = InstallSdlAudio(false);
    EXPECT_TRUE(audio->silent);
    EXPECT_TRUE(AudioDevice::Current().IsSilent());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "running silent"));
    TestApp t;
    auto* channel = t.scene().CreateNode("Music")->AddComponent<AudioSource>();
    std::string dir = testing_support::TempDir("silent_audio");
    channel->SetClip(AudioClips::LoadFile(WriteWav(dir, "Loop", 0.2)));
    channel->loop = true;
    channel->Play();
    // A silent device must still keep track of voices: the looping channel reports playing until
    // it is stopped.
    EXPECT_TRUE(channel->IsPlaying());
    channel->Stop();
    EXPECT_FALSE(channel->IsPlaying());
  }
  EXPECT_TRUE(AudioDevice::Current().IsSilent());  // back to the default silent device
  if (saved.empty())
    unsetenv("SDL_AUDIODRIVER");
  else
    setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
}

}  // namespace
