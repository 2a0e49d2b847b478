#pragma once

// The gameplay fuzz world with the play screen's layout built: the monitor casing (item 10) is
// real, every other item a bare one. The monitors are made afresh on it.
void OpenMonitorFuzzWorld();
