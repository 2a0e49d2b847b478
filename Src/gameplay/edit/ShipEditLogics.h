#pragma once

class CDynamic;

inline constexpr const char* kShipEditModeOnOffLogic = "ShipEditModeOnOff";
inline constexpr const char* kShipEditSavedLogic = "ShipEditSaved";

// The sign that fades in while the ship edit mode is on and out when it goes off.
int ShipEditModeOnOff(CDynamic* dynamic);
// The saved sign (sprite 8203): a save sets it to state 15 with the layout number as its logic
// value; it shows the number on its frame, then fades out.
int ShipEditSaved(CDynamic* dynamic);
