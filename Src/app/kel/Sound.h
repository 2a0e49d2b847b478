#pragma once

#include <cstdint>

#include "app/kel/KelObj.h"
#include "foundation/string/ZanString.h"

class CZanDirectSoundBuffer;

// The program-wide audio switch (0 refuses every start) and the effects volume in percent.
extern uint8_t g_KelSoundOn;
extern int32_t g_KelSoundVolume;

// One named sound of the sound table: a loaded buffer of the root's DirectSound manager, with
// a minimum interval between two starts and a class that tells music from the rest.
class CSound : public CKelObj {
public:
  static constexpr uint32_t kClassMusic = 0x2;

  CSound(CZanKel* kel, int32_t id) : CKelObj(kel, id) {}
  ~CSound() override;

  ZAN_DECLARE_CLASS_NAME();

  bool IsValid() override { return m_pBuffer != nullptr; }
  // Gives the buffer back; a sound whose root has lost its DirectSound manager keeps it.
  void Free() override;
  int32_t TypeId() override { return 0; }

  // One start, unlooped, unless the audio switch is off or the last accepted start is less
  // than the minimum interval ago; only an accepted start moves the last start time.
  bool Start(int32_t volume, int32_t pan, int32_t pitch);
  bool IsMusic() const { return (m_dwClass & kClassMusic) != 0; }

  CZanDirectSoundBuffer* m_pBuffer = nullptr;
  uint32_t m_dwLastStart = 0;
  uint32_t m_dwMinInterval = 0;
  uint32_t m_dwClass = 0;
  CZanStringIgnoreCase m_Name;
};
