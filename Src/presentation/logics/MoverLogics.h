#pragma once

#include <memory>

class CDynamic;
class CFlightCurve;
class CZanFuncBaseTXYDouble;

// The flying sprites. Each answers true. A sprite flagged for deletion before its logic ever
// ran still frees its curve: handing one over asks the engine for the state-29 call at once.

// Hands the flight to the sprite, which owns it from now on.
void GiveFlightCurve(CDynamic* dynamic, std::unique_ptr<CFlightCurve> curve);
// Hands a curve to a GenericZanFuncBaseTXYLogic sprite; owned: the sprite frees it, else the
// caller keeps it and must outlive the sprite.
void GiveCurve(CDynamic* dynamic, CZanFuncBaseTXYDouble* curve, bool owned);

// Follows its flight curve, optionally running its frames and dropping fading trails; at the
// flight's end it goes and posts its command.
int FlyingObjectLogic(CDynamic* dynamic);
// Moves straight from (x0, y0) to (x1, y1) between its times, optionally fading and running its
// frames; at the end it goes and posts its command.
int DirectFlyingObjectLogic(CDynamic* dynamic);
// Follows its curve until the time in its start time field, then goes and posts its command.
int GenericZanFuncBaseTXYLogic(CDynamic* dynamic);
