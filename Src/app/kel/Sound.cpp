/*
 * Starts a DirectSound buffer when the switch and the interval allow it, and hands it back on
 * Free.
 */
#include "app/kel/Sound.h"

#include "app/kel/KelClock.h"
#include "app/kel/ZanKel.h"
#include "app/sound/ZanDirectSoundMgr.h"

ZAN_DEFINE_CLASS_NAME(CSound, "CSound")

uint8_t g_KelSoundOn = 1;
int32_t g_KelSoundVolume = 100;

CSound::~CSound() { CSound::Free(); }

void CSound::Free() {
  if (m_pBuffer != nullptr) {
    CZanDirectSoundMgr* ds = m_pKel != nullptr ? m_pKel->m_pDirectSoundMgr : nullptr;
    if (ds == nullptr) {
      return;
    }
    ds->RemoveBuffer(m_pBuffer);
    m_pBuffer = nullptr;
  }
  m_dwClass = 0;
}

bool CSound::Start(int32_t volume, int32_t pan, int32_t pitch) {
  // With an interval of 50, a start accepted at 1000 refuses one at 1049 and allows one at 1050.
  if (g_KelSoundOn == 0 || m_pBuffer == nullptr || g_KelTime - m_dwLastStart < m_dwMinInterval) {
    return false;
  }
  m_dwLastStart = g_KelTime;
  return m_pBuffer->Play(volume, pan, pitch, false);
}
