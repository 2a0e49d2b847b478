/*
 * Looks up a named sound in the root's sound manager and tells whether it is heard now, treating a
 * sound without a buffer like a missing one.
 */
#include "gameplay/cue/SoundState.h"

#include "app/kel/Sound.h"
#include "app/kel/SoundMgr.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundBuffer.h"
#include "platform/audio/DsTypes.h"

CSound* FindGameSound(const char* name) {
  CSound* sound = name != nullptr ? KelFindByName(name, g_ZanKel.m_pSoundMgr) : nullptr;
  return sound != nullptr && sound->m_pBuffer != nullptr ? sound : nullptr;
}

bool IsSoundPlaying(CSound* sound) {
  if (sound == nullptr || sound->m_pBuffer == nullptr) {
    return false;
  }
  // One playing instance is enough; an instance whose status query fails counts as not playing.
  for (CZanDirectSoundBufferInst* inst : sound->m_pBuffer->GetInstances()) {
    uint32_t status = 0;
    if (inst->GetStatus(&status) && (status & DSBSTATUS_PLAYING) != 0) {
      return true;
    }
  }
  return false;
}
