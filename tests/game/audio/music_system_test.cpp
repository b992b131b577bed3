/*
 * Checks how MusicSystem and the stored mute preferences act on each other. A test builds the
 * component on a node in a fresh TestApp, drives it through its play and mute calls, then reads
 * the state of its audio sources and of PreferenceSystem.
 */
#include "game/audio/music_system.h"

#include <gtest/gtest.h>

#include "engine/audio/audio_device.h"
#include "game/save/preference_system.h"
#include "tests/support/test_app.h"

using namespace game;

class MusicSystemTest : public ::testing::Test {
 protected:
  // The mute flags are static and outlast a test's app, so both go back to unmuted before the next
  // test runs.
  void TearDown() override {
    PreferenceSystem::SetIsMuteBGM(false);
    PreferenceSystem::SetIsMuteSound(false);
  }
  MusicSystem* Make(testing_support::TestApp& t) {
    return t.scene().CreateNode("MusicSystem")->AddComponent<MusicSystem>();
  }
};

TEST_F(MusicSystemTest, MutedMusicKeepsTheChoiceAndUnmutingStartsIt) {
  // Muted before the component exists, so it has to pick the setting up from the preferences.
  PreferenceSystem::SetIsMuteBGM(true);
  testing_support::TestApp t;
  MusicSystem* m = Make(t);
  m->PlayBGM(BGMName::Normal, true);
  ASSERT_NE(m->BGM->Clip(), nullptr);
  EXPECT_EQ(m->BGM->Clip()->Name(), "Normal");
  EXPECT_FALSE(m->BGM->IsPlaying());
  m->SetBGMMute(false);
  EXPECT_TRUE(m->BGM->IsPlaying());
  EXPECT_FALSE(PreferenceSystem::IsMuteBGM());
  auto clip = m->BGM->Clip();
  m->PlayBGM(BGMName::Normal, true);  // already chosen and playing: nothing changes
  EXPECT_EQ(m->BGM->Clip(), clip);
  EXPECT_TRUE(m->BGM->IsPlaying());
}

TEST_F(MusicSystemTest, SoundsBarksAndMuting) {
  testing_support::TestApp t;
  MusicSystem* m = Make(t);
  EXPECT_FLOAT_EQ(m->DefaultBGMVolume, 0.8f);
  EXPECT_FLOAT_EQ(m->DefaultBarkVolume, 0.5f);
  int before = m->SoundsPlayed();
  m->PlaySound(SoundName::None);  // no such clip: nothing plays, nothing reported
  EXPECT_EQ(m->SoundsPlayed(), before);
  m->PlaySound(SoundName::AddMoney);
  EXPECT_EQ(m->SoundsPlayed(), before + 1);
  EXPECT_TRUE(m->Sound->IsPlaying());
  m->SetSoundMute(true);
  EXPECT_TRUE(m->Sound->Mute());
  EXPECT_TRUE(m->Bark->Mute());
  EXPECT_TRUE(m->CountDown->Mute());
  EXPECT_TRUE(PreferenceSystem::IsMuteSound());
  // Unlike the muted music above, a muted countdown does start: it counts as playing while its
  // source is silent.
  m->PlayCountDown(true);
  EXPECT_TRUE(m->CountDown->IsPlaying());
  m->PlayCountDown(false);
  EXPECT_FALSE(m->CountDown->IsPlaying());
}
