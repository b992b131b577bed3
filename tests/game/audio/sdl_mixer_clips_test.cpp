#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/platform/sdl_audio_device.h"
#include "game/audio/music_system.h"
#include "tests/support/test_app.h"

namespace {

// Every clip the game names plays through the real mixer. SDL's disk driver stands in for a sound
// card, so this runs on a machine without one, and what it writes shows that sound comes out.
TEST(SdlAudioDevice, EveryGameClipPlaysThroughTheMixer) {
  const std::string out = testing_support::TempDir("sdl_audio") + "/mix.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", out.c_str(), 1);
  // The disk driver then writes as fast as the mixer mixes, instead of at the speed of sound.
  setenv("SDL_DISKAUDIODELAY", "0", 1);
  std::string error;
  auto device = engine::SdlAudioDevice::Create(&error);
  unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(device) << error;
  EXPECT_EQ(device->DriverName(), "disk");

  std::vector<std::pair<std::string, std::string>> clips;
  for (int s = 1; s <= static_cast<int>(game::SoundName::Rabbit); ++s)
    clips.emplace_back("sound", game::ToString(static_cast<game::SoundName>(s)));
  for (int b = 1; b <= static_cast<int>(game::BGMName::CountDown); ++b)
    clips.emplace_back("bgm_stage1", game::ToString(static_cast<game::BGMName>(b)));
  for (const auto& [bundle, name] : clips) {
    engine::AudioClipPtr clip = engine::AudioClips::Load(bundle, name);
    ASSERT_TRUE(clip) << bundle << "/" << name;
    const int voice = device->Play(*clip, 1.f, false);
    EXPECT_GE(voice, 0) << bundle << "/" << name;
    EXPECT_TRUE(device->IsPlaying(voice)) << bundle << "/" << name;
    device->Stop(voice);
  }

  engine::AudioClipPtr coin = engine::AudioClips::Load("sound", "AddMoney");
  ASSERT_TRUE(coin);
  const int coinVoice = device->Play(*coin, 1.f, false);
  // Until the mixer has played the whole clip into the file (bounded, in case it never ends).
  for (long spins = 0; device->IsPlaying(coinVoice) && spins < 200000000; ++spins)
    std::this_thread::yield();
  EXPECT_FALSE(device->IsPlaying(coinVoice));
  device.reset();  // closes the file
  std::ifstream f(out, std::ios::binary);
  std::vector<char> bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
  int peak = 0;
  for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
    const int16_t v = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                           (static_cast<uint8_t>(bytes[i + 1]) << 8));
    peak = std::max(peak, std::abs(static_cast<int>(v)));
  }
  EXPECT_GT(bytes.size(), 0u);
  EXPECT_GT(peak, 3000) << "the coin sound should be clearly audible";
  EXPECT_LT(peak, 32767) << "one clip alone must not clip";
}

}  // namespace
