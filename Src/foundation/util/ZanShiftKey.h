#pragma once

// True while the left or the right Shift key is down.
bool IsShiftKeyDown();
