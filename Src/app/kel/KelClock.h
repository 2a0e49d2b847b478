#pragma once

#include <cstdint>

// The Kel clock: milliseconds from timeGetTime, advanced once per frame by the main root's
// dynamic manager. Blinking and logic delays count against it.
extern uint32_t g_KelTime;
extern uint32_t g_KelFrameDelta;
// The serial the next dynamic takes; serials are never reused in a run.
extern uint32_t g_KelBrandSerial;
