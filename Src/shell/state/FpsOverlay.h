#pragma once

// The developer's frames-per-second strip along the bottom of the work area, one texture shared
// by every state.

// The option the play screen toggles; the strip shows while it is on.
extern bool g_bShowFps;

// Draws the strip ("Fps=<n>" and the extra text, when given) on the frame being drawn; its text
// is printed again at most every 200 ms of game time. False when the texture cannot be made.
bool DrawFpsOverlay(const char* extraText);
// The line last printed on the strip; empty before the first.
const char* GetFpsOverlayText();
// Gives the shared texture back; the next draw makes it again.
void ReleaseFpsOverlay();
