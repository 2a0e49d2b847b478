#pragma once

#include <cstdint>

// The developer's ship edit keys, which the play screen hands on: F2 switches the edit mode, and
// in it F4 generates and fills blocker layouts by turns and F3 saves the docked ship's layout.
// Only in developer mode; true when the key was taken.
bool ShipEditOnKeyDown(int32_t key, bool devMode);

// Whether the next F4 fills (true) or generates; every switch into the edit mode starts with
// generating.
extern bool g_bShipEditFillNext;
