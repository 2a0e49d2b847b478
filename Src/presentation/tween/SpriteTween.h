#pragma once

#include <cstdint>

class CDynamic;
class CLogic;

// The shared tweens: a starter writes the tween into the sprite's own logic (its state becomes
// a tween state, its values go into the logic's data block) and the sprite's logic calls
// TweenUpdate first every frame, doing nothing else while it answers true. When a tween ends
// the logic continues in the next state it was given. Every value is computed from the game
// clock, so tweens stand still while the game is paused.
enum : int32_t {
  kTweenFadeIn = 29701,
  kTweenFadeOut = 29702,
  kTweenMove = 29703,
  kTweenPopIn = 29705,
  kTweenPopInSettle = 29706,
  kTweenMoveScale = 29708,
  kTweenPopOut = 29709,
  kTweenPopOutShrink = 29710,
  kTweenZoomFade = 29712,
  kTweenZoomFadeSpinMove = 29714,
};
// The state the dialog logics continue in after a pop-in, and the removal state that ends the
// pop-out and zoom tweens.
inline constexpr int32_t kTweenDialogState = 12060;
inline constexpr int32_t kTweenRemoveState = 29;
// The pop tweens overshoot to this scale; the smallest scale a tween shows.
inline constexpr float kTweenOvershootScale = 1.1f;
inline constexpr float kTweenSmallestScale = 0.05f;

// The tween's values in its logic's data block (slots from kTweenFirstSlot on, clear of the low
// slots the sprite logics keep their own values in).
struct TweenValues {
  int32_t nNextState = 0;
  uint32_t nStart = 0;
  uint32_t nEnd = 0;
  int32_t nSecondPhase = 0;
  int32_t nX0 = 0;
  int32_t nY0 = 0;
  int32_t nX1 = 0;
  int32_t nY1 = 0;
  int32_t nAlphaStart = 0;
  int32_t nAlphaEnd = 0;
  float fScaleStart = 0;
  float fScaleEnd = 0;
  float fSpin = 0;
};
inline constexpr int kTweenFirstSlot = 64;
TweenValues ReadTween(const CLogic& logic);
void WriteTween(CLogic* logic, const TweenValues& values);

// True when the sprite's logic is in a tween state: the step has run.
bool TweenUpdate(CDynamic* sprite);
// Each starter answers false, changing nothing, without a sprite or logic.
bool TweenStartFadeIn(CDynamic* sprite, uint32_t ms, int32_t nextState, int32_t transparency);
bool TweenStartFadeOut(CDynamic* sprite, uint32_t ms, uint32_t start, int32_t nextState,
                       int32_t transparency);
bool TweenStartMove(CDynamic* sprite, uint32_t ms, uint32_t start, int32_t x0, int32_t y0,
                    int32_t x1, int32_t y1, int32_t nextState);
bool TweenStartPopIn(CDynamic* sprite);
bool TweenStartMoveScale(CDynamic* sprite, int32_t x0, int32_t y0, int32_t x1, int32_t y1,
                         float startScale, float endScale, int32_t nextState);
bool TweenStartPopOut(CDynamic* sprite);
bool TweenStartZoomFade(CDynamic* sprite, uint32_t ms, float startScale, float endScale,
                        int32_t transparency);
bool TweenStartZoomFadeSpinMove(CDynamic* sprite, int32_t x1, int32_t y1, float startScale,
                                float endScale, float spin);
