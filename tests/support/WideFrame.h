#pragma once

class CZanDisplayMgrD3DWin;

// The frame laid out for an output as the game lays out its wide screens: the 1024 x 768 work
// area at (200, 12) inside the 1424 x 800 back-frame art, the 1024 x 800 area of the art the
// layout starts from. The art is a plain texture of the display's texture manager, which
// releases it at its end.
bool LayOutWideFrame(CZanDisplayMgrD3DWin* display, int outputWidth, int outputHeight);
