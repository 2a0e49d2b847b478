#pragma once

#include <cstdint>

// Spins on timeGetTime until ms milliseconds have passed, with the timer resolution raised for
// the wait. Time is summed from the 32-bit differences of successive readings, so neither the
// timer's 49.7-day wrap nor a wait longer than that can stop it from ending.
void BusyWaitMs(uint64_t ms);

// UTC in 100-nanosecond units since 1601-01-01; 0 when the system time cannot be read.
uint64_t GetUtcFileTime();
// The same in whole seconds and milliseconds.
uint64_t GetUtcTimeSeconds();
uint64_t GetUtcTimeMs();
