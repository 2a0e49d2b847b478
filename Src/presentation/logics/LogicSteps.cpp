/*
 * Gives the sprite logics one shared way to handle state, timing and look. State and the numbered
 * fields live in the dynamic's logic, which is used without a null test, so a dynamic must have
 * one. Fades and frame runs are computed afresh from the game time and the start and end fields,
 * so those must be set before the first step.
 */
#include "presentation/logics/LogicSteps.h"

#include "app/gui/ZanInterpolate.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Sprite.h"
#include "foundation/util/ZanStartupGlobals.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/LogicFields.h"
#include "platform/win32/WinQueue.h"

namespace logic_steps {

int32_t& State(CDynamic* dynamic) { return dynamic->m_pLogic->m_nState; }

// The slot is not range-checked. The reference lets a caller change the field in place, as
// CountDown does.
int32_t& Field(CDynamic* dynamic, int slot) { return dynamic->m_pLogic->m_aData[slot]; }

uint32_t TimeField(CDynamic* dynamic, int slot) {
  return static_cast<uint32_t>(Field(dynamic, slot));
}

void SetTimeField(CDynamic* dynamic, int slot, uint32_t time) {
  Field(dynamic, slot) = static_cast<int32_t>(time);
}

// The moment itself counts as reached, and a field of 0 is reached at any time.
bool Reached(CDynamic* dynamic, int slot) { return g_dwGameTime >= TimeField(dynamic, slot); }

void NoCollision(CDynamic* dynamic) { dynamic->m_dwKelFlags |= CDynamic::kNoCollision; }

void SetHidden(CDynamic* dynamic, bool hidden) {
  if (hidden) {
    dynamic->m_dwVisualFlags |= CVisual::kHidden;
  } else {
    dynamic->m_dwVisualFlags &= ~CVisual::kHidden;
  }
}

void SetAlpha(CDynamic* dynamic, bool on) {
  if (on) {
    dynamic->m_dwVisualFlags |= CVisual::kTransparent;
  } else {
    dynamic->m_dwVisualFlags &= ~CVisual::kTransparent;
  }
}

void FlagForDeletion(CDynamic* dynamic) { dynamic->m_dwKelFlags |= CDynamic::kDeleteMe; }

int32_t Interpolate(CDynamic* dynamic, int32_t from, int32_t to) {
  const auto now = static_cast<int32_t>(g_dwGameTime);
  return Zan_InterpolateOverTime(now, Field(dynamic, kLogicStartTime), from,
                                 Field(dynamic, kLogicEndTime), to);
}

void Fade(CDynamic* dynamic, int32_t from, int32_t to) {
  // Narrowed to one byte, so both ends must lie within 0 to 255.
  dynamic->m_nTransparency = static_cast<uint8_t>(Interpolate(dynamic, from, to));
  SetHidden(dynamic, false);
  SetAlpha(dynamic, true);
}

bool InterpolateFrame(CSprite* sprite, bool backward) {
  const CImageSet* set = sprite->m_pImageSet;
  if (set == nullptr) {
    return false;
  }
  const int32_t first = backward ? set->m_nMaxIndex : set->m_nMinIndex;
  const int32_t last = backward ? set->m_nMinIndex : set->m_nMaxIndex;
  sprite->SetFrame(Interpolate(sprite, first, last));
  return true;
}

bool CountDown(int32_t& timer) {
  const auto frame = static_cast<int64_t>(g_dwFrameTime);
  // What is left over is dropped: a timer of 100 with a 16 ms frame becomes 84, and one of 10
  // becomes 0 and answers true. A timer already at 0 answers true on every call.
  if (timer > frame) {
    timer -= static_cast<int32_t>(frame);
    return false;
  }
  timer = 0;
  return true;
}

bool AnimationEnded(const CSprite& sprite) {
  const CAniProg& program = sprite.m_AniProg;
  // A sprite with no animation never counts as ended.
  return program.m_pAni != nullptr && program.m_bStopped && program.m_dwWait == 0;
}

void PostLogicCommand(CDynamic* dynamic) {
  const int32_t command = Field(dynamic, kLogicCommandId);
  if (command > 0) {
    // Posting queues the command, so its handler does not run inside this step.
    PostMessageA(g_hWnd, WM_COMMAND, static_cast<WPARAM>(command),
                 static_cast<LPARAM>(Field(dynamic, kLogicCommandParam)));
  }
}

}  // namespace logic_steps
