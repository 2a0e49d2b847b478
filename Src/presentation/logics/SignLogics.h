#pragma once

class CDynamic;

// The perfect-ship display and the goal signs. Each runs the shared tween first and does
// nothing else while one runs; each goes once its zoom or fade has ended.

// The perfect sign: its cycle for 1750 ms, then it zooms away with three echoes behind it.
int PerfectLogic(CDynamic* dynamic);
// One echo of the perfect sign, zooming away after its creator's delay.
int PerfectZoomFadeLogic(CDynamic* dynamic);
// Carries the fade of the play state's perfect-bonus number; without that number it goes and
// answers false.
int PerfectNumLogic(CDynamic* dynamic);
// A goal sign that may fade in, stands for its wait time and zooms away.
int ZoomFadeSignLogic(CDynamic* dynamic);
// The splash's centre: shown for 200 ms, then faded out.
int GoalSplashCenter(CDynamic* dynamic);
// The splash's frame: like the zoom sign, at transparency 64.
int GoalSplashFrame(CDynamic* dynamic);
