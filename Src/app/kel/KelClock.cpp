/*
 * Gives the library's shared clock and serial counters their storage.
 */
#include "app/kel/KelClock.h"

uint32_t g_KelTime = 0;
uint32_t g_KelFrameDelta = 0;
// Starts at 1 because a logic saves 0 for "no linked dynamic".
uint32_t g_KelBrandSerial = 1;
