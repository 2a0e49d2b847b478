/*
 * Runs an animation's commands for one sprite. Step first serves out the wait left by the last
 * command; once that is over it changes the frame, then the position, handles the sound, sets the
 * new wait and lets the flow code choose the next command, and Deliver picks the value handed
 * back. Reset ties the program to a sprite and Start gives it an animation; without both, Step
 * returns -1.
 */
#include "app/kel/AniProg.h"

#include <cmath>

#include "app/kel/Ani.h"
#include "app/kel/ImageSet.h"
#include "app/kel/KelClock.h"
#include "app/kel/Sprite.h"

ZAN_DEFINE_CLASS_NAME(CAniProg, "CAniProg")

namespace {

int32_t WrapAdd(int32_t a, int32_t b) {
  return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

// counter × factor truncated: 0 for a negative (or undefined) product, else the low 32 bits of
// the 64-bit value, a product beyond 64 bits counting as the largest.
uint32_t ScaleWait(uint32_t counter, float factor) {
  const double product = static_cast<double>(counter) * static_cast<double>(factor);
  // Written as a negated test so that a NaN product also ends here, since converting it to an
  // integer would be undefined.
  if (!(product > 0.0)) {
    return 0;
  }
  if (product >= 18446744073709551616.0) {
    return UINT32_MAX;
  }
  return static_cast<uint32_t>(static_cast<uint64_t>(product));
}

}  // namespace

void CAniProg::Free() {
  m_pSprite = nullptr;
  m_pAni = nullptr;
  m_pCmd = nullptr;
}

void CAniProg::Reset(CSprite* sprite, bool deliverOnce) {
  m_pSprite = sprite;
  m_pAni = nullptr;
  m_pCmd = nullptr;
  m_fSpeed = 1.0f;
  m_bWaitInMs = true;
  m_bStopped = true;
  m_bDeliverOnce = deliverOnce;
}

void CAniProg::Start(CAni* ani) {
  m_pAni = ani != nullptr && ani->GetCommandCount() > 0 ? ani : nullptr;
  if (m_pAni == nullptr) {
    m_pCmd = nullptr;
    return;
  }
  m_nPos = 0;
  m_pCmd = m_pAni->GetCommand(0);
  m_dwWait = 0;
  m_bStopped = false;
  m_nCurReturn = m_pCmd->m_nReturn;
  m_nPrevReturn = m_nCurReturn;
  m_fSpeed = m_pAni->m_fSpeed;
}

void CAniProg::MoveTo(int32_t index) {
  m_nPos = index;
  m_pCmd = m_pAni->GetCommand(index);
  // The old value is kept because Deliver still owes it to the logic when the command just run has
  // set a wait.
  m_nPrevReturn = m_nCurReturn;
  m_nCurReturn = m_pCmd->m_nReturn;
}

void CAniProg::NextCommand() {
  if (m_pAni == nullptr) {
    return;
  }
  MoveTo(m_nPos + 1 < m_pAni->GetCommandCount() ? m_nPos + 1 : 0);
}

void CAniProg::JumpTo(int32_t index) {
  if (m_pAni == nullptr) {
    return;
  }
  m_bStopped = false;
  // Drops any wait, including the one a jumping command has just set, so the target runs in the
  // next Step.
  m_dwWait = 0;
  MoveTo(m_pAni->GetCommand(index) != nullptr ? index : 0);
}

// Unlike JumpTo this leaves m_dwWait alone, so a restarting command's own wait is served before
// command 0 runs.
void CAniProg::Restart() {
  if (m_pAni == nullptr) {
    return;
  }
  m_nPos = 0;
  m_pCmd = m_pAni->GetCommand(0);
  m_bStopped = false;
  m_fSpeed = 1.0f;
  m_nCurReturn = m_pCmd->m_nReturn;
  m_nPrevReturn = m_nCurReturn;
}

bool CAniProg::WaitIsOver() {
  if (m_dwWait == 0) {
    return true;
  }
  // A step wait of 2 uses up two whole updates, and the next command runs in the third.
  if (!m_bWaitInMs) {
    --m_dwWait;
    return false;
  }
  // With a wait of 50 and a frame delta of 22, two updates leave 28 and then 6, and the third lets
  // the next command run.
  if (g_KelFrameDelta < m_dwWait) {
    m_dwWait -= g_KelFrameDelta;
    return false;
  }
  // Time left over beyond the wait is dropped.
  m_dwWait = 0;
  return true;
}

void CAniProg::RunFrameOp() {
  switch (m_pCmd->m_nFrameOp) {
    case 1: m_pSprite->NextFrame(); break;
    case 2: m_pSprite->PrevFrame(); break;
    case 3: m_pSprite->SetFrame(m_pCmd->m_nParam); break;
    case 4: m_pSprite->FirstFrame(); break;
    case 5: m_pSprite->LastFrame(); break;
    case 6: m_pSprite->AdvanceFrames(m_pCmd->m_nParam); break;
    case 7: m_pSprite->RewindFrames(m_pCmd->m_nParam); break;
    default: break;
  }
}

void CAniProg::RunPosition() {
  // Cleared first, so an offset from mode 1 lasts only until another command runs.
  m_pSprite->m_nOffsetX = 0;
  m_pSprite->m_nOffsetY = 0;
  switch (m_pCmd->m_nPositionMode) {
    case 1:
      m_pSprite->m_nOffsetX = m_pCmd->m_nX;
      m_pSprite->m_nOffsetY = m_pCmd->m_nY;
      break;
    case 2:
      m_pSprite->m_nX = WrapAdd(m_pSprite->m_nX, m_pCmd->m_nX);
      m_pSprite->m_nY = WrapAdd(m_pSprite->m_nY, m_pCmd->m_nY);
      break;
    case 3:
      m_pSprite->m_nX = m_pCmd->m_nX;
      m_pSprite->m_nY = m_pCmd->m_nY;
      break;
    default: break;
  }
}

void CAniProg::RunSound() {
  const bool drawGated = (m_pSprite->m_dwKelFlags & CDynamic::kSoundsWhenDrawn) != 0 ||
                         (m_pCmd->m_wFlags & CAniCmd::kSoundWhenDrawn) != 0;
  if (m_pSprite->m_Drawn.marker == -1 && drawGated) {
    return;
  }
  // A muted command still advances the shared generator, while a gated one has returned above
  // without touching it.
  if ((m_pCmd->m_wFlags & CAniCmd::kMuted) != 0) {
    m_pCmd->SkipRandomSound();
  } else {
    m_pCmd->PlayRandomSound();
  }
}

void CAniProg::SetWait() {
  // A negative wait, taken unsigned, lasts practically for ever.
  m_dwWait = static_cast<uint32_t>(m_pCmd->m_nWait);
  m_bWaitInMs = (m_pCmd->m_wFlags & CAniCmd::kWaitInSteps) == 0;
  if (m_fSpeed != 1.0f) {
    // The factor multiplies the wait: 0.5 turns 100 into 50, so a larger m_fSpeed means a slower
    // animation.
    m_dwWait = ScaleWait(m_dwWait, m_fSpeed);
  }
}

bool CAniProg::FrameIsAt(uint16_t flow) const {
  if (flow == kFlowUntilFrame) {
    return m_pSprite->m_nFrame == m_pCmd->m_nParam;
  }
  const CImageSet* set = m_pSprite->m_pImageSet;
  if (set == nullptr) {
    return false;
  }
  const int64_t frame = m_pSprite->m_nFrame;
  switch (flow) {
    case kFlowUntilMin: return frame == set->m_nMinIndex;
    case kFlowUntilMax: return frame == set->m_nMaxIndex;
    case kFlowUntilMinPlusOne: return frame == int64_t{set->m_nMinIndex} + 1;
    default: return frame == int64_t{set->m_nMaxIndex} - 1;
  }
}

void CAniProg::RunFlow() {
  const auto flow = static_cast<uint16_t>(m_pCmd->m_nFlowOp);
  switch (flow) {
    case kFlowNext: NextCommand(); break;
    case kFlowUntilFrame:
    case kFlowUntilMin:
    case kFlowUntilMax:
    case kFlowUntilMinPlusOne:
    case kFlowUntilMaxMinusOne:
      // Until the frame is reached the command stays current, and so runs again after its wait.
      if (FrameIsAt(flow)) {
        NextCommand();
      }
      break;
    case kFlowJumpToSecond: JumpTo(1); break;
    case kFlowRestart: Restart(); break;
    case kFlowStop: m_bStopped = true; break;
    default: break;
  }
}

// Runs after the flow code, so m_nCurReturn may already belong to the next command. If a command
// returning 5 waits and moves on to one returning 7, this Step and the waiting ones give 5;
// without a wait, 7 is given at once. Under deliver-once the waiting Steps give 0.
int32_t CAniProg::Deliver() {
  int32_t& value = m_dwWait > 0 ? m_nPrevReturn : m_nCurReturn;
  const int32_t result = value;
  // Under deliver-once the logic sees each command's value in one Step only.
  if (m_bDeliverOnce) {
    value = 0;
  }
  return result;
}

int32_t CAniProg::Step() {
  if (m_pAni == nullptr || m_pCmd == nullptr || m_pSprite == nullptr) {
    return -1;
  }
  if (!WaitIsOver()) {
    return m_nPrevReturn;
  }
  m_nPrevReturn = m_nCurReturn;
  if (m_bStopped) {
    return m_nCurReturn;
  }
  RunFrameOp();
  RunPosition();
  RunSound();
  SetWait();
  RunFlow();
  return Deliver();
}
