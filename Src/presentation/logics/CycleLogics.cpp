/*
 * Small sprite logics that loop an animation, play one until removal, or flash a sprite. Each
 * keeps its progress in the logic's state, where 0 means not yet set up, and does its setup on the
 * first call. The two attention flashes share Flash and count frame time themselves, while
 * FlashLogic only sets blink flags once.
 */
#include "presentation/logics/CycleLogics.h"

#include "app/kel/AniMgr.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/LogicFields.h"
#include "presentation/logics/LogicSteps.h"

using namespace logic_steps;

namespace {

constexpr int32_t kRunning = 5;
constexpr int32_t kLit = 20003;
constexpr int32_t kDark = 20004;
constexpr const char* kDefaultCycle = "GAME_CYCLE100";

// An animation already given to the sprite is kept; the default is only a fallback, and if it
// cannot be found the sprite stays without one.
void StartDefaultCycle(CSprite* sprite) {
  if (sprite->m_AniProg.m_pAni != nullptr || g_ZanKel.m_pAniMgr == nullptr) {
    return;
  }
  if (CAni* ani = KelFindByName(kDefaultCycle, g_ZanKel.m_pAniMgr)) {
    sprite->SetAni(ani);
  }
}

// One phase of a flash: the elapsed counter grows by the frame time and the phase changes once
// it reaches the phase's length.
void FlashPhase(CDynamic* dynamic, bool dark, int32_t length, int32_t next) {
  SetHidden(dynamic, dark);
  int32_t& elapsed = Field(dynamic, kLogicDuration);
  elapsed += static_cast<int32_t>(g_dwFrameTime);
  if (elapsed >= length) {
    State(dynamic) = next;
    // Time beyond the length is dropped, not carried over: a phase of 750 that ends at 760 starts
    // the next one from 0.
    elapsed = 0;
  }
}

// A flash that first runs its dark step in its first call, whatever its first state says.
void Flash(CDynamic* dynamic, int32_t firstState, int32_t darkMs, int32_t litMs) {
  // Makes the first call run the dark step even when firstState is kLit. That step can only lead
  // to kLit, so such a flash is dark for its first call and then lit for the full litMs.
  bool first = false;
  if (State(dynamic) == 0) {
    SetHidden(dynamic, true);
    NoCollision(dynamic);
    Field(dynamic, kLogicDuration) = 0;
    State(dynamic) = firstState;
    first = true;
  }
  if (State(dynamic) == kDark || first) {
    FlashPhase(dynamic, true, darkMs, kLit);
  } else if (State(dynamic) == kLit) {
    FlashPhase(dynamic, false, litMs, kDark);
  }
}

}  // namespace

int AniCycle(CDynamic* dynamic) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  if (State(sprite) == 0) {
    NoCollision(sprite);
    StartDefaultCycle(sprite);
    // The first call only sets up; the animation is stepped from the second call on.
    State(sprite) = kRunning;
  } else if (State(sprite) == kRunning) {
    sprite->m_AniProg.Step();
  }
  return 1;
}

int AniCycleRemove(CDynamic* dynamic) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  if (State(sprite) == 0) {
    StartDefaultCycle(sprite);
    State(sprite) = kRunning;
  } else if (State(sprite) == kRunning) {
    SetHidden(sprite, false);
    sprite->m_AniProg.Step();
    const uint32_t removal = TimeField(sprite, kLogicStartTime);
    // A start time of 0 means no timed removal, so the sprite then goes only when its animation
    // ends; otherwise whichever comes first removes it.
    if ((removal != 0 && g_dwGameTime >= removal) || AnimationEnded(*sprite)) {
      FlagForDeletion(sprite);
    }
  }
  return 1;
}

// Begins with the full 750 ms dark phase, then alternates 250 lit and 750 dark.
int AttentionFlashLogic(CDynamic* dynamic) {
  Flash(dynamic, kDark, 750, 250);
  return 1;
}

// Begins lit almost at once, then alternates 1250 lit and 250 dark.
int AttentionContinueFlashLogic(CDynamic* dynamic) {
  Flash(dynamic, kLit, 250, 1250);
  return 1;
}

int FlashLogic(CDynamic* dynamic) {
  if (State(dynamic) == 0) {
    NoCollision(dynamic);
    SetHidden(dynamic, false);
    dynamic->m_dwVisualFlags |= CVisual::kBlinking | CVisual::kBlinkHalfOff;
    State(dynamic) = kRunning;
  }
  return 1;
}
