#include "app/gui/ZanGuiSound.h"
#include "app/kel/KelSoundFixture.h"

namespace {

bool IsPlaying(CSound* sound) {
  uint32_t status = 0;
  return sound != nullptr && sound->m_pBuffer->GetStatus(&status) &&
         (status & DSBSTATUS_PLAYING) != 0;
}

// The controls' sounds reach the root's sound table unless a test has put its own player in.
TEST_F(KelSoundTest, ControlSoundsPlayThroughTheRootsSoundTable) {
  Open({{"S/BUTTONCLICK.WAV", ShortWav(22050)}, {"S/BUTTONGROW.WAV", ShortWav(22050)}});
  ASSERT_EQ(Sounds()->LoadFromRezDir(Dir("S"), "GAME", "_"), 2);
  ZanGuiSetSoundPlayer(nullptr);
  ZanGuiPlaySound(m_pKel.get(), "GAME_BUTTONCLICK");
  EXPECT_TRUE(IsPlaying(Sound("GAME_BUTTONCLICK")));
  EXPECT_FALSE(IsPlaying(Sound("GAME_BUTTONGROW")));
  ZanGuiPlaySound(nullptr, "GAME_BUTTONGROW");
  EXPECT_FALSE(IsPlaying(Sound("GAME_BUTTONGROW")));
}

}  // namespace
