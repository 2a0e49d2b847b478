#pragma once

#include "platform/win32/WinMessages.h"

class CZanDisplayRenderViewFrameInit;
class CZanTex;

// Where the 1024 x 768 work area sits inside a 1424-pixel-wide back frame, and the 1024 x 800
// part of the back frame that must stay visible (inclusive corners).
inline constexpr RECT kWorkRect{200, 12, 1223, 779};
inline constexpr RECT kFrameRect{200, 0, 1223, 799};

// The back frame the screens chose; null when none.
extern CZanTex* g_WidescreenFrame;

// The frame set-up for full screen or the window: the wide one inside the back frame, or the
// plain 4:3 one when that is forced.
void SetupScreenMgrInit(CZanDisplayRenderViewFrameInit* init, bool fullScreen);
// The output size the device really shows: full screen takes the size the window has after the
// change, which need not be the display mode's.
void TakeDeviceSize(CZanDisplayRenderViewFrameInit* init);
// Makes the display manager and its device for the starting mode, falling back to 4:3 when the
// wide set-up cannot start; the set-up then names the manager, which the sprite library takes.
// On failure the manager is gone; outOfMemory tells whether texture memory ran out.
bool InitDisplay(CZanDisplayRenderViewFrameInit* init, bool fullScreen, bool* outOfMemory);
// The frame laid out again from the set-up, its clip back to the default.
void ApplyFrameSetup(const CZanDisplayRenderViewFrameInit* init);
// Everything the screens draw without a clip of its own is clipped to what the player sees of the
// back frame, not to the 4:3 work area: the screens anchor items to the visible edges, and on a
// wide output those lie outside the work area.
void ClipToVisibleArea();
// Lays the frame out again for the current mode when its set-up changed; laidOut, when given,
// tells whether it did. ReapplyViewFrame (shell/game) also tells the current screen.
bool ReapplyFrameSetup(bool* laidOut = nullptr);
// With 4:3 forced, the window given its held client size once; the output size is then the
// client size it has.
void SizeWindowOnceToFourByThree(int* outputWidth, int* outputHeight);

// The back frame named (also tried with ".PNG", ".JPG" and ".JP2"), or none for a null name.
// With compare, a new frame of the same size goes into the frame in place (swapped).
bool LoadWidescreenFrame(const char* name, bool compare, bool* swapped);
bool SetWidescreenFrame(const char* name);
void ForgetWidescreenFrame();
