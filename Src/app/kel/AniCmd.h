#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "foundation/object/ZanObject.h"

class CAniProg;
class CSound;
class CSoundMgr;

// One command of an animation: a frame operation, a position change, a few sounds to pick one
// from, a wait and the choice of the next command.
class CAniCmd : public CZanObject {
public:
  enum : uint16_t {
    kWaitInSteps = 0x1,
    kHasSounds = 0x2,
    kMuted = 0x4,
    kSoundWhenDrawn = 0x8,
  };
  // Longer sound names are skipped.
  static constexpr size_t kMaxSoundName = 127;

  ZAN_DECLARE_CLASS_NAME();

  // Splits the text into names at every byte of 33 or less taken as signed; each name is looked
  // up once, now, and one that is not found keeps a null entry.
  void SetSounds(const char* text, size_t length, CSoundMgr* soundMgr);
  void PlayRandomSound();
  void SkipRandomSound();
  // This command's share of its animation's total duration, in ms.
  int64_t Duration() const;

  uint16_t m_wFlags = 0;
  int32_t m_nFrameOp = 0;
  int32_t m_nFlowOp = 0;
  int32_t m_nPositionMode = 0;
  int32_t m_nParam = 0;
  int32_t m_nWait = 0;
  int32_t m_nReturn = 0;
  int32_t m_nX = 0;
  int32_t m_nY = 0;
  uint16_t m_wExtra = 0;
  int32_t m_nSoundCount = 0;
  std::vector<CSound*> m_Sounds;
};

// The generator all commands pick their sounds with; seeded from the clock at first use.
uint32_t KelAniNextRandom();
void KelAniResetRandomForTests();
