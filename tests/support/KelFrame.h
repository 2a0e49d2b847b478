#pragma once

class CZanKel;

// One frame of a screen as the game draws it: the render passes, drawing begun, the background
// page, the dynamics updated with the clock advanced, new tiles painted into the background,
// the dynamics drawn onto the screen page, drawing ended.
void KelRunFrame(CZanKel& kel);
