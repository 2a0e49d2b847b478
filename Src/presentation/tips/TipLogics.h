#pragma once

#include <cstdint>

#include "presentation/tips/TipArrowList.h"

class CDynamic;
class CDynamicMgr;
class CSprite;

// The tip sign's states that closing looks at: closing, hidden and waiting to go, gone, and the
// shared tween's fade-out.
inline constexpr int32_t kTipSignClose = 11;
inline constexpr int32_t kTipSignHidden = 5;
inline constexpr int32_t kTipSignGone = 29;
inline constexpr int32_t kTipSignFadingOut = 29702;

// The arrow's states: shown (bobbing), told to leave, fading out.
inline constexpr int32_t kTipArrowShown = 5;
inline constexpr int32_t kTipArrowLeave = 12049;
inline constexpr int32_t kTipArrowFading = 12050;

// A tip arrow (id 1306) with the logic by name, hidden until its logic fades it in; it shows the
// first frame of its direction's picture. Null when the logic or the sprite cannot be made.
CSprite* MakeTipArrow(CDynamicMgr* dynamics, const char* logicName, int32_t layer,
                      const TipArrow& arrow);

// Waits 450 ms, fades in over 350 ms, bobs 11 pixels forth and back along its direction (a pixel
// every 25 ms) until its life ends, a click comes (when its condition asks for one) or its
// control is gone, then fades out over 400 ms and goes.
int TipArrowLogic(CDynamic* dynamic);
// The same in the tip dialog: no wait, the click the dialog sees, a 275 ms fade-out.
int TipDialogArrowLogic(CDynamic* dynamic);
// The sign: fades in with its gear and a cue, closes on state 11 (fade-out and the leave sound),
// then hides, waits and goes.
int TipSignLogic(CDynamic* dynamic);
// The sign's gear: turns at the sign's corner with its transparency, and goes with the sign.
int TipSignGearLogic(CDynamic* dynamic);
// The tip dialog's gear: turns.
int TipDialogGearLogic(CDynamic* dynamic);
