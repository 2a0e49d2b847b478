#pragma once

// Starts a screen with the title's widescreen frame: with a widescreen frame picture on show, a
// 750 ms fade out and in over a snapshot of the screen, the frame left drawing for the new
// screen and the transition marked running; without one, a fade to black (not running), after
// which the caller fades its screen in step by step. False when neither could start.
bool StartWidescreenTitleFrame();
// Whether the last start began a screen transition (else a fade from black follows).
bool IsTitleTransitionRunning();
