#pragma once

#include <cstdint>
#include <functional>

// The game's screen changes and fades, on the frame of g_pZanDisplayMgr. A screen change: take
// the frame's snapshot, set its hold-presentation flag and g_bTransitionSnapshotTaken, build the
// new screen, start the transition and, when the game wants, wait for it.

// Set by the game once it has taken the snapshot for the next transition.
extern bool g_bTransitionSnapshotTaken;

// Kinds 1 to 6: fade out and in, slides in from the right, left, bottom and top, cross-fade.
bool ZanDisplayStartTransition(int kind, int64_t durationMs);
// Re-presents the composed screen until the running transition is over; always true.
bool ZanDisplayWaitTransition();
// Darkens the screen over 375 ms and leaves the frame drawing, for the next screen; always true.
bool ZanDisplayFadeToBlack();
// Presents the screen drawn into the begun frame one step less dark; false once the fade is over
// (the frame is then not drawing).
bool ZanDisplayFadeFromBlackStep();
// Waits out the rest of one fade step.
void ZanDisplayFadeStepWait();

// The sound fades that go on while the screen waits; set by the owner of the sound manager.
void ZanDisplaySetSoundFadeHook(std::function<void()> hook);
// Forgets the fades' texture and state, the hook and the snapshot flag.
void ZanDisplayResetTransitionsForTests();
