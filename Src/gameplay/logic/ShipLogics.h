#pragma once

class CDynamic;

// The ship sprite: shows its instance's RENDER frame 0 where the instance stands, shaking with
// its rumble; logic value = the instance id.
int ShipInstLogic(CDynamic* dynamic);
// The active ship's exhaust: slides out from behind the hull while the ship flies in or is about
// to fly out, and back in otherwise.
int ShipActiveThrustLogic(CDynamic* dynamic);
