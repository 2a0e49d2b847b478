#pragma once

#include <cstdint>

inline constexpr int kTransitionCrossFade = 6;

// The steps every screen takes when it comes in over the last one, and the cursor rules of the
// screens that hide it.

// The last drawn screen kept as the transition's first picture; false without a frame or when
// the capture fails.
bool CaptureScreenForTransition();
// A transition of the kind over ms, waited out when it started; whether it started.
bool RunScreenTransition(int kind, int64_t durationMs);
// Slides in from the left after the destination map, from the right after the scores screen
// (when the screen asks for that one), else cross-fades.
int TransitionKindAfter(int32_t prevStateId, bool slideFromScores);
// The cursor hidden in full screen (the display count driven below zero).
void HideCursorInFullScreen();
// The cursor shown again: the display count raised to zero or more (or it stays at -1 twice).
void ShowCursorAgain();
