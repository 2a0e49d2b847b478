#pragma once

#include "platform/win32/WinMessages.h"

class CZanDisplayMgrBase;
class CZanDisplayRenderBase;
class CZanDisplayRenderViewFrameInit;
class CZanKel;

// The one place the library meets the render-view frame of its root's display manager: the
// screen page draws through it in work coordinates, the root sets it up and switches its mode
// through it. Every call answers null or false while the root has no display manager.

// The frame, as the drawing interface of the screen page.
CZanDisplayRenderBase* KelScreenTarget(CZanKel* kel);
// The frame's view rectangle and its visible back frame, in work coordinates.
bool KelScreenViewRect(CZanKel* kel, RECT* out);
bool KelScreenVisibleBackFrame(CZanKel* kel, RECT* out);
// Sets the frame up with the record, or without one with work and output both width by height
// and no work surface.
bool KelScreenSetUp(CZanKel* kel, CZanDisplayRenderViewFrameInit* frameInit, int width,
                    int height);
bool KelScreenChange(CZanKel* kel, bool fullScreen, int width, int height);
bool KelScreenBeginDrawing(CZanKel* kel, bool clear);
void KelScreenEndDrawing(CZanKel* kel);

// The fields of a frame-init record the root reads: the display manager to use, and the
// output size (-1 and -1 without a record).
CZanDisplayMgrBase* KelFrameInitDisplayMgr(const CZanDisplayRenderViewFrameInit* frameInit);
void KelFrameInitOutputSize(const CZanDisplayRenderViewFrameInit* frameInit, int* width,
                            int* height);
