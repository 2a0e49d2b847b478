/*
 * Drives sprite fades, moves, pops and zooms as a small state machine kept in each sprite's own
 * logic. A starter fills a TweenValues, and Start stores it in the logic's data block and sets the
 * tween state. From then on TweenUpdate reads the block back on each call, lets Step apply one
 * frame and, once Step answers true, puts the logic into the stored next state. Pops run in two
 * phases, the first handing over through NextPhase. Starting a tween over a running one replaces
 * its values, so the earlier next state is not entered.
 */
#include "presentation/tween/SpriteTween.h"

#include <algorithm>

#include "app/gui/ZanInterpolate.h"
#include "app/kel/Dynamic.h"
#include "gameplay/common/GameplayGlobals.h"

namespace {

// A pop-in grows for 300 ms and settles for 60, about 360 in all; a pop-out swells for 70 ms and
// shrinks for 280, about 350. The second phase is timed from the frame that ended the first, so a
// late frame lengthens the whole.
constexpr uint32_t kPopInMs = 300;
constexpr int32_t kPopInSettleMs = 60;
constexpr uint32_t kPopOutMs = 70;
constexpr int32_t kPopOutShrinkMs = 280;
constexpr uint32_t kMoveScaleMs = 200;
constexpr uint32_t kZoomSpinMs = 2000;
// Transparency runs against the usual alpha: 0 is fully opaque, 255 is invisible.
constexpr int32_t kOpaque = 0;
constexpr int32_t kInvisible = 255;

// Positions in the logic's data block, from 64 (kNext) to 76 (kSpin). ReadTween and WriteTween
// must agree on them, and the logic must keep its other values out of this range while a tween
// runs.
enum Slot {
  kNext = kTweenFirstSlot,
  kStart,
  kEnd,
  kSecond,
  kX0,
  kY0,
  kX1,
  kY1,
  kAlpha0,
  kAlpha1,
  kScale0,
  kScale1,
  kSpin,
};

// The game clock and tween times as the interpolation takes them.
int32_t Ms(uint32_t time) { return static_cast<int32_t>(time); }

int32_t Lerp(const TweenValues& t, int32_t from, int32_t to) {
  return Zan_InterpolateOverTime(Ms(g_dwGameTime), Ms(t.nStart), from, Ms(t.nEnd), to);
}

float LerpScale(const TweenValues& t, float from, float to) {
  return LerpClamped(static_cast<float>(t.nStart), static_cast<float>(t.nEnd), from, to,
                     static_cast<float>(g_dwGameTime));
}

void Show(CDynamic* sprite, bool shown) {
  sprite->m_dwVisualFlags = shown ? (sprite->m_dwVisualFlags & ~CVisual::kHidden)
                                  : (sprite->m_dwVisualFlags | CVisual::kHidden);
}

// Before the start time the hidden flag is left as it is; the sprite is not actively hidden.
void ShowOnceStarted(CDynamic* sprite, const TweenValues& t) {
  if (g_dwGameTime >= t.nStart) {
    Show(sprite, true);
  }
}

void Alpha(CDynamic* sprite, bool on) {
  sprite->m_dwVisualFlags = on ? (sprite->m_dwVisualFlags | CVisual::kTransparent)
                               : (sprite->m_dwVisualFlags & ~CVisual::kTransparent);
}

void SetTransparency(CDynamic* sprite, int32_t transparency) {
  // The clamp must come before the narrowing to a byte: 256 would otherwise wrap to 0 and show the
  // sprite opaque.
  sprite->m_nTransparency = static_cast<uint8_t>(std::clamp(transparency, kOpaque, kInvisible));
  Alpha(sprite, true);
}

void SetScale(CDynamic* sprite, float scale) { sprite->m_fScaleX = sprite->m_fScaleY = scale; }

// The end point once the end time has come, even for a tween of no time.
void MoveTo(CDynamic* sprite, const TweenValues& t) {
  const bool ended = g_dwGameTime >= t.nEnd;
  sprite->m_nX = ended ? t.nX1 : Lerp(t, t.nX0, t.nX1);
  sprite->m_nY = ended ? t.nY1 : Lerp(t, t.nY0, t.nY1);
}

// The second phase of a pop: its own timing, the same next state.
void NextPhase(CLogic* logic, TweenValues t, int32_t state) {
  // Counts from this frame, not from the planned end: a pop-in due to end at 5300 but stepped at
  // 5310 settles from 5310 to 5370.
  t.nStart = g_dwGameTime;
  t.nEnd = g_dwGameTime + static_cast<uint32_t>(t.nSecondPhase);
  WriteTween(logic, t);
  logic->m_nState = state;
}

// The hidden flag now keeps the sprite out of sight, so the transparent flag can be taken back.
void EndZoomFade(CDynamic* sprite, const TweenValues& t) {
  sprite->m_nTransparency = kInvisible;
  Show(sprite, false);
  Alpha(sprite, false);
  SetScale(sprite, t.fScaleEnd);
}

// One frame of the running tween; true when it has ended and the logic takes the next state.
bool Step(CDynamic* sprite, CLogic* logic, const TweenValues& t) {
  const bool ended = g_dwGameTime >= t.nEnd;
  switch (logic->m_nState) {
    case kTweenFadeIn:
      Show(sprite, true);
      if (!ended) {
        SetTransparency(sprite, Lerp(t, kInvisible, t.nAlphaEnd));
      } else if (t.nAlphaEnd == kOpaque) {
        // A fade to full opacity needs the transparent flag no longer; one that ends partly
        // transparent keeps it.
        Alpha(sprite, false);
      }
      return ended;
    case kTweenFadeOut:
      if (!ended) {
        SetTransparency(sprite, Lerp(t, t.nAlphaStart, kInvisible));
      } else if (t.nAlphaEnd == kInvisible) {
        Show(sprite, false);
        Alpha(sprite, false);
      }
      return ended;
    case kTweenMove:
      MoveTo(sprite, t);
      // Running frames show the sprite, but the ending frame keeps the flag as it finds it, so a
      // sprite that is hidden by then stays hidden.
      Show(sprite, !ended || !sprite->IsHidden());
      return ended;
    case kTweenPopIn:
      SetScale(sprite, LerpScale(t, kTweenSmallestScale, kTweenOvershootScale));
      ShowOnceStarted(sprite, t);
      if (ended) {
        Show(sprite, true);
        NextPhase(logic, t, kTweenPopInSettle);
      }
      // False although the phase is over: NextPhase has already set the new state, and true would
      // make TweenUpdate overwrite it and skip the settling.
      return false;
    case kTweenPopInSettle:
      SetScale(sprite, LerpScale(t, kTweenOvershootScale, 1.0f));
      Show(sprite, true);
      return ended;
    case kTweenMoveScale:
      MoveTo(sprite, t);
      SetScale(sprite, LerpScale(t, t.fScaleStart, t.fScaleEnd));
      if (!ended) {
        ShowOnceStarted(sprite, t);
      }
      return ended;
    case kTweenPopOut:
      SetScale(sprite, LerpScale(t, 1.0f, kTweenOvershootScale));
      if (ended) {
        NextPhase(logic, t, kTweenPopOutShrink);
      } else {
        ShowOnceStarted(sprite, t);
      }
      return false;
    case kTweenPopOutShrink:
      if (ended) {
        Show(sprite, false);
      } else {
        SetScale(sprite, LerpScale(t, kTweenOvershootScale, kTweenSmallestScale));
        Show(sprite, true);
      }
      return ended;
    case kTweenZoomFadeSpinMove:
      if (!ended) {
        // Rotation is summed from frame times rather than derived from the clock, so it builds on
        // the angle the sprite already has. With fSpin 0.01, a frame time of 16 adds 0.16.
        sprite->m_fRotation += t.fSpin * static_cast<float>(g_dwFrameTime);
        MoveTo(sprite, t);
      }
      // Fade, scale and ending are shared with the plain zoom; this state only adds the spin and
      // the movement.
      [[fallthrough]];
    case kTweenZoomFade:
      if (ended) {
        EndZoomFade(sprite, t);
      } else {
        SetTransparency(sprite, Lerp(t, t.nAlphaStart, kInvisible));
        SetScale(sprite, LerpScale(t, t.fScaleStart, t.fScaleEnd));
        ShowOnceStarted(sprite, t);
      }
      return ended;
    default:
      return false;
  }
}

// Must list the states Step handles: with one left out, TweenUpdate would answer false and that
// tween would stand still. The ids have gaps, so a plain range test would also accept numbers such
// as 29704.
bool IsTweenState(int32_t state) {
  switch (state) {
    case kTweenFadeIn:
    case kTweenFadeOut:
    case kTweenMove:
    case kTweenPopIn:
    case kTweenPopInSettle:
    case kTweenMoveScale:
    case kTweenPopOut:
    case kTweenPopOutShrink:
    case kTweenZoomFade:
    case kTweenZoomFadeSpinMove:
      return true;
    default:
      return false;
  }
}

// The tween written and the logic put in its state; false without a sprite or logic.
bool Start(CDynamic* sprite, const TweenValues& values, int32_t state) {
  if (sprite == nullptr || sprite->m_pLogic == nullptr) {
    return false;
  }
  WriteTween(sprite->m_pLogic, values);
  sprite->m_pLogic->m_nState = state;
  return true;
}

// The end time itself counts as ended: start 5000 with 300 ms gives 5300, and the first step at or
// after 5300 finishes. With ms 0 the first step from the start time on ends the tween.
TweenValues Timed(uint32_t start, uint32_t ms, int32_t nextState) {
  TweenValues t;
  t.nStart = start;
  t.nEnd = start + ms;
  t.nNextState = nextState;
  return t;
}

}  // namespace

TweenValues ReadTween(const CLogic& logic) {
  const int32_t* d = logic.m_aData;
  TweenValues t;
  t.nNextState = d[kNext];
  t.nStart = static_cast<uint32_t>(d[kStart]);
  t.nEnd = static_cast<uint32_t>(d[kEnd]);
  t.nSecondPhase = d[kSecond];
  t.nX0 = d[kX0];
  t.nY0 = d[kY0];
  t.nX1 = d[kX1];
  t.nY1 = d[kY1];
  t.nAlphaStart = d[kAlpha0];
  t.nAlphaEnd = d[kAlpha1];
  t.fScaleStart = logic.GetDataFloat(kScale0);
  t.fScaleEnd = logic.GetDataFloat(kScale1);
  t.fSpin = logic.GetDataFloat(kSpin);
  return t;
}

void WriteTween(CLogic* logic, const TweenValues& t) {
  int32_t* d = logic->m_aData;
  d[kNext] = t.nNextState;
  d[kStart] = static_cast<int32_t>(t.nStart);
  d[kEnd] = static_cast<int32_t>(t.nEnd);
  d[kSecond] = t.nSecondPhase;
  d[kX0] = t.nX0;
  d[kY0] = t.nY0;
  d[kX1] = t.nX1;
  d[kY1] = t.nY1;
  d[kAlpha0] = t.nAlphaStart;
  d[kAlpha1] = t.nAlphaEnd;
  logic->SetDataFloat(kScale0, t.fScaleStart);
  logic->SetDataFloat(kScale1, t.fScaleEnd);
  logic->SetDataFloat(kSpin, t.fSpin);
}

bool TweenUpdate(CDynamic* sprite) {
  if (sprite == nullptr || sprite->m_pLogic == nullptr ||
      !IsTweenState(sprite->m_pLogic->m_nState)) {
    return false;
  }
  CLogic* logic = sprite->m_pLogic;
  // A copy, so Step goes on working with the old values while NextPhase rewrites the block.
  const TweenValues t = ReadTween(*logic);
  if (Step(sprite, logic, t)) {
    logic->m_nState = t.nNextState;
  }
  // Also true on the ending frame, so the caller leaves the next state to its following update.
  return true;
}

bool TweenStartFadeIn(CDynamic* sprite, uint32_t ms, int32_t nextState, int32_t transparency) {
  TweenValues t = Timed(g_dwGameTime, ms, nextState);
  t.nAlphaStart = kInvisible;
  t.nAlphaEnd = transparency;
  // Start goes first because it checks the pointer that Show uses, and a failed start must change
  // nothing. The sprite then stays hidden until the first step gives it a transparency, or it
  // could be drawn at its old one.
  if (!Start(sprite, t, kTweenFadeIn)) {
    return false;
  }
  Show(sprite, false);
  return true;
}

// The start may lie ahead of the clock, and the end is counted from it: start 2000 with 500 ms
// ends at 2500. The running fade does not show the sprite, so a hidden one stays hidden.
bool TweenStartFadeOut(CDynamic* sprite, uint32_t ms, uint32_t start, int32_t nextState,
                       int32_t transparency) {
  TweenValues t = Timed(start, ms, nextState);
  t.nAlphaStart = transparency;
  t.nAlphaEnd = kInvisible;
  return Start(sprite, t, kTweenFadeOut);
}

bool TweenStartMove(CDynamic* sprite, uint32_t ms, uint32_t start, int32_t x0, int32_t y0,
                    int32_t x1, int32_t y1, int32_t nextState) {
  TweenValues t = Timed(start, ms, nextState);
  t.nX0 = x0;
  t.nY0 = y0;
  t.nX1 = x1;
  t.nY1 = y1;
  return Start(sprite, t, kTweenMove);
}

bool TweenStartPopIn(CDynamic* sprite) {
  TweenValues t = Timed(g_dwGameTime, kPopInMs, kTweenDialogState);
  t.nSecondPhase = kPopInSettleMs;
  if (!Start(sprite, t, kTweenPopIn)) {
    return false;
  }
  // Hidden until the first step has set the small opening scale, so the old size is not seen.
  Show(sprite, false);
  return true;
}

bool TweenStartMoveScale(CDynamic* sprite, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                         float startScale, float endScale, int32_t nextState) {
  TweenValues t = Timed(g_dwGameTime, kMoveScaleMs, nextState);
  t.nX0 = x0;
  t.nY0 = y0;
  t.nX1 = x1;
  t.nY1 = y1;
  t.fScaleStart = startScale;
  t.fScaleEnd = endScale;
  return Start(sprite, t, kTweenMoveScale);
}

bool TweenStartPopOut(CDynamic* sprite) {
  TweenValues t = Timed(g_dwGameTime, kPopOutMs, kTweenRemoveState);
  t.nSecondPhase = kPopOutShrinkMs;
  return Start(sprite, t, kTweenPopOut);
}

bool TweenStartZoomFade(CDynamic* sprite, uint32_t ms, float startScale, float endScale,
                        int32_t transparency) {
  TweenValues t = Timed(g_dwGameTime, ms, kTweenRemoveState);
  t.nAlphaStart = transparency;
  t.nAlphaEnd = kInvisible;
  t.fScaleStart = startScale;
  t.fScaleEnd = endScale;
  return Start(sprite, t, kTweenZoomFade);
}

bool TweenStartZoomFadeSpinMove(CDynamic* sprite, int32_t x1, int32_t y1, float startScale,
                                float endScale, float spin) {
  // Tested here as well as in Start, because the position is read before Start runs.
  if (sprite == nullptr) {
    return false;
  }
  TweenValues t = Timed(g_dwGameTime, kZoomSpinMs, kTweenRemoveState);
  t.nX0 = sprite->m_nX;
  t.nY0 = sprite->m_nY;
  t.nX1 = x1;
  t.nY1 = y1;
  t.nAlphaStart = kOpaque;
  t.nAlphaEnd = kInvisible;
  t.fScaleStart = startScale;
  t.fScaleEnd = endScale;
  t.fSpin = spin;
  return Start(sprite, t, kTweenZoomFadeSpinMove);
}
