/*
 * Runs general waits and fades as small state machines, stepped once per call. State 0 prepares
 * flags and time fields; later states compare the game time with those fields and write the
 * transparency, where 0 is opaque and 255 invisible, so a fade from 255 to 0 brings a sprite in. A
 * sprite that is done gets the delete flag, and the call still returns 1. Some logics go on to
 * their first step in the same call as state 0, others wait for the next call.
 */
#include "presentation/logics/FadeLogics.h"

#include "app/kel/FixedMgr.h"
#include "app/kel/ImageSet.h"
#include "app/kel/Sprite.h"
#include "app/kel/ZanKel.h"
#include "gameplay/common/GameplayGlobals.h"
#include "gameplay/common/LogicFields.h"
#include "gameplay/links/GameplayLinks.h"
#include "presentation/logics/LogicSteps.h"

using namespace logic_steps;

namespace {

constexpr int32_t kWaiting = 5;
constexpr int32_t kRunning = 15;
constexpr int32_t kFadingIn = 12042;
constexpr int32_t kPhaseOne = 20001;
constexpr int32_t kPhaseTwo = 20002;
constexpr uint32_t kTrailMs = 250;
constexpr uint32_t kTileFadeMs = 750;
constexpr int32_t kCycleMs = 750;
constexpr uint32_t kMsPerFrame = 75;
constexpr uint32_t kFramesWithoutSet = 4;

// Both times as the creator gave them, or now .. now + length when either is missing.
void TimesOrDefault(CDynamic* dynamic, uint32_t length) {
  // A zero in either field counts as missing and replaces both. With start 5000, end 0, length 250
  // and game time 8000 the span becomes 8000 to 8250, and the given start is lost.
  if (TimeField(dynamic, kLogicStartTime) == 0 || TimeField(dynamic, kLogicEndTime) == 0) {
    SetTimeField(dynamic, kLogicStartTime, g_dwGameTime);
    SetTimeField(dynamic, kLogicEndTime, g_dwGameTime + length);
  }
}

// Waits for the start time, then fades between the times and answers true at the end.
bool TimedFade(CDynamic* dynamic, int32_t from, int32_t to) {
  // The call that finds the start time reached only changes the state; fading begins with the next
  // call. A sprite hidden in state 0 stays hidden until then, because Fade is what shows it.
  if (State(dynamic) == kWaiting) {
    if (Reached(dynamic, kLogicStartTime)) {
      State(dynamic) = kRunning;
    }
    return false;
  }
  if (State(dynamic) != kRunning) {
    return false;
  }
  Fade(dynamic, from, to);
  return Reached(dynamic, kLogicEndTime);
}

void LeaveTile(CSprite* sprite) {
  CFixedMgr* fixed = g_ZanKel.m_pFixedMgr;
  // With no manager or no image no tile is left, but the caller flags the sprite for deletion all
  // the same.
  if (fixed != nullptr && sprite->m_pImage != nullptr) {
    fixed->AddTileWithImage(sprite->m_nX, sprite->m_nY, sprite->m_pImage, 0);
  }
}

uint32_t FrameCount(const CSprite* sprite) {
  const CImageSet* set = sprite->m_pImageSet;
  // Both indices are inclusive, hence the + 1: a set from 3 to 10 has 8 frames, which at 75 ms
  // each gives a 600 ms fade. Without a set it is 4 frames, or 300 ms.
  return set != nullptr ? static_cast<uint32_t>(set->m_nMaxIndex - set->m_nMinIndex + 1)
                        : kFramesWithoutSet;
}

void AniAlphaForwardStep(CSprite* sprite) {
  sprite->m_AniProg.Step();
  // Whichever comes first, the end of the animation or the end time, removes the sprite.
  // AnimationEnded is false for a sprite with no animation, so that one goes by the end time.
  if (AnimationEnded(*sprite)) {
    FlagForDeletion(sprite);
    return;
  }
  Fade(sprite, 0, 255);
  if (Reached(sprite, kLogicEndTime)) {
    FlagForDeletion(sprite);
  }
}

}  // namespace

int FadeInDoNothing(CDynamic* dynamic) {
  if (State(dynamic) == 0) {
    SetHidden(dynamic, true);
    // The end field arrives as a length and becomes a time: start 10000 and end 500 turn into an
    // end of 10500. Leaving state 0 here keeps the sum from being made twice.
    SetTimeField(dynamic, kLogicEndTime,
                 TimeField(dynamic, kLogicStartTime) + TimeField(dynamic, kLogicEndTime));
    State(dynamic) = kFadingIn;
  }
  if (State(dynamic) != kFadingIn || !Reached(dynamic, kLogicStartTime)) {
    return 1;
  }
  if (!Reached(dynamic, kLogicEndTime)) {
    Fade(dynamic, 255, 0);
    return 1;
  }
  // Fade is not called at the end because it would switch alpha mode on again. Clearing the hidden
  // flag here also shows a sprite whose calls skipped the whole span.
  SetHidden(dynamic, false);
  SetAlpha(dynamic, false);
  State(dynamic) = kWaiting;
  return 1;
}

int DoNothingRemove(CDynamic* dynamic) {
  if (State(dynamic) == 0) {
    NoCollision(dynamic);
    State(dynamic) = kWaiting;
  } else if (State(dynamic) == kWaiting && Reached(dynamic, kLogicStartTime)) {
    FlagForDeletion(dynamic);
  }
  return 1;
}

int AlphaTrailLogic(CDynamic* dynamic) {
  if (State(dynamic) == 0) {
    NoCollision(dynamic);
    State(dynamic) = kWaiting;
    TimesOrDefault(dynamic, kTrailMs);
  } else if (TimedFade(dynamic, 0, 255)) {
    FlagForDeletion(dynamic);
  }
  return 1;
}

int TileFadeInLogic(CDynamic* dynamic) {
  if (State(dynamic) == 0) {
    NoCollision(dynamic);
    // Hidden until the fade starts, unlike the trail above, which keeps its look while it waits.
    SetHidden(dynamic, true);
    State(dynamic) = kWaiting;
    TimesOrDefault(dynamic, kTileFadeMs);
  } else if (TimedFade(dynamic, 255, 0)) {
    LeaveTile(static_cast<CSprite*>(dynamic));
    FlagForDeletion(dynamic);
  }
  return 1;
}

int AlphaCycle(CDynamic* dynamic) {
  if (State(dynamic) == 0) {
    NoCollision(dynamic);
    SetAlpha(dynamic, true);
    Field(dynamic, kLogicDuration) = kCycleMs;
    SetTimeField(dynamic, kLogicStartTime, g_dwGameTime);
    SetTimeField(dynamic, kLogicEndTime, g_dwGameTime + kCycleMs);
    State(dynamic) = kPhaseTwo;
    return 1;
  }
  if (State(dynamic) != kPhaseOne && State(dynamic) != kPhaseTwo) {
    return 1;
  }
  const int32_t rising = Interpolate(dynamic, 0, 255);
  // The interpolation runs from 0 to 255 in both phases, and phase one mirrors it: a value of 200
  // is written as 55. The state switch at the end of a span therefore continues from the same
  // transparency.
  const int32_t transparency = State(dynamic) == kPhaseTwo ? rising : 255 - rising;
  dynamic->m_nTransparency = static_cast<uint8_t>(transparency);
  if (g_dwGameTime > TimeField(dynamic, kLogicEndTime)) {
    // The next span starts from now, not from the old end, so a late call lengthens the cycle and
    // does not shorten the next phase.
    SetTimeField(dynamic, kLogicStartTime, g_dwGameTime);
    SetTimeField(dynamic, kLogicEndTime,
                 g_dwGameTime + static_cast<uint32_t>(Field(dynamic, kLogicDuration)));
    State(dynamic) = State(dynamic) == kPhaseTwo ? kPhaseOne : kPhaseTwo;
  }
  return 1;
}

int FadeInOutSignLogic(CDynamic* dynamic) {
  if (State(dynamic) == 0) {
    SetHidden(dynamic, true);
    NoCollision(dynamic);
    // The length is saved before the input step overwrites both times, so the fade out lasts as
    // long as the fade in: start 2000 and end 2600 give 600 ms for each.
    const uint32_t length = TimeField(dynamic, kLogicEndTime) - TimeField(dynamic, kLogicStartTime);
    Field(dynamic, kLogicDuration) = static_cast<int32_t>(length);
    State(dynamic) = kPhaseOne;
  }
  switch (State(dynamic)) {
    case kPhaseOne:
      if (Reached(dynamic, kLogicStartTime)) {
        Fade(dynamic, 255, 0);
      }
      if (Reached(dynamic, kLogicEndTime)) {
        SetAlpha(dynamic, false);
        State(dynamic) = kRunning;
      }
      break;
    case kRunning:
      // Input is looked at in this state alone, so a click during the fade in does not start the
      // fade out.
      if (g_GameplayLinks.playInput->IsInputSeen()) {
        SetTimeField(dynamic, kLogicStartTime, g_dwGameTime);
        SetTimeField(dynamic, kLogicEndTime,
                     g_dwGameTime + static_cast<uint32_t>(Field(dynamic, kLogicDuration)));
        State(dynamic) = kPhaseTwo;
      }
      break;
    case kPhaseTwo:
      Fade(dynamic, 0, 255);
      if (Reached(dynamic, kLogicEndTime)) {
        FlagForDeletion(dynamic);
      }
      break;
    default: break;
  }
  return 1;
}

int AniAlphaForwardLogic(CDynamic* dynamic) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  if (State(sprite) == 0) {
    SetHidden(sprite, true);
    NoCollision(sprite);
    SetTimeField(sprite, kLogicStartTime, g_dwGameTime);
    SetTimeField(sprite, kLogicEndTime, g_dwGameTime + kMsPerFrame * FrameCount(sprite));
    State(sprite) = kRunning;
  }
  if (State(sprite) == kRunning) {
    AniAlphaForwardStep(sprite);
  }
  return 1;
}

// The times are left as given. An end field still at 0 is already reached, so the sprite would be
// flagged on its first call.
int AniAlphaForwardCustomLogic(CDynamic* dynamic) {
  auto* sprite = static_cast<CSprite*>(dynamic);
  if (State(sprite) == 0) {
    SetHidden(sprite, true);
    NoCollision(sprite);
    State(sprite) = kRunning;
  }
  if (State(sprite) == kRunning) {
    AniAlphaForwardStep(sprite);
  }
  return 1;
}
