/*
 * Starts and stops the looping title music and remembers whether a start has been made. The flag
 * is separate from the sound itself: StopTitleMusic leaves it set, so a caller who wants the music
 * to start again must also call ClearTitleMusicStarted.
 */
#include "shell/title/TitleMusic.h"

#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundBuffer.h"
#include "app/sound/ZanDirectSoundMgr.h"
#include "gameplay/cue/MusicPlayer.h"
#include "shell/settings/GameSettings.h"

namespace {

constexpr const char* kTitleMusic = "MUSIC_TITLE";
constexpr uint32_t kVolumeFades = 1;
constexpr int32_t kTitleTrack = 0;

bool s_bStarted = false;

CSound* TitleSound() {
  return g_ZanKel.m_pSoundMgr != nullptr ? KelFindByName(kTitleMusic, g_ZanKel.m_pSoundMgr)
                                         : nullptr;
}

}  // namespace

void StopTitleMusic() {
  CSound* sound = TitleSound();
  if (sound == nullptr || sound->m_pBuffer == nullptr) {
    return;
  }
  if (g_KelSoundOn != 0 && g_ZanKel.m_pDirectSoundMgr != nullptr) {
    // The fades go first, so that none is left to change the volume restored next.
    g_ZanKel.m_pDirectSoundMgr->RemoveEffects(kVolumeFades, sound->m_pBuffer);
    sound->m_pBuffer->SetVolumeRaw(sound->m_pBuffer->GetBaseVolume());
  }
  sound->m_pBuffer->StopAll();
}

bool StartTitleMusic() {
  StopTitleMusic();
  g_MusicPlayer.UnqueueTitleMusic();
  g_MusicPlayer.FadeOutMusicTrack(0);
  bool started = g_MusicPlayer.LoadMusicSound(kTitleMusic, kTitleMusic);
  CSound* sound = started ? TitleSound() : nullptr;
  // With sound off, loading alone counts as success.
  if (started && g_KelSoundOn != 0) {
    started = sound != nullptr && sound->m_pBuffer != nullptr &&
              sound->m_pBuffer->PlayLooped(g_Options.nMusicVolume);
  }
  g_MusicPlayer.SetCurrentTrack(kTitleTrack);
  // Set even after a failed start, so the title does not try again until the flag is cleared.
  s_bStarted = true;
  return started;
}

bool IsTitleMusicStarted() { return s_bStarted; }

void ClearTitleMusicStarted() { s_bStarted = false; }
