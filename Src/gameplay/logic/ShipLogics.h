#pragma once

class CDynamic;

// The ship sprite: shows its instance's RENDER frame 0 where the instance stands, shaking with
// its rumble; logic value = the instance id.
int ShipInstLogic(CDynamic* dynamic);
// The active ship's exhaust: slides out from behind the hull while the ship flies in or is about
// to fly out, and back in otherwise.
int ShipActiveThrustLogic(CDynamic* dynamic);
// The carrier of the ship-full number: fades the play state's number in, holds it and fades it
// out, then removes both. Its logic data slots 0 and 1 are the quick (shorter timings) and
// fanfare (a fanfare when it shows) flags.
int ShipFullNumLogic(CDynamic* dynamic);
inline constexpr int kShipFullQuickSlot = 0;
inline constexpr int kShipFullFanfareSlot = 1;
